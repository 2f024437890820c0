// Animator.h -- picks a frame from named bool and float parameters, like an animation state machine
// without transitions: every frame the first state whose conditions all hold is the one played.
// A parameter's name is turned into a number once (when a controller names it, or when a script
// keeps one ready), so the per-step setters and the conditions index arrays instead of hashing.
//
//   auto c = std::make_shared<AnimatorController>();
//   c->addState("death").whenBool("onDeath", true).play(sprites().frames("hero/death"), 0.1f, false)
//       .endEvent = "setDeathNew";
//   c->addState("run").whenAbove("speed", 0.01f).play(sprites().frames("hero/run"), 0.08f);
//   c->addState("stand").play(sprites().frames("hero/stand"), 1.f);
//   obj.addComponent<Animator>().controller = c;   // one controller shared by every copy
//
//   static const AnimatorParameter onFly("onFly");   // kept by the script that sets it each step
//   animator.setBool(onFly, true);                   // the same as setBool("onFly", true)
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class SpriteRenderer;

// A parameter name's number: the same name has the same number in every controller and animator
// for the whole run, so switching controllers keeps the values set. Made from a string wherever a
// name is taken; the empty name (and a default-made one) is no parameter.
class AnimatorParameter {
public:
    AnimatorParameter() = default;
    AnimatorParameter(const char* name);
    AnimatorParameter(const std::string& name);
    int id() const { return id_; }
    bool none() const { return id_ < 0; }
    const std::string& name() const;

private:
    int id_ = -1;
};

struct AnimatorCondition {
    enum class Kind { BoolIs, FloatAbove, FloatBelow };
    AnimatorParameter parameter;
    Kind kind = Kind::BoolIs;
    bool value = true;  // BoolIs
    float threshold = 0;  // FloatAbove: value > threshold; FloatBelow: value < threshold
};

struct AnimatorState {
    std::string name;
    std::vector<AnimatorCondition> conditions;  // all must hold; none: always
    std::vector<SpriteRef> frames;
    float frameTime = 0.1f;  // seconds per frame
    bool loop = true;
    // Called by name on the behaviours of the object and its parent when a non-looping state has
    // shown its last frame for its full time.
    std::string endEvent;
    // When set, the playing speed is multiplied by this float parameter.
    AnimatorParameter speedParameter;

    AnimatorState& whenBool(AnimatorParameter parameter, bool value);
    AnimatorState& whenAbove(AnimatorParameter parameter, float threshold);
    AnimatorState& whenBelow(AnimatorParameter parameter, float threshold);
    AnimatorState& play(std::vector<SpriteRef> frames, float frameTime, bool loop = true);
};

// Built once per template, then shared read-only by every animator made from it.
class AnimatorController {
public:
    AnimatorState& addState(const std::string& name);
    const std::vector<AnimatorState>& states() const { return states_; }
    const AnimatorState* find(const std::string& name) const;

private:
    std::vector<AnimatorState> states_;
};

using AnimatorControllerRef = std::shared_ptr<const AnimatorController>;

class Animator : public Behaviour {
public:
    Animator() { executionOrder = 10000; }  // after the scripts that set the parameters

    AnimatorControllerRef controller;
    SpriteRenderer* target = nullptr;  // null: the SpriteRenderer on the same object

    // Unset parameters read false and 0. A name given as a string is looked up each call: what
    // runs every step keeps an AnimatorParameter.
    void setBool(AnimatorParameter p, bool value) {
        if (p.none()) return;
        if (size_t(p.id()) >= bools_.size()) bools_.resize(size_t(p.id()) + 1, 0);
        bools_[size_t(p.id())] = value;
    }
    bool getBool(AnimatorParameter p) const {
        return !p.none() && size_t(p.id()) < bools_.size() && bools_[size_t(p.id())];
    }
    void setFloat(AnimatorParameter p, float value) {
        if (p.none()) return;
        if (size_t(p.id()) >= floats_.size()) floats_.resize(size_t(p.id()) + 1, 0.f);
        floats_[size_t(p.id())] = value;
    }
    float getFloat(AnimatorParameter p) const {
        return !p.none() && size_t(p.id()) < floats_.size() ? floats_[size_t(p.id())] : 0.f;
    }

    // The state being played, empty before the first update (or when no state ever held).
    const std::string& currentState() const { return stateName_; }
    int currentFrame() const { return frame_; }

    void update() override;
    // "animator": {"state": name, "frame": index}
    void reportState(Json& state) const override;

private:
    bool holds(const AnimatorState& s) const;
    void fireEndEvent(const std::string& event);

    std::vector<uint8_t> bools_;  // by parameter number
    std::vector<float> floats_;
    const AnimatorController* playing_ = nullptr;  // the controller stateIndex_ belongs to
    int stateIndex_ = -1;
    std::string stateName_;
    double stateTime_ = 0;  // seconds of (speed-scaled) play since the state began
    int frame_ = 0;
    bool ended_ = false;
};

}  // namespace engine
