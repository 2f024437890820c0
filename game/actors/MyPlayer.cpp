// MyPlayer.cpp -- the runner's frame procedure, commands, chains, death and fire.
//
// Every decision is read from the grid around the cell the runner stood in at the start of his
// frame (pointArea, dX, dY); moves made later in the same frame do not refresh it. The order of
// the tests below is the game's feel: landing, ladder exits and chain holds depend on it.
#include "game/actors/MyPlayer.h"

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
#include "game/actors/DirCode.h"
#include "game/actors/GridCell.h"
#include "game/actors/MyKirpich.h"
#include "game/actors/MyKlad.h"
#include "game/actors/MyRobot.h"
#include "game/actors/effects/Effects.h"
#include "game/levels/CreateLevel.h"
#include "game/tools/SoundManager.h"

using engine::Vec2;
using engine::Vec3;

namespace {

void playSound(int slot) {
    if (Balance::mySound) Balance::mySound->setSound(slot);
}

// True for vectors shorter than 0.00001, so tiny stick noise counts as no input.
bool isZero(Vec2 d) { return d.sqrLength() < 1e-10f; }

// Open above a ladder cell for a diagonal command.
bool isPassable(int code) { return code == cell::Empty || code == cell::Ladder || code == cell::Chain; }

// These limits guard direct indexing of the level arrays and are wider than the 32 by 22 cells
// used by the border rule.
bool inField(int m, int n) { return m >= 0 && m < 34 && n >= 0 && n < 24; }

}  // namespace

MyPlayer::MyPlayer() {
    bind("resetonChainPauseonLestnica", [this] { onChainPauseonLestnica = false; });
    bind("resetonChainPause", [this] { onChainPause = false; });
    bind("resetFlyPause", [this] { flyPause = false; });
    bind("setDeatchPause", [this] { setDeatchPause(); });
    bind("onFireReset", [this] { onFireReset(); });
    // The end event of the runner's death animation.
    bind("setDeatchNew", [this] { setDeatchNew(); });
}

// ---- small helpers -------------------------------------------------------------------------

engine::SpriteRenderer* MyPlayer::skinRenderer() const {
    if (mySkin) return mySkin->getComponent<engine::SpriteRenderer>();
    return gameObject().getComponent<engine::SpriteRenderer>();
}

// Bricks also write through this when a hole opens, closes or catches a robot. A write outside the
// limits is dropped silently.
void MyPlayer::setArrayData(int m, int n, int d) {
    if (inField(m, n)) Balance::arrayLevel[m][n] = d;
}

// These two give the size of the wanted direction, not a measured speed: a runner pushing against
// a wall still returns 1.
float MyPlayer::getVelocityX() const { return std::fabs(h); }
float MyPlayer::getVelocityY() const { return std::fabs(v); }

// ---- creation ------------------------------------------------------------------------------

void MyPlayer::start() {
    if (auto* o = scene().find("CreateLevel")) createLevel = o->getComponent<CreateLevel>();
    if (auto* o = scene().find("GameLogic")) gameLogic = o->getComponent<GameLogic>();
    // Done here rather than at awake: the builder scales and places the copy after creating it.
    if (checkPoint) {
        Vec3 cp = checkPoint->worldPosition();
        // The runner starts facing right, so the marker goes 0.9 of a cell to the right; Flip
        // later mirrors it with the body.
        checkPoint->setWorldPosition({cp.x + 0.9f * Balance::sizeBlock, cp.y, cp.z});
    }
    speed = Balance::thePlayerSpeed * Balance::screenSize;
    if (mySkin) myAnimator = mySkin->getComponent<engine::Animator>();
    if (!myAnimator) myAnimator = gameObject().getComponentInChildren<engine::Animator>();
    animFloat(animParam::speedXjoy, 1);
    animFloat(animParam::speedYjoy, 1);
    if (auto* r = skinRenderer()) r->enabled = true;
    Balance::myPlayerStat = this;
    fx::attachRunner(*this);
    startRoutine(blink());
}

void MyPlayer::onDestroy() {
    // The state outlives the scene; nothing may reach a runner that has gone.
    if (Balance::myPlayerStat == this) Balance::myPlayerStat = nullptr;
    // Compared first, so a runner destroyed late does not clear the pointer to his successor.
    if (Balance::myPlayer == &gameObject()) Balance::myPlayer = nullptr;
}

