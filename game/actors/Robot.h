// Robot.h -- a robot: moves on the grid like the runner, steered by its RobotBrain; avoids other robots,
// carries chests, kills the runner on contact, falls into holes, climbs out, dies when a hole
// closes on it and comes back from above the top row.
#pragma once
#include <array>
#include <string>

#include "game/actors/DirCode.h"
#include "game/actors/GridBody.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine
class Brick;
class RobotBrain;
struct Cast;
namespace levelQuirks {
struct LandingHold;
}

class Robot : public GridBody {
public:
    Robot();

    RobotBrain* brain = nullptr;  // the steering behaviour on the same object
    Cast* cast = nullptr;  // set by the level builder when it makes the robot
    Brick* heldHole = nullptr;  // the brick whose hole holds the robot
    engine::GameObject* runnerObject = nullptr;  // the runner, as the cast names him at start

    bool isDead = false;  // dead, waiting for respawn
    int decisionM = 0, decisionN = 0;  // cell of the last decision; 0, 0 forces a new one
    bool onChainPause = false;  // just let go of a chain: cannot hang again yet
    int currentAI = dirCode::Right;  // direction code
    bool landingDue = false;  // landing pending
    bool flipPause = false;  // a rendezvous reversal less than 0.5 s ago
    bool inHole = false;  // caught in a hole
    bool holePause = false;  // climbing out of a hole
    float xPosR = 0, yPosR = 0;  // respawn position
    bool robotTurnPause = false;  // a reversal caused by another robot lately
    engine::Vec3 lastPosition{0, 0, 0};  // position at the last stop test
    std::array<int, 4> turnPreference{1, 1, 1, 1};  // turn preference by direction code
    bool onHead = false;  // another robot is above this one in its hole
    bool onStopped = false;  // the stop test found it stuck: decide anew
    bool onDownRobot = false;  // stands on another robot this frame
    bool carriesChest = false;  // carries a chest
    engine::GameObject* carriedChest = nullptr;
    bool chestCheck = false;  // chest checks suspended
    bool setRandomRespawn = true;  // the next respawn column is random, else near the runner
    bool chestFlashing = false;  // the carry flash runs
    int chainM = 0, chainN = 0;  // cell where it let go of a chain
    int penM = 0, penN = 0;  // pit cell it marked as concrete; 0, 0 = none
    bool onLeftRight = false;  // the next decision draws its axis preference
    bool onWin = false;  // the runner has lost
    // Has stood still on the ground for the last half second; the runner can stand on it.
    bool onLine = false;

    // Wanted direction from the steering; ignored in a hole and while dead.
    void setWantedMove(engine::Vec2 direct, int _currentAI);
    // The decision side (see RobotBrain); _n is an aiCommand code.
    void setAI(int _n);
    void setAIPoint(bool set);
    void checkAIPoint();
    void setInverseX();
    void setInverseY();
    int heading() const { return inHole ? dirCode::Up : currentAI; }
    bool getContinue() const;

    // Called by a closing hole with heldHole set to that brick.
    void setDeath();
    // The runner has lost.
    void setWin();
    // The runner's command strings applied to a robot.
    void setRun(const std::string& _keyPress);
    void setHoleDeath(Brick* obj) { heldHole = obj; }
    bool getChain() const { return onChain; }
    bool ladderAt() const { return onLadder; }

    // Delayed calls.
    void dropChest();
    void restoreChest();
    void outOfHole();
    void setRespawn();
    void holeEnd();

    void awake() override;
    void start() override;
    void update() override;
    // m, n, x, y, v, h, stance, hole, chest and respawn state
    void reportState(engine::Json& state) const override;

private:
    // The phases of a frame, in the order update runs them.
    bool frameRuns();
    void readGrid();
    void turnAtRobotAhead();
    void contacts();
    void stayInHole();
    bool stance();
    void fallOrLand(bool falling);
    void land();
    void holdLanding(const levelQuirks::LandingHold& hold);
    void meetRunner();
    void walkAndClimb();
    void showStance();

    void checkType();
    int checkBorder(int _m, int _n) const;
    void actionMove(engine::Vec3 vec);
    void setAlignX(bool set, int dm);
    void setAlignY(bool set, int dn);
    void robotsAround();
    void contactBox();
    void flashChest();
    void pitMark();
    void stepHorizontal();
    void stepVertical();
    int respawnColumn();
    engine::GameObject* liveChest() const;
    void checkInField();

    engine::Routine alignRoutine(bool horizontal, float target) override;
    engine::Routine setOut(int _n);
    engine::Routine setDX(float heading);
    engine::Routine stopRoutine();
    engine::Routine stillRoutine();

    engine::SpriteRenderer* skinRenderer() const;
    void setSkinColor(engine::Color c);

    bool respawning_ = false;  // between the respawn and the first landing: above row 0 is fine
    int landingHoldM_ = 0, landingHoldN_ = 0;  // the cell a landing hold sealed (LevelQuirks)
    bool reportedOutside_ = false;
};
