// Runner.h -- the runner: reads the grid around him every frame, falls, climbs, hangs on chains,
// takes chests, follows the direction commands of the input dispatch, burns bricks and dies.
#pragma once
#include <string>

#include "game/actors/GridBody.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine
struct Cast;

class Runner : public GridBody {
public:
    Runner();

    // Set by the level builder when it makes him: the controller, the builder, the robots, the
    // chests and the terrain he deals with. Null for a runner made outside a level.
    Cast* cast = nullptr;

    bool isDead = false;
    // Remembered (v, h) answer of a diagonal command in the current cell, as (x = v, y = h);
    // zero = none.
    engine::Vec2 dirLeftUp{}, dirRightUp{}, dirLeftDown{}, dirRightDown{};
    bool onChainPause = false;  // just let go of a chain: cannot take one again yet
    bool ladderChainPause = false;  // came down a ladder onto a chain in the last 0.5 s
    bool runnerInPit = false;  // stands in a one-cell pit
    bool landingDue = false;  // landing pending
    int chainM = 0, chainN = 0;  // cell where he let go of a chain
    bool flyPause = false;  // hovering over a fresh pit
    int fallM = 0, fallN = 0;  // cell of the last hover
    int decisionM = 0, decisionN = 0;  // cell at the last cell change
    float lastV = 0, lastH = 0;  // v and h at that change
    bool onFire = false;  // a burn succeeded less than 0.15 s ago
    int bigFireCount = 0;  // calls of startBigFire during this hold
    bool onBigFire = false;  // a BigFire started during this hold

    // Direction command: "left", "right", "up", "down", "leftUp", "rightUp", "leftDown",
    // "rightDown" or "stop"; the last call of a frame is the one in force.
    void setRun(const std::string& _keyPress);
    // Kill the runner; setHole is true when a closing hole kills him, false for a robot.
    void setDeath(bool setHole);
    void setDeathLook();
    void setDeathPause();
    // The runner has lost: every robot plays its win animation. Runs once per death.
    void setDeathNew();
    // Writes code d into the level grid at (m, n); the bricks and the exit ladder write through it.
    static void setArrayData(int m, int n, int d);

    // Fire.
    void setFire();
    void setFireConst(int heading);  // face dirCode::Right or dirCode::Left, then fire
    void startBigFire();
    void stopBigFire();
    void onFireReset();

    float getVelocityX() const;
    float getVelocityY() const;
    bool getFlip() const { return m_FacingRight; }
    bool ladderAt() const { return onLadder; }
    float getdx() const { return dX; }
    float getdy() const { return dY; }
    bool getChain() const { return onChain; }

    void start() override;
    void update() override;
    void onDestroy() override;
    // m, n, dX, dY, x, y, onFly, onChain, onLadder, onAlign, isDead, onFire, onBigFire, ...
    void reportState(engine::Json& state) const override;

private:
    // The phases of a frame, in the order update runs them.
    bool frameRuns();
    void ladderAndChain();
    void snapOntoGround();
    void fallTest();
    void standOnStillRobots();
    void fallOrLand();
    void endOfLevel();
    void walkAndClimb();
    void showStance();

    void checkType();
    int checkBorder(int _m, int _n) const;
    void actionMove(engine::Vec3 vec);
    void setAlignX(bool set, int dm);
    void setAlignY(bool set, int dn);
    bool checkFreshHole();
    bool holeAt(int _m, int _n) const;
    void stepHorizontal();
    void stepVertical();
    void takeChests();
    bool sideOpen(int side, int belowSide) const;
    void burnCell(int _m, int _n);

    engine::Routine blink();
    engine::Routine alignRoutine(bool horizontal, float target) override;
    engine::Routine bigFireRoutine(int _m, int _n, bool _FacingRight);

    engine::SpriteRenderer* skinRenderer() const;

    bool deathNewDone_ = false;
};
