// MyRobot.cpp -- a robot's frame procedure, holes, chests, death and respawn.
//
// Like the runner, a robot reads every decision from the grid around the cell it stood in at the
// start of its frame. Its wanted direction (v, h) comes from myAI; the frame only turns it into
// steps, and asks myAI for a new choice at junctions (checkAIPoint), on landing, after a climb
// out of a hole and when the stop routine finds it stuck.
#include "game/actors/MyRobot.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/core/Clock.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/Balance.h"
#include "game/actors/GridCell.h"
#include "game/actors/MyKirpich.h"
#include "game/actors/MyKlad.h"
#include "game/actors/MyPlayer.h"
#include "game/actors/myAI.h"

using engine::Vec2;
using engine::Vec3;

namespace {

// Brick, ladder or concrete: something a dropped chest can rest on.
bool holdsChest(int code) { return code == cell::Brick || code == cell::Ladder || code == cell::Concrete; }

bool inGrid(int m, int n) { return m >= 0 && m < 34 && n >= 0 && n < 24; }

engine::Color robotColor() {
    int k = Balance::colorSheme;
    if (k < 0 || k >= int(Balance::arrColor_2.size())) k = 0;
    return Balance::arrColor_2[size_t(k)];
}

float randomPause() { return engine::random().range(0.2f, 0.6f); }

}  // namespace

MyRobot::MyRobot() {
    bind("resetPauseEnemyrevert", [this] { pasueEnemyRevert = false; });
    bind("resetFlipPause", [this] { flipPause = false; });
    bind("resetOnChainPause", [this] { onChainPause = false; });
    bind("resetcheckKlad", [this] { checkKlad = false; });
    bind("resetonflashKlad", [this] { onflashKlad = false; });
    bind("resetColor", [this] { setSkinColor(robotColor()); });
    bind("outKlad", [this] { outKlad(); });
    bind("restoreKlad", [this] { restoreKlad(); });
    bind("outYama", [this] { outYama(); });
    bind("setRespown", [this] { setRespown(); });
    bind("reset75kostil", [this] {
        MyPlayer::setArrayData(30, 20, cell::Empty);
        onYama = false;
    });
}

// ---- small helpers -------------------------------------------------------------------------

engine::SpriteRenderer* MyRobot::skinRenderer() const {
    if (mySkin) return mySkin->getComponent<engine::SpriteRenderer>();
    return gameObject().getComponentInChildren<engine::SpriteRenderer>();
}
void MyRobot::setSkinColor(engine::Color c) {
    if (auto* r = skinRenderer()) r->color = c;
}

// A carried chest may have been taken by the runner since (after it was put down again).
engine::GameObject* MyRobot::liveKlad() const {
    if (!objectKlad) return nullptr;
    for (auto& o : scene().objects())
        if (o.get() == objectKlad) return o->pendingDestroy() ? nullptr : objectKlad;
    return nullptr;
}

// ---- creation ------------------------------------------------------------------------------

void MyRobot::awake() { myAIScript = gameObject().getComponent<myAI>(); }

void MyRobot::start() {
    myPlayer = scene().find("myPlayer");
    if (!myAIScript) myAIScript = gameObject().getComponent<myAI>();
    Vch = {1, 1, 1, 1};
    speed = Balance::theRobotSpeed * Balance::screenSize;
    if (mySkin) myAnimator = mySkin->getComponent<engine::Animator>();
    if (!myAnimator) myAnimator = gameObject().getComponentInChildren<engine::Animator>();
    startRoutine(stopRoutine());
    startRoutine(stillRoutine());
}

void MyRobot::setMovie(Vec2 direct, int _currentAI) {
    if (onYama || isDeatch) return;
    v = direct.y;
    h = direct.x;
    currentAI = _currentAI;
}

// ---- grid primitives -----------------------------------------------------------------------

int MyRobot::checkBorder(int _m, int _n) const {
    return grid::readCell(Balance::arrayLevel, _m, _n, grid::kOthersLeftEdge);
}

void MyRobot::checkType() { readNeighbourhood(grid::kOthersLeftEdge); }

