// PauseWindow.cpp -- the pause window: continue, the recorded way through (after three deaths on the
// level), restart and the main menu.
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UIImage.h"
#include "game/GameLogic.h"
#include "game/Playback.h"
#include "game/tools/SceneTexts.h"
#include "scenes/GameTemplates.h"
#include "scenes/game/Parts.h"
#include "scenes/kit/Builder.h"

namespace scenes::game {

using namespace engine;
using kit::kBottom;
using kit::kCentre;
using kit::kTop;
using kit::kWhite;
namespace ui = kit::ui;

namespace {

// The button is returned by reference so that buildPauseWindow can attach onClick. An empty note
// selects the one-line layout; any other note selects a smaller caption with the note beneath it.
Button& popupButton(Scene& scene, const std::string& name, GameObject& parent, float y, const std::string& text,
                    const std::string& note, const std::string& icon, Color colour) {
    const Vec2 size{440, 78};
    GameObject& obj =
        ui::panel(scene, parent, name, kCentre, {0, y}, size, colour, Pivot::Centre, Touches::Take).gameObject();
    // Each strip is 6 high and centred 3 units inside its edge, so it lies flush with the top or
    // bottom. Both pass touches on, so a press there still reaches the button.
    ui::panel(scene, obj, "shine", kTop, {0, -3}, {size.x, 6}, Color{1, 1, 1, 0.22f}, Pivot::Centre, Touches::Pass);
    ui::panel(scene, obj, "shade", kBottom, {0, 3}, {size.x, 6}, Color{0, 0, 0, 0.28f}, Pivot::Centre, Touches::Pass);
    GameObject& iconObj = ui::element(scene, obj, "icon", {0, 0.5f}, {44, 0}, {40, 40}, Pivot::Centre);
    // The fallback colour has zero alpha, so missing icon art leaves no coloured square on the
    // button.
    ui::skinArt(iconObj, icon, kWhite, Color{0, 0, 0, 0});
    if (note.empty()) {
        ui::label(scene, obj, "label", text, kCentre, {18, 0}, {360, 60}, 32, TextAnchor::MiddleCenter, Pivot::Centre);
    } else {
        // The caption box covers -9 to 31 and the note box -33 to -9, so they meet without
        // overlapping inside the button's half height of 39. The shift of 18 to the right makes
        // room for the icon.
        ui::label(scene, obj, "label", text, kCentre, {18, 11}, {360, 40}, 30, TextAnchor::MiddleCenter, Pivot::Centre);
        Text& n = ui::label(scene, obj, "note", note, kCentre, {18, -21}, {360, 24}, 17, TextAnchor::MiddleCenter,
                            Pivot::Centre);
        n.color = withAlpha(kWhite, 0.85f);
        n.bold = false;
    }
    auto& b = obj.addComponent<Button>();
    b.highlightedColor = Color{1, 1, 1, 1};
    b.pressedColor = Color{0.8f, 0.8f, 0.8f, 1};
    return b;
}

// The panel art is drawn at 3 : 2; without it, a plain panel in a frame.
GameObject& pausePanel(Scene& scene, GameObject& canvas, Vec2 size) {
    // The base element takes touches itself. It starts without an image because the look depends
    // on whether the panel art exists, and each branch below supplies its own.
    GameObject& panel = ui::element(scene, canvas, "PopupPanel", kCentre, {0, 0}, size, Pivot::Centre, Touches::Take);
    if (kit::spriteOrNone(scenes::uiSprite("panel"))) {
        ui::skinArt(panel, "panel", kWhite, kWhite, false);
        // The inner sheet is 40 units smaller each way, which leaves a 20-unit rim of the art
        // visible on every side.
        ui::panel(scene, panel, "PopupInner", kCentre, {0, 0}, {size.x - 40, size.y - 40},
                  withAlpha(mix(kPanelInk, backgroundColour(), 0.3f), 0.9f), Pivot::Centre, Touches::Pass);
    } else {
        panel.addComponent<UIImage>().color = mix(kPanelInk, backgroundColour(), 0.35f);
        ui::edgeStrips(scene, panel, size, 3, withAlpha(textColour(), 0.9f));
    }
    // The title hangs from the top edge, so it keeps its distance from that edge at either panel
    // height. Its box ends 94 units below the top.
    ui::label(scene, panel, "PopupTitle", gameText("PAUSED"), kTop, {0, -62}, {560, 64}, 52, TextAnchor::MiddleCenter,
              Pivot::Centre)
        .color = textColour();
    return panel;
}

}  // namespace

// The set of buttons is fixed when the window is built: wayThroughOffered is read once, so a later
// change in the offer needs a rebuild to appear.
GameObject& buildPauseWindow(Scene& scene, GameLogic& logic) {
    GameObject& canvas = ui::canvas(scene, "CanvasPopupGame", kOrderPopup);
    // The dim layer takes every touch, so nothing under the window can be pressed.
    ui::panel(scene, canvas, "PopupDim", kCentre, {0, 0}, {1280, 720}, Color{0, 0, 0, 0.62f}, Pivot::Centre,
              Touches::Take)
        .gameObject()
        .getComponent<UIElement>()
        ->stretch();

    // After three deaths on this level the window offers to play the recorded way through it; a
    // fourth button makes the panel taller, and wider to match.
    const bool wayThrough = Playback::wayThroughOffered();
    // Both sizes keep the 3 : 2 shape of the art: 765 / 510 and 630 / 420 are each 1.5.
    GameObject& panel = pausePanel(scene, canvas, wayThrough ? Vec2{765, 510} : Vec2{630, 420});
    // Button rows from the top, 92 canvas units apart.
    constexpr float kRowStep = 92;
    // In the tutorial or a test the restart button gets an empty note, and so the one-line layout.
    const bool livesCount = !Balance::onTutorial && !Balance::onTest;
    // The first row depends on the panel's height so that the gap under the title stays at 25
    // units. Four rows fall at 97, 5, -87 and -179, three at 52, -40 and -132. A change to the
    // panel height, button height or row step needs these starts worked out again.
    float row = wayThrough ? 97 : 52;
    // The handlers that use logic capture it by reference, so it must live as long as the window's
    // buttons.
    popupButton(scene, "ButtonContinue", panel, row, gameText("CONTINUE"), "", "icon_play", kGreen).onClick = [&logic] {
        playClick();
        logic.offPausedPose();
    };
    if (wayThrough) {
        // The step is taken before each further button, so leaving this one out closes the gap and
        // restart takes the second row.
        row -= kRowStep;
        popupButton(scene, "ButtonWayThrough", panel, row, gameText("WAY_THROUGH"), gameText("WAY_THROUGH_NOTE"),
                    "icon_play", kBlue)
            .onClick = [] {
            playClick();
            Playback::startWayThrough();
        };
    }
    row -= kRowStep;
    popupButton(scene, "ButtonRestart", panel, row, gameText("RESTART"), livesCount ? gameText("COSTS_LIFE") : "",
                "icon_restart", kAmber)
        .onClick = [&logic] {
        playClick();
        logic.restart();
    };
    row -= kRowStep;
    popupButton(scene, "ButtonMenu", panel, row, gameText("MAIN_MENU"), gameText("COSTS_LIFE"), "icon_menu", kRed)
        .onClick = [&logic] {
        playClick();
        logic.toMenu();
    };
    return canvas;
}

}  // namespace scenes::game
