// Selectable.h -- what a finger or the TV focus can act on: buttons, toggles, the joystick.
//
// The UISystem drives these through the pointer calls below: one finger (touch id) holds a control
// from its press until its release, and a release also comes when the control hides, stops being
// interactable or is disabled while held, so a held flag never sticks.
#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class UIImage;
class UISystem;

class Selectable : public Component {
public:
    Selectable();

    bool interactable = true;
    // Reached by focus navigation (arrow keys, d-pad) and clicked by submit.
    bool focusable = true;
    // Left and right, while this has the focus, go to onSideways (-1 or 1) instead of moving the
    // focus: a pager, for one.
    std::function<void(int)> onSideways;
    // Tinted by state; null: the UIImage on the same object.
    UIImage* targetImage = nullptr;
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool isPressed() const { return heldBy_ >= 0; }
    bool isFocused() const { return focused_; }
    // The tint for the current state.
    Color stateColor() const;
    // Unique over the whole run, so a control of a reloaded scene is never taken for an old one.
    uint64_t serial() const { return serial_; }
    // Can take the focus (focusable, and a kind of control that focus can use).
    virtual bool navigable() const { return focusable; }

protected:
    friend class UISystem;
    // Canvas units, top-left origin, y down.
    virtual void pointerDown(Vec2 canvasPos) {}
    virtual void pointerMove(Vec2 canvasPos) {}
    // `click`: the finger left over this control.
    virtual void pointerUp(Vec2 canvasPos, bool click) {}
    // Submit from the keyboard or pad on the focused control.
    virtual void submit() {}

    int heldBy_ = -1;  // touch id, or -1
    bool over_ = false;
    bool focused_ = false;

private:
    uint64_t serial_;
};

class Button : public Selectable {
public:
    std::function<void()> onClick;  // released over the button
    std::function<void()> onPress;  // finger down (hold-to-repeat controls start here)
    std::function<void()> onRelease;  // finger up, wherever, or the press cut short
    // The holding finger moved; canvas units, top-left origin, y down.
    std::function<void(Vec2)> onDrag;

    // A full press, release and click, as submit does.
    void click();

protected:
    void pointerDown(Vec2 canvasPos) override;
    void pointerMove(Vec2 canvasPos) override;
    void pointerUp(Vec2 canvasPos, bool click) override;
    void submit() override { click(); }
};

class Toggle : public Selectable {
public:
    std::function<void(bool)> onValueChanged;
    // Shown (enabled) while the toggle is on.
    UIImage* checkmark = nullptr;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);  // tells onValueChanged when it changes
    void setIsOnWithoutNotify(bool on);
    void syncCheckmark() const;

protected:
    void pointerUp(Vec2 canvasPos, bool click) override;
    void submit() override { setIsOn(!isOn_); }

private:
    bool isOn_ = false;
};

}  // namespace engine
