// MyKirpich.h -- one brick cell: a burnt hole opens, runs its own timers and closes on whoever is inside.
#pragma once
#include "engine/scene/Behaviour.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine
class MyPlayer;

class MyKirpich : public engine::Behaviour {
public:
    MyKirpich();

    int m = 0, n = 0;            // the brick's cell, set when a hole is opened
    MyPlayer* obj = nullptr;     // the runner who burnt the hole
    bool onYamaClose = true;     // no hole is open
    bool onYamaRobot = false;    // a robot is caught in the hole
    bool onYamaCreate = false;   // the hole was opened less than 0.25 s ago
    bool onYama = false;         // the hole is open
    engine::Animator* myAnimator = nullptr;  // off until the first burn

    // Open a hole in this brick for the runner _obj.
    void setYama(int _m, int _n, MyPlayer* _obj);
    // A robot is caught (true) or has left (false); while caught the cell reads 3.
    MyKirpich* robotOnYama(bool set);
    bool getYamaRobot() const { return onYamaRobot; }
    engine::GameObject* getYamaObject() const { return &gameObject(); }

    void setAnimation();
    void setColor();
    void restoreYamaAnim();
    void restoreYama();
    void resetYamaCreate() { onYamaCreate = false; }

    // The level-grid code with the border rule in its walled-left form.
    int checkBorder(int _m, int _n) const;

    void awake() override;
    // onYama, onYamaClose, onYamaRobot, onYamaCreate, m, n
    void reportState(engine::Json& state) const override;
};
