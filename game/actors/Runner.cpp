// Runner.cpp -- the runner's frame procedure, commands, chains, death and fire.
//
// Every decision is read from the grid around the cell the runner stood in at the start of his
// frame (pointArea, dX, dY); moves made later in the same frame do not refresh it. The order of
// the tests below is the game's feel: landing, ladder exits and chain holds depend on it.
#include "game/actors/Runner.h"

#include <cmath>
#include <cstdlib>

#include "engine/Engine.h"
#include "engine/core/Clock.h"
#include "engine/core/Json.h"
#include "engine/physics/Physics.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/Balance.h"
#include "game/GameLogic.h"
#include "game/actors/Brick.h"
#include "game/actors/Cast.h"
#include "game/actors/Chest.h"
#include "game/actors/DirCode.h"
#include "game/actors/GridCell.h"
#include "game/actors/Robot.h"
#include "game/actors/effects/Effects.h"
#include "game/levels/CreateLevel.h"
#include "game/tools/SoundManager.h"

using engine::Vec2;
using engine::Vec3;

namespace {

void playSound(int slot) {
    if (Balance::soundManager) Balance::soundManager->setSound(slot);
}

bool isZero(Vec2 d) { return d.sqrLength() < 1e-10f; }

// Open above a ladder cell for a diagonal command.
bool isPassable(int code) { return code == cell::Empty || code == cell::Ladder || code == cell::Chain; }

bool inField(int m, int n) { return m >= 0 && m < 34 && n >= 0 && n < 24; }

}  // namespace

Runner::Runner() {
    bind("resetLadderChainPause", [this] { ladderChainPause = false; });
    bind("resetonChainPause", [this] { onChainPause = false; });
    bind("resetFlyPause", [this] { flyPause = false; });
    bind("setDeathPause", [this] { setDeathPause(); });
    bind("onFireReset", [this] { onFireReset(); });
    // The end event of the runner's death animation.
    bind("setDeathNew", [this] { setDeathNew(); });
}

// ---- small helpers -------------------------------------------------------------------------

engine::SpriteRenderer* Runner::skinRenderer() const {
    if (skinObject) return skinObject->getComponent<engine::SpriteRenderer>();
    return gameObject().getComponent<engine::SpriteRenderer>();
}

void Runner::setArrayData(int m, int n, int d) {
    if (inField(m, n)) Balance::arrayLevel[m][n] = d;
}

float Runner::getVelocityX() const { return std::fabs(h); }
float Runner::getVelocityY() const { return std::fabs(v); }

// ---- creation ------------------------------------------------------------------------------

void Runner::start() {
    // Done here rather than at awake: the builder scales and places the copy after creating it.
    if (checkPoint) {
        Vec3 cp = checkPoint->worldPosition();
        checkPoint->setWorldPosition({cp.x + 0.9f * Balance::sizeBlock, cp.y, cp.z});
    }
    speed = Balance::thePlayerSpeed * Balance::screenSize;
    if (skinObject) animator = skinObject->getComponent<engine::Animator>();
    if (!animator) animator = gameObject().getComponentInChildren<engine::Animator>();
    animFloat(animParam::speedXjoy, 1);
    animFloat(animParam::speedYjoy, 1);
    if (auto* r = skinRenderer()) r->enabled = true;
    // On stage for the dispatchers from now on; Balance's copy is for the dump and the tools.
    if (cast) cast->runnerOnStage = this;
    Balance::runnerActor = this;
    fx::attachRunner(*this);
    startRoutine(blink());
}

void Runner::onDestroy() {
    // The state outlives the scene; nothing may reach a runner that has gone. The cast is null here
    // when the builder went first.
    if (cast && cast->runnerOnStage == this) cast->runnerOnStage = nullptr;
    if (Balance::runnerActor == this) Balance::runnerActor = nullptr;
    if (Balance::runnerObject == &gameObject()) Balance::runnerObject = nullptr;
}

engine::Routine Runner::blink() {
    bool off = true;
    while (Balance::setPause) {
        if (auto* r = skinRenderer()) r->enabled = !off;
        off = !off;
        co_await engine::waitSeconds(0.2f);
    }
    if (auto* r = skinRenderer()) r->enabled = true;
}

