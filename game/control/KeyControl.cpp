// KeyControl.cpp -- the key dispatcher.
#include "game/control/KeyControl.h"

#include <cmath>

#include "engine/core/Json.h"
#include "engine/scene/GameObject.h"
#include "game/Balance.h"
#include "game/PlayerInput.h"
#include "game/control/TouchDispatcher.h"

namespace {
// Pulled down this far while hanging on a chain, the runner lets go, whatever the sideways part.
constexpr float kChainDropY = -0.6f;
}  // namespace

KeyControl::KeyControl() { executionOrder = kExecutionOrder; }

// Looked up once and kept; update() does nothing while it is null.
void KeyControl::awake() { touchDispatcher = gameObject().getComponent<TouchDispatcher>(); }

// Exactly 1 is a held button; anything else releases it.
void KeyControl::fireEdge(float value, bool& held, int action) {
    // The caller's held flag turns a level into edges: the values 1, 1, 0 over three frames give
    // one shot with a BigFire request, then nothing, then the release.
    if (value == 1.f && !held) {
        if (action == 0)
            touchDispatcher->setFireGamePad();
        else if (action == 1)
            touchDispatcher->setFireGamePad_left();
        else
            touchDispatcher->setFireGamePad_right();
        // This only records the request; the setRun() at the end of update() passes it to the
        // runner.
        touchDispatcher->setBigFireOn();
        held = true;
    } else if (value != 1.f && held) {
        touchDispatcher->setBigFireOff();
        held = false;
    }
}

void KeyControl::update() {
    PlayerInput* input = Balance::playerInput;
    if (!input || !touchDispatcher) return;

    engine::Vec2 move = input->Player.Move().readVector2();
    float x = move.x, y = move.y;
    Balance::gpadXY = move;
    // The length decides release while each axis decides its own direction: (0.6, 0.6) is about
    // 0.85 long, so flags already held survive although neither axis passes 0.7.
    mag = std::sqrt(x * x + y * y);
    float fire = input->Player.Fire().readFloat();
    float fireLeft = input->Player.LeftFire().readFloat();
    float fireRight = input->Player.RightFire().readFloat();

    // The drop has its own branch because its limit is lower than the axis threshold: at y = -0.65
    // stickFlags() would not set the down flag.
    if (touchDispatcher->hasRunner() && y < kChainDropY && touchDispatcher->runnerOnChain() &&
        std::fabs(x) < stickThreshold) {
        onleft = onright = onup = false;
        ondown = true;
        touchDispatcher->setFlags(false, false, false, true);
        touchDispatcher->setRun();
        return;
    }

    // An axis not beyond the threshold keeps its flags from the previous frame.
    stickFlags(x, y, stickThreshold, diagonalTolerance, onleft, onright, onup, ondown);

    // Polled before the dispatch below, which reads the held flags: a fire press without a
    // direction must still reach setRun().
    fireEdge(fire, onFire, 0);
    fireEdge(fireLeft, onFire2, 1);
    fireEdge(fireRight, onFire3, 2);

    auto copyFlags = [&] { touchDispatcher->setFlags(onleft, onright, onup, ondown); };
    bool anyFlag = onleft || onright || onup || ondown;
    // The stick was let go but stickFlags() kept its flags, so they are cleared here and "stop"
    // goes out once. After that, with no fire held, nothing is written and the flags stay with the
    // buttons and joysticks.
    if (mag < stickThreshold && anyFlag) {
        onleft = onright = onup = ondown = false;
        copyFlags();
        touchDispatcher->setRun();
    } else if (mag >= stickThreshold && onright) {
        // Repeated every frame while held, because the touch dispatcher's own step has just sent
        // "stop" if no finger is down.
        copyFlags();
        touchDispatcher->setRun();
    } else if (onleft || onup || ondown || onFire || onFire2 || onFire3) {
        copyFlags();
        touchDispatcher->setRun();
    } else if (controllerOn) {
        touchDispatcher->setRun();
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
