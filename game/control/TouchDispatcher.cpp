// TouchDispatcher.cpp -- the touch dispatcher.
#include "game/control/TouchDispatcher.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/core/Json.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "game/Balance.h"
#include "game/actors/Cast.h"
#include "game/actors/DirCode.h"
#include "game/actors/Runner.h"

namespace {

// Runner as a RunnerPort.
class RunnerPortImpl : public RunnerPort {
public:
    explicit RunnerPortImpl(Runner& p) : p_(p) {}
    void setRun(const std::string& command) override { p_.setRun(command); }
    void setFire() override { p_.setFire(); }
    void setFireConst(int side) override { p_.setFireConst(side); }
    void startBigFire() override { p_.startBigFire(); }
    void stopBigFire() override { p_.stopBigFire(); }
    bool onChain() const override { return p_.onChain; }

private:
    // A plain reference: the port does not own the runner and must not be used after it is gone.
    Runner& p_;
};

// More fingers than any hand uses on the controls: a palm or a pocket, not steering.
constexpr int kMaxSteeringTouches = 8;

}  // namespace

// The order of the rows is the rule. Diagonals come before opposite pairs, and left before right,
// so left, right and up together give "leftUp". Up with down, without a sideways flag, sends
// "down" and then "up", which leaves up in force.
RunCommands chooseRunCommands(bool L, bool R, bool U, bool D) {
    if (!L && !R && !U && !D) return {"stop", ""};
    if (U && L) return {"leftUp", ""};
    if (U && R) return {"rightUp", ""};
    if (U && D) return {"down", "up"};
    if (U) return {"up", ""};
    if (D && L) return {"leftDown", ""};
    if (D && R) return {"rightDown", ""};
    if (D) return {"down", ""};
    if (L && R) return {"left", "right"};
    if (L) return {"left", ""};
    return {"right", ""};
}

void resolveDiagonals(float x, float y, float tolerance, bool& left, bool& right, bool& up, bool& down) {
    float ax = std::fabs(x), ay = std::fabs(y);
    float d = std::fabs(ax - ay);
    // Pairs in a fixed order: right+up, left+up, right+down, left+down.
    bool* pairs[4][2] = {{&right, &up}, {&left, &up}, {&right, &down}, {&left, &down}};
    for (auto& p : pairs) {
        bool& horizontal = *p[0];
        bool& vertical = *p[1];
        if (!horizontal || !vertical || d <= tolerance) continue;
        if (ax >= ay)
            vertical = false;
        else
            horizontal = false;
    }
}

// An axis past the threshold writes both flags of its pair, so one replaces the other. A kept flag
// still takes part in the diagonals: with threshold 0.7 and tolerance 0.3, up held from before and
// a move to (0.9, 0.5), up is kept at first and then cleared, as the axes differ by 0.4.
void stickFlags(float x, float y, float threshold, float tolerance, bool& left, bool& right, bool& up, bool& down) {
    if (std::fabs(x) > threshold) {
        left = x < 0;
        right = x >= 0;
    }
    if (std::fabs(y) > threshold) {
        up = y > 0;
        down = y <= 0;
    }
    resolveDiagonals(x, y, tolerance, left, right, up, down);
}

TouchDispatcher::TouchDispatcher() { executionOrder = kExecutionOrder; }
TouchDispatcher::~TouchDispatcher() = default;

// The cast is read at this call only, so a runner put into it later needs another call.
// Dispatching starts even without a runner; the commands then go nowhere, because each use checks
// runner_.
void TouchDispatcher::startSystem() {
    runnerObject = cast && cast->runnerObject ? cast->runnerObject->getComponent<Runner>() : nullptr;
    if (runnerObject) {
        ownPort_ = std::make_unique<RunnerPortImpl>(*runnerObject);
        runner_ = ownPort_.get();
    } else {
        ownPort_.reset();
        runner_ = nullptr;
    }
    onWork = true;
}

void TouchDispatcher::startSystem(RunnerPort& runner) {
    runnerObject = nullptr;
    // Any wrapper from an earlier start is dropped; runner_ now points to a port this object does
    // not own and will not delete.
    ownPort_.reset();
    runner_ = &runner;
    onWork = true;
}

// The cast is asked as well, so the answer can be true before startSystem() has set a port.
bool TouchDispatcher::hasRunner() const { return runner_ || (cast && cast->runnerOnStage); }