// ---- grid primitives -----------------------------------------------------------------------

int Runner::checkBorder(int _m, int _n) const {
    return grid::readCell(Balance::arrayLevel, _m, _n, grid::kRunnerLeftEdge);
}
void Runner::checkType() {
    readNeighbourhood(grid::kRunnerLeftEdge);
    if (m != decisionM || n != decisionN) {
        decisionM = m;
        decisionN = n;
        lastV = v;
        lastH = h;
        dirLeftUp = dirRightUp = dirLeftDown = dirRightDown = Vec2{};
    }
}

void Runner::actionMove(Vec3 vec) {
    if (Balance::setPause) return;
    const bool leftward = grid::sameDirection(vec, grid::kLeft);
    const bool rightward = grid::sameDirection(vec, grid::kRight);
    // The runner turns before the refusal tests: a refused step still faces him the new way.
    if ((leftward && m_FacingRight) || (rightward && !m_FacingRight)) Flip();

    const float step = engine::clock().deltaTime() * speed;
    if (moveRefused(vec, 2.6f * step)) {
        setAlignY(true, 0);
        moveDirection = {};
        return;
    }
    applyMove(vec, step);
    if (cast && cast->logic) cast->logic->setScreenMove();
}

void Runner::setAlignY(bool set, int dn) {
    if (alignRow(set, dn)) onAlign = false;
}

void Runner::setAlignX(bool set, int dm) { alignColumn(set, dm); }

engine::Routine Runner::alignRoutine(bool horizontal, float target) {
    Vec3 p = position();
    const float stepLength = (target - (horizontal ? p.x : p.y)) / 3;
    // Three equal steps, one per frame; the last lands exactly on the target.
    for (int i = 0; i < 2; ++i) {
        p = position();
        (horizontal ? p.x : p.y) += stepLength;
        p.z = 0;
        setPosition(p);
        co_await engine::waitSeconds(engine::clock().deltaTime());
    }
    p = position();
    (horizontal ? p.x : p.y) = target;
    p.z = 0;
    setPosition(p);
    onAlign = false;
}

// ---- the frame -----------------------------------------------------------------------------

void Runner::update() {
    if (!frameRuns()) return;
    checkType();  // the grid around the cell he stands in
    ladderAndChain();
    snapOntoGround();
    fallTest();
    fallOrLand();
    endOfLevel();
    takeChests();
    walkAndClimb();
    showStance();
}

// Dead or paused: nothing moves.
bool Runner::frameRuns() {
    animBool(animParam::pausedPose, Balance::setPause);
    moveDirection = {};
    return !isDead && !Balance::setPause;
}

// On a ladder or hanging on a chain.
void Runner::ladderAndChain() {
    onLadder = false;
    if (own() == cell::Ladder) {
        onLadder = true;
        if (below() == cell::Chain && !ladderChainPause) {
            ladderChainPause = true;
            cancelInvoke("resetLadderChainPause");
            invoke("resetLadderChainPause", 0.5f);
        }
    } else if (below() == cell::Ladder && dY > 0.5f) {
        onLadder = true;
    }
    onChain = false;
    onChain = own() == cell::Chain && !onLadder && !onChainPause;
}

// Landing snap onto ground below.
void Runner::snapOntoGround() {
    if (dY > 0.5f && below() != cell::Empty && below() != cell::Chain && !onLadder && !onAlign) setAlignY(false, 0);
}

// Every test runs, each that holds clears onFly.
void Runner::fallTest() {
    onFly = true;
    if (checkFreshHole()) onFly = false;
    if (dY >= 0.5f && grid::isSupporting(below())) onFly = false;  // a chain below does not hold
    if (onLadder) onFly = false;
    standOnStillRobots();
    if (!onFly) chainM = chainN = 0;
    if (onChain && dY >= 0.5f && !onChainPause && ((m != chainM || n != chainN) || ladderChainPause)) {
        onFly = false;
        setAlignY(false, 0);
    }
    if (overGroundBeside()) onFly = false;
}

