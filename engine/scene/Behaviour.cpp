// Behaviour.cpp -- delayed calls and routines forward to the owning scene.
#include "engine/scene/Behaviour.h"

#include "engine/Engine.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

// Lets a behaviour put off work by handing it to its scene, which holds the pending calls and
// coroutines and runs them in its frame phases. A wait stores its kind, the current frame and, for
// seconds, its due time in the promise, where Scene::routinePhase reads them. With 0.5 s awaited
// at time 2.0, wakeAt is 2.5.
void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = Routine::promise_type::Wait::Seconds;
    h.promise().wakeAt = clock().time() + double(seconds);
    h.promise().suspendFrame = clock().frameCount();
}
void WaitFrame::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = Routine::promise_type::Wait::Frame;
    h.promise().suspendFrame = clock().frameCount();
}

Behaviour::~Behaviour() = default;

Scene& Behaviour::scene() const { return gameObject().scene(); }

// The name is checked now but looked up again when the call falls due, so a later bind under it
// wins. Repeated requests queue separately.
void Behaviour::invoke(const std::string& name, float delaySeconds) {
    if (!calls_.count(name)) {
        Log::error("invoke: nothing bound as \"" + name + "\" on " + gameObject().name);
        return;
    }
    scene().scheduleCall(this, name, delaySeconds);
}
void Behaviour::cancelInvoke(const std::string& name) { scene().cancelCalls(this, &name); }
void Behaviour::cancelInvoke() { scene().cancelCalls(this, nullptr); }
bool Behaviour::isInvoking(const std::string& name) const { return scene().hasCall(this, name); }

bool Behaviour::call(const std::string& name) {
    auto it = calls_.find(name);
    if (it == calls_.end()) return false;
    auto fn = it->second;  // the call may rebind
    fn();
    return true;
}

RoutineId Behaviour::startRoutine(Routine r) {
    // Returning here destroys r and with it the unstarted coroutine.
    if (destroyed_) return 0;
    return scene().addRoutine(this, std::move(r));
}
void Behaviour::stopRoutine(RoutineId id) { scene().stopRoutine(this, id); }
void Behaviour::stopAllRoutines() { scene().stopRoutines(this); }
bool Behaviour::isRoutineRunning(RoutineId id) const { return scene().routineAlive(this, id); }

}  // namespace engine
