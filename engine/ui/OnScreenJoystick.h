// OnScreenJoystick.h -- an on-screen stick: a base and a handle that one finger drags.
//
// The control's own rect is its touch area. `background` (the base) and `handle` are child
// elements; the handle should sit centred in the base (anchors and pivot 0.5) so that its
// anchoredPosition is its offset from the base's centre, (0, 0) at rest.
#pragma once
#include "engine/core/Math.h"
#include "engine/ui/Selectable.h"

namespace engine {

class UIElement;

enum class JoystickKind { Fixed, Adaptive };  // Adaptive: the base comes to where the finger lands
enum class AxisOptions { Both, Horizontal, Vertical };

class OnScreenJoystick : public Selectable {
public:
    OnScreenJoystick() { focusable = false; }

    JoystickKind kind = JoystickKind::Fixed;
    float handleRange = 1;  // how far the handle travels, in base radii
    float deadZone = 0;  // below this deflection the value is 0
    AxisOptions axisOptions = AxisOptions::Both;
    bool snapX = false, snapY = false;
    UIElement* background = nullptr;
    UIElement* handle = nullptr;

    // -1..1 per axis, y up; 0 while no finger holds the control.
    Vec2 value() const;
    // The deflection before snapping: dead zone and axis restriction applied.
    Vec2 rawValue() const { return input_; }

    // The value the control gives for a deflection in base radii (y up): axis restriction, the
    // clamp to the unit circle, the dead zone (rescaled so that its edge is 0), then snapping.
    static Vec2 shapeInput(Vec2 deflection, float deadZone, AxisOptions axes, bool snapX, bool snapY);
    // The snapping rule on one axis of a shaped value.
    static float snap(float component, Vec2 value, AxisOptions axes, bool horizontal);

    bool navigable() const override { return false; }

protected:
    void pointerDown(Vec2 canvasPos) override;
    void pointerMove(Vec2 canvasPos) override;
    void pointerUp(Vec2 canvasPos, bool click) override;

private:
    void follow(Vec2 canvasPos);
    Rect rectInCanvasOfSelf() const;
    Vec2 input_{0, 0};
    bool homeKnown_ = false;
    Vec2 backgroundHome_{0, 0};
};

}  // namespace engine