// A robot that has stood still under him for half a second (Robot::onLine) holds him up.
void Runner::standOnStillRobots() {
    const float sb = Balance::sizeBlock;
    Vec3 p = position();
    for (auto* o : engine::physics::overlapBox(scene(), {p.x, p.y - 0.5f * sb}, {sb, 0.25f * sb})) {
        if (o == &gameObject() || o->tag != "enemy") continue;
        auto* robot = o->getComponent<Robot>();
        if (robot && robot->onLine) {
            onFly = false;
            setAlignY(false, 0);
        }
    }
}

void Runner::fallOrLand() {
    if (onFly) {
        actionMove(grid::kDown);
        setAlignX(true, 0);
        landingDue = true;
        return;
    }
    if (landingDue) {
        setAlignY(true, 0);
        landingDue = false;
        if (Balance::pressFireButtonDown) setFire();
    }
    onFlyChain = false;
}

// Every chest taken, the level ends once he is on or above the centre line of the top row.
void Runner::endOfLevel() {
    if (!(Balance::chestsLeft <= 0 && n <= 0 && dY <= 0.5f)) return;
    Balance::setPause = true;
    if (cast && cast->logic) cast->logic->setNextLevel();
    Balance::offAnimation = true;
    if (Balance::soundManager) Balance::soundManager->setSoundStop(5);
    animBool(animParam::onWin, true);
}

void Runner::walkAndClimb() {
    if (h != 0 && !onFly && !pauseRevert) stepHorizontal();
    if (v != 0) stepVertical();
}

// A move down or sideways forgets the chain he let go of; the animator learns the stance.
void Runner::showStance() {
    if (v < 0 || h != 0) chainM = chainN = 0;
    animBool(animParam::onFly, onFly);
    animBool(animParam::onChain, onChain);
    animBool(animParam::onLadder, onLadder);
    runnerInPit =
        grid::isSolid(right()) && grid::isSolid(left()) && grid::isSolid(below()) && !onLadder && own() != cell::Ladder;
    animBool(animParam::inHole, runnerInPit);
}

bool Runner::checkFreshHole() {
    if (!inField(m, n + 1) || !cast) return false;
    engine::GameObject* o = cast->terrain[m][n + 1];
    if (!o) return false;
    if (flyPause) return true;
    auto* brick = o->getComponent<Brick>();
    if (!brick || !brick->holeOpening) return false;
    if (below() != cell::Empty || !grid::isSolid(belowLeft()) || !grid::isSolid(belowRight()) ||
        !grid::isSolid(checkBorder(m, n + 2)))
        return false;
    if (m == fallM && n == fallN) return false;
    fallM = m;
    fallN = n;
    flyPause = true;
    invoke("resetFlyPause", 0.15f);
    return true;
}

void Runner::takeChests() {
    const float sb = Balance::sizeBlock;
    Vec3 p = position();
    for (auto* o : engine::physics::overlapBox(scene(), p.xy(), {0.4f * sb, 0.4f * sb})) {
        if (o == &gameObject() || o->tag != "chest") continue;
        auto* chestActor = o->getComponent<Chest>();
        // A chest on a trap brick can only be taken from above.
        bool take = !chestActor || !chestActor->downZero || Balance::chestOnTrapFromSide || p.y > o->worldPosition().y;
        if (!take) continue;
        fx::chestTaken(scene(), o->worldPosition(), Balance::onTest ? 0 : Balance::scorePerChest);
        scene().destroy(o);
        if (cast) cast->removeChest(o);
        Balance::chestsLeft -= 1;
        if (!Balance::onTest) Balance::numScore += Balance::scorePerChest;
        playSound(2);
        if (Balance::chestsLeft <= 0) {
            if (cast && cast->level) cast->level->setWinObject(this);
            playSound(4);
        }
    }
}

