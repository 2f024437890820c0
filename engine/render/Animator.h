// Animator.h -- picks a frame from named bool and float parameters, like an animation state machine
// without transitions: every frame the first state whose conditions all hold is the one played.
//
//   auto c = std::make_shared<AnimatorController>();
//   c->addState("death").whenBool("onDeatch", true).play(sprites().frames("hero/death"), 0.1f, false)
//       .endEvent = "setDeatchNew";
//   c->addState("run").whenAbove("speed", 0.01f).play(sprites().frames("hero/run"), 0.08f);
//   c->addState("stand").play(sprites().frames("hero/stand"), 1.f);
//   obj.addComponent<Animator>().controller = c;   // one controller shared by every copy
#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class SpriteRenderer;

struct AnimatorCondition {
    enum class Kind { BoolIs, FloatAbove, FloatBelow };
    std::string parameter;
    Kind kind = Kind::BoolIs;
    bool value = true;    // BoolIs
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
    std::string speedParameter;

    AnimatorState& whenBool(const std::string& parameter, bool value);
    AnimatorState& whenAbove(const std::string& parameter, float threshold);
    AnimatorState& whenBelow(const std::string& parameter, float threshold);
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

    void setBool(const std::string& name, bool value) { bools_[name] = value; }
    bool getBool(const std::string& name) const;
    void setFloat(const std::string& name, float value) { floats_[name] = value; }
    float getFloat(const std::string& name) const;

    // The state being played, empty before the first update (or when no state ever held).
    const std::string& currentState() const { return stateName_; }
    int currentFrame() const { return frame_; }

    void update() override;
    // "animator": {"state": name, "frame": index}
    void reportState(Json& state) const override;

private:
    bool holds(const AnimatorState& s) const;
    void fireEndEvent(const std::string& event);

    std::unordered_map<std::string, bool> bools_;
    std::unordered_map<std::string, float> floats_;
    const AnimatorController* playing_ = nullptr;  // the controller stateIndex_ belongs to
    int stateIndex_ = -1;
    std::string stateName_;
    double stateTime_ = 0;  // seconds of (speed-scaled) play since the state began
    int frame_ = 0;
    bool ended_ = false;
};

}  // namespace engine