// Switches the sprite every 0.2 s while the game waits to begin. The pause can end in the hidden
// phase, so the sprite is switched on once more after the loop.
engine::Routine MyPlayer::blink() {
    bool off = true;
    while (Balance::setPause) {
        if (auto* r = skinRenderer()) r->enabled = !off;
        off = !off;
        co_await engine::waitSeconds(0.2f);
    }
    if (auto* r = skinRenderer()) r->enabled = true;
}

// ---- grid primitives -----------------------------------------------------------------------

int MyPlayer::checkBorder(int _m, int _n) const {
    return grid::readCell(Balance::arrayLevel, _m, _n, grid::kRunnerLeftEdge);
}
// On entering a new cell it stores the direction he came in with and forgets the diagonal choices
// of the old cell. setRun relies on both: vTmp and hTmp decide how a diagonal is resolved, and the
// choice then holds until the cell changes.
void MyPlayer::checkType() {
    readNeighbourhood(grid::kRunnerLeftEdge);
    if (m != mTmp || n != nTmp) {
        mTmp = m;
        nTmp = n;
        vTmp = v;
        hTmp = h;
        dirLeftUp = dirRightUp = dirLeftDown = dirRightDown = Vec2{};
    }
}

// Tries one frame's move. At 0.02 s and speed 5 the step is 0.1 and the look-ahead 0.26. A refused
// move puts him on the row's centre line instead, so he stops exactly there and not a fraction of
// a step short.
void MyPlayer::actionMove(Vec3 vec) {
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
    if (gameLogic) gameLogic->setScreenMove();
}

// When alignRow starts the routine it returns false, and onAlign then stays set until alignRoutine
// has finished.
void MyPlayer::setAlignY(bool set, int dn) {
    if (alignRow(set, dn)) onAlign = false;
}

void MyPlayer::setAlignX(bool set, int dm) { alignColumn(set, dm); }