bool TouchDispatcher::runnerOnChain() const {
    // A started port takes precedence over the cast, which matters for a runner handed in by the
    // caller.
    if (runner_) return runner_->onChain();
    return cast && cast->runnerOnStage && cast->runnerOnStage->onChain;
}

void TouchDispatcher::setLeftTouch(bool on) {
    if (!Balance::onDisableButtons) onLeft = on;
}
void TouchDispatcher::setRightTouch(bool on) {
    if (!Balance::onDisableButtons) onRight = on;
}
void TouchDispatcher::setUpTouch(bool on) {
    if (!Balance::onDisableButtons) onUp = on;
}
void TouchDispatcher::setDownTouch(bool on) {
    if (!Balance::onDisableButtons) onDown = on;
}

// Returns true even on the call that ends the opening pause, so the press that starts the level
// fires no shot. A pause without pauseStart is left in force.
bool TouchDispatcher::pausedAfterEndingStartPause() {
    if (!Balance::setPause) return false;
    if (Balance::pauseStart) {
        Balance::setPause = false;
        Balance::pauseStart = false;
    }
    return true;
}

void TouchDispatcher::setFire1() {
    // The order matters: before the start a press must not end the opening pause, and after it the
    // pause ends even when there is no runner.
    if (!onWork || pausedAfterEndingStartPause() || !runner_) return;
    // With five buttons this is the plain fire; with six it fires to the right and setFire2() to
    // the left. For other counts it does nothing.
    if (Balance::numButtons == 5)
        runner_->setFire();
    else if (Balance::numButtons == 6)
        runner_->setFireConst(dirCode::Right);
}

void TouchDispatcher::setFire2() {
    if (!onWork || pausedAfterEndingStartPause() || !runner_) return;
    runner_->setFireConst(dirCode::Left);
}

void TouchDispatcher::setFireGamePad() {
    if (!onWork || pausedAfterEndingStartPause() || !runner_) return;
    runner_->setFire();
}

void TouchDispatcher::setFireGamePad_left() {
    if (!onWork || pausedAfterEndingStartPause() || !runner_) return;
    runner_->setFireConst(dirCode::Left);
}

void TouchDispatcher::setFireGamePad_right() {
    if (!onWork || pausedAfterEndingStartPause() || !runner_) return;
    runner_->setFireConst(dirCode::Right);
}

// Only records the request, which is why it works before the start: setRun() calls startBigFire()
// on each pass while onFire is set.
void TouchDispatcher::setBigFireOn() {
    onFire = true;
    Balance::pressFireButtonDown = true;
}

void TouchDispatcher::setBigFireOff() {
    // The request is dropped even before the start: a fire control pressed and released while the
    // level was still being laid out must not leave a BigFire request behind for the whole level.
    onFire = false;
    Balance::pressFireButtonDown = false;
    if (onWork && runner_) runner_->stopBigFire();
}

void TouchDispatcher::sendRun(const std::string& command) {
    if (runner_) runner_->setRun(command);
}

void TouchDispatcher::setRun() {
    // The flags are kept through a pause, so a direction still held takes effect at the first call
    // after it.
    if (!onWork || Balance::setPause) return;
    // Goes out ahead of the direction command, and again with every call while fire is held.
    if (onFire && runner_) runner_->startBigFire();
    RunCommands c = chooseRunCommands(onLeft, onRight, onUp, onDown);
    sendRun(c.first);
    if (!c.second.empty()) sendRun(c.second);
}

void TouchDispatcher::update() {
    if (!onWork) return;
    if (!Balance::setPause) {
        // Without an input service the count is 0, which takes the "stop" branch below.
        int touches = engine::services().input ? engine::input().touchCount() : 0;
        if (touches >= 1 && touches <= kMaxSteeringTouches)
            setRun();
        else
            sendRun("stop");
        return;
    }
    // The first direction input ends the pause that opens every level; it moves nothing yet.
    if ((onLeft || onRight || onUp || onDown) && Balance::pauseStart) {
        Balance::setPause = false;
        Balance::pauseStart = false;
    }
}

void TouchDispatcher::reportState(engine::Json& out) const {
    out["onWork"] = onWork;
    out["onLeft"] = onLeft;
    out["onRight"] = onRight;
    out["onUp"] = onUp;
    out["onDown"] = onDown;
    out["onFire"] = onFire;
}
