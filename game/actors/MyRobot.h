// MyRobot.h -- a robot. This holds what the runner, the bricks, the builder and the controller
// read and call (tag "enemy", onLine, isDeatch, onYama, setWin, setDeatch, myYama); the robots
// work fills in its frame, chest carrying, holes and respawn.
#pragma once
#include "engine/scene/Behaviour.h"

class MyKirpich;
class myAI;

class MyRobot : public engine::Behaviour {
public:
    myAI* myAIScript = nullptr;    // the steering behaviour on the same object
    MyKirpich* myYama = nullptr;   // the brick whose hole holds the robot
    bool isDeatch = false;         // dead, waiting for respawn
    bool onYama = false;           // caught in a hole
    bool onWin = false;            // the runner has lost
    // Has stood still on the ground for the last half second; the runner can stand on it.
    bool onLine = false;
    int currentAI = 1;             // direction code: 0 up, 1 right, 2 down, 3 left

    // Called by a closing hole with myYama set to that brick.
    void setDeatch();
    // The runner has lost.
    void setWin();

    void awake() override;
    // isDeatch, onYama, onWin, onLine
    void reportState(engine::Json& state) const override;
};