void MyRobot::actionMove(Vec3 vec) {
    if (Balance::setPause || onYama || onAlign) {
        moveDirection = {};
        return;
    }
    const float step = engine::clock().deltaTime() * speed;
    if (moveRefused(vec, 2.6f * step)) {
        setAlignY(true, 0);
        moveDirection = {};
        return;
    }
    const bool up = grid::sameDirection(vec, grid::kUp);
    const bool down = grid::sameDirection(vec, grid::kDown);
    const bool leftward = grid::sameDirection(vec, grid::kLeft);
    const bool rightward = grid::sameDirection(vec, grid::kRight);
    // Turn preference: after a vertical move prefer turning sideways, after a horizontal one up or
    // down; none while falling.
    if (onFly) Vch = {0, 0, 0, 0};
    else if (up || down) Vch = {0, 1, 0, 1};
    else Vch = {1, 0, 1, 0};
    if ((leftward && m_FacingRight) || (rightward && !m_FacingRight)) Flip();
    if (myAnimator && myAnimator->getBool(animParam::offYama)) myAnimator->setBool(animParam::offYama, false);
    applyMove(vec, step);
}

// Unlike the runner's, an immediate placement leaves onAlign as it is.
void MyRobot::setAlignY(bool set, int dn) { alignRow(set, dn); }

// Ignored while climbing out of a hole: the side-step routine moves it then.
void MyRobot::setAlignX(bool set, int dm) {
    if (onYamaPause) return;
    alignColumn(set, dm);
}

engine::Routine MyRobot::alignRoutine(bool horizontal, float target) {
    const float limit = horizontal ? 0.1f : 0.05f;
    auto coord = [&](const Vec3& p) { return horizontal ? p.x : p.y; };
    float stepLength = 0;
    bool overshoot = false;
    for (;;) {
        Vec3 p = position();
        if (std::fabs(target - coord(p)) <= limit || overshoot) break;
        // The step is fixed at the first frame that has time in it (a frame of zero time, as in
        // the pause window, would otherwise leave the robot aligning forever).
        if (stepLength == 0) {
            const float dir = target > coord(p) ? 1.f : -1.f;
            stepLength = speed * engine::clock().deltaTime() * dir;
        }
        (horizontal ? p.x : p.y) += stepLength;
        setPosition(p);
        const float after = target - coord(p);
        if (stepLength != 0 && (after > 0) != (stepLength > 0)) overshoot = true;
        co_await engine::nextFrame();
    }
    Vec3 p = position();
    (horizontal ? p.x : p.y) = target;
    setPosition(p);
    onAlign = false;
}

// ---- the frame -----------------------------------------------------------------------------