void Runner::stepHorizontal() {
    const bool toLeft = h < 0;
    const int side = toLeft ? left() : right();
    const int upSide = toLeft ? upLeft() : upRight();
    const int belowSide = toLeft ? belowLeft() : belowRight();
    const int trapSide = toLeft ? pointArea_6[1][0] : pointArea_6[1][2];
    const bool inward = toLeft ? dX <= 0.5f : dX >= 0.5f;
    const Vec3 dir = toLeft ? grid::kLeft : grid::kRight;

    bool go = !(inward && grid::isSolid(side));
    bool climb = false;
    if (onLadder) {
        if (dY < 0.5f && grid::isSolid(upSide) && inward) go = false;
        if (dY > 0.5f && grid::isSolid(belowSide) && inward) go = false;
        if (inward && trapSide == cell::Trap && below() == cell::Ladder)
            climb = true;
        else
            climb = !go;
    }
    if (climb) {
        // On a ladder, not yet at a height where the side can be entered.
        bool moved = false;
        if (!onChain) {
            if (own() == cell::Ladder && !grid::isSolid(upSide) && dY < 0.5f) {
                actionMove(grid::kUp);
                moved = true;
            } else if (below() == cell::Ladder && !grid::isSolid(side) && dY > 0.5f) {
                actionMove(grid::kUp);
                moved = true;
            }
        }
        if (moved && !onLadder) {
            go = false;
        } else if (side == cell::Empty) {
            setAlignY(true, 0);
            animFloat(animParam::speed, 0);
            return;
        } else {
            go = false;
        }
    }
    if (side == cell::Chain || side == cell::Ladder) setAlignY(true, 0);
    if (go)
        actionMove(dir);
    else
        animFloat(animParam::speed, 0);
}

void Runner::stepVertical() {
    if (onLadder) {
        setAlignX(false, 0);
        if (v > 0) {
            if (dY > 0.5f) {
                actionMove(grid::kUp);
            } else if (grid::isSolid(above()) || n < 1) {
                setAlignY(true, 0);
                onLadder = false;
            } else {
                actionMove(grid::kUp);
            }
        } else if (v < 0) {
            if (dY >= 0.5f && grid::isSolid(below()))
                onLadder = false;
            else
                actionMove(grid::kDown);
        }
        return;
    }
    // Stepping onto a ladder that starts below.
    if (below() == cell::Ladder) {
        if (v > 0) {
            setAlignY(true, 0);
        } else if (v < 0) {
            setAlignX(false, 0);
            actionMove(grid::kDown);
        }
    }
    // Pull toward a neighbouring ladder.
    if ((right() == cell::Ladder || belowRight() == cell::Ladder) && dX > 0.6f && m_FacingRight)
        actionMove(grid::kRight);
    if ((left() == cell::Ladder || belowLeft() == cell::Ladder) && dX < 0.4f && !m_FacingRight) actionMove(grid::kLeft);

    // Letting go of a chain; a stick pushed down less than 0.6 does not let go.
    if (v >= 0) return;
    const Vec2 joy = Balance::joyXY;
    const Vec2 pad = Balance::gpadXY;
    const bool analogDown = (isZero(joy) || joy.y <= -0.6f) && (isZero(pad) || pad.y <= -0.6f);
    if (!analogDown) return;
    if (onChain && !onChainPause && !ladderChainPause && !onLadder && !(grid::isSolid(belowLeft()) && dX < 0.3f) &&
        !(grid::isSolid(belowRight()) && dX > 0.7f)) {
        chainM = m;
        chainN = n;
        onChain = false;
        onChainPause = true;
        cancelInvoke("resetonChainPause");
        invoke("resetonChainPause", Balance::slowFactor * 0.2f);
        onFlyChain = true;
    }
}

// ---- commands ------------------------------------------------------------------------------

bool Runner::sideOpen(int side, int belowSide) const {
    if (belowSide == cell::Brick || belowSide == cell::Ladder || belowSide == cell::Concrete) return isPassable(side);
    return side == cell::Chain;  // a chain to grab
}

