// OnScreenJoystick.cpp -- deflection, dead zone, axis restriction and snapping of the on-screen stick.
#include "engine/ui/OnScreenJoystick.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/UIElement.h"

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;
float sign(float v) { return v > 0 ? 1.f : v < 0 ? -1.f : 0.f; }
}  // namespace

// Works from the angle of the whole vector, so the two axes together give eight directions. For
// (0.3, 0.9) the angle is about 18 degrees: x becomes 0 and y becomes 1. For (0.5, 0.5) it is 45
// degrees and both become 1.
float OnScreenJoystick::snap(float component, Vec2 value, AxisOptions axes, bool horizontal) {
    if (component == 0) return 0;
    if (axes != AxisOptions::Both) return sign(component);
    // The angle from straight up, 0..180 degrees, the same on both sides.
    float len = value.length();
    // Rounding can push the ratio just past 1, where acos would return NaN, hence the clamp.
    float angle = std::acos(std::clamp(value.y / len, -1.f, 1.f)) * 180.f / kPi;
    if (horizontal) return (angle < 22.5f || angle > 157.5f) ? 0.f : sign(component);
    return (angle > 67.5f && angle < 112.5f) ? 0.f : sign(component);
}

Vec2 OnScreenJoystick::shapeInput(Vec2 d, float deadZone, AxisOptions axes, bool snapX, bool snapY) {
    if (axes == AxisOptions::Horizontal) d.y = 0;
    if (axes == AxisOptions::Vertical) d.x = 0;
    float len = d.length();
    if (len > 1) {
        d = d * (1 / len);
        len = 1;
    }
    // The test for zero length is separate because a dead zone of 0 lets it through, and the
    // division by len below would then be 0/0.
    if (len < deadZone || len == 0) return {0, 0};
    // Rescaled so that the value grows from 0 at the dead zone's edge to 1 at full deflection.
    float shaped = deadZone < 1 ? (len - deadZone) / (1 - deadZone) : 1.f;
    // Only the length changes, not the direction: with a dead zone of 0.2, a length of 0.6 becomes
    // 0.4 / 0.8 = 0.5.
    Vec2 v = d * (shaped / len);
    Vec2 out = v;
    if (snapX) out.x = snap(v.x, v, axes, true);
    if (snapY) out.y = snap(v.y, v, axes, false);
    return out;
}

Vec2 OnScreenJoystick::value() const {
    if (!isPressed()) return {0, 0};
    Vec2 out = input_;
    if (snapX) out.x = snap(input_.x, input_, axisOptions, true);
    if (snapY) out.y = snap(input_.y, input_, axisOptions, false);
    return out;
}

void OnScreenJoystick::pointerDown(Vec2 canvasPos) {
    if (background) {
        backgroundHome_ = background->anchoredPosition;
        homeKnown_ = true;
        if (kind == JoystickKind::Adaptive) {
            // The pivot is shifted by the distance from the base's centre to the finger, so the
            // pivot need not be at the centre. The home position has to be stored before this.
            Vec2 centre = background->rectInCanvas().centre();
            Vec2 pivot = background->pivotInCanvas();
            background->setPivotInCanvas(pivot + (canvasPos - centre));
        }
    }
    follow(canvasPos);
}

void OnScreenJoystick::pointerMove(Vec2 canvasPos) { follow(canvasPos); }

void OnScreenJoystick::pointerUp(Vec2, bool) {
    input_ = {0, 0};
    if (handle) handle->anchoredPosition = {0, 0};
    if (background && homeKnown_ && kind == JoystickKind::Adaptive) background->anchoredPosition = backgroundHome_;
}

void OnScreenJoystick::follow(Vec2 canvasPos) {
    Rect base = background ? background->rectInCanvas() : rectInCanvasOfSelf();
    Vec2 radius{base.w / 2, base.h / 2};
    if (radius.x <= 0 || radius.y <= 0) {
        input_ = {0, 0};
        return;
    }
    Vec2 centre = base.centre();
    // Base radii, y up.
    Vec2 d{(canvasPos.x - centre.x) / radius.x, (centre.y - canvasPos.y) / radius.y};
    // The axis is dropped here as well as in shapeInput because the handle is placed from
    // `clamped`, and would otherwise leave its axis.
    if (axisOptions == AxisOptions::Horizontal) d.y = 0;
    if (axisOptions == AxisOptions::Vertical) d.x = 0;
    float len = d.length();
    Vec2 clamped = len > 1 ? d * (1 / len) : d;
    // Stored without snapping, since value() snaps on reading and rawValue() must return the
    // unsnapped deflection.
    input_ = shapeInput(clamped, deadZone, axisOptions, false, false);

    if (handle) {
        // The handle follows the finger without the dead zone, in its parent's units.
        const GameObject* parent = handle->gameObject().parent();
        Vec2 parentScale = parent ? frameOf(*parent).scale : Vec2{1, 1};
        Vec2 offset{clamped.x * radius.x * handleRange, clamped.y * radius.y * handleRange};
        // Canvas units become the parent's units: an offset of 50 under a scale of 2 is stored as
        // 25.
        handle->anchoredPosition = {parentScale.x != 0 ? offset.x / parentScale.x : 0,
                                    parentScale.y != 0 ? offset.y / parentScale.y : 0};
    }
}

Rect OnScreenJoystick::rectInCanvasOfSelf() const {
    if (auto* e = gameObject().getComponent<UIElement>()) return e->rectInCanvas();
    return {};
}

}  // namespace engine
