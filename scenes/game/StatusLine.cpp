// StatusLine.cpp -- the status line below the level: score, level, lives and BigFire.
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/actors/InfoLine.h"
#include "game/tools/SceneTexts.h"
#include "scenes/game/Parts.h"

namespace scenes::game {

using namespace engine;
using kit::kBottom;
using kit::kTop;
using kit::kWhite;
namespace ui = kit::ui;

namespace {

// Anchoring to the middle of the left edge lets every item of the bar be placed by its x alone.
constexpr Vec2 kLeftMiddle{0, 0.5f};

// One text of the bar, `x` units from its left edge.
Text& barText(Scene& scene, GameObject& bar, const std::string& name, float x, Vec2 size, const std::string& s,
              float fontSize, Color colour, TextAnchor align) {
    // With a centre pivot, x is the middle of the text box, not its start. The score value at 205
    // with width 150 therefore covers 130 to 280.
    Text& t = ui::label(scene, bar, name, s, kLeftMiddle, {x, 0}, size, fontSize, align, Pivot::Centre);
    t.color = colour;
    return t;
}

void barIcon(Scene& scene, GameObject& bar, const std::string& name, float x, const std::string& art, Color fallback) {
    GameObject& icon = ui::element(scene, bar, name, kLeftMiddle, {x, 0}, {30, 30}, Pivot::Centre);
    ui::skinArt(icon, art, kWhite, fallback);
}

}  // namespace

InfoLine& buildStatusLine(Scene& scene) {
    GameObject& canvas = ui::canvas(scene, "InfoLine", kOrderStatus);
    const Vec2 barSize{700, 44};
    // Half the height plus 1 puts the centre at 23, so the bar covers 1 to 45 units above the
    // bottom edge and stays within the strip left below the level.
    GameObject& bar = ui::panel(scene, canvas, "StatusBar", kBottom, {0, barSize.y / 2 + 1}, barSize,
                                withAlpha(kPanelInk, 0.82f), Pivot::Centre, Touches::Pass)
                          .gameObject();
    ui::panel(scene, bar, "StatusAccent", kTop, {0, -1}, {barSize.x, 2}, withAlpha(textColour(), 0.7f), Pivot::Centre,
              Touches::Pass);

    const Color ink = textColour();
    const Color dim = withAlpha(kWhite, 0.6f);
    // Four groups side by side: label or icon, then the value.
    const auto left = TextAnchor::MiddleLeft, right = TextAnchor::MiddleRight;
    // Labels are right-aligned and values left-aligned so that each pair meets at a small gap:
    // this label ends at 125 and its value begins at 130. The last value ends at 683, inside the
    // 700-unit bar. Widening a box means moving the items after it.
    barText(scene, bar, "scoreLabel", 70, {110, 40}, gameText("SCORE"), 18, dim, right);
    Text& score = barText(scene, bar, "scoreText", 205, {150, 40}, "0000000", 30, ink, left);
    barText(scene, bar, "levelLabel", 345, {90, 40}, gameText("LEVEL"), 18, dim, right);
    Text& level = barText(scene, bar, "levelText", 430, {70, 40}, "000", 30, ink, left);
    barIcon(scene, bar, "livesIcon", 500, "life", kRed);
    Text& lives = barText(scene, bar, "livesText", 552, {60, 40}, "00", 30, ink, left);
    barIcon(scene, bar, "bigfIcon", 605, "bigfire_icon", kAmber);
    Text& bigf = barText(scene, bar, "bigfText", 655, {56, 40}, "00", 30, kAmber, left);
    // Lends only its colour: BigFire unavailable.
    Text& gray = barText(scene, bar, "bigfTextGray", 655, {56, 40}, "00", 30, kGrey, left);
    // It shares its position with the amber number, so leaving it active would draw two texts on
    // top of each other. The object must still exist, because InfoLine is given a pointer to it.
    gray.gameObject().setActive(false);

    auto& info = canvas.addComponent<InfoLine>();
    // InfoLine receives plain pointers to texts under its own canvas. Any text removed or rebuilt
    // separately must be assigned here again.
    info.scoreText = &score;
    info.livesText = &lives;
    info.levelText = &level;
    info.bigfText = &bigf;
    info.bigfTextGray = &gray;
    return info;
}

}  // namespace scenes::game