// From 1.2 to a target of 1.5 the positions are 1.3, 1.4 and 1.5. The position is read again
// before each step, so a move along the other axis, such as a fall during a column alignment, is
// kept.
engine::Routine MyPlayer::alignRoutine(bool horizontal, float target) {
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

void MyPlayer::update() {
    // Dead or paused: nothing moves.
    animBool(animParam::setPausa, Balance::setPause);
    // Cleared before the early return, so a dead or paused runner does not keep the direction of
    // his last move.
    moveDirection = {};
    if (isDeatch || Balance::setPause) return;

    // The grid around the cell he stands in.
    checkType();

    // Ladder and chain.
    onLestnica = false;
    if (own() == cell::Ladder) {
        onLestnica = true;
        if (below() == cell::Chain && !onChainPauseonLestnica) {
            // For half a second after being on a ladder with a chain below, he can catch that
            // chain even in the cell where he last let go, and stepVertical will not let him drop
            // from it.
            onChainPauseonLestnica = true;
            cancelInvoke("resetonChainPauseonLestnica");
            invoke("resetonChainPauseonLestnica", 0.5f);
        }
    } else if (below() == cell::Ladder && dY > 0.5f) {
        onLestnica = true;
    }
    onChain = false;
    onChain = own() == cell::Chain && !onLestnica && !onChainPause;

    // Landing snap onto ground below.
    if (dY > 0.5f && below() != cell::Empty && below() != cell::Chain && !onLestnica && !onAlign) setAlignY(false, 0);

    // Falling test: every test runs, each that holds clears onFly.
    onFly = true;
    // chekProval may start its own pause, so it is called first and unconditionally; joining these
    // tests into one short-circuit expression in another order could skip it.
    if (chekProval()) onFly = false;
    if (dY >= 0.5f && grid::isSupporting(below())) onFly = false;  // a chain below does not hold
    if (onLestnica) onFly = false;
    {
        const float sb = Balance::sizeBlock;
        Vec3 p = position();
        // Looks for robots in a flat box half a cell below his centre. One with onLine set carries
        // him like ground.
        for (auto* o : engine::physics::overlapBox(scene(), {p.x, p.y - 0.5f * sb}, {sb, 0.25f * sb})) {
            if (o == &gameObject() || o->tag != "enemy") continue;
            auto* robot = o->getComponent<MyRobot>();
            if (robot && robot->onLine) {
                onFly = false;
                setAlignY(false, 0);
            }
        }
    }
    // Any support found so far clears the memory of the released chain, so he can catch it again
    // later. This has to come before the chain test, which uses that memory.
    if (!onFly) mTmpChain = nTmpChain = 0;
    // The cell where he let go does not catch him again, but another one does: after a release in
    // (5, 7) he falls through that cell and is held by a chain in (5, 8).
    if (onChain && dY >= 0.5f && !onChainPause && ((m != mTmpChain || n != nTmpChain) || onChainPauseonLestnica)) {
        onFly = false;
        setAlignY(false, 0);
    }
    if (overGroundBeside()) onFly = false;

    // Fall or land.
    if (onFly) {
        // Drops first and then pulls him to the middle of the column, so he falls straight into a
        // hole one cell wide. Right after a chain release onFlyChain suppresses the pull.
        actionMove(grid::kDown);
        setAlignX(true, 0);
        onFlyTmp = true;
    } else {
        // Runs once, on the first supported frame after a fall. A fire button held during the fall
        // then fires, if the tests in setFire allow it.
        if (onFlyTmp) {
            setAlignY(true, 0);
            onFlyTmp = false;
            if (Balance::pressFireButtonDown) setFire();
        }
        onFlyChain = false;
    }

    // End of level, only on or above the centre line of the top row.
    if (Balance::numKlad <= 0 && n <= 0 && dY <= 0.5f) {
        // The pause makes later frames return early, so this block runs once, and actionMove
        // refuses the rest of this frame's moves. offAnimation also makes setDeatch do nothing, so
        // a runner who has won cannot die.
        Balance::setPause = true;
        if (gameLogic) gameLogic->setNextLevel();
        Balance::offAnimation = true;
        if (Balance::mySound) Balance::mySound->setSoundStop(5);
        animBool(animParam::onWin, true);
    }

    // Chests he overlaps.
    takeChests();

    // Walk, then climb or drop.
    if (h != 0 && !onFly && !pauseRevert) stepHorizontal();
    // Comes after the horizontal step and works from the same snapshot, so it does not see where
    // that step has put him.
    if (v != 0) stepVertical();

    // A move down or sideways forgets the chain he let go of; the animator learns the stance.
    if (v < 0 || h != 0) mTmpChain = nTmpChain = 0;
    // Sent after the steps because stepVertical can still clear onLestnica or onChain.
    animBool(animParam::onFly, onFly);
    animBool(animParam::onChain, onChain);
    animBool(animParam::onLestnica, onLestnica);
    // He stands in a pit: solid on both sides and below, with no ladder. startBigFire does not
    // charge in this state.
    onPlayerYama = grid::isSolid(right()) && grid::isSolid(left()) && grid::isSolid(below()) && !onLestnica &&
                   own() != cell::Ladder;
    animBool(animParam::onYama, onPlayerYama);
}

// Holds him for 0.15 s above a hole that has just opened under him, giving him time to run across.
// It applies to a closed pit only: the cell below is empty, with solid cells on both sides of it
// and beneath it.
bool MyPlayer::chekProval() {
    if (!inField(m, n + 1)) return false;
    engine::GameObject* o = Balance::arrayLevelObject[m][n + 1];
    if (!o) return false;
    // While the pause runs, an object in the cell below is enough; the pit is not examined again.
    if (flyPause) return true;
    auto* brick = o->getComponent<MyKirpich>();
    if (!brick || !brick->onYamaCreate) return false;
    if (below() != cell::Empty || !grid::isSolid(belowLeft()) || !grid::isSolid(belowRight()) ||
        !grid::isSolid(checkBorder(m, n + 2)))
        return false;
    // A cell gives this delay once; it is available again only after another cell has used it.
    if (m == mTmpFly && n == nTmpFly) return false;
    mTmpFly = m;
    nTmpFly = n;
    flyPause = true;
    invoke("resetFlyPause", 0.15f);
    return true;
}

void MyPlayer::takeChests() {
    const float sb = Balance::sizeBlock;
    Vec3 p = position();
    for (auto* o : engine::physics::overlapBox(scene(), p.xy(), {0.4f * sb, 0.4f * sb})) {
        if (o == &gameObject() || o->tag != "klad") continue;
        auto* klad = o->getComponent<MyKlad>();
        // A chest on a trap brick can only be taken from above.
        bool take = !klad || !klad->downZero || Balance::onKladProval || p.y > o->worldPosition().y;
        if (!take) continue;
        // Position and score go to the effect before the chest is destroyed. In a test game the
        // chest is worth 0.
        fx::chestTaken(scene(), o->worldPosition(), Balance::onTest ? 0 : Balance::numScoreKlad);
        scene().destroy(o);
        Balance::numKlad -= 1;
        if (!Balance::onTest) Balance::numScore += Balance::numScoreKlad;
        playSound(2);
        // The last chest calls setWinObject. The end-of-level test in update has already run in
        // this frame, so the level can end on the next frame at the earliest.
        if (Balance::numKlad <= 0) {
            if (createLevel) createLevel->setWinObject(this);
            playSound(4);
        }
    }
}

// Handles both directions with mirrored values. A solid neighbour stops him only once he has
// reached the middle of his cell: walking right towards brick he goes on at dX 0.3 and is stopped
// at 0.5.
void MyPlayer::stepHorizontal() {
    const bool toLeft = h < 0;
    const int side = toLeft ? left() : right();
    const int upSide = toLeft ? upLeft() : upRight();
    const int belowSide = toLeft ? belowLeft() : belowRight();
    const int trapSide = toLeft ? pointArea_6[1][0] : pointArea_6[1][2];
    const bool inward = toLeft ? dX <= 0.5f : dX >= 0.5f;
    const Vec3 dir = toLeft ? grid::kLeft : grid::kRight;

    bool go = !(inward && grid::isSolid(side));
    bool climb = false;
    if (onLestnica) {
        // Between two rows his body also reaches into the next one, so a solid corner cell above
        // or below the side cell blocks him as well.
        if (dY < 0.5f && grid::isSolid(upSide) && inward) go = false;
        if (dY > 0.5f && grid::isSolid(belowSide) && inward) go = false;
        // A trap beside the ladder makes him climb even when the side itself is open.
        if (inward && trapSide == cell::Trap && below() == cell::Ladder) climb = true;
        else climb = !go;
    }
    if (climb) {
        // On a ladder, not yet at a height where the side can be entered.
        bool moved = false;
        if (!onChain) {
            // Turns the sideways wish into a climb towards a height where the side is open: the
            // row above from the upper half of the cell, or this row's centre line from the lower
            // half.
            if (own() == cell::Ladder && !grid::isSolid(upSide) && dY < 0.5f) {
                actionMove(grid::kUp);
                moved = true;
            } else if (below() == cell::Ladder && !grid::isSolid(side) && dY > 0.5f) {
                actionMove(grid::kUp);
                moved = true;
            }
        }
        if (moved && !onLestnica) {
            go = false;
        } else if (side == cell::Empty) {
            setAlignY(true, 0);
            animFloat(animParam::speed, 0);
            return;
        } else {
            go = false;
        }
    }
    // Chains and ladders are entered on the centre line, so he is aligned before the step.
    if (side == cell::Chain || side == cell::Ladder) setAlignY(true, 0);
    if (go) actionMove(dir);
    else animFloat(animParam::speed, 0);
}

void MyPlayer::stepVertical() {
    if (onLestnica) {
        // With set false he is placed in the middle of the ladder at once, without a routine that
        // would block commands.
        setAlignX(false, 0);
        if (v > 0) {
            if (dY > 0.5f) {
                actionMove(grid::kUp);
            } else if (grid::isSolid(above()) || n < 1) {
                // Under a ceiling or in the top row the climb ends on the centre line. Clearing
                // onLestnica gives the animator the standing pose.
                setAlignY(true, 0);
                onLestnica = false;
            } else {
                actionMove(grid::kUp);
            }
        } else if (v < 0) {
            // At the foot of a ladder he stops climbing and stands on the ground below.
            if (dY >= 0.5f && grid::isSolid(below())) onLestnica = false;
            else actionMove(grid::kDown);
        }
        return;
    }
    // Stepping onto a ladder that starts below.
    if (below() == cell::Ladder) {
        if (v > 0) {
            // Above the top of a ladder there is nothing left to climb, so pushing up only settles
            // him on the centre line.
            setAlignY(true, 0);
        } else if (v < 0) {
            setAlignX(false, 0);
            actionMove(grid::kDown);
        }
    }
    // Pull toward a neighbouring ladder.
    if ((right() == cell::Ladder || belowRight() == cell::Ladder) && dX > 0.6f && m_FacingRight)
        actionMove(grid::kRight);
    if ((left() == cell::Ladder || belowLeft() == cell::Ladder) && dX < 0.4f && !m_FacingRight)
        actionMove(grid::kLeft);

    // Letting go of a chain; a stick pushed down less than 0.6 does not let go.
    if (v >= 0) return;
    const Vec2 joy = Balance::joyXY;
    const Vec2 pad = Balance::gpadXY;
    // A stick at exactly zero counts as a digital command and passes. With one stick in use, -0.4
    // keeps him on the chain and -0.7 lets him go.
    const bool analogDown = (isZero(joy) || joy.y <= -0.6f) && (isZero(pad) || pad.y <= -0.6f);
    if (!analogDown) return;
    // Ground just beside him would hold him up anyway, so near such an edge he keeps the chain.
    if (onChain && !onChainPause && !onChainPauseonLestnica && !onLestnica &&
        !(grid::isSolid(belowLeft()) && dX < 0.3f) && !(grid::isSolid(belowRight()) && dX > 0.7f)) {
        // The cell is remembered so that update does not catch him on the same chain, and
        // onChainPause switches off chain holds for a short time. The fall itself begins on the
        // next frame, because this frame's falling test is over.
        mTmpChain = m;
        nTmpChain = n;
        onChain = false;
        onChainPause = true;
        cancelInvoke("resetonChainPause");
        invoke("resetonChainPause", Balance::koeffSlow * 0.2f);
        onFlyChain = true;
    }
}

// ---- commands ------------------------------------------------------------------------------

bool MyPlayer::sideOpen(int side, int belowSide) const {
    // With ground or a ladder under the side cell he can stand there, so an empty, ladder or chain
    // cell is open to him. Without it, he needs a chain.
    if (belowSide == cell::Brick || belowSide == cell::Ladder || belowSide == cell::Concrete) return isPassable(side);
    return side == cell::Chain;  // a chain to grab
}

// Turns a command into v and h, which update follows until another command changes them. An
// unknown word leaves the direction as it was.
void MyPlayer::setRun(const std::string& _keyPress) {
    if (isDeatch) return;
    auto setVH = [this](float nv, float nh) {
        v = nv;
        h = nh;
    };
    // In these vectors x is the vertical part and y the horizontal one, so {0, -1} means left and
    // {1, 0} means up.
    auto setDir = [&](Vec2 d) { setVH(d.x, d.y); };
    bool stop = _keyPress == "stop";
    // An alignment in progress overrides whatever was pressed, so the steps of the routine are not
    // disturbed.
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
        // The first call at a junction only stores the choice; the next call carries it out.
        // Climbing with v = 1 and holding leftUp stores {0, -1}, so he leaves to the left, while
        // arriving sideways stores {1, 0} and he climbs.
        if (isZero(dir) && own() == cell::Ladder && isPassable(above()) && open) {
            // Entered moving vertically: turn sideways; entered moving sideways: climb.
            if (vTmp != 0) dir = sideways;
            if (hTmp != 0) dir = {1, 0};
        } else if (!isZero(dir)) {
            setDir(dir);
        } else if ((own() == cell::Ladder && grid::isSolid(above())) || (own() != cell::Ladder && dY == 0.5f)) {
            // Under a ceiling, or exactly on the line away from a ladder, the upward half of the
            // command cannot be used, so he walks.
            setDir(sideways);
        } else {
            setVH(1, 0);
        }
    } else if (_keyPress == "leftDown" || _keyPress == "rightDown") {
        const bool toLeft = _keyPress == "leftDown";
        Vec2& dir = toLeft ? dirLeftDown : dirRightDown;
        const bool open = toLeft ? sideOpen(left(), belowLeft()) : sideOpen(right(), belowRight());
        const Vec2 sideways{0, toLeft ? -1.f : 1.f};
        // The same choice downwards, made only after he has passed the centre line of the cell.
        if (isZero(dir) && own() == cell::Ladder && dY > 0.5f && isPassable(below()) && open) {
            if (vTmp != 0) dir = sideways;
            if (hTmp != 0) dir = {-1, 0};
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
        // He stands still while firing; onFireReset ends this 0.15 s after the shot.
        v = h = 0;
        animFloat(animParam::speed, 0);
    } else if (h == 0) {
        animFloat(animParam::speed, 0);
    }
    if (v == 0) animFloat(animParam::speedV, 0);
}

// ---- death ---------------------------------------------------------------------------------

void MyPlayer::setDeatch(bool setYama) {
    // A second death, or one after the level has been won, is ignored.
    if (isDeatch || Balance::offAnimation) return;
    animBool(animParam::onYama, false);
    animBool(animParam::onFly, false);
    animBool(animParam::onDeatch, true);
    isDeatch = true;
    // True when a closing brick buries him: the sprite is tinted dark and half transparent.
    if (setYama) {
        if (auto* r = skinRenderer()) r->color = engine::Color::fromBytes(40, 5, 40, 128);
    }
    // Pausing stops his own frames at once, while the invoke below still reaches GameLogic after
    // 1.3 s.
    setDeatchGM();
    invoke("setDeatchPause", 1.3f);
    playSound(6);
}

void MyPlayer::setDeatchGM() {
    Balance::setPause = true;
    Balance::offAnimation = true;
}

void MyPlayer::setDeatchPause() {
    // The death animation normally tells the robots first; without one they learn it here.
    if (!deatchNewDone_) setDeatchNew();
    if (gameLogic) gameLogic->setDeatch();
}

void MyPlayer::setDeatchNew() {
    // Both the animation event and setDeatchPause can arrive here, so the flag makes sure the
    // robots are told once.
    if (deatchNewDone_) return;
    deatchNewDone_ = true;
    for (auto* o : scene().findAllWithTag("enemy"))
        if (auto* robot = o->getComponent<MyRobot>()) robot->setWin();
}

// ---- fire ----------------------------------------------------------------------------------

bool MyPlayer::checkYama(int _m, int _n) const {
    if (!inField(_m, _n)) return false;
    engine::GameObject* o = Balance::arrayLevelObject[_m][_n];
    if (!o) return false;
    auto* brick = o->getComponent<MyKirpich>();
    return brick && brick->onYama;
}

// Used by single shots and by BigFire. The brick empties the grid cell, but pointArea keeps the
// old code until the next frame.
void MyPlayer::burnCell(int _m, int _n) {
    if (!inField(_m, _n)) return;
    if (engine::GameObject* o = Balance::arrayLevelObject[_m][_n])
        if (auto* brick = o->getComponent<MyKirpich>()) brick->setYama(_m, _n, this);
    playSound(3);
}

// Burns the brick diagonally in front of him if the cell beside him holds nothing but air or
// chain. If there is none, he may burn the brick he is just stepping onto. A shot that burns
// nothing plays the refusal sound.
void MyPlayer::setFire() {
    if (onAlign || onFly) return;
    // Nothing may stand at the check point: a chest, or a robot unless burning under robots is on.
    Vec3 p = position();
    Vec2 point = checkPoint ? checkPoint->worldPosition().xy()
                            : Vec2{p.x + (m_FacingRight ? 0.9f : -0.9f) * Balance::sizeBlock, p.y};
    for (auto* o : engine::physics::overlapPoint(scene(), point)) {
        if (o == &gameObject()) continue;
        if ((o->tag == "enemy" && !Balance::onFireUnderEnemy) || o->tag == "klad") {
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
            // Moves him to the middle of his cell, away from the new hole, unless he stands over
            // an open hole himself.
            if (!checkYama(m, n + 1)) setAlignX(true, 0);
        } else if (below() == cell::Brick && dX < 0.3f && !grid::isSupporting(own())) {
            burnCell(m, n + 1);
            onFire = true;
            // At m = 10 and dX = 0.2, facing right, he burns the brick under column 10 and steps
            // back to the centre of column 9.
            setAlignX(true, 1);  // step back, behind him
        }
    } else {
        if (belowLeft() == cell::Brick && !grid::isSupporting(left())) {
            burnCell(m - 1, n + 1);
            onFire = true;
            if (!checkYama(m, n + 1)) setAlignX(true, 0);
        } else if (below() == cell::Brick && dX > 0.7f && !grid::isSupporting(own())) {
            burnCell(m, n + 1);
            onFire = true;
            // The mirrored case: dm = -1 takes him back to column m + 1.
            setAlignX(true, -1);
        }
    }
    if (!onFire) playSound(8);
    invoke("onFireReset", 0.15f);
}

// Turns him to the asked side before the shot; codes for up and down do nothing.
void MyPlayer::setFireConst(int napr) {
    if (napr == dirCode::Left) {
        if (m_FacingRight) Flip();
    } else if (napr == dirCode::Right) {
        if (!m_FacingRight) Flip();
    } else {
        return;
    }
    setFire();
}

void MyPlayer::onFireReset() { onFire = false; }

// Meant to be called repeatedly while the button is held, as each accepted call adds one to
// bigFireCount. Blocked calls add nothing, and walking resets the count through stopBigFire.
void MyPlayer::startBigFire() {
    if (!Balance::onBigFire) return;
    const int ahead = m_FacingRight ? right() : left();
    if (grid::isSupporting(ahead)) return;
    if (Balance::numBigFire < 1 && Balance::bigFire99) Balance::numBigFire = Balance::numBigFireMax;
    if (onAlign || onBigFire || Balance::numBigFire < 1 || onFly || onPlayerYama || h != 0) {
        animBool(animParam::onBigFire, false);
        if (h != 0) stopBigFire();
        return;
    }
    bigFireCount += 1;
    // Thresholds in calls, scaled so that they mean the same hold time at any frame rate
    // (18 and 45 at 60 frames per second). A frame time of 0 (paused) never reaches them.
    const double dt = engine::clock().deltaTime();
    // At a frame time of 0.03 s the factor is 0.5, so the animation starts at call 10 and the
    // burst at call 25.
    auto R = [dt](int k) { return dt > 0 ? std::nearbyint(0.015 / dt * k) : HUGE_VAL; };
    if (bigFireCount >= R(20)) animBool(animParam::onBigFire, true);
    // The routine sets onBigFire, which blocks another burst until stopBigFire clears it.
    if (bigFireCount >= R(50)) startRoutine(boomCortuine(m, n, m_FacingRight));
}

// Ends the charge and allows a new one; a burst already under way runs on to its last cell.
void MyPlayer::stopBigFire() {
    bigFireCount = 0;
    onBigFire = false;
    animBool(animParam::onBigFire, false);
}

// Cell and facing are passed in, so the row of holes stays in place even if he turns or walks away
// during the burst.
engine::Routine MyPlayer::boomCortuine(int _m, int _n, bool _FacingRight) {
    onBigFire = true;
    int k = 0;
    int burnt = 0;
    for (;;) {
        if (Balance::numBoom < k) {
            // The whole burst costs one charge however many bricks it burns, and nothing if it
            // burns none.
            if (burnt > 0) Balance::numBigFire -= 1;
            co_return;
        }
        // With numBoom = 3, starting from column 10 and facing right, columns 11 to 14 are tried,
        // one every 0.2 s.
        k += 1;
        const int c = _FacingRight ? _m + k : _m - k;
        // Reads the live grid instead of the snapshot. Beyond the side walls the border rule
        // returns concrete, so nothing is burnt there.
        if (checkBorder(c, _n + 1) == cell::Brick) {
            burnCell(c, _n + 1);
            burnt += 1;
            if (h == 0 && !checkYama(m, n + 1)) setAlignX(true, 0);
        }
        co_await engine::waitSeconds(0.2f);
    }
}

// ---- dump ----------------------------------------------------------------------------------

void MyPlayer::reportState(engine::Json& state) const {
    reportGrid(state);
    state["onPlayerYama"] = onPlayerYama;
    state["isDeatch"] = isDeatch;
    state["onFire"] = onFire;
    state["onBigFire"] = onBigFire;
    state["bigFireCount"] = bigFireCount;
}
