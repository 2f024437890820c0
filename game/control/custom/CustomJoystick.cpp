// CustomJoystick.cpp -- the joystick editor.
#include "game/control/custom/CustomJoystick.h"

#include "engine/core/Json.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIElement.h"
#include "game/Balance.h"
#include "game/control/custom/CanvasManager.h"
#include "game/control/custom/JoystickLine.h"

namespace {
// Edits the joystick layout held in Balance::lineJoystick. parsingLine turns the line into the
// four settings and applyData shows them on the scene's objects; the setters then change one
// setting and its display together. Size steps start from the scale on screen, so applyData has to
// follow parsingLine for display and setting to agree. Edits stay in this object until saveSetting
// writes the line back.
engine::UIElement* elementOf(engine::GameObject* obj) { return obj ? obj->getComponent<engine::UIElement>() : nullptr; }
void setScale(engine::GameObject* obj, float s) {
    if (auto* e = elementOf(obj)) e->scale = {s, s};
}
float scaleOf(engine::GameObject* obj, float fallback) {
    auto* e = elementOf(obj);
    return e ? e->scale.x : fallback;
}
void setInteractable(engine::Button* b, bool on) {
    if (b) b->interactable = on;
}
}  // namespace

void CustomJoystick::start() {
    setInteractable(reset, false);
    parsingLine();
    applyData();
}

void CustomJoystick::parsingLine() {
    JoystickLine base;
    // With no saved line the base is a fresh JoystickLine, so the defaults come up. Otherwise the
    // editor's present values are the base: "1.5##1#" sets size1 to 1.5 and one button, and keeps
    // size2 and the kind as they are.
    if (!Balance::lineJoystick.empty()) base = {size1, size2, numButton, isAdaptive};
    const JoystickLine j = base.with(JoystickLine::read(Balance::lineJoystick));
    size1 = j.size1;
    size2 = j.size2;
    numButton = j.numButton;
    isAdaptive = j.isAdaptive;
}

void CustomJoystick::showCount() {
    // Any count but 1 is shown as two, the same rule as JoystickLine::fireButtons. The choice
    // already in force has its button disabled.
    const bool two = numButton != 1;
    if (buttonTwo) buttonTwo->setActive(two);
    if (buttonOne) buttonOne->setActive(!two);
    setInteractable(buttonFirePlus, !two);
    setInteractable(buttonFireMinus, two);
}

void CustomJoystick::showType() {
    if (nameType) nameType->text = isAdaptive ? textAdaptive : textFixed;
    setInteractable(buttonTypePlus, !isAdaptive);
    setInteractable(buttonTypeMinus, isAdaptive);
}

void CustomJoystick::applyData() {
    showCount();
    showType();
    setScale(joy, size1);
    setScale(buttonOne, size2);
    setScale(buttonTwo, size2);
}

void CustomJoystick::setSize1(bool bigger) {
    const float next = scaleOf(joy, size1) + (bigger ? kStep : -kStep);
    // A step out of range is refused whole, not clamped: 1.95 + 0.1 = 2.05 lies above kJoyMax, so
    // the scale stays 1.95.
    if (next > kJoyMax || next < kJoyMin) return;
    setScale(joy, next);
    size1 = next;
    setInteractable(reset, true);
}

void CustomJoystick::setSize2(bool bigger) {
    // buttonOne's scale stands for both fire buttons; applyData and this method give the two the
    // same scale, so they stay in step.
    const float next = scaleOf(buttonOne, size2) + (bigger ? kStep : -kStep);
    if (next > kFireMax || next < kFireMin) return;
    setScale(buttonOne, next);
    setScale(buttonTwo, next);
    size2 = next;
    setInteractable(reset, true);
}

void CustomJoystick::setNumButton(bool two) {
    numButton = two ? 2 : 1;
    showCount();
    setInteractable(reset, true);
}

void CustomJoystick::setType(bool adaptive) {
    isAdaptive = adaptive;
    showType();
    setInteractable(reset, true);
}

void CustomJoystick::saveSetting() {
    // Balance gets the new line before canvasManager is called, so the call already finds it
    // there.
    Balance::lineJoystick = JoystickLine{size1, size2, numButton, isAdaptive}.format();
    if (canvasManager) canvasManager->setManager();
}

void CustomJoystick::resetSetting() {
    parsingLine();
    applyData();
    setInteractable(reset, false);
}

void CustomJoystick::setDefault() {
    const JoystickLine d;
    size1 = d.size1;
    size2 = d.size2;
    numButton = d.numButton;
    isAdaptive = d.isAdaptive;
    applyData();
}

void CustomJoystick::reportState(engine::Json& state) const {
    state["size1"] = size1;
    state["size2"] = size2;
    // The fallback here is 0, not the setting as in the setters, so a missing element shows up in
    // the report.
    state["joyScale"] = scaleOf(joy, 0);
    state["fireScale"] = scaleOf(buttonOne, 0);
    state["numButton"] = numButton;
    state["isAdaptive"] = isAdaptive;
    state["resetInteractable"] = reset && reset->interactable;
}
