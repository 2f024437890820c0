// TouchDispatcher.h -- the touch dispatcher: four direction flags in, one runner command per frame out.
//
// Every runner command of the game goes through setRun(). The key dispatcher (KeyControl) and the
// joystick dispatchers (JoystickDispatcher) write their flags here; the on-screen buttons call the set...Touch
// and fire operations. Its step runs before KeyControl's in every frame (see kExecutionOrder): it
// sends "stop" whenever no finger is on the screen, so the keys must speak last.
#pragma once
#include <memory>
#include <string>

#include "engine/scene/Behaviour.h"

class Runner;
struct Cast;

// What the dispatchers ask of the runner. In the game this is Runner; tests and tools may hand
// in their own through TouchDispatcher::startSystem(RunnerPort&).
class RunnerPort {
public:
    virtual ~RunnerPort() = default;
    virtual void setRun(const std::string& command) = 0;
    virtual void setFire() = 0;
    virtual void setFireConst(int side) = 0;  // dirCode::Right or dirCode::Left
    virtual void startBigFire() = 0;
    virtual void stopBigFire() = 0;
    virtual bool onChain() const = 0;
};

// The command of rule "first matching row" for the four flags; `second` is empty when only one
// command is sent. Where two are sent, the second one is in force.
struct RunCommands {
    std::string first, second;
    bool operator==(const RunCommands&) const = default;
};
RunCommands chooseRunCommands(bool left, bool right, bool up, bool down);

// For each diagonal pair of set flags (right+up, left+up, right+down, left+down) whose axes |x|
// and |y| differ by more than `tolerance`, clears the flag of the smaller axis (the vertical one
// on a tie); shared by the key and joystick dispatchers.
void resolveDiagonals(float x, float y, float tolerance, bool& left, bool& right, bool& up, bool& down);
// The flags of a stick or Move vector: an axis beyond `threshold` sets its pair by its sign (a pair
// within it keeps its values), then the diagonals are resolved with `tolerance`.
void stickFlags(float x, float y, float threshold, float tolerance, bool& left, bool& right, bool& up, bool& down);

class TouchDispatcher : public engine::Behaviour {
public:
    // JoystickDispatcher < TouchDispatcher < KeyControl < everything at the default order 0 (the runner), so
    // the runner acts on this frame's command.
    static constexpr int kExecutionOrder = -20;

    TouchDispatcher();
    ~TouchDispatcher() override;

    // The level's cast, set by the game scene: the runner is read from it. It must outlive every
    // call here; the builder that owns it goes only when the scene unloads, when no step runs.
    Cast* cast = nullptr;

    // Takes the runner from the cast (none without one) and starts dispatching.
    void startSystem();
    // The same with a runner of the caller's (kept by reference; it must outlive this behaviour).
    void startSystem(RunnerPort& runner);

    // On-screen direction buttons: ignored while Balance::onDisableButtons.
    void setLeftTouch(bool on);
    void setRightTouch(bool on);
    void setUpTouch(bool on);
    void setDownTouch(bool on);
    // Unconditional.
    void setLeft(bool on) { onLeft = on; }
    void setRight(bool on) { onRight = on; }
    void setUp(bool on) { onUp = on; }
    void setDown(bool on) { onDown = on; }
    void setFlags(bool left, bool right, bool up, bool down) {
        onLeft = left;
        onRight = right;
        onUp = up;
        onDown = down;
    }

    void setFire1();
    void setFire2();
    void setFireGamePad();
    void setFireGamePad_left();
    void setFireGamePad_right();
    // Fire held (BigFire request): on works before the start too; off always drops the request
    // and tells the runner once started.
    void setBigFireOn();
    void setBigFireOff();

    void setRun();

    void update() override;
    void reportState(engine::Json& out) const override;

    // Read by the other dispatchers and tests.
    bool getLeft() const { return onLeft; }
    bool getRight() const { return onRight; }
    bool getUp() const { return onUp; }
    bool getDown() const { return onDown; }
    bool getFire() const { return onFire; }
    bool working() const { return onWork; }
    // The runner of this level hangs on a chain (false when there is none yet).
    bool runnerOnChain() const;
    // The runner exists: one was started through startSystem, or the cast's runner has started and
    // is not gone (the chain rules of the other dispatchers need one).
    bool hasRunner() const;

private:
    // Ends the level-opening pause; true when the game was paused (then nothing else may happen).
    bool pausedAfterEndingStartPause();
    void sendRun(const std::string& command);

    Runner* runnerObject = nullptr;
    bool onLeft = false, onRight = false, onUp = false, onDown = false;
    bool onFire = false;
    bool onWork = false;
    RunnerPort* runner_ = nullptr;
    std::unique_ptr<RunnerPort> ownPort_;  // wraps runnerObject
};