void MyRobot::update() {
    // Dead or paused: nothing moves.
    moveDirection = {};
    if (Balance::offAnimation && myAnimator) myAnimator->enabled = false;
    animBool(animParam::setPausa, Balance::setPause);
    if (isDeatch || Balance::setPause) return;

    // The grid around it, and a decision if one is due here.
    checkType();
    checkInField();
    checkAIPoint();

    // A robot ahead turns this one round.
    if (checkPoint) {
        for (auto* o : engine::physics::overlapPoint(scene(), checkPoint->worldPosition().xy())) {
            if (o == &gameObject() || o->tag != "enemy") continue;
            if (!onYama) setAI(aiCommand::ReverseX);
        }
    }

    // Other robots close by, then what it touches: chests, the runner, holes.
    robotsAround();
    contactBox();

    // A carried chest makes it flash.
    if (onKlad && !onflashKlad) flashKlad();

    // In a hole it neither falls nor moves.
    if (onYama) {
        onFly = false;
        animBool(animParam::onFly, false);
        return;
    }

    // Stance.
    onLestnica = false;
    onChain = false;
    bool canFall = true;
    if (own() == cell::Ladder || (below() == cell::Ladder && dY > 0.5f)) {
        onLestnica = true;
        canFall = false;
    } else if (own() == cell::Chain && !onChainPause) {
        onChain = true;
    }
    onFly = true;
    bool falling = true;
    if (!canFall || (dY >= 0.5f && below() != cell::Empty && below() != cell::Chain)) {
        onFly = false;
        mTmpChain = nTmpChain = 0;
        falling = false;
    }
    if (onChain && dY >= 0.5f && !onChainPause && (m != mTmpChain || n != nTmpChain)) {
        setAlignY(true, 0);
        onFly = false;
        falling = false;
    }
    if (overGroundBeside()) {
        onFly = false;
        falling = false;
    }

    // Fall or land.
    if (falling) {
        actionMove(grid::kDown);
        setAlignX(true, 0);
        onFlyTmp = true;
    } else {
        if (onFlyTmp) {
            respawning_ = false;
            // Level 75 holds a robot landing at the foot of its right shaft for half a second.
            if (Balance::numLevel == 75 && m == 30 && n == 20) {
                MyPlayer::setArrayData(30, 20, cell::Concrete);
                onYama = true;
                animBool(animParam::onYama, true);
                invoke("reset75kostil", 0.5f);
            }
            setAlignY(true, 0);
            mTmp = nTmp = 0;
            setAIPoint(false);
            onFlyTmp = false;
        }
        onFlyChain = false;
    }

    // Rendezvous with the runner. Both tests run every frame: they arm their pause even when the
    // robot cannot act on them.
    const bool randevyX = myAIScript && myAIScript->checkRandevyX(m_FacingRight);
    if (randevyX && !flipPause && !onLestnica && !onFly) {
        if (onChain) {
            setAI(grid::isSolid(below()) ? aiCommand::ChainReverseX : aiCommand::ChainDrop);
        } else {
            setAI(aiCommand::ReverseX);
            setAlignY(true, 0);
        }
        flipPause = true;
        invoke("resetFlipPause", 0.5f);
    }
    const bool randevyY = myAIScript && myAIScript->checkRandevyY();
    if (randevyY && !flipPause && onLestnica && below() == cell::Ladder && above() == cell::Ladder) {
        setAI(aiCommand::ReverseY);
        setAlignX(true, 0);
        flipPause = true;
        invoke("resetFlipPause", 0.5f);
    }

    // Walk, then climb or drop.
    if (h != 0 && !onFly && !pauseRevert) stepHorizontal();
    if (v != 0) stepVertical();

    // The animator learns the stance; once the runner has lost, a robot on the ground stops.
    animBool(animParam::onFly, onFly);
    animBool(animParam::onChain, onChain);
    animBool(animParam::onLestnica, onLestnica);
    if (onWin && !onFly) {
        onAlign = true;
        animBool(animParam::onWin, true);
    }

    // Penned between two walls, it is ground for the runner.
    pitMark();
}

void MyRobot::robotsAround() {
    onHead = false;
    onDownRobot = false;
    const float sb = Balance::sizeBlock;
    const Vec3 p = position();
    for (auto* o : engine::physics::overlapBox(scene(), p.xy(), {0.75f * sb, 1.5f * sb})) {
        if (o == &gameObject() || o->tag != "enemy") continue;
        const Vec3 q = o->worldPosition();
        if (onYama) {
            if (std::fabs(q.y - p.y) > 0.5f * sb) onHead = true;
            continue;
        }
        auto* other = o->getComponent<MyRobot>();
        if (!other) continue;
        if (q.y != p.y) {
            if (onLestnica) {
                if (std::fabs(q.y - p.y) < sb && other->onLestnica) {
                    if (pasueEnemyRevert) {
                        setAIPoint(false);
                    } else {
                        setAI(aiCommand::ReverseY);
                        other->setInverseY();
                        pasueEnemyRevert = true;
                        invoke("resetPauseEnemyrevert", randomPause());
                    }
                }
                continue;
            }
            if (q.y > p.y) continue;
            // Standing on the other robot: it is ground for the rest of this frame.
            pointArea[2][1] = cell::Concrete;
            setAlignY(true, 0);
            onDownRobot = true;
            if (pasueEnemyRevert) continue;
            pasueEnemyRevert = true;
            const int d = other->getNapr();
            if (d == dirCode::Right) setAI(aiCommand::WalkLeft);
            else if (d == dirCode::Left) setAI(aiCommand::WalkRight);
        } else {
            if (pasueEnemyRevert) continue;
            pasueEnemyRevert = true;
            setAI(aiCommand::ReverseX);
            other->setInverseX();
        }
        invoke("resetPauseEnemyrevert", randomPause() / Balance::koeffSlow);
    }
}

