// MyRobot.h -- a robot: moves on the grid like the runner, steered by its myAI; avoids other robots,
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
class MyKirpich;
class myAI;

class MyRobot : public GridBody {
public:
    MyRobot();

    myAI* myAIScript = nullptr;    // the steering behaviour on the same object
    MyKirpich* myYama = nullptr;   // the brick whose hole holds the robot
    engine::GameObject* myPlayer = nullptr;  // the runner, found by name

    bool isDeatch = false;         // dead, waiting for respawn
    int mTmp = 0, nTmp = 0;        // cell of the last decision; 0, 0 forces a new one
    bool onChainPause = false;     // just let go of a chain: cannot hang again yet
    int currentAI = dirCode::Right;  // direction code
    bool onFlyTmp = false;         // landing pending
    bool flipPause = false;        // a rendezvous reversal less than 0.5 s ago
    bool onYama = false;           // caught in a hole
    bool onYamaPause = false;      // climbing out of a hole
    float xPosR = 0, yPosR = 0;    // respawn position
    bool pasueEnemyRevert = false; // a reversal caused by another robot lately
    engine::Vec3 posistionTMP{0, 0, 0};  // position at the last stop test
    std::array<int, 4> Vch{1, 1, 1, 1};  // turn preference by direction code
    bool onHead = false;           // another robot is above this one in its hole
    bool onStopped = false;        // the stop test found it stuck: decide anew
    bool onDownRobot = false;      // stands on another robot this frame
    bool onKlad = false;           // carries a chest
    engine::GameObject* objectKlad = nullptr;
    bool checkKlad = false;        // chest checks suspended
    bool setRandomrespown = true;  // the next respawn column is random, else near the runner
    bool onflashKlad = false;      // the carry flash runs
    int mTmpChain = 0, nTmpChain = 0;  // cell where it let go of a chain
    int mTmpZ = 0, nTmpZ = 0;      // pit cell it marked as concrete; 0, 0 = none
    bool onLeftRight = false;      // the next decision draws its axis preference
    bool onWin = false;            // the runner has lost
    // Has stood still on the ground for the last half second; the runner can stand on it.
    bool onLine = false;

    // Wanted direction from the steering; ignored in a hole and while dead.
    void setMovie(engine::Vec2 direct, int _currentAI);
    // The decision side (see myAI); _n is an aiCommand code.
    void setAI(int _n);
    void setAIPoint(bool set);
    void checkAIPoint();
    void setInverseX();
    void setInverseY();
    int getNapr() const { return onYama ? dirCode::Up : currentAI; }
    bool getContinue() const;

    // Called by a closing hole with myYama set to that brick.
    void setDeatch();
    // The runner has lost.
    void setWin();
    // The runner's command strings applied to a robot.
    void setRun(const std::string& _keyPress);
    void setYamaDeatch(MyKirpich* obj) { myYama = obj; }
    bool getChain() const { return onChain; }
    bool getLestnica() const { return onLestnica; }

    // Delayed calls.
    void outKlad();
    void restoreKlad();
    void outYama();
    void setRespown();
    void YamaEnd();

    void awake() override;
    void start() override;
    void update() override;
    // m, n, x, y, v, h, stance, hole, chest and respawn state
    void reportState(engine::Json& state) const override;

private:
    void checkType();
    int checkBorder(int _m, int _n) const;
    void actionMove(engine::Vec3 vec);
    void setAlignX(bool set, int dm);
    void setAlignY(bool set, int dn);
    void robotsAround();
    void contactBox();
    void flashKlad();
    void pitMark();
    void stepHorizontal();
    void stepVertical();
    int respawnColumn();
    engine::GameObject* liveKlad() const;
    void checkInField();

    engine::Routine alignRoutine(bool horizontal, float target) override;
    engine::Routine setOut(int _n);
    engine::Routine setDX(float napr);
    engine::Routine stopRoutine();
    engine::Routine stillRoutine();

    engine::SpriteRenderer* skinRenderer() const;
    void setSkinColor(engine::Color c);

    bool respawning_ = false;   // between the respawn and the first landing: above row 0 is fine
    bool reportedOutside_ = false;
};
