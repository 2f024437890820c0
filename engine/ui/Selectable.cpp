// Selectable.cpp -- state tints, buttons and toggles.
#include "engine/ui/Selectable.h"

#include "engine/ui/UIImage.h"

namespace engine {

namespace {
// Counts up from 1 and is not reset, so 0 is not a serial of an early control.
uint64_t nextSerial = 1;
}

Selectable::Selectable() : serial_(nextSerial++) {}

Color Selectable::stateColor() const {
    if (!interactable) return disabledColor;
    // A press shows only while the finger is over the control; otherwise the focus tint or the
    // normal one applies.
    if (isPressed() && over_) return pressedColor;
    if (focused_) return highlightedColor;
    return normalColor;
}

void Button::pointerDown(Vec2) {
    over_ = true;
    if (onPress) onPress();
}

void Button::pointerMove(Vec2 canvasPos) {
    if (onDrag) onDrag(canvasPos);
}

void Button::pointerUp(Vec2, bool clicked) {
    over_ = false;
    if (onRelease) onRelease();
    if (clicked && onClick) onClick();
}

void Button::click() {
    if (onPress) onPress();
    if (onRelease) onRelease();
    if (onClick) onClick();
}

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    // State and checkmark change before the callback, so a handler reads the new value, and
    // setting that same value again from inside it returns at once.
    isOn_ = on;
    syncCheckmark();
    if (onValueChanged) onValueChanged(on);
}

void Toggle::setIsOnWithoutNotify(bool on) {
    isOn_ = on;
    syncCheckmark();
}

void Toggle::syncCheckmark() const {
    if (checkmark) checkmark->enabled = isOn_;
}

void Toggle::pointerUp(Vec2, bool clicked) {
    over_ = false;
    if (clicked) setIsOn(!isOn_);
}

}  // namespace engine