void MyRobot::contactBox() {
    const float sb = Balance::sizeBlock;
    const Vec3 p = position();
    for (auto* o : engine::physics::overlapBox(scene(), p.xy(), {0.4f * sb, 0.4f * sb})) {
        if (o == &gameObject()) continue;
        if (o->tag == "klad") {
            if (checkKlad || onYama) continue;
            if (!onKlad && myAIScript && myAIScript->checkKladOn()) {
                auto* klad = o->getComponent<MyKlad>();
                // A chest on a trap brick can only be taken from above.
                if (!klad || !klad->downZero || Balance::onKladProval || p.y > o->worldPosition().y) {
                    objectKlad = o;
                    if (klad) klad->onRobot(true);
                    onKlad = true;
                }
                invoke("outKlad", engine::random().range(2.f, 5.f));
            }
            checkKlad = true;
            invoke("resetcheckKlad", 0.5f);
        } else if (o->tag == "myplayer") {
            if (auto* runner = o->getComponent<MyPlayer>()) runner->setDeatch(false);
        } else if (o->tag == "block_1") {
            auto* brick = o->getComponent<MyKirpich>();
            if (!brick) continue;
            const Vec3 b = o->worldPosition();
            const float d = p.y - b.y;
            if (!(d > 0.01f && d < 0.15f) || onYama || brick->onYamaRobot) continue;
            // Caught.
            setAlignY(true, 0);
            brick->robotOnYama(true);
            myYama = brick;
            invoke("outYama", Balance::timeYamaEnemy);
            onFlyChain = false;
            if (onKlad) {
                if (auto* k = liveKlad()) k->setWorldPosition({b.x, b.y + sb, 0});
                invoke("restoreKlad", 0.2f);
            }
            onYama = true;
            animBool(animParam::onYama, true);
            if (!Balance::setPause && !Balance::onTest) Balance::numScore += Balance::numScoreYama;
        }
    }
}

void MyRobot::stepHorizontal() {
    const bool toLeft = h < 0;
    const int side = toLeft ? left() : right();
    const int upSide = toLeft ? upLeft() : upRight();
    const int belowSide = toLeft ? belowLeft() : belowRight();
    const bool inward = toLeft ? dX <= 0.5f : dX >= 0.5f;

    bool go = !(inward && grid::isSolid(side));
    if (onLestnica) {
        if (dY < 0.5f && grid::isSolid(upSide) && inward) go = false;
        if (!go || (dY > 0.5f && grid::isSolid(belowSide) && inward)) {
            if (side == cell::Empty) {
                setAlignY(true, 0);
                return;
            }
            go = false;
        }
    }
    if (side == cell::Chain || side == cell::Ladder) setAlignY(true, 0);
    if (go) actionMove(toLeft ? grid::kLeft : grid::kRight);
}

void MyRobot::stepVertical() {
    if (onLestnica) {
        setAlignX(false, 0);
        if (v > 0) {
            if (dY > 0.5f) actionMove(grid::kUp);
            else if (grid::isSolid(above()) || n < 1) setAlignY(true, 0);
            else actionMove(grid::kUp);
        } else if (!(dY >= 0.5f && grid::isSolid(below()))) {
            actionMove(grid::kDown);
        }
        return;
    }
    if (below() == cell::Ladder) {
        if (v > 0) {
            setAlignY(true, 0);
        } else {
            setAlignX(false, 0);
            actionMove(grid::kDown);
        }
    }
    // Pull toward a neighbouring ladder.
    if ((right() == cell::Ladder || belowRight() == cell::Ladder) && dX > 0.6f && m_FacingRight)
        actionMove(grid::kRight);
    if ((left() == cell::Ladder || belowLeft() == cell::Ladder) && dX < 0.4f && !m_FacingRight)
        actionMove(grid::kLeft);
    // Letting go of a chain, unless partly over ground.
    if (onChain && v < 0 && !onFly && !onLestnica && !onAlign) {
        setAlignX(true, 0);
        if (!((holdsChest(belowLeft()) && dX < 0.3f) || (holdsChest(belowRight()) && dX > 0.7f))) {
            onChain = false;
            onChainPause = true;
            onFlyChain = true;
            mTmpChain = m;
            nTmpChain = n;
            invoke("resetOnChainPause", Balance::koeffSlow * 0.2f);
        }
    }
}

