// Brick.h -- one brick cell: a burnt hole opens, runs its own timers and closes on whoever is inside.
#pragma once
#include "engine/scene/Behaviour.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine
class Runner;

class Brick : public engine::Behaviour {
public:
    Brick();

    int m = 0, n = 0;  // the brick's cell, set when a hole is opened
    Runner* obj = nullptr;  // the runner who burnt the hole
    bool holeShutting = true;  // no hole is open
    bool holeHasRobot = false;  // a robot is caught in the hole
    bool holeOpening = false;  // the hole was opened less than 0.25 s ago
    bool inHole = false;  // the hole is open
    engine::Animator* animator = nullptr;  // off until the first burn

    // Open a hole in this brick for the runner _obj.
    void setHole(int _m, int _n, Runner* _obj);
    // A robot is caught (true) or has left (false); while caught the cell reads 3.
    Brick* robotInHole(bool set);
    bool hasRobotInHole() const { return holeHasRobot; }
    engine::GameObject* holeObject() const { return &gameObject(); }

    void setAnimation();
    void setColor();
    void restoreHoleAnim();
    void restoreHole();
    void resetHoleOpening() { holeOpening = false; }

    // The level-grid code with the border rule in its walled-left form.
    int checkBorder(int _m, int _n) const;

    void awake() override;
    // inHole, holeShutting, holeHasRobot, holeOpening, m, n
    void reportState(engine::Json& state) const override;
};
