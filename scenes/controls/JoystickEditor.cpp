// JoystickEditor.cpp -- the joystick editor "CanvasJoystick": the stick and the fire groups under
// a tool bar (stick size, button size, fire buttons, the stick's kind, reset, save, close).
#include "engine/scene/Scene.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIElement.h"
#include "game/control/custom/CanvasManager.h"
#include "game/control/custom/CustomJoystick.h"
#include "game/control/custom/EditorTexts.h"
#include "scenes/controls/Parts.h"

namespace scenes::controls {

using namespace engine;

namespace {

// The kind group's caption is the current kind, between its two buttons.
Text& typeName(ToolBar& bar, const std::array<Button*, 2>& type) {
    // This position is only provisional. The pair has already moved the bar's x to 77 units past
    // its centre (half of 130 plus the gap of 12), so -78 lands close to it; the next statement
    // sets the exact place.
    Text& name =
        bar.b.text(bar.bar, "nameType", editorText("DYNAM"), kit::kCentre, {bar.at(0).x - 78, -18}, {100, 40}, 24);
    // The mean of the two buttons' x centres the name over them even if the pair's spacing
    // changes. The height 26 is that of the pair's own label, whose place the name takes.
    name.gameObject().getComponent<UIElement>()->anchoredPosition = {
        type[0]->gameObject().getComponent<UIElement>()->anchoredPosition.x / 2 +
            type[1]->gameObject().getComponent<UIElement>()->anchoredPosition.x / 2,
        26};
    // pair() names its label by adding "Label" to the group name, so this lookup depends on both
    // the "ButtonType" passed by the builder and that suffix. The label is hidden because the name
    // would otherwise be drawn on top of it.
    if (auto* label = bar.bar.findChild("ButtonTypeLabel")) label->setActive(false);
    return name;
}

}  // namespace

// Makes the stick and both fire groups before the tool bar, because creation order is also drawing
// order. The result refers to objects in the scene, so copying the struct does not copy any of
// them.
JoystickEditor buildJoystickEditor(kit::Builder& b) {
    GameObject& obj = b.canvas("CanvasJoystick", kit::kOrderEditor);
    auto& joystick = obj.addComponent<CustomJoystick>();
    GameObject& stick = joystickImage(b.scene, obj, "joy");
    auto groups = fireGroups(b.scene, obj, "button");

    ToolBar bar = ToolBar::make(b, obj, "CanvasJoystick");
    bar.help("CanvasJoystick", 4);
    auto stickSize = bar.pair("ButtonSizeJ", editorText("SIZE_J"), "-", "+");
    auto buttonSize = bar.pair("ButtonSizeB", editorText("SIZE_B"), "-", "+");
    auto fire = bar.pair("ButtonJoyFire", editorText("FIRE"), "1", "2");
    // The bar's x is 526 before this pair and 668 after it. With the hint and the end buttons the
    // close button ends at 1228, inside the bar's 1264 units.
    auto type = bar.pair("ButtonType", editorText("TYPE"), "<", ">", 52);
    Text& name = typeName(bar, type);
    bar.hint("JoyHint", editorText("HINT_JOYSTICK"), 200, 15);
    EditorEnd end = editorEnd(bar, "Joy", 120, 140);
    return {obj, joystick, stick, groups, stickSize, buttonSize, fire, type, name, end};
}

// Fills the fields of CustomJoystick and sets the tool-bar callbacks. In each pair the left button
// passes false and the right one true, so the fire button marked "1" sends false and "2" sends
// true.
void wire(JoystickEditor& e, CanvasManager& manager) {
    CustomJoystick& joystick = e.joystick;
    joystick.textAdaptive = editorText("DYNAM");
    joystick.textFixed = editorText("FIXED");
    joystick.joy = &e.stick;
    joystick.buttonOne = e.fireGroups[0];
    joystick.buttonTwo = e.fireGroups[1];
    joystick.nameType = &e.typeName;
    joystick.buttonFireMinus = e.fire[0];
    joystick.buttonFirePlus = e.fire[1];
    joystick.buttonTypeMinus = e.type[0];
    joystick.buttonTypePlus = e.type[1];
    joystick.reset = &e.end.reset;
    joystick.canvasManager = &manager;
    e.stickSize[0]->onClick = [&joystick] { joystick.setSize1(false); };
    e.stickSize[1]->onClick = [&joystick] { joystick.setSize1(true); };
    e.buttonSize[0]->onClick = [&joystick] { joystick.setSize2(false); };
    e.buttonSize[1]->onClick = [&joystick] { joystick.setSize2(true); };
    e.fire[0]->onClick = [&joystick] { joystick.setNumButton(false); };
    e.fire[1]->onClick = [&joystick] { joystick.setNumButton(true); };
    e.type[0]->onClick = [&joystick] { joystick.setType(false); };
    e.type[1]->onClick = [&joystick] { joystick.setType(true); };
    e.end.reset.onClick = [&joystick] { joystick.resetSetting(); };
    // Saving goes to the joystick editor itself, which was given the manager above, while closing
    // goes straight to the manager.
    e.end.save.onClick = [&joystick] { joystick.saveSetting(); };
    e.end.close.onClick = [&manager] { manager.setCloseButton(); };
    kit::ui::focusOnShow(e.obj, {&e.end.save});
}

}  // namespace scenes::controls