// A robot standing still between two walls marks its cell as concrete, so the runner can walk
// over it; the mark goes as soon as it leaves the pit.
void MyRobot::pitMark() {
    if (!grid::isSolid(right()) || !grid::isSolid(left()) || onFly || onLestnica) {
        if (!onYama) animBool(animParam::onYama, false);
        if (mTmpZ != 0 || nTmpZ != 0) {
            if (inGrid(mTmpZ, nTmpZ) && Balance::arrayLevel[mTmpZ][nTmpZ] == cell::Concrete)
                MyPlayer::setArrayData(mTmpZ, nTmpZ, cell::Empty);
            mTmpZ = nTmpZ = 0;
        }
        return;
    }
    animBool(animParam::onYama, true);
    if (grid::isSolid(below()) && !onYama && mTmpZ == 0 && nTmpZ == 0 && inGrid(m, n)) {
        MyPlayer::setArrayData(m, n, cell::Concrete);
        mTmpZ = m;
        nTmpZ = n;
    }
}

// ---- decisions -----------------------------------------------------------------------------

void MyRobot::checkAIPoint() {
    if (onYama || isDeatch || Balance::setPause) return;
    if (currentAI != dirCode::Up && currentAI != dirCode::Down) {
        // A ladder here or below, then a wall.
        if ((own() == cell::Ladder || below() == cell::Ladder) && dX >= 0.4f && dX <= 0.6f) setAIPoint(false);
        if (grid::isSolid(left()) && dX <= 0.5f) setAIPoint(false);
        if (grid::isSolid(right()) && dX >= 0.5f) setAIPoint(false);
        if (own() == cell::Chain && !onFly && !grid::isSolid(below()) && !grid::isSolid(belowLeft()) &&
            !grid::isSolid(belowRight()))
            setAI(aiCommand::DropTowardRunner);  // hanging over open space
        return;
    }
    // Foot of a ladder.
    if (own() == cell::Ladder && below() != cell::Empty && below() != cell::Ladder && dY >= 0.5f) setAIPoint(false);
    if (currentAI != dirCode::Right && currentAI != dirCode::Left) {
        if (own() != cell::Ladder && below() == cell::Ladder && dY <= 0.5f) setAIPoint(false);  // on top of a ladder
    }
    if (onDownRobot) return;
    const bool sideExit = ((belowLeft() != cell::Empty || left() == cell::Chain) && !grid::isSolid(left())) ||
                          ((belowRight() != cell::Empty || right() == cell::Chain) && !grid::isSolid(right()));
    if (sideExit && dY >= 0.5f) {
        int c = -1;
        if (currentAI == dirCode::Down) c = below();
        else if (currentAI == dirCode::Up) c = above();
        if (c == cell::Ladder && own() == cell::Ladder) {
            onLeftRight = true;
            setAIPoint(false);
        }
    }
}

void MyRobot::setAIPoint(bool set) {
    if (mTmp == m && nTmp == n && !onStopped) return;
    // In direction-code order: up, right, down, left.
    const int a[4] = {above(), right(), below(), left()};
    const int t[4] = {pointArea_6[0][1], pointArea_6[1][2], pointArea_6[2][1], pointArea_6[1][0]};
    myAI::Dirs Vm{};
    for (int d = 0; d < 4; ++d) {
        Vm[size_t(d)] = grid::isSolid(a[d]) ? 0 : 1;
        // A robot on a ladder never steps onto a trap brick.
        if (onLestnica && t[d] == cell::Trap) Vm[size_t(d)] = 0;
    }
    if (own() != cell::Ladder) Vm[dirCode::Up] = 0;
    if (onLeftRight) {
        const int r = engine::random().range(0, 100);
        Vch = r <= 49 ? std::array<int, 4>{1, 0, 1, 0} : std::array<int, 4>{0, 1, 0, 1};
        onLeftRight = false;
    }
    if (myAIScript) {
        if (set) myAIScript->setAIPointReset(Vm, Vch);
        else myAIScript->setAIPoint(Vm, Vch);
    }
    onStopped = false;
    mTmp = m;
    nTmp = n;
}

