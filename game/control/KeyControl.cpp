// KeyControl.cpp -- the key dispatcher.
#include "game/control/KeyControl.h"

#include <cmath>

#include "engine/core/Json.h"
#include "engine/scene/GameObject.h"
#include "game/Balance.h"
#include "game/PlayerInput.h"
#include "game/control/MyControlTouch.h"

namespace {
// Pulled down this far while hanging on a chain, the runner lets go, whatever the sideways part.
constexpr float kChainDropY = -0.6f;
}  // namespace

KeyControl::KeyControl() { executionOrder = kExecutionOrder; }

void KeyControl::awake() { myTouch = gameObject().getComponent<MyControlTouch>(); }

// Exactly 1 is a held button; anything else releases it.
void KeyControl::fireEdge(float value, bool& held, int action) {
    // Only the change from released to held gets here, so a held button gives one shot. The
    // BigFire request set after it stays on until the release, and each setRun in between passes
    // it on.
    if (value == 1.f && !held) {
        if (action == 0) myTouch->setFireGamePad();
        else if (action == 1) myTouch->setFireGamePad_left();
        else myTouch->setFireGamePad_right();
        myTouch->setBigFireOn();
        held = true;
    } else if (value != 1.f && held) {
        myTouch->setBigFireOff();
        held = false;
    }
}

void KeyControl::update() {
    PlayerInput* input = Balance::playerInput;
    if (!input || !myTouch) return;

    engine::Vec2 move = input->Player.Move().readVector2();
    float x = move.x, y = move.y;
    Balance::gpadXY = move;
    mag = std::sqrt(x * x + y * y);
    float fire = input->Player.Fire().readFloat();
    float fireLeft = input->Player.LeftFire().readFloat();
    float fireRight = input->Player.RightFire().readFloat();

    // This limit lies below the 0.7 axis threshold: at y = -0.65 stickFlags would ignore the pull,
    // yet on a chain it lets go. The early return also skips fireEdge, so a button pressed
    // meanwhile counts once the pull ends, if it is still held.
    if (myTouch->hasRunner() && y < kChainDropY && myTouch->runnerOnChain() && std::fabs(x) < predelmin) {
        onleft = onright = onup = false;
        ondown = true;
        myTouch->setFlags(false, false, false, true);
        myTouch->setRun();
        return;
    }

    // An axis not beyond the threshold keeps its flags from the previous frame.
    stickFlags(x, y, predelmin, predeldelta, onleft, onright, onup, ondown);

    fireEdge(fire, onFire, 0);
    fireEdge(fireLeft, onFire2, 1);
    fireEdge(fireRight, onFire3, 2);

    // Overwrites all four flags of the dispatcher, so it is called only in the branches where a
    // key or stick has something to say; idle keys leave the touch flags alone.
    auto copyFlags = [&] { myTouch->setFlags(onleft, onright, onup, ondown); };
    bool anyFlag = onleft || onright || onup || ondown;
    // Back at rest: the cleared flags make setRun send one "stop". In the next frame anyFlag is
    // false, and the touch dispatcher is left to speak alone.
    if (mag < predelmin && anyFlag) {
        onleft = onright = onup = ondown = false;
        copyFlags();
        myTouch->setRun();
    } else if (mag >= predelmin && onright) {
        copyFlags();
        myTouch->setRun();
    } else if (onleft || onup || ondown || onFire || onFire2 || onFire3) {
        // A fire button held without a direction comes here too: setRun must run each frame for
        // startBigFire to reach the runner.
        copyFlags();
        myTouch->setRun();
    } else if (controllerOn) {
        myTouch->setRun();
        controllerOn = false;
    }
}

void KeyControl::reportState(engine::Json& out) const {
    out["onleft"] = onleft;
    out["onright"] = onright;
    out["onup"] = onup;
    out["ondown"] = ondown;
    out["onFire"] = onFire;
    out["onFire2"] = onFire2;
    out["onFire3"] = onFire3;
    out["mag"] = mag;
}