void Runner::setRun(const std::string& _keyPress) {
    if (isDead) return;
    auto setVH = [this](float nv, float nh) {
        v = nv;
        h = nh;
    };
    auto setDir = [&](Vec2 d) { setVH(d.x, d.y); };
    bool stop = _keyPress == "stop";
    if (onAlign) {
        v = h = 0;
        animFloat(animParam::speed, 0);
        animFloat(animParam::speedV, 0);
        stop = true;
    } else if (_keyPress == "left") {
        setVH(0, -1);
    } else if (_keyPress == "right") {
        setVH(0, 1);
    } else if (_keyPress == "up") {
        setVH(1, 0);
    } else if (_keyPress == "down") {
        setVH(-1, 0);
    } else if (_keyPress == "leftUp" || _keyPress == "rightUp") {
        const bool toLeft = _keyPress == "leftUp";
        Vec2& dir = toLeft ? dirLeftUp : dirRightUp;
        const bool open = toLeft ? sideOpen(left(), belowLeft()) : sideOpen(right(), belowRight());
        const Vec2 sideways{0, toLeft ? -1.f : 1.f};
        if (isZero(dir) && own() == cell::Ladder && isPassable(above()) && open) {
            // Entered moving vertically: turn sideways; entered moving sideways: climb.
            if (lastV != 0) dir = sideways;
            if (lastH != 0) dir = {1, 0};
        } else if (!isZero(dir)) {
            setDir(dir);
        } else if ((own() == cell::Ladder && grid::isSolid(above())) || (own() != cell::Ladder && dY == 0.5f)) {
            setDir(sideways);
        } else {
            setVH(1, 0);
        }
    } else if (_keyPress == "leftDown" || _keyPress == "rightDown") {
        const bool toLeft = _keyPress == "leftDown";
        Vec2& dir = toLeft ? dirLeftDown : dirRightDown;
        const bool open = toLeft ? sideOpen(left(), belowLeft()) : sideOpen(right(), belowRight());
        const Vec2 sideways{0, toLeft ? -1.f : 1.f};
        if (isZero(dir) && own() == cell::Ladder && dY > 0.5f && isPassable(below()) && open) {
            if (lastV != 0) dir = sideways;
            if (lastH != 0) dir = {-1, 0};
        } else if (!isZero(dir)) {
            setDir(dir);
        } else if (below() == cell::Ladder || dY != 0.5f) {
            setVH(-1, 0);
        } else {
            setDir(sideways);
        }
    }
    if (stop) {
        v = h = 0;
        animFloat(animParam::speed, 0);
        animFloat(animParam::speedV, 0);
        return;
    }
    if (onFire) {
        v = h = 0;
        animFloat(animParam::speed, 0);
    } else if (h == 0) {
        animFloat(animParam::speed, 0);
    }
    if (v == 0) animFloat(animParam::speedV, 0);
}

// ---- death ---------------------------------------------------------------------------------

void Runner::setDeath(bool setHole) {
    if (isDead || Balance::offAnimation) return;
    animBool(animParam::inHole, false);
    animBool(animParam::onFly, false);
    animBool(animParam::onDeath, true);
    isDead = true;
    if (setHole) {
        if (auto* r = skinRenderer()) r->color = engine::Color::fromBytes(40, 5, 40, 128);
    }
    setDeathLook();
    invoke("setDeathPause", 1.3f);
    playSound(6);
}

void Runner::setDeathLook() {
    Balance::setPause = true;
    Balance::offAnimation = true;
}

void Runner::setDeathPause() {
    // The death animation normally tells the robots first; without one they learn it here.
    if (!deathNewDone_) setDeathNew();
    if (cast && cast->logic) cast->logic->setDeath();
}

void Runner::setDeathNew() {
    if (deathNewDone_) return;
    deathNewDone_ = true;
    if (!cast) return;
    // Those the scene would list as active and not going, in the scene's order.
    for (Robot* robot : cast->robots) {
        const engine::GameObject& o = robot->gameObject();
        if (o.activeInHierarchy() && !o.pendingDestroy()) robot->setWin();
    }
}

// ---- fire ----------------------------------------------------------------------------------

bool Runner::holeAt(int _m, int _n) const {
    Brick* brick = cast ? cast->brickAt(_m, _n) : nullptr;
    return brick && brick->inHole;
}

void Runner::burnCell(int _m, int _n) {
    if (!inField(_m, _n)) return;
    if (Brick* brick = cast ? cast->brickAt(_m, _n) : nullptr) brick->setHole(_m, _n, this);
    playSound(3);
}

