// RobotBrain.h -- a robot's steering: weighs the open directions at a decision point toward the runner,
// reverses on request, tests for rendezvous with the runner and rolls the dice for chests.
// Directions are the codes of DirCode.h.
#pragma once
#include <array>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "game/actors/DirCode.h"

// What a robot asks of its steering (RobotBrain::setAI). The values are the game's own; 10 and 11 are
// kept apart from 7 and 9 although they act alike, so each caller says why it asks.
namespace aiCommand {
constexpr int WalkRight = 3;  // standing on a robot that walks left
constexpr int WalkLeft = 4;  // standing on a robot that walks right
constexpr int ReverseX = 7;  // a robot ahead, or the runner straight above or below
constexpr int ReverseY = 8;  // meeting a robot or the runner on a ladder
constexpr int DropTowardRunner = 9;  // hanging over open space: let go only if the runner is below
constexpr int ChainReverseX = 10;  // the runner straight above or below, on a chain over ground
constexpr int ChainDrop = 11;  // the same over open space: let go
}  // namespace aiCommand

namespace engine {
class GameObject;
}
class Runner;
class Robot;
struct Cast;

class RobotBrain : public engine::Behaviour {
public:
    using Dirs = std::array<int, 4>;

    RobotBrain();

    int AIGroup = 1;  // reaction group, set per robot by the level builder
    // Toward the runner: x +1 or -1; y +1 or -1, or 0 when the heights differ by at most 0.4.
    engine::Vec2 vecDirect{-1, 0};
    engine::Vec2 wantedMove{0, 0};  // the movement last given to the robot
    bool turnedAtWall = false;  // a horizontal reversal in the last 0.1 s
    bool turnedVertically = false;  // a vertical reversal in the last 0.1 s
    int currentAI = dirCode::Right;  // direction code last chosen
    bool meetPause = false;  // a rendezvous answered true lately
    Cast* cast = nullptr;  // set by the level builder when it makes the robot
    // The runner as the cast names him at start; both null when the cast has no runner actor.
    engine::GameObject* runnerObject = nullptr;
    Runner* runnerActor = nullptr;
    Robot* robotActor = nullptr;  // the robot on the same object

    void setAIGroup(int _AIGroup) { AIGroup = _AIGroup; }

    engine::Vec2 getDirection();
    // Choice among the open directions openDirs (1 = open) with the turn preference turnPreference.
    void setAIPoint(Dirs openDirs, const Dirs& turnPreference);
    // The open direction latest in the order up, right, down, left.
    void setAIPointReset(const Dirs& openDirs, const Dirs& turnPreference);
    // One of the aiCommand codes; false when nothing was done.
    bool setAI(int type);
    void reverseX();
    void reverseY();
    // Straight above or below the runner (facing is the robot's), or level with him on a ladder.
    bool checkMeetX(bool m_FacingRight);
    bool checkMeetY();
    // Whether this robot takes a chest it touches.
    bool chestUnderfoot();

    // The coin of the choice: with r <= 50 the lowest code among equal best weights wins, with
    // r >= 51 the highest. Pure, so it can be measured on its own.
    static int pickWeighted(const Dirs& w, int r);
    // Movement of a direction code.
    static engine::Vec2 movement(int code);

    void start() override;
    void reportState(engine::Json& state) const override;

private:
    void setDirection();
    void setWantedMove(engine::Vec2 _move);
    // The reaction group's dice while the runner moves: true when this robot reacts.
    bool groupReacts();
    void armMeet();
    void runnerFromCast();
};
