// Animator.cpp -- state choice, frame timing and end events.
#include "engine/render/Animator.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <mutex>
#include <unordered_map>

#include "engine/Engine.h"
#include "engine/core/Clock.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
// Time is a running sum of frame deltas: without a little slack, eight steps of 0.1 s would come to
// 0.7999999 s and show frame 7 of a 0.1 s animation for one frame too many.
constexpr double kFrameSlack = 1e-6;

// Every parameter name met in the run. Locked: the table is shared by every scene and thread,
// and only the string look-ups come here.
struct ParameterNames {
    std::mutex lock;
    std::unordered_map<std::string, int> ids;
    std::deque<std::string> names;  // by number; a deque keeps them in place as it grows
};
ParameterNames& parameterNames() {
    static ParameterNames table;
    return table;
}
int parameterNumber(const std::string& name) {
    if (name.empty()) return -1;
    ParameterNames& t = parameterNames();
    std::lock_guard<std::mutex> hold(t.lock);
    auto [it, added] = t.ids.try_emplace(name, int(t.names.size()));
    if (added) t.names.push_back(name);
    return it->second;
}
}  // namespace

AnimatorParameter::AnimatorParameter(const char* name)
    : id_(parameterNumber(name ? std::string(name) : std::string())) {}
AnimatorParameter::AnimatorParameter(const std::string& name) : id_(parameterNumber(name)) {}

const std::string& AnimatorParameter::name() const {
    static const std::string noName;
    if (none()) return noName;
    ParameterNames& t = parameterNames();
    std::lock_guard<std::mutex> hold(t.lock);
    return t.names[size_t(id_)];
}

AnimatorState& AnimatorState::whenBool(AnimatorParameter parameter, bool v) {
    conditions.push_back({parameter, AnimatorCondition::Kind::BoolIs, v, 0});
    return *this;
}
AnimatorState& AnimatorState::whenAbove(AnimatorParameter parameter, float t) {
    conditions.push_back({parameter, AnimatorCondition::Kind::FloatAbove, true, t});
    return *this;
}
AnimatorState& AnimatorState::whenBelow(AnimatorParameter parameter, float t) {
    conditions.push_back({parameter, AnimatorCondition::Kind::FloatBelow, true, t});
    return *this;
}
AnimatorState& AnimatorState::play(std::vector<SpriteRef> f, float seconds, bool loops) {
    frames = std::move(f);
    frameTime = seconds;
    loop = loops;
    return *this;
}

AnimatorState& AnimatorController::addState(const std::string& name) {
    states_.push_back({});
    states_.back().name = name;
    return states_.back();
}

const AnimatorState* AnimatorController::find(const std::string& name) const {
    for (auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

bool Animator::holds(const AnimatorState& s) const {
    for (auto& c : s.conditions) {
        switch (c.kind) {
            case AnimatorCondition::Kind::BoolIs:
                if (getBool(c.parameter) != c.value) return false;
                break;
            case AnimatorCondition::Kind::FloatAbove:
                if (!(getFloat(c.parameter) > c.threshold)) return false;
                break;
            case AnimatorCondition::Kind::FloatBelow:
                if (!(getFloat(c.parameter) < c.threshold)) return false;
                break;
        }
    }
    return true;
}

void Animator::update() {
    if (!controller) return;
    if (playing_ != controller.get()) {
        // A new controller starts from its own first matching state.
        playing_ = controller.get();
        stateIndex_ = -1;
    }
    const auto& states = controller->states();
    int chosen = -1;
    for (size_t i = 0; i < states.size(); ++i)
        if (holds(states[i])) {
            chosen = int(i);
            break;
        }
    if (chosen < 0) chosen = stateIndex_;  // nothing holds: the current state plays on
    if (chosen < 0) return;

    const AnimatorState& s = states[size_t(chosen)];
    if (chosen != stateIndex_) {
        stateIndex_ = chosen;
        stateName_ = s.name;
        stateTime_ = 0;
        ended_ = false;
    } else {
        float speed = s.speedParameter.none() ? 1.f : std::max(0.f, getFloat(s.speedParameter));
        stateTime_ += double(clock().deltaTime()) * speed;
    }

    const long long count = (long long)s.frames.size();
    if (count == 0) {
        frame_ = 0;
        return;
    }
    const long long ticks = s.frameTime > 0 ? (long long)std::floor(stateTime_ / s.frameTime + kFrameSlack) : count;
    bool finished = false;
    if (s.loop) {
        frame_ = s.frameTime > 0 ? int(ticks % count) : 0;
    } else {
        frame_ = int(std::min(ticks, count - 1));
        finished = ticks >= count;
    }
    SpriteRenderer* sr = target ? target : gameObject().getComponent<SpriteRenderer>();
    if (sr) sr->sprite = s.frames[size_t(frame_)];

    if (finished && !ended_) {
        ended_ = true;
        if (!s.endEvent.empty()) fireEndEvent(s.endEvent);
    }
}

void Animator::fireEndEvent(const std::string& event) {
    // Gathered first: a receiver may add components while it runs.
    std::vector<Behaviour*> receivers = gameObject().getComponents<Behaviour>();
    if (GameObject* parent = gameObject().parent()) {
        auto more = parent->getComponents<Behaviour>();
        receivers.insert(receivers.end(), more.begin(), more.end());
    }
    bool answered = false;
    for (Behaviour* b : receivers)
        if (b != this && b->call(event)) answered = true;
    if (!answered) Log::error("animation event \"" + event + "\" on " + gameObject().name + " has no receiver");
}

void Animator::reportState(Json& state) const {
    Json a = Json::object();
    a["state"] = stateName_;
    a["frame"] = frame_;
    state["animator"] = std::move(a);
}

}  // namespace engine