void MyRobot::setAI(int _n) {
    mTmp = nTmp = 0;
    if (myAIScript) myAIScript->setAI(_n);
}

void MyRobot::setInverseX() {
    if (onLestnica || pasueEnemyRevert) return;
    setAI(aiCommand::ReverseX);
    pasueEnemyRevert = true;
    invoke("resetPauseEnemyrevert", randomPause());
}

void MyRobot::setInverseY() {
    if (!onLestnica || pasueEnemyRevert) return;
    setAI(aiCommand::ReverseY);
    pasueEnemyRevert = true;
    invoke("resetPauseEnemyrevert", randomPause());
}

bool MyRobot::getContinue() const {
    switch (currentAI) {
        case dirCode::Up: return above() == cell::Ladder;
        case dirCode::Right: return !grid::isSolid(right());
        case dirCode::Down: return below() == cell::Ladder;
        case dirCode::Left: return !grid::isSolid(left());
        default: return false;
    }
}

void MyRobot::setRun(const std::string& _keyPress) {
    auto stopAll = [this] {
        v = h = 0;
        animFloat(animParam::speed, 0);
        animFloat(animParam::speedV, 0);
    };
    if (onAlign || onYamaPause) {
        stopAll();
        return;
    }
    if (_keyPress == "left") v = 0, h = -1;
    else if (_keyPress == "right") v = 0, h = 1;
    else if (_keyPress == "up") v = 1, h = 0;
    else if (_keyPress == "down") v = -1, h = 0;
    else if (_keyPress == "leftUp" || _keyPress == "rightUp") {
        if (own() == cell::Ladder || dY != 0.5f) v = 1, h = 0;
        else v = 0, h = _keyPress == "leftUp" ? -1.f : 1.f;
    } else if (_keyPress == "leftDown" || _keyPress == "rightDown") {
        if (below() == cell::Ladder || dY != 0.5f) v = -1, h = 0;
        else v = 0, h = _keyPress == "leftDown" ? -1.f : 1.f;
    } else if (_keyPress == "stop") {
        stopAll();
    }
}

// ---- holes ---------------------------------------------------------------------------------

void MyRobot::outYama() {
    // With another robot on its head it stays in until the hole closes.
    if (onYama && !isDeatch && !onHead) startRoutine(setOut(n));
}

engine::Routine MyRobot::setOut(int _n) {
    float napr = myAIScript ? myAIScript->getDirection().x : 1.f;
    animBool(animParam::onYama, false);
    animBool(animParam::offYama, true);
    if (napr < 0 && grid::isSolid(upLeft())) napr = 1;
    else if (napr > 0 && grid::isSolid(upRight())) napr = -1;
    if (!isDeatch && !Balance::setPause && (napr > 0) != m_FacingRight) Flip();
    onYamaPause = true;
    const float rise = engine::clock().deltaTime() * (speed + 0.5f);
    for (;;) {
        // A pause holds the climb where it is; ending it would leave the robot caught for good.
        while (Balance::setPause && !isDeatch) co_await engine::nextFrame();
        if (isDeatch) break;
        const grid::Cell c = grid::cellOf(position().xy(), Balance::sizeBlock, Balance::deltaSdvig);
        if (!(c.n == _n || (c.n == _n - 1 && c.dY > 0.5f))) break;
        Vec3 p = position();
        setPosition({p.x, p.y + rise, p.z});
        co_await engine::nextFrame();
    }
    if (!isDeatch) {
        setAlignY(true, 0);
        onFlyTmp = false;
        startRoutine(setDX(napr));
    }
    animBool(animParam::offYama, false);
}

