// Overlay.cpp -- what lies over the level while it is played: the pause control, the tutorial page,
// the "get ready" banner, and the banner of a recording that plays.
#include "engine/Engine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/GameLogic.h"
#include "game/actors/TextTutorial.h"
#include "game/tools/SceneTexts.h"
#include "game/tools/SoundManager.h"
#include "scenes/GameTemplates.h"
#include "scenes/game/Parts.h"
#include "scenes/kit/Builder.h"

namespace scenes::game {

using namespace engine;
using kit::kCentre;
using kit::kTop;
using kit::kTopRight;
using kit::kWhite;
namespace ui = kit::ui;

namespace {

// Shows the "get ready" banner while the level waits for its first input.
class StartBanner : public Behaviour {
public:
    // This behaviour sits on the banner's parent, so hiding the banner never deactivates the
    // object that carries the behaviour.
    GameObject* banner = nullptr;
    void update() override {
        // The state is copied from pauseStart on each update, so the banner follows the flag both
        // ways and no other code has to hide it. With no banner set, the update does nothing.
        if (banner) banner->setActive(Balance::pauseStart);
    }
};

// Pause: the Escape choice, in the upper right margin beside the level.
void buildPauseControl(Scene& scene, GameObject& canvas, GameLogic& logic) {
    // The outer panel is fully transparent and exists to take touches, while the disc and icon
    // inside it are what is seen. Its 104-unit square is slightly larger than the 96-unit disc.
    // With the centre 76 units in from the corner, its edges lie 76 - 52 = 24 units from the top
    // and right of the canvas.
    GameObject& pause = ui::panel(scene, canvas, "ButtonPause", kTopRight, {-76, -76}, {104, 104}, Color{0, 0, 0, 0},
                                  Pivot::Centre, Touches::Take)
                            .gameObject();
    GameObject& pauseDisc = ui::element(scene, pause, "PauseDisc", kCentre, {0, 0}, {96, 96}, Pivot::Centre);
    ui::skinArt(pauseDisc, "button", withAlpha(kWhite, 0.85f), withAlpha(kPanelInk, 0.7f));
    GameObject& pauseIcon = ui::element(scene, pause, "PauseIcon", kCentre, {0, 0}, {52, 52}, Pivot::Centre);
    // Without a "pause" sprite the icon is drawn as two bars. Each is 12 wide and centred at -10
    // or 10, so they cover -16 to -4 and 4 to 16, leaving a gap of 8. They pass touches on to the
    // panel that carries the button.
    if (kit::spriteOrNone(scenes::uiSprite("pause"))) {
        ui::skinArt(pauseIcon, "pause", kWhite, kWhite);
    } else {
        ui::panel(scene, pauseIcon, "PauseBarL", kCentre, {-10, 0}, {12, 44}, kWhite, Pivot::Centre, Touches::Pass);
        ui::panel(scene, pauseIcon, "PauseBarR", kCentre, {10, 0}, {12, 44}, kWhite, Pivot::Centre, Touches::Pass);
    }
    auto& pauseButton = pause.addComponent<Button>();
    pauseButton.focusable = false;
    // The lambda holds a reference to logic, so logic must outlive this button.
    pauseButton.onClick = [&logic] {
        playClick();
        logic.setCloseButton();
    };
}

// The tutorial page, over the top rows of the level; hidden until the controller shows it.
GameObject& buildTutorialPage(Scene& scene, GameObject& canvas) {
    // Centred 62 units below the top edge and 116 high, the page covers 4 to 120 units from the
    // top.
    GameObject& tut = ui::panel(scene, canvas, "textTutorial", kTop, {0, -62}, {960, 116}, withAlpha(kPanelInk, 0.62f),
                                Pivot::Centre, Touches::Pass)
                          .gameObject();
    ui::panel(scene, tut, "TutorialAccent", {0, 0.5f}, {3, 0}, {6, 116}, textColour(), Pivot::Centre, Touches::Pass);
    // The label starts empty. Its 920 units, shifted right by 6, run from 26 to 946 inside the
    // 960-unit page, so the text stays clear of the accent strip at the left edge.
    Text& page = ui::label(scene, tut, "TutorialText", "", kCentre, {6, 0}, {920, 104}, 21, TextAnchor::MiddleLeft,
                           Pivot::Centre);
    page.bold = false;
    // TextTutorial keeps a plain pointer to the label, which belongs to the same page object, so
    // the two should be removed together.
    tut.addComponent<TextTutorial>().text = &page;
    tut.setActive(false);
    return tut;
}

// "Get ready" while the level waits for its first input.
void buildStartBanner(Scene& scene, GameObject& canvas) {
    GameObject& holder = scene.createObject("StartBannerHolder", &canvas);
    GameObject& banner = ui::panel(scene, holder, "StartBanner", kCentre, {0, 20}, {440, 92},
                                   withAlpha(kPanelInk, 0.6f), Pivot::Centre, Touches::Pass)
                             .gameObject();
    // The title box covers -8 to 40 around the banner's centre and the hint box -39 to -9, so they
    // do not overlap and both fit in the banner's half height of 46.
    ui::label(scene, banner, "StartTitle", gameText("GET_READY"), kCentre, {0, 16}, {420, 48}, 38,
              TextAnchor::MiddleCenter, Pivot::Centre)
        .color = textColour();
    Text& hint = ui::label(scene, banner, "StartHint", gameText("START_HINT"), kCentre, {0, -24}, {420, 30}, 21,
                           TextAnchor::MiddleCenter, Pivot::Centre);
    hint.color = withAlpha(kWhite, 0.8f);
    hint.bold = false;
    holder.addComponent<StartBanner>().banner = &banner;
}

}  // namespace

// Shared by the button handlers of this scene, which call it before their action. Without a sound
// manager the click is silent and the action still runs.
void playClick() {
    if (Balance::soundManager) Balance::soundManager->setClick();
}

// The tutorial page is handed back because outside code has to show it. The "get ready" banner is
// not, since its own behaviour drives it from Balance.
PlayOverlay buildPlayOverlay(Scene& scene, GameLogic& logic) {
    GameObject& canvas = ui::canvas(scene, "CanvasGame", kOrderGame);
    buildPauseControl(scene, canvas, logic);
    GameObject& tutorial = buildTutorialPage(scene, canvas);
    buildStartBanner(scene, canvas);
    return {&canvas, &tutorial};
}

GameObject& buildPlaybackBanner(Scene& scene) {
    GameObject& canvas = ui::canvas(scene, "CanvasPlayback", kOrderPlayback);
    const Vec2 size{1000, 50};
    // The offset is half the strip's height plus a margin of 6, so the 50-unit strip is centred at
    // -31 and covers 6 to 56 units below the top edge.
    GameObject& strip = ui::panel(scene, canvas, "PlaybackStrip", kTop, {0, -size.y / 2 - 6}, size,
                                  withAlpha(kPanelInk, 0.78f), Pivot::Centre, Touches::Pass)
                            .gameObject();
    ui::edgeStrips(scene, strip, size, 2, withAlpha(textColour(), 0.8f));
    // The caption is chosen once, from onDemo as it stands at build time. A later change of that
    // flag does not alter the text.
    ui::label(scene, strip, "PlaybackText", gameText(Balance::onDemo ? "DEMO_BANNER" : "WAY_THROUGH_BANNER"), kCentre,
              {0, 0}, {size.x - 24, size.y - 8}, 24, TextAnchor::MiddleCenter, Pivot::Centre)
        .color = textColour();
    // The Canvas component is switched off rather than the object, so the caller must enable that
    // component to show the banner; setActive alone would leave it disabled.
    canvas.getComponent<Canvas>()->enabled = false;
    return canvas;
}

}  // namespace scenes::game
