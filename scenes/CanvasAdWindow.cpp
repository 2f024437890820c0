// CanvasAdWindow.cpp -- the between-level window and what opens it.
#include "scenes/CanvasAdWindow.h"

#include "engine/Engine.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UIImage.h"
#include "game/Balance.h"
#include "game/GameLogic.h"
#include "game/control/PadGlyphs.h"
#include "game/menu/CanvasAd.h"
#include "game/tools/SceneTexts.h"
#include "game/tools/SetColorElement.h"
#include "scenes/kit/Look.h"
#include "scenes/kit/Ui.h"

namespace {

using namespace engine;
namespace ui = scenes::kit::ui;

// Above the play overlay, the controls and the pause window; below the loading canvas (50).
constexpr int kAdSortOrder = 45;

// Opens the window in place of the controller's next-level step, once per new game.
class BetweenLevelTrigger : public Behaviour {
public:
    GameLogic* gameLogic = nullptr;
    Canvas* canvas = nullptr;

    BetweenLevelTrigger() {
        bind("showWindow", [this] {
            if (canvas) canvas->enabled = true;
        });
    }
    void update() override {
        if (!gameLogic || !canvas || !gameLogic->isInvoking("nextLevel") || !gameLogic->adNextLevel) return;
        if (Balance::onTutorial || Balance::onTest || !CanvasAd::takeFirstLevelWindow()) return;
        // The won level keeps its moment on screen; the window comes when the next level would have.
        gameLogic->cancelInvoke("nextLevel");
        invoke("showWindow", Balance::numSkin == 2 ? kWinDelaySkin2 : kWinDelaySkin1);
    }

private:
    static constexpr float kWinDelaySkin1 = 1.0f, kWinDelaySkin2 = 3.5f;
};

// One row of the help picture: the control's icon, its keys and buttons, and what it does.
struct HelpRow {
    const char* icon;
    const char* keys;  // caption keys: the keys in words, then what they do
    const char* what;
};

void helpRow(Scene& scene, GameObject& banner, int i, const HelpRow& row, Color textColour) {
    float y = 118 - 78.f * float(i);
    auto& icon = scene.createObject("AdHelpIcon" + std::to_string(i), &banner);
    icon.addComponent<UIElement>().place({0.5f, 0.5f}, {-340, y}, {64, 64}).raycastTarget = false;
    auto& img = icon.addComponent<UIImage>();
    std::string iconName = (Balance::numSkin == 1 ? "skin1/ui/" : "skin2/ui/") + std::string(row.icon);
    img.sprite = sprites().has(iconName) ? sprites().get(iconName) : sprites().get("menu/figures/arrow_right");
    img.preserveAspect = true;
    auto& keys = ui::label(scene, banner, "AdHelpKeys" + std::to_string(i), "", {0.5f, 0.5f}, {50, y + 16}, {660, 36},
                           26, TextAnchor::MiddleLeft);
    keys.color = textColour;
    auto& what = ui::label(scene, banner, "AdHelpText" + std::to_string(i), "", {0.5f, 0.5f}, {50, y - 18}, {660, 32},
                           24, TextAnchor::MiddleLeft);
    // Pad buttons go by the names of whichever pad is in hand, and change with it.
    for (auto [label, key] : {std::pair{&keys, row.keys}, std::pair{&what, row.what}}) {
        auto& names = label->gameObject().addComponent<PadLabelText>();
        names.text = label;
        names.pattern = gameText(key);
        label->text = withPadLabels(names.pattern, padInUse());
    }
    what.bold = false;
}

// The help picture: how the runner is steered, on keys, pad and touch.
GameObject& helpBanner(Scene& scene, GameObject& box, Color textColour) {
    auto& banner = scene.createObject("bannerHelp", &box);
    banner.addComponent<UIElement>().place({0.5f, 0.5f}, {0, 20}, {800, 320}).raycastTarget = false;
    banner.addComponent<UIImage>().color = Color::fromRgba(0xffffff14);
    const HelpRow rows[] = {
        {"arrow_right", "HELP_MOVE_KEYS", "HELP_MOVE"},
        {"fire_right", "HELP_FIRE_KEYS", "HELP_FIRE"},
        {"fire_left", "HELP_SIDE_KEYS", "HELP_SIDE"},
        {"pause", "HELP_PAUSE_KEYS", "HELP_PAUSE"},
    };
    for (int i = 0; i < 4; ++i) helpRow(scene, banner, i, rows[i], textColour);
    return banner;
}

}  // namespace

namespace scenes {

CanvasAd* addCanvasAd(Scene& scene, GameLogic& gameLogic) {
    auto& canvasObj = ui::canvas(scene, "CanvasAd", kAdSortOrder);
    auto& canvas = *canvasObj.getComponent<Canvas>();
    canvas.enabled = false;
    ui::fill(scene, canvasObj, "AdShade", Color::fromRgba(0x000000b0));

    Color brick = SetColorElement::schemeColor(Balance::arrColor_0);
    Color textColour = SetColorElement::schemeColor(Balance::arrColor_5);
    auto& box = ui::panel(scene, canvasObj, "AdPanel", {0.5f, 0.5f}, {0, 0}, {900, 600}, Color::fromRgba(0x0c0a12f0));
    auto& frame = ui::frame(scene, box.gameObject(), "AdPanelFrame", 6, brick);
    for (auto* bar : frame.children())
        if (auto* img = bar->getComponent<UIImage>()) img->color = brick;
    auto& title =
        ui::label(scene, box.gameObject(), "AdTitle", gameText("LEVEL_COMPLETE"), {0.5f, 1}, {0, -24}, {800, 80}, 60);
    title.color = textColour;

    GameObject& banner = helpBanner(scene, box.gameObject(), textColour);

    auto& localAds = ui::label(scene, box.gameObject(), "textLocalAds", "", {0.5f, 0}, {0, 150}, {600, 40}, 28);
    auto& closeBtn = ui::button(scene, box.gameObject(), "buttonclose", gameText("CLOSE_MARK"), {1, 1}, {-16, -16},
                                {92, 92}, kit::kSecondary, 50);
    auto& next = ui::button(scene, box.gameObject(), "ButtonAdNext", gameText("NEXT_LEVEL"), {0.5f, 0}, {0, 28},
                            {400, 96}, SetColorElement::schemeColor(Balance::arrColor_1), 44);
    next.gameObject().findChild("ButtonAdNextText")->getComponent<Text>()->color = kit::kCaptionDark;

    auto& ad = canvasObj.addComponent<CanvasAd>();
    ad.help_1 = nullptr;  // the banner itself is the picture: its rows above
    ad.gamelogic = &gameLogic;
    ad.closeText = closeBtn.gameObject().findChild("buttoncloseText")->getComponent<Text>();
    ad.bannerHelp = &banner;
    ad.textLocalAds = &localAds.gameObject();
    ad.buttonclose = &closeBtn.gameObject();
    closeBtn.onClick = [&ad] { ad.setCloseAd(); };
    next.onClick = [&ad] { ad.setCloseAd(); };
    // The only way on: Enter or the pad's south button takes it at once.
    ui::focusOnShow(canvasObj, {&next}, true);

    ad.firstLevelWindow = true;
    auto& trigger = canvasObj.addComponent<BetweenLevelTrigger>();
    trigger.gameLogic = &gameLogic;
    trigger.canvas = &canvas;
    return &ad;
}

}  // namespace scenes