engine::Routine MyRobot::setDX(float napr) {
    animFloat(animParam::speed, 1);
    const float step = napr * engine::clock().deltaTime() * (speed + 0.5f);
    const float target = position().x + 0.3f * napr;
    for (;;) {
        while (Balance::setPause && !isDeatch) co_await engine::nextFrame();
        const float x = position().x;
        const bool on = (step > 0 && x - target < step) || (step < 0 && target - x < step);
        if (!on || isDeatch) break;
        Vec3 p = position();
        setPosition({p.x + step, p.y, p.z});
        co_await engine::nextFrame();
    }
    YamaEnd();
}

void MyRobot::YamaEnd() {
    if (isDeatch || Balance::setPause) return;
    if (myYama) myYama->robotOnYama(false);
    onYama = false;
    onYamaPause = false;
    setAlignY(true, 0);
    mTmp = nTmp = 0;
    setAIPoint(false);
}

// ---- chests --------------------------------------------------------------------------------

void MyRobot::flashKlad() {
    if (onflashKlad) return;
    setSkinColor({1, 1, 1, 0.8f});
    invoke("resetColor", 0.1f);
    invoke("resetonflashKlad", 1.5f);
    onflashKlad = true;
}

void MyRobot::outKlad() {
    // A try that falls due while chest checks are suspended ends the tries: the robot keeps the
    // chest until a hole takes it off him.
    if (!onKlad || checkKlad) return;
    const int r = engine::random().range(0, 100);
    if (r < 60 && holdsChest(below()) && !onFly && !onYama && !onLestnica && (dY == 0.5f || own() == cell::Ladder)) {
        engine::GameObject* k = liveKlad();
        if (!k || Balance::setPause) return;
        Vec3 p = position();
        k->setWorldPosition({p.x, p.y, 0});
        if (auto* klad = k->getComponent<MyKlad>()) klad->onRobot(false);
        onKlad = false;
        checkKlad = true;
        invoke("resetcheckKlad", 5.f);
        return;
    }
    invoke("outKlad", engine::random().range(2.f, 10.f));
}

void MyRobot::restoreKlad() {
    onKlad = false;
    if (engine::GameObject* k = liveKlad())
        if (auto* klad = k->getComponent<MyKlad>()) klad->onRobot(false);
}

// ---- death and respawn ---------------------------------------------------------------------

void MyRobot::setDeatch() {
    if (isDeatch) return;
    isDeatch = true;
    onYama = false;
    // A climb-out that was still due belongs to this hole, not to a later one.
    cancelInvoke("outYama");
    if (onKlad) {
        if (engine::GameObject* k = liveKlad()) {
            auto* klad = k->getComponent<MyKlad>();
            if (myYama && !grid::isSolid(checkBorder(myYama->m, myYama->n - 1))) {
                const Vec3 b = myYama->gameObject().worldPosition();
                k->setWorldPosition({b.x, b.y + Balance::sizeBlock, 0});
            } else if (klad) {
                klad->resetPosition();
            }
        }
        invoke("restoreKlad", 0.2f);
    }
    myYama = nullptr;

    const int a = respawnColumn();
    xPosR = grid::columnCentreX(a, Balance::sizeBlock);
    yPosR = grid::rowCentreY(-1, Balance::sizeBlock, Balance::deltaSdvig);
    setRandomrespown = !setRandomrespown;

    setSkinColor(engine::Color::fromBytes(10, 10, 10, 255));
    animBool(animParam::onYama, false);
    animBool(animParam::onFly, false);
    animBool(animParam::onDeatch, true);
    invoke("setRespown", 1.5f);
}