void Runner::setFire() {
    if (onAlign || onFly) return;
    // Nothing may stand at the check point: a chest, or a robot unless burning under robots is on.
    Vec3 p = position();
    Vec2 point = checkPoint ? checkPoint->worldPosition().xy()
                            : Vec2{p.x + (m_FacingRight ? 0.9f : -0.9f) * Balance::sizeBlock, p.y};
    for (auto* o : engine::physics::overlapPoint(scene(), point)) {
        if (o == &gameObject()) continue;
        if ((o->tag == "enemy" && !Balance::onFireUnderEnemy) || o->tag == "chest") {
            playSound(8);
            return;
        }
    }
    if (Balance::setPause) return;
    onFire = false;
    if (m_FacingRight) {
        if (belowRight() == cell::Brick && !grid::isSupporting(right())) {
            burnCell(m + 1, n + 1);
            onFire = true;
            if (!holeAt(m, n + 1)) setAlignX(true, 0);
        } else if (below() == cell::Brick && dX < 0.3f && !grid::isSupporting(own())) {
            burnCell(m, n + 1);
            onFire = true;
            setAlignX(true, 1);  // step back, behind him
        }
    } else {
        if (belowLeft() == cell::Brick && !grid::isSupporting(left())) {
            burnCell(m - 1, n + 1);
            onFire = true;
            if (!holeAt(m, n + 1)) setAlignX(true, 0);
        } else if (below() == cell::Brick && dX > 0.7f && !grid::isSupporting(own())) {
            burnCell(m, n + 1);
            onFire = true;
            setAlignX(true, -1);
        }
    }
    if (!onFire) playSound(8);
    invoke("onFireReset", 0.15f);
}

void Runner::setFireConst(int heading) {
    if (heading == dirCode::Left) {
        if (m_FacingRight) Flip();
    } else if (heading == dirCode::Right) {
        if (!m_FacingRight) Flip();
    } else {
        return;
    }
    setFire();
}

void Runner::onFireReset() { onFire = false; }

void Runner::startBigFire() {
    if (!Balance::onBigFire) return;
    const int ahead = m_FacingRight ? right() : left();
    if (grid::isSupporting(ahead)) return;
    if (Balance::numBigFire < 1 && Balance::bigFire99) Balance::numBigFire = Balance::numBigFireMax;
    if (onAlign || onBigFire || Balance::numBigFire < 1 || onFly || runnerInPit || h != 0) {
        animBool(animParam::onBigFire, false);
        if (h != 0) stopBigFire();
        return;
    }
    bigFireCount += 1;
    // Thresholds in calls, scaled so that they mean the same hold time at any frame rate
    // (18 and 45 at 60 frames per second). A frame time of 0 (paused) never reaches them.
    const double dt = engine::clock().deltaTime();
    auto R = [dt](int k) { return dt > 0 ? std::nearbyint(0.015 / dt * k) : HUGE_VAL; };
    if (bigFireCount >= R(20)) animBool(animParam::onBigFire, true);
    if (bigFireCount >= R(50)) startRoutine(bigFireRoutine(m, n, m_FacingRight));
}

void Runner::stopBigFire() {
    bigFireCount = 0;
    onBigFire = false;
    animBool(animParam::onBigFire, false);
}

engine::Routine Runner::bigFireRoutine(int _m, int _n, bool _FacingRight) {
    onBigFire = true;
    int k = 0;
    int burnt = 0;
    for (;;) {
        if (Balance::numBoom < k) {
            if (burnt > 0) Balance::numBigFire -= 1;
            co_return;
        }
        k += 1;
        const int c = _FacingRight ? _m + k : _m - k;
        if (checkBorder(c, _n + 1) == cell::Brick) {
            burnCell(c, _n + 1);
            burnt += 1;
            if (h == 0 && !holeAt(m, n + 1)) setAlignX(true, 0);
        }
        co_await engine::waitSeconds(0.2f);
    }
}

// ---- dump ----------------------------------------------------------------------------------

void Runner::reportState(engine::Json& state) const {
    reportGrid(state);
    state["runnerInPit"] = runnerInPit;
    state["isDead"] = isDead;
    state["onFire"] = onFire;
    state["onBigFire"] = onBigFire;
    state["bigFireCount"] = bigFireCount;
}
