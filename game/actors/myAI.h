// myAI.h -- a robot's steering: weighs the open directions at a decision point toward the runner,
// reverses on request, tests for rendezvous with the runner and rolls the dice for chests.
//
// Direction codes: 0 up (0, +1), 1 right (+1, 0), 2 down (0, -1), 3 left (-1, 0); four-entry
// arrays are indexed by them.
#pragma once
#include <array>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
}
class MyPlayer;
class MyRobot;

class myAI : public engine::Behaviour {
public:
    using Dirs = std::array<int, 4>;

    myAI();

    int AIGroup = 1;  // reaction group, set per robot by the level builder
    // Toward the runner: x +1 or -1; y +1 or -1, or 0 when the heights differ by at most 0.4.
    engine::Vec2 vecDirect{-1, 0};
    engine::Vec2 vecMovie{0, 0};  // the movement last given to the robot
    bool isStena = false;         // a horizontal reversal in the last 0.1 s
    bool isVertex = false;        // a vertical reversal in the last 0.1 s
    int currentAI = 1;            // direction code last chosen
    bool pauseRandevy = false;    // a rendezvous answered true lately
    engine::GameObject* myPlayer = nullptr;
    MyPlayer* myPlayerScript = nullptr;
    MyRobot* myRobot = nullptr;  // the robot on the same object

    void setAIGroup(int _AIGroup) { AIGroup = _AIGroup; }

    engine::Vec2 getDirection();
    // Choice among the open directions Vm (1 = open) with the turn preference Vch.
    void setAIPoint(Dirs Vm, const Dirs& Vch);
    // The open direction latest in the order up, right, down, left.
    void setAIPointReset(const Dirs& Vm, const Dirs& Vch);
    // Command codes 3, 4, 7, 8, 9, 10, 11; false when nothing was done.
    bool setAI(int type);
    void onReversX();
    void onReversY();
    // Straight above or below the runner (facing is the robot's), or level with him on a ladder.
    bool checkRandevyX(bool m_FacingRight);
    bool checkRandevyY();
    // Whether this robot takes a chest it touches.
    bool checkKladOn();

    // The coin of the choice: with r <= 50 the lowest code among equal best weights wins, with
    // r >= 51 the highest. Pure, so it can be measured on its own.
    static int pickWeighted(const Dirs& w, int r);
    // Movement of a direction code.
    static engine::Vec2 movement(int code);

    void start() override;
    void reportState(engine::Json& state) const override;

private:
    void setDirection();
    void setMovie(engine::Vec2 _move);
    // The reaction group's dice while the runner moves: true when this robot reacts.
    bool groupReacts();
    void armRandevy();
    void findRunner();
};
