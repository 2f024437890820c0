// Joystic.cpp -- the joystick dispatcher.
#include "game/control/Joystic.h"

#include <cmath>

#include "engine/core/Json.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/OnScreenJoystick.h"
#include "engine/ui/UIElement.h"
#include "game/Balance.h"
#include "game/control/MyControlTouch.h"

namespace {
// Turns the deflection of an on-screen stick into direction flags for the touch dispatcher. Each
// update publishes the stick's value in Balance::joyXY and then goes one of three ways: at rest it
// withdraws the flags it had set, with a straight pull down on a chain it sets down alone, and
// otherwise stickFlags works out the directions.
constexpr float kChainDropV = -0.6f;
// Compared with a squared length, so 1e-10 means within 0.00001 of the anchor.
constexpr float kAtAnchorSqr = 1e-10f;
}  // namespace

Joystic::Joystic() { executionOrder = kExecutionOrder; }

bool Joystic::atRest() const {
    // The handle sits on its anchor whenever no finger holds the stick.
    const engine::OnScreenJoystick* inUse = variableJoystic ? variableJoystic : fixedJoystic;
    if (inUse && inUse->handle && inUse->handle->anchoredPosition.sqrLength() < kAtAnchorSqr) return true;
    return mag < predelmin;
}

void Joystic::update() {
    if (!Balance::isJoystic) return;

    engine::Vec2 value{};
    if (fixedJoystic) value = fixedJoystic->value();
    // The variable stick wins when both are set, the same choice atRest makes.
    if (variableJoystic) value = variableJoystic->value();
    horizontal = value.x;
    vertical = value.y;
    Balance::joyXY = value;
    mag = std::sqrt(horizontal * horizontal + vertical * vertical);

    if (atRest()) {
        // Only the flags this joystick set: a button or key may hold the others.
        if (myTouch) {
            if (onleft) myTouch->setLeft(false);
            if (onright) myTouch->setRight(false);
            if (onup) myTouch->setUp(false);
            if (ondown) myTouch->setDown(false);
        }
        onleft = onright = onup = ondown = false;
        return;
    }

    if (myTouch && myTouch->hasRunner() && myTouch->runnerOnChain() && vertical < kChainDropV &&
        std::fabs(horizontal) < predelmin) {
        myTouch->setFlags(false, false, false, true);
        return;
    }

    // stickFlags leaves an axis within the threshold as it was, so without this a right flag would
    // outlive a swing from right to nearly straight up.
    onleft = onright = onup = ondown = false;
    stickFlags(horizontal, vertical, predelmin, predeldelta, onleft, onright, onup, ondown);
    if (myTouch) myTouch->setFlags(onleft, onright, onup, ondown);
}

void Joystic::reportState(engine::Json& out) const {
    out["onleft"] = onleft;
    out["onright"] = onright;
    out["onup"] = onup;
    out["ondown"] = ondown;
    out["horizontal"] = horizontal;
    out["vertical"] = vertical;
}
