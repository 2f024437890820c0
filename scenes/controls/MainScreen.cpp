// MainScreen.cpp -- the controls scene's first screen "canvasManager": a card for each kind of
// on-screen control (buttons or joystick), the row SCREEN, TEST, FPS, DEFAULT, and MENU.
#include "engine/scene/Scene.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/control/custom/CanvasManager.h"
#include "game/control/custom/EditorTexts.h"
#include "scenes/controls/Parts.h"

namespace scenes::controls {

using namespace engine;
using kit::kCentre;

namespace {

struct ModeCard {
    Button& card;
    UIImage& mark;
};

// A mode card: the mark (an icon lit when the mode is chosen), the caption, and the whole card as
// the button that opens the mode's editor.
ModeCard modeCard(kit::Builder& b, GameObject& parent, const std::string& name, const std::string& caption,
                  const std::string& icon, float x) {
    auto& card = b.secondary(parent, name, "", kCentre, {x, 60}, {400, 220});
    GameObject& iconObj = element(b.scene, name + "Mark", card.gameObject(), kCentre, {0, 20}, {140, 140});
    UIImage& mark = art(iconObj, icon, kit::kWhite);
    if (!mark.sprite) mark.preserveAspect = false;
    b.text(card.gameObject(), name + "Caption", caption, kCentre, {0, -80}, {380, 50}, 40).bold = true;
    return {card, mark};
}

}  // namespace

MainScreen buildMainScreen(kit::Builder& b) {
    GameObject& obj = b.canvas("canvasManager", kit::kOrderScreen);
    auto& manager = obj.addComponent<CanvasManager>();
    b.text(obj, "ManagerTitle", editorText("TITLE"), kit::kTop, {0, -40}, {1100, 90}, 72).bold = true;
    // Clear of the help button; a long one takes two lines.
    b.text(obj, "ManagerSubtitle", editorText("SUBTITLE"), kit::kTop, {0, -112}, {900, 64}, 24).bold = false;
    ModeCard buttons = modeCard(b, obj, "ButtonButtons", editorText("BUTTONS"), "button", -220);
    ModeCard joystick = modeCard(b, obj, "ButtonJoystick", editorText("JOYSTICK"), "joy_base", 220);
    const float rowY = -110;
    auto& screen = b.secondary(obj, "ButtonScreen", editorText("SCREEN"), kCentre, {-330, rowY}, {200, 80});
    auto& test = b.primary(obj, "ButtonTest", editorText("TEST"), kCentre, {-110, rowY}, {200, 80}, 40);
    auto& fps = b.secondary(obj, "ButtonFps", editorText("FPS"), kCentre, {110, rowY}, {200, 80});
    auto& defaults = b.secondary(obj, "ButtonDefault", editorText("DEFAULT"), kCentre, {330, rowY}, {200, 80}, 26);
    auto& menu = b.secondary(obj, "ButtonMenu", editorText("MENU"), kit::kBottom, {0, 70}, {260, 76});
    kit::ui::helpButton(b.scene, obj, "canvasManagerHelp", 2, kit::kTopRight, {-80, -100});
    return {obj, manager, buttons.card, buttons.mark, joystick.card, joystick.mark, screen, test, fps, defaults, menu};
}

void wire(MainScreen& s) {
    CanvasManager& manager = s.manager;
    manager.buttonsBut = &s.buttonsMark;
    manager.joystickButton = &s.joystickMark;
    manager.buttonDefault = &s.defaults;
    s.buttonsCard.onClick = [&manager] { manager.setEditcontrol(); };
    s.joystickCard.onClick = [&manager] { manager.setEditJoy(); };
    s.screen.onClick = [&manager] { manager.setEditScreen(); };
    s.test.onClick = [&manager] { manager.startTestControl(); };
    s.fps.onClick = [&manager] { manager.setFPS(); };
    s.defaults.onClick = [&manager] { manager.setDefault(); };
    s.menu.onClick = [&manager] { manager.setCloseButton(); };
    // The first screen of the scene: a TV player lands on a mode at once.
    kit::ui::focusOnShow(s.obj, {&s.buttonsCard, &s.joystickCard, &s.test}, true);
}

}  // namespace scenes::controls