int MyRobot::respawnColumn() {
    auto open = [this](int a) {
        const int c = checkBorder(a, 0);
        return c != cell::Brick && c != cell::Concrete;
    };
    auto scan = [&](int a) {
        for (int j = grid::kColumns - 1; j >= 0; --j)
            if (open(j)) return j;
        return a;
    };
    // Random draws from a, at most 100, then the scan.
    auto randomFrom = [&](int a) {
        for (int i = 0; i < 100 && !open(a); ++i) a = engine::random().range(2, 32);
        return open(a) ? a : scan(a);
    };
    if (setRandomrespown) return randomFrom(engine::random().range(2, 32));

    int p = 16;
    if (myPlayer) p = grid::cellOf(myPlayer->worldPosition().xy(), Balance::sizeBlock, Balance::deltaSdvig).m;
    auto nearOk = [&](int a) { return open(a) && a >= 1 && a <= 31; };
    int a = p - 2 + engine::random().range(0, 3);
    for (int i = 0; i < 100 && !nearOk(a); ++i) a = p - 2 + engine::random().range(0, 3);
    if (!nearOk(a)) a = randomFrom(a);
    // These two levels want their robots to come back on the right, however the column was found.
    if (Balance::numLevel == 75 || Balance::numLevel == 109) return scan(a);
    return a;
}

void MyRobot::setRespown() {
    onYamaPause = false;
    setSkinColor(robotColor());
    animBool(animParam::onDeatch, false);
    animBool(animParam::onFly, true);
    setPosition({xPosR, yPosR, 0});
    isDeatch = false;
    respawning_ = true;
}

void MyRobot::setWin() {
    onWin = true;
    const bool busy = myAnimator ? (myAnimator->getBool(animParam::onYama) || myAnimator->getBool(animParam::onFly) ||
                                    myAnimator->getBool(animParam::onDeatch) || myAnimator->getBool(animParam::onChain))
                                 : (onYama || onFly || isDeatch || onChain);
    if (busy) return;
    onAlign = true;
    animBool(animParam::onWin, true);
}

// ---- routines ------------------------------------------------------------------------------

engine::Routine MyRobot::stopRoutine() {
    for (;;) {
        const Vec3 p = position();
        if ((p - posistionTMP).sqrLength() < 1e-10f && !isDeatch && !Balance::setPause && !onYama && !onYamaPause) {
            if (onKlad && !onflashKlad) flashKlad();
            if (grid::isSolid(left()) && grid::isSolid(right()) && dX != 0.5f) setAlignX(false, 0);
            onStopped = true;
            mTmp = nTmp = 0;
            setAIPoint(true);
        }
        posistionTMP = position();
        co_await engine::waitSeconds(0.1f);
    }
}

engine::Routine MyRobot::stillRoutine() {
    Vec3 previous{0, 0, 0};
    for (;;) {
        co_await engine::waitSeconds(0.5f);
        const Vec3 p = position();
        onLine = std::fabs(p.x - previous.x) < 0.1f && p.y == previous.y && !isDeatch && !Balance::setPause &&
                 !onYama && !onFly && !onYamaPause && !onLestnica;
        previous = p;
    }
}

// Diagnostics for the harness: a robot should never leave the field, except above the top row
// while it comes back after a death.
void MyRobot::checkInField() {
    if (reportedOutside_ || Balance::sizeBlock <= 0) return;
    const float sb = Balance::sizeBlock;
    const Vec3 p = position();
    const float eps = 0.01f * sb;
    const float left = -16.f * sb, right = 16.f * sb;
    const float top = grid::rowCentreY(0, sb, Balance::deltaSdvig) + sb / 2;
    const float bottom = grid::rowCentreY(grid::kRows - 1, sb, Balance::deltaSdvig) - sb / 2;
    const float ceiling = respawning_ ? yPosR : top;
    if (p.x < left - eps || p.x > right + eps || p.y < bottom - eps || p.y > ceiling + eps) {
        reportedOutside_ = true;
        engine::Log::info("robot left the field: " + gameObject().name + " at " + std::to_string(p.x) + ", " +
                          std::to_string(p.y));
    }
}

// ---- dump ----------------------------------------------------------------------------------

void MyRobot::reportState(engine::Json& state) const {
    reportGrid(state);
    state["isDeatch"] = isDeatch;
    state["onYama"] = onYama;
    state["onYamaPause"] = onYamaPause;
    state["onHead"] = onHead;
    state["onKlad"] = onKlad;
    state["onWin"] = onWin;
    state["onLine"] = onLine;
    state["currentAI"] = currentAI;
    state["setRandomrespown"] = setRandomrespown;
    state["xPosR"] = xPosR;
    state["yPosR"] = yPosR;
}
