// Behaviour.h -- scripted components: lifecycle calls, delayed calls by name, step routines.
#pragma once
#include <functional>
#include <string>
#include <unordered_map>

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace engine {

class Scene;
using RoutineId = int;

class Behaviour : public Component {
public:
    ~Behaviour() override;

    // Lifecycle, in this order: awake once the object is first active, start before the first
    // update, update every frame while enabled and active, onDestroy when the object goes.
    virtual void awake() {}
    virtual void start() {}
    virtual void update() {}
    virtual void onDestroy() {}

    // Lower runs first within a frame; ties run in creation order.
    int executionOrder = 0;

    // Delayed calls: a method bound under `name` runs after `delaySeconds` of scaled time.
    void invoke(const std::string& name, float delaySeconds);
    void cancelInvoke(const std::string& name);
    void cancelInvoke();
    bool isInvoking(const std::string& name) const;
    // Calls a bound method now; false when nothing is bound under the name.
    bool call(const std::string& name);
    bool hasCall(const std::string& name) const { return calls_.count(name) != 0; }

    // Step routines.
    RoutineId startRoutine(Routine r);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();
    bool isRoutineRunning(RoutineId id) const;

    Scene& scene() const;
    bool started() const { return started_; }

protected:
    // Binds a method for invoke() and call(): bind("restoreHole", [this] { restoreHole(); });
    void bind(const std::string& name, std::function<void()> fn) { calls_[name] = std::move(fn); }

private:
    friend class Scene;
    std::unordered_map<std::string, std::function<void()>> calls_;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    long long seq_ = 0;
    Scene* scene_ = nullptr;
};

}  // namespace engine
