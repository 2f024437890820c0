// JoystickDispatcher.cpp -- the joystick dispatcher.
#include "game/control/JoystickDispatcher.h"

#include <cmath>

#include "engine/core/Json.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/OnScreenJoystick.h"
#include "engine/ui/UIElement.h"
#include "game/Balance.h"
#include "game/control/TouchDispatcher.h"

namespace {
// Negative because up is the positive side of the vertical axis: a pull to -0.7 passes, one to
// -0.5 does not.
constexpr float kChainDropV = -0.6f;
// Squared, to match sqrLength(): 1e-10 stands for a distance of 0.00001, so a rounding remainder
// still counts as on the anchor.
constexpr float kAtAnchorSqr = 1e-10f;
}  // namespace

JoystickDispatcher::JoystickDispatcher() { executionOrder = kExecutionOrder; }

bool JoystickDispatcher::atRest() const {
    // The handle sits on its anchor whenever no finger holds the stick.
    const engine::OnScreenJoystick* inUse = floatingJoystick ? floatingJoystick : fixedJoystick;
    // Tested before the magnitude, so a handle back on its anchor counts as rest whatever value
    // was read. Without a handle the magnitude alone decides.
    if (inUse && inUse->handle && inUse->handle->anchoredPosition.sqrLength() < kAtAnchorSqr) return true;
    return mag < stickThreshold;
}

void JoystickDispatcher::update() {
    if (!Balance::joystickOn) return;

    engine::Vec2 value{};
    if (fixedJoystick) value = fixedJoystick->value();
    // Read second so that a floating stick wins over a fixed one, the same choice atRest() makes.
    // With neither, the value stays zero and counts as rest.
    if (floatingJoystick) value = floatingJoystick->value();
    horizontal = value.x;
    vertical = value.y;
    Balance::joyXY = value;
    mag = std::sqrt(horizontal * horizontal + vertical * vertical);

    if (atRest()) {
        // Only the flags this joystick set: a button or key may hold the others.
        if (touchDispatcher) {
            if (onleft) touchDispatcher->setLeft(false);
            if (onright) touchDispatcher->setRight(false);
            if (onup) touchDispatcher->setUp(false);
            if (ondown) touchDispatcher->setDown(false);
        }
        // Cleared once the flags are released, so a stick that stays at rest touches nothing in
        // later frames.
        onleft = onright = onup = ondown = false;
        return;
    }

    if (touchDispatcher && touchDispatcher->hasRunner() && touchDispatcher->runnerOnChain() && vertical < kChainDropV &&
        std::fabs(horizontal) < stickThreshold) {
        touchDispatcher->setFlags(false, false, false, true);
        return;
    }

    // stickFlags() leaves a pair alone while its axis is within the threshold, so without this a
    // direction from an earlier frame would stay set.
    onleft = onright = onup = ondown = false;
    stickFlags(horizontal, vertical, stickThreshold, diagonalTolerance, onleft, onright, onup, ondown);
    if (touchDispatcher) touchDispatcher->setFlags(onleft, onright, onup, ondown);
}

void JoystickDispatcher::reportState(engine::Json& out) const {
    out["onleft"] = onleft;
    out["onright"] = onright;
    out["onup"] = onup;
    out["ondown"] = ondown;
    out["horizontal"] = horizontal;
    out["vertical"] = vertical;
}
