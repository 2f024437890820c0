// Robot.cpp -- a robot's frame procedure, holes, chests, death and respawn.
//
// Like the runner, a robot reads every decision from the grid around the cell it stood in at the
// start of its frame. Its wanted direction (v, h) comes from RobotBrain; the frame only turns it into
// steps, and asks RobotBrain for a new choice at junctions (checkAIPoint), on landing, after a climb
// out of a hole and when the stop routine finds it stuck.
#include "game/actors/Robot.h"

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
#include "game/actors/Brick.h"
#include "game/actors/Cast.h"
#include "game/actors/Chest.h"
#include "game/actors/GridCell.h"
#include "game/actors/RobotBrain.h"
#include "game/actors/Runner.h"
#include "game/levels/LevelQuirks.h"

using engine::Vec2;
using engine::Vec3;

namespace {

// Brick, ladder or concrete: something a dropped chest can rest on.
bool holdsChest(int code) { return code == cell::Brick || code == cell::Ladder || code == cell::Concrete; }

// pitMark indexes Balance::arrayLevel directly, so it tests the cell here first. A robot coming
// back from above the top row has n = -1 and is refused.
bool inGrid(int m, int n) { return m >= 0 && m < 34 && n >= 0 && n < 24; }

// A colour scheme outside the palette falls back to entry 0, so the palette needs at least one
// entry.
engine::Color robotColor() {
    int k = Balance::colorScheme;
    if (k < 0 || k >= int(Balance::arrColor_2.size())) k = 0;
    return Balance::arrColor_2[size_t(k)];
}

// Seconds for which a robot ignores further turns caused by other robots. The random length keeps
// two robots that met from becoming ready to turn again at the same moment.
float randomPause() { return engine::random().range(0.2f, 0.6f); }

}  // namespace

// Ties the names used by the delayed calls to their handlers. The strings here must match those
// passed to invoke and cancelInvoke letter for letter, since nothing but the text connects them.
Robot::Robot() {
    bind("resetPauseEnemyrevert", [this] { robotTurnPause = false; });
    bind("resetFlipPause", [this] { flipPause = false; });
    bind("resetOnChainPause", [this] { onChainPause = false; });
    bind("resetChestCheck", [this] { chestCheck = false; });
    bind("resetChestFlashing", [this] { chestFlashing = false; });
    bind("resetColor", [this] { setSkinColor(robotColor()); });
    bind("dropChest", [this] { dropChest(); });
    bind("restoreChest", [this] { restoreChest(); });
    bind("outOfHole", [this] { outOfHole(); });
    bind("setRespawn", [this] { setRespawn(); });
    // Undoes holdLanding: the cell is emptied and the robot released together. The cell comes from
    // the stored fields, because a delayed call carries no arguments.
    bind("endLandingHold", [this] {
        Runner::setArrayData(landingHoldM_, landingHoldN_, cell::Empty);
        inHole = false;
    });
}

// ---- small helpers -------------------------------------------------------------------------

engine::SpriteRenderer* Robot::skinRenderer() const {
    if (skinObject) return skinObject->getComponent<engine::SpriteRenderer>();
    return gameObject().getComponentInChildren<engine::SpriteRenderer>();
}
void Robot::setSkinColor(engine::Color c) {
    if (auto* r = skinRenderer()) r->color = c;
}

// A carried chest may have been taken by the runner since (after it was put down again): then
// the cast holds it no more.
engine::GameObject* Robot::liveChest() const { return cast && cast->holdsChest(carriedChest) ? carriedChest : nullptr; }

// ---- creation ------------------------------------------------------------------------------

void Robot::awake() { brain = gameObject().getComponent<RobotBrain>(); }

// The cast has to be set before this runs; without it runnerObject stays null and respawnColumn
// takes column 16 as the runner's place. The two routines started at the end loop for good, so
// this must run once per robot.
void Robot::start() {
    runnerObject = cast ? cast->runnerObject : nullptr;
    if (!brain) brain = gameObject().getComponent<RobotBrain>();
    turnPreference = {1, 1, 1, 1};
    speed = Balance::theRobotSpeed * Balance::screenSize;
    if (skinObject) animator = skinObject->getComponent<engine::Animator>();
    if (!animator) animator = gameObject().getComponentInChildren<engine::Animator>();
    startRoutine(stopRoutine());
    startRoutine(stillRoutine());
}

// v, h and currentAI change together or not at all. A call refused in a hole or while dead is
// lost, not stored, which is why holeEnd asks for a new decision after it has cleared inHole.
void Robot::setWantedMove(Vec2 direct, int _currentAI) {
    if (inHole || isDead) return;
    v = direct.y;
    h = direct.x;
    currentAI = _currentAI;
}

// ---- grid primitives -----------------------------------------------------------------------

int Robot::checkBorder(int _m, int _n) const {
    return grid::readCell(Balance::arrayLevel, _m, _n, grid::kOthersLeftEdge);
}

void Robot::checkType() { readNeighbourhood(grid::kOthersLeftEdge); }

// The common way to take a step when walking, climbing or falling. The climb out of a hole and
// alignRoutine bypass it and set the position themselves, because it refuses to move while inHole
// or onAlign is set.
void Robot::actionMove(Vec3 vec) {
    if (Balance::setPause || inHole || onAlign) {
        moveDirection = {};
        return;
    }
    const float step = engine::clock().deltaTime() * speed;
    // Looks 2.6 steps ahead rather than one, so the robot stops short of an obstacle. On refusal
    // it is put back on its row instead of staying between two rows.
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
    if (onFly)
        turnPreference = {0, 0, 0, 0};
    else if (up || down)
        turnPreference = {0, 1, 0, 1};
    else
        turnPreference = {1, 0, 1, 0};
    // Vertical steps match neither case, so a robot keeps its facing while it climbs or falls.
    // stepVertical and checkMeetX depend on that facing.
    if ((leftward && m_FacingRight) || (rightward && !m_FacingRight)) Flip();
    if (animator && animator->getBool(animParam::offHole)) animator->setBool(animParam::offHole, false);
    applyMove(vec, step);
}

// Unlike the runner's, an immediate placement leaves onAlign as it is.
void Robot::setAlignY(bool set, int dn) { alignRow(set, dn); }

// Ignored while climbing out of a hole: the side-step routine moves it then.
void Robot::setAlignX(bool set, int dm) {
    if (holePause) return;
    alignColumn(set, dm);
}

// Slides the robot along one axis to the target, one step a frame, then places it exactly there.
// The other coordinate is read afresh each frame and written back unchanged.
engine::Routine Robot::alignRoutine(bool horizontal, float target) {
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
            // The sign is fixed along with the length, so the robot keeps going one way and cannot
            // swing back and forth around the target.
            const float dir = target > coord(p) ? 1.f : -1.f;
            stepLength = speed * engine::clock().deltaTime() * dir;
        }
        (horizontal ? p.x : p.y) += stepLength;
        setPosition(p);
        const float after = target - coord(p);
        // The remaining distance has changed sign, so the target was passed. With target 5,
        // position 4.85 and step 0.2 the robot reaches 5.05; after is -0.05 while the step is
        // positive, and the next pass ends the loop and sets 5 exactly.
        if (stepLength != 0 && (after > 0) != (stepLength > 0)) overshoot = true;
        co_await engine::nextFrame();
    }
    Vec3 p = position();
    (horizontal ? p.x : p.y) = target;
    setPosition(p);
    // actionMove refuses steps while onAlign is set, so walking resumes from here.
    onAlign = false;
}

// ---- the frame -----------------------------------------------------------------------------

void Robot::update() {
    // The order matters. readGrid fills the cells the later steps read, contacts may overwrite the
    // cell below or catch the robot in a hole, and so the inHole test and the stance must come
    // after it.
    if (!frameRuns()) return;
    readGrid();
    turnAtRobotAhead();
    contacts();
    if (inHole) {
        stayInHole();
        return;
    }
    fallOrLand(stance());
    meetRunner();
    walkAndClimb();
    showStance();
    pitMark();
}

// Dead or paused: nothing moves.
bool Robot::frameRuns() {
    // Cleared before the dead and pause test, so a robot that skips its frame does not keep the
    // direction of its last step.
    moveDirection = {};
    if (Balance::offAnimation && animator) animator->enabled = false;
    animBool(animParam::pausedPose, Balance::setPause);
    return !isDead && !Balance::setPause;
}

// The grid around it, and a decision if one is due here.
void Robot::readGrid() {
    // checkType must come first: checkAIPoint decides from the cells and the offsets dX and dY of
    // this frame.
    checkType();
    checkInField();
    checkAIPoint();
}

// A robot at the check point in front turns this one round.
void Robot::turnAtRobotAhead() {
    if (!checkPoint) return;
    for (auto* o : engine::physics::overlapPoint(scene(), checkPoint->worldPosition().xy())) {
        if (o == &gameObject() || o->tag != "enemy") continue;
        if (!inHole) setAI(aiCommand::ReverseX);
    }
}

// Other robots close by, then what it touches: chests, the runner, holes; a carried chest flashes.
void Robot::contacts() {
    robotsAround();
    contactBox();
    // flashChest sets chestFlashing for 1.5 seconds, so this call repeats the flash at that pace
    // for as long as the chest is carried.
    if (carriesChest && !chestFlashing) flashChest();
}

// In a hole it neither falls nor moves.
void Robot::stayInHole() {
    // landingDue is left as it is. A robot caught while falling still has it set, and setOut
    // clears it during the climb.
    onFly = false;
    animBool(animParam::onFly, false);
}

// On a ladder, on a chain, in the air; true when it falls this frame.
bool Robot::stance() {
    // dY runs from 0 at the top of the cell to 1 at its bottom, and 0.5 is the height at which a
    // robot stands or hangs. Falling is assumed first, then each kind of support may cancel it.
    onLadder = false;
    onChain = false;
    bool canFall = true;
    if (own() == cell::Ladder || (below() == cell::Ladder && dY > 0.5f)) {
        onLadder = true;
        canFall = false;
    } else if (own() == cell::Chain && !onChainPause) {
        onChain = true;
    }
    onFly = true;
    bool falling = true;
    // Ground counts once the robot has come down to the middle of its cell. At dY = 0.3 above a
    // brick it still falls; at 0.5 it stands. Standing also forgets the chain cell it let go of,
    // so it may hang there again later.
    if (!canFall || (dY >= 0.5f && below() != cell::Empty && below() != cell::Chain)) {
        onFly = false;
        chainM = chainN = 0;
        falling = false;
    }
    // The cell where it let go is excluded as well as the short pause. Otherwise a robot still
    // inside that cell when the pause ends would catch the same chain again.
    if (onChain && dY >= 0.5f && !onChainPause && (m != chainM || n != chainN)) {
        setAlignY(true, 0);
        onFly = false;
        falling = false;
    }
    if (overGroundBeside()) {
        onFly = false;
        falling = false;
    }
    return falling;
}

// landingDue stays set through the whole fall, so land runs once, on the first frame in which the
// robot has support, and not on every frame spent on the ground.
void Robot::fallOrLand(bool falling) {
    if (falling) {
        actionMove(grid::kDown);
        setAlignX(true, 0);
        landingDue = true;
        return;
    }
    if (landingDue) land();
    onFlyChain = false;
}

// Back on the ground: the level may hold it where it landed; then a decision.
void Robot::land() {
    // The comeback is over: from now on checkInField takes the top edge of row 0 as the limit.
    respawning_ = false;
    if (auto hold = levelQuirks::landingHold(Balance::numLevel, m, n)) holdLanding(*hold);
    setAlignY(true, 0);
    // setAIPoint ignores a cell it has already decided in. Clearing the remembered cell first
    // makes sure that a landing brings a decision even in the cell of the last one.
    decisionM = decisionN = 0;
    setAIPoint(false);
    landingDue = false;
}

// Makes the landing place solid and treats the robot as caught, which keeps it from walking or
// falling until endLandingHold reverses both. heldHole is not set, as no brick is involved.
void Robot::holdLanding(const levelQuirks::LandingHold& hold) {
    landingHoldM_ = hold.m;
    landingHoldN_ = hold.n;
    Runner::setArrayData(hold.m, hold.n, cell::Concrete);
    inHole = true;
    animBool(animParam::inHole, true);
    invoke("endLandingHold", hold.seconds);
}

// Rendezvous with the runner. Both tests run every frame: they arm their pause even when the
// robot cannot act on them.
void Robot::meetRunner() {
    const bool meetX = brain && brain->checkMeetX(m_FacingRight);
    // flipPause stops the robot from turning again on the next frame, when the runner is still
    // close. Without it the robot would swing back and forth on the spot.
    if (meetX && !flipPause && !onLadder && !onFly) {
        if (onChain) {
            // With solid ground below the chain the robot turns back along it; otherwise it drops
            // off.
            setAI(grid::isSolid(below()) ? aiCommand::ChainReverseX : aiCommand::ChainDrop);
        } else {
            setAI(aiCommand::ReverseX);
            setAlignY(true, 0);
        }
        flipPause = true;
        invoke("resetFlipPause", 0.5f);
    }
    const bool meetY = brain && brain->checkMeetY();
    // A ladder cell is needed both above and below, so the robot can go on either way after
    // turning. A horizontal turn made just before in this frame has set flipPause and rules this
    // one out.
    if (meetY && !flipPause && onLadder && below() == cell::Ladder && above() == cell::Ladder) {
        setAI(aiCommand::ReverseY);
        setAlignX(true, 0);
        flipPause = true;
        invoke("resetFlipPause", 0.5f);
    }
}

// Walk, then climb or drop.
void Robot::walkAndClimb() {
    if (h != 0 && !onFly && !pauseRevert) stepHorizontal();
    if (v != 0) stepVertical();
}

// The animator learns the stance; once the runner has lost, a robot on the ground stops.
void Robot::showStance() {
    animBool(animParam::onFly, onFly);
    animBool(animParam::onChain, onChain);
    animBool(animParam::onLadder, onLadder);
    // setWin leaves a robot alone that is falling, hanging or in a hole. This test stops it on the
    // first frame it gets here without falling; onAlign then makes actionMove refuse its steps.
    if (onWin && !onFly) {
        onAlign = true;
        animBool(animParam::onWin, true);
    }
}

// Handles three meetings: two robots on a ladder, one standing on another, and two in the same
// row. Both flags are worked out anew each frame. onDownRobot is set after checkAIPoint has run,
// so that method sees it in the following frame.
void Robot::robotsAround() {
    onHead = false;
    onDownRobot = false;
    const float sb = Balance::sizeBlock;
    const Vec3 p = position();
    for (auto* o : engine::physics::overlapBox(scene(), p.xy(), {0.75f * sb, 1.5f * sb})) {
        if (o == &gameObject() || o->tag != "enemy") continue;
        const Vec3 q = o->worldPosition();
        if (inHole) {
            // A robot more than half a block higher or lower counts. The flag is read by
            // outOfHole, which then does not start the climb.
            if (std::fabs(q.y - p.y) > 0.5f * sb) onHead = true;
            continue;
        }
        auto* other = o->getComponent<Robot>();
        if (!other) continue;
        // An exact comparison: robots in the same row have been aligned to the same height, so any
        // difference means that one is above the other or on its way between rows.
        if (q.y != p.y) {
            if (onLadder) {
                if (std::fabs(q.y - p.y) < sb && other->onLadder) {
                    // A turn has just been made. Instead of turning back, the robot asks for an
                    // ordinary decision, which setAIPoint ignores if it has already made one in
                    // this cell.
                    if (robotTurnPause) {
                        setAIPoint(false);
                    } else {
                        setAI(aiCommand::ReverseY);
                        // setInverseY also arms the other robot's pause. When that robot runs its
                        // own frame it finds the pause set and does not reverse the pair a second
                        // time.
                        other->setInverseY();
                        robotTurnPause = true;
                        invoke("resetPauseEnemyrevert", randomPause());
                    }
                }
                continue;
            }
            // The lower robot of the two takes no notice; the upper one does the turning.
            if (q.y > p.y) continue;
            // Standing on the other robot: it is ground for the rest of this frame.
            pointArea[2][1] = cell::Concrete;
            setAlignY(true, 0);
            onDownRobot = true;
            if (robotTurnPause) continue;
            robotTurnPause = true;
            // The upper robot walks off against the lower one's heading: if the lower goes right,
            // it goes left. Any heading other than left or right changes nothing here but still
            // starts the pause.
            const int d = other->heading();
            if (d == dirCode::Right)
                setAI(aiCommand::WalkLeft);
            else if (d == dirCode::Left)
                setAI(aiCommand::WalkRight);
        } else {
            if (robotTurnPause) continue;
            robotTurnPause = true;
            setAI(aiCommand::ReverseX);
            other->setInverseX();
        }
        // Ends the pause set by the standing and the same-row cases. The ladder case has its own
        // delayed call and leaves the loop body before this line.
        invoke("resetPauseEnemyrevert", randomPause() / Balance::slowFactor);
    }
}

// Uses a smaller box than robotsAround, so things count when they nearly coincide with the robot.
// It runs in a hole too, and each kind of object applies its own inHole test.
void Robot::contactBox() {
    const float sb = Balance::sizeBlock;
    const Vec3 p = position();
    for (auto* o : engine::physics::overlapBox(scene(), p.xy(), {0.4f * sb, 0.4f * sb})) {
        if (o == &gameObject()) continue;
        if (o->tag == "chest") {
            // After a look at a chest the checks rest for half a second, so a robot passing over
            // one does not test it on every frame. A robot in a hole picks nothing up.
            if (chestCheck || inHole) continue;
            if (!carriesChest && brain && brain->chestUnderfoot()) {
                auto* chestActor = o->getComponent<Chest>();
                // A chest on a trap brick can only be taken from above.
                if (!chestActor || !chestActor->downZero || Balance::chestOnTrapFromSide ||
                    p.y > o->worldPosition().y) {
                    carriedChest = o;
                    if (chestActor) chestActor->onRobot(true);
                    carriesChest = true;
                }
                // Starts the tries to put the chest down. It is also reached when the trap rule
                // above refused the chest; dropChest returns at once if nothing is carried by
                // then.
                invoke("dropChest", engine::random().range(2.f, 5.f));
            }
            chestCheck = true;
            invoke("resetChestCheck", 0.5f);
        } else if (o->tag == "runner") {
            // There is no inHole test here, so a robot caught in a hole still strikes a runner who
            // touches it.
            if (auto* runner = o->getComponent<Runner>()) runner->setDeath(false);
        } else if (o->tag == "block_1") {
            auto* brick = o->getComponent<Brick>();
            if (!brick) continue;
            const Vec3 b = o->worldPosition();
            const float d = p.y - b.y;
            // The robot must have sunk to just above the brick's centre. With the brick at 3.0, a
            // robot at 3.1 is caught and one at 3.2 is still falling in. holeHasRobot keeps a
            // second robot from being caught in the same hole.
            if (!(d > 0.01f && d < 0.15f) || inHole || brick->holeHasRobot) continue;
            // Caught.
            setAlignY(true, 0);
            // Claims the hole for this robot; holeEnd gives it back after the climb, using
            // heldHole to find the brick.
            brick->robotInHole(true);
            heldHole = brick;
            invoke("outOfHole", Balance::robotHoleTime);
            onFlyChain = false;
            if (carriesChest) {
                // The chest is laid one block above the hole, out of the robot's reach.
                // carriesChest stays set until restoreChest runs 0.2 seconds later and tells the
                // chest it is free.
                if (auto* k = liveChest()) k->setWorldPosition({b.x, b.y + sb, 0});
                invoke("restoreChest", 0.2f);
            }
            inHole = true;
            animBool(animParam::inHole, true);
            if (!Balance::setPause && !Balance::onTest) Balance::numScore += Balance::scorePerRobotInHole;
        }
    }
}

// One body serves both directions by choosing the mirrored cells. inward means that the robot is
// at the middle of its cell or already beyond it on the side it walks to.
void Robot::stepHorizontal() {
    const bool toLeft = h < 0;
    const int side = toLeft ? left() : right();
    const int upSide = toLeft ? upLeft() : upRight();
    const int belowSide = toLeft ? belowLeft() : belowRight();
    const bool inward = toLeft ? dX <= 0.5f : dX >= 0.5f;

    // A wall blocks from the middle of the cell onwards. Walking left beside a wall, a robot at dX
    // = 0.7 may go on to the middle, while one at 0.5 or 0.3 stops.
    bool go = !(inward && grid::isSolid(side));
    // Between two rungs the body overlaps two rows, so the diagonal cell on that side has to be
    // free as well: the upper one while dY is below 0.5, the lower one while it is above.
    if (onLadder) {
        if (dY < 0.5f && grid::isSolid(upSide) && inward) go = false;
        if (!go || (dY > 0.5f && grid::isSolid(belowSide) && inward)) {
            // The neighbouring cell itself is empty and a diagonal one is in the way. Putting the
            // robot on its row removes the overlap, so the step can succeed in a later frame.
            if (side == cell::Empty) {
                setAlignY(true, 0);
                return;
            }
            go = false;
        }
    }
    // Chains and ladders are entered at row height, since stance and the vertical moves compare dY
    // with 0.5.
    if (side == cell::Chain || side == cell::Ladder) setAlignY(true, 0);
    if (go) actionMove(toLeft ? grid::kLeft : grid::kRight);
}

// Runs when a vertical direction is wanted. On a ladder it climbs and returns; off the ladder it
// can step down onto one, edge toward one beside it, or let go of a chain.
void Robot::stepVertical() {
    if (onLadder) {
        setAlignX(false, 0);
        if (v > 0) {
            // Below the middle of the cell the robot may always rise to the middle. From there on
            // a solid cell above, or the top row, ends the climb and the robot is set on its row.
            if (dY > 0.5f)
                actionMove(grid::kUp);
            else if (grid::isSolid(above()) || n < 1)
                setAlignY(true, 0);
            else
                actionMove(grid::kUp);
        } else if (!(dY >= 0.5f && grid::isSolid(below()))) {
            // Reached unless solid ground lies below and the robot is already down at the middle
            // of its cell. At dY = 0.3 it can still come down that far.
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
    // Mirror of the test above. At dX = 0.3 and facing left the robot is drawn toward the ladder;
    // between 0.4 and 0.6 neither side pulls.
    if ((left() == cell::Ladder || belowLeft() == cell::Ladder) && dX < 0.4f && !m_FacingRight) actionMove(grid::kLeft);
    // Letting go of a chain, unless partly over ground.
    if (onChain && v < 0 && !onFly && !onLadder && !onAlign) {
        setAlignX(true, 0);
        if (!((holdsChest(belowLeft()) && dX < 0.3f) || (holdsChest(belowRight()) && dX > 0.7f))) {
            onChain = false;
            onChainPause = true;
            onFlyChain = true;
            // Remembered for stance, which refuses to hang in this cell again until the robot has
            // stood on something. onChainPause covers the other chain cells, but just for a
            // moment.
            chainM = m;
            chainN = n;
            invoke("resetOnChainPause", Balance::slowFactor * 0.2f);
        }
    }
}

// A robot standing still between two walls marks its cell as concrete, so the runner can walk
// over it; the mark goes as soon as it leaves the pit.
void Robot::pitMark() {
    if (!grid::isSolid(right()) || !grid::isSolid(left()) || onFly || onLadder) {
        if (!inHole) animBool(animParam::inHole, false);
        // The stored cell is used, not m and n, which have already moved on when the robot leaves.
        // The cell is emptied only if it still reads concrete, so a code written there since the
        // marking is kept.
        if (penM != 0 || penN != 0) {
            if (inGrid(penM, penN) && Balance::arrayLevel[penM][penN] == cell::Concrete)
                Runner::setArrayData(penM, penN, cell::Empty);
            penM = penN = 0;
        }
        return;
    }
    animBool(animParam::inHole, true);
    // Requiring both stored numbers to be 0 allows one mark at a time and keeps the cell from
    // being written again on each frame the robot stays.
    if (grid::isSolid(below()) && !inHole && penM == 0 && penN == 0 && inGrid(m, n)) {
        Runner::setArrayData(m, n, cell::Concrete);
        penM = m;
        penN = n;
    }
}

// ---- decisions -----------------------------------------------------------------------------

void Robot::checkAIPoint() {
    // Finds the places where a choice is due. Several tests may hold at once, but after the first
    // decision setAIPoint ignores the rest while the robot stays in that cell, unless setAI or the
    // stop routine has cleared the memory.
    if (inHole || isDead || Balance::setPause) return;
    if (currentAI != dirCode::Up && currentAI != dirCode::Down) {
        // A ladder here or below, then a wall.
        if ((own() == cell::Ladder || below() == cell::Ladder) && dX >= 0.4f && dX <= 0.6f) setAIPoint(false);
        // A wall matters from the middle of the cell onwards, the same limit at which
        // stepHorizontal stops.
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
    // This reads the flag left by robotsAround in the previous frame. A robot standing on another
    // makes no choice about leaving a ladder sideways.
    if (onDownRobot) return;
    // A side counts as an exit if it is not solid and has something to walk on or a chain to hang
    // from.
    const bool sideExit = ((belowLeft() != cell::Empty || left() == cell::Chain) && !grid::isSolid(left())) ||
                          ((belowRight() != cell::Empty || right() == cell::Chain) && !grid::isSolid(right()));
    if (sideExit && dY >= 0.5f) {
        int c = -1;
        if (currentAI == dirCode::Down)
            c = below();
        else if (currentAI == dirCode::Up)
            c = above();
        // Reached in mid ladder, with more ladder ahead in the direction of travel. Climbing has
        // set the turn preference to sideways, so onLeftRight asks for a random one; otherwise the
        // robot would favour leaving at every opening.
        if (c == cell::Ladder && own() == cell::Ladder) {
            onLeftRight = true;
            setAIPoint(false);
        }
    }
}

// Collects the open directions and hands them to the brain with the turn preference. It decides
// once per cell; onStopped overrides that for a robot that is stuck.
void Robot::setAIPoint(bool set) {
    if (decisionM == m && decisionN == n && !onStopped) return;
    // In direction-code order: up, right, down, left.
    const int a[4] = {above(), right(), below(), left()};
    const int t[4] = {pointArea_6[0][1], pointArea_6[1][2], pointArea_6[2][1], pointArea_6[1][0]};
    RobotBrain::Dirs openDirs{};
    for (int d = 0; d < 4; ++d) {
        openDirs[size_t(d)] = grid::isSolid(a[d]) ? 0 : 1;
        // A robot on a ladder never steps onto a trap brick.
        if (onLadder && t[d] == cell::Trap) openDirs[size_t(d)] = 0;
    }
    // Without a ladder in its own cell the robot cannot climb, even if the cell above is free.
    if (own() != cell::Ladder) openDirs[dirCode::Up] = 0;
    if (onLeftRight) {
        // Draws up to 49 prefer up and down, higher ones left and right. The flag is used up here,
        // so later decisions return to the preference set by actionMove.
        const int r = engine::random().range(0, 100);
        turnPreference = r <= 49 ? std::array<int, 4>{1, 0, 1, 0} : std::array<int, 4>{0, 1, 0, 1};
        onLeftRight = false;
    }
    if (brain) {
        if (set)
            brain->setAIPointReset(openDirs, turnPreference);
        else
            brain->setAIPoint(openDirs, turnPreference);
    }
    onStopped = false;
    decisionM = m;
    decisionN = n;
}

// Gives the brain a direct command and forgets the last decision cell, so that an ordinary
// decision may follow in the same cell.
void Robot::setAI(int _n) {
    decisionM = decisionN = 0;
    if (brain) brain->setAI(_n);
}

// Called by another robot that has turned in front of this one. The pause stops this robot from
// answering with a turn of its own; a robot on a ladder ignores the call.
void Robot::setInverseX() {
    if (onLadder || robotTurnPause) return;
    setAI(aiCommand::ReverseX);
    robotTurnPause = true;
    invoke("resetPauseEnemyrevert", randomPause());
}

void Robot::setInverseY() {
    if (!onLadder || robotTurnPause) return;
    setAI(aiCommand::ReverseY);
    robotTurnPause = true;
    invoke("resetPauseEnemyrevert", randomPause());
}

// Tells whether the current direction can be followed into the next cell. Up and down need a
// ladder there, while left and right just need a cell that is not solid. On the top rung, with no
// ladder above, the answer is false.
bool Robot::getContinue() const {
    switch (currentAI) {
        case dirCode::Up: return above() == cell::Ladder;
        case dirCode::Right: return !grid::isSolid(right());
        case dirCode::Down: return below() == cell::Ladder;
        case dirCode::Left: return !grid::isSolid(left());
        default: return false;
    }
}

// An unknown command leaves v and h as they were. While the robot is being aligned or is climbing
// out of a hole, any command stops it.
void Robot::setRun(const std::string& _keyPress) {
    auto stopAll = [this] {
        v = h = 0;
        animFloat(animParam::speed, 0);
        animFloat(animParam::speedV, 0);
    };
    if (onAlign || holePause) {
        stopAll();
        return;
    }
    if (_keyPress == "left")
        v = 0, h = -1;
    else if (_keyPress == "right")
        v = 0, h = 1;
    else if (_keyPress == "up")
        v = 1, h = 0;
    else if (_keyPress == "down")
        v = -1, h = 0;
    else if (_keyPress == "leftUp" || _keyPress == "rightUp") {
        // A diagonal command becomes one axis. On a ladder, or off the middle of the row, the
        // vertical part wins; at dY = 0.5 without a ladder the robot walks sideways.
        if (own() == cell::Ladder || dY != 0.5f)
            v = 1, h = 0;
        else
            v = 0, h = _keyPress == "leftUp" ? -1.f : 1.f;
    } else if (_keyPress == "leftDown" || _keyPress == "rightDown") {
        if (below() == cell::Ladder || dY != 0.5f)
            v = -1, h = 0;
        else
            v = 0, h = _keyPress == "leftDown" ? -1.f : 1.f;
    } else if (_keyPress == "stop") {
        stopAll();
    }
}

// ---- holes ---------------------------------------------------------------------------------

void Robot::outOfHole() {
    // With another robot on its head it stays in until the hole closes.
    if (inHole && !isDead && !onHead) startRoutine(setOut(n));
}

// First half of the climb: the robot is lifted out of row _n, then setDX moves it aside. inHole
// stays set throughout, so the frame procedure neither drops nor walks it in the meantime.
engine::Routine Robot::setOut(int _n) {
    float heading = brain ? brain->getDirection().x : 1.f;
    animBool(animParam::inHole, false);
    animBool(animParam::offHole, true);
    // The robot leaves on the side the brain faces, unless the cell diagonally above on that side
    // is solid; then it turns the other way.
    if (heading < 0 && grid::isSolid(upLeft()))
        heading = 1;
    else if (heading > 0 && grid::isSolid(upRight()))
        heading = -1;
    if (!isDead && !Balance::setPause && (heading > 0) != m_FacingRight) Flip();
    holePause = true;
    const float rise = engine::clock().deltaTime() * (speed + 0.5f);
    for (;;) {
        // A pause holds the climb where it is; ending it would leave the robot caught for good.
        while (Balance::setPause && !isDead) co_await engine::nextFrame();
        // Death may come while the routine waits, so it is tested again after each wait. A dead
        // robot must not be lifted any further.
        if (isDead) break;
        const grid::Cell c = grid::cellOf(position().xy(), Balance::sizeBlock, Balance::gridOffsetY);
        // Goes on through row _n and the lower half of the row above. From row 5 the robot rises
        // until it is in row 4 with dY at 0.5 or less, which is standing height.
        if (!(c.n == _n || (c.n == _n - 1 && c.dY > 0.5f))) break;
        Vec3 p = position();
        setPosition({p.x, p.y + rise, p.z});
        co_await engine::nextFrame();
    }
    if (!isDead) {
        setAlignY(true, 0);
        // A landing left over from the fall into the hole is dropped here, because holeEnd makes
        // the decision itself.
        landingDue = false;
        startRoutine(setDX(heading));
    }
    animBool(animParam::offHole, false);
}

// Second half of the climb: a short move sideways, so that the robot does not stand over the hole
// when inHole is cleared and falling becomes possible again.
engine::Routine Robot::setDX(float heading) {
    animFloat(animParam::speed, 1);
    const float step = heading * engine::clock().deltaTime() * (speed + 0.5f);
    const float target = position().x + 0.3f * heading;
    for (;;) {
        while (Balance::setPause && !isDead) co_await engine::nextFrame();
        const float x = position().x;
        const bool on = (step > 0 && x - target < step) || (step < 0 && target - x < step);
        if (!on || isDead) break;
        Vec3 p = position();
        setPosition({p.x + step, p.y, p.z});
        co_await engine::nextFrame();
    }
    holeEnd();
}

// Nothing is changed for a robot that died during the climb; setRespawn clears holePause for it.
// inHole has to be cleared before setAIPoint, because setWantedMove refuses a direction while it
// is set.
void Robot::holeEnd() {
    if (isDead || Balance::setPause) return;
    if (heldHole) heldHole->robotInHole(false);
    inHole = false;
    holePause = false;
    setAlignY(true, 0);
    decisionM = decisionN = 0;
    setAIPoint(false);
}

// ---- chests --------------------------------------------------------------------------------

void Robot::flashChest() {
    // Two delays with different jobs: the colour returns after 0.1 seconds, and the next flash is
    // allowed after 1.5.
    if (chestFlashing) return;
    setSkinColor({1, 1, 1, 0.8f});
    invoke("resetColor", 0.1f);
    invoke("resetChestFlashing", 1.5f);
    chestFlashing = true;
}

void Robot::dropChest() {
    // A try that falls due while chest checks are suspended ends the tries: the robot keeps the
    // chest until a hole takes it off him.
    if (!carriesChest || chestCheck) return;
    // Roughly six tries in ten may put the chest down, and then only where it would rest on
    // something. A try that fails sets up the next one at the end of the method.
    const int r = engine::random().range(0, 100);
    if (r < 60 && holdsChest(below()) && !onFly && !inHole && !onLadder && (dY == 0.5f || own() == cell::Ladder)) {
        engine::GameObject* k = liveChest();
        if (!k || Balance::setPause) return;
        Vec3 p = position();
        k->setWorldPosition({p.x, p.y, 0});
        if (auto* chestActor = k->getComponent<Chest>()) chestActor->onRobot(false);
        carriesChest = false;
        // Five seconds without chest checks give the robot time to walk away; otherwise it would
        // pick the same chest up again where it stands.
        chestCheck = true;
        invoke("resetChestCheck", 5.f);
        return;
    }
    invoke("dropChest", engine::random().range(2.f, 10.f));
}

// The robot's own flag is cleared even if the runner has taken the chest since; the chest itself
// is touched only if the cast still holds it.
void Robot::restoreChest() {
    carriesChest = false;
    if (engine::GameObject* k = liveChest())
        if (auto* chestActor = k->getComponent<Chest>()) chestActor->onRobot(false);
}

// ---- death and respawn ---------------------------------------------------------------------

void Robot::setDeath() {
    // A second call would move the respawn place and switch the column choice once more, so it is
    // ignored.
    if (isDead) return;
    isDead = true;
    inHole = false;
    // A climb-out that was still due belongs to this hole, not to a later one.
    cancelInvoke("outOfHole");
    // restoreChest normally clears this 0.2 seconds after a catch. The block serves a robot that
    // dies sooner than that, or that dies outside a hole.
    if (carriesChest) {
        if (engine::GameObject* k = liveChest()) {
            auto* chestActor = k->getComponent<Chest>();
            // The chest goes above the hole if that cell is not solid. If it is, or if there is no
            // hole, the chest is sent back through resetPosition.
            if (heldHole && !grid::isSolid(checkBorder(heldHole->m, heldHole->n - 1))) {
                const Vec3 b = heldHole->gameObject().worldPosition();
                k->setWorldPosition({b.x, b.y + Balance::sizeBlock, 0});
            } else if (chestActor) {
                chestActor->resetPosition();
            }
        }
        invoke("restoreChest", 0.2f);
    }
    // Cleared after the chest has been placed, since that step still needs the position of the
    // brick.
    heldHole = nullptr;

    const int a = respawnColumn();
    xPosR = grid::columnCentreX(a, Balance::sizeBlock);
    yPosR = grid::rowCentreY(-1, Balance::sizeBlock, Balance::gridOffsetY);
    // Switched after the column was chosen, so deaths alternate between a random column and one
    // near the runner.
    setRandomRespawn = !setRandomRespawn;

    setSkinColor(engine::Color::fromBytes(10, 10, 10, 255));
    animBool(animParam::inHole, false);
    animBool(animParam::onFly, false);
    animBool(animParam::onDeath, true);
    invoke("setRespawn", 1.5f);
}

// Chooses a column whose top cell is neither brick nor concrete. Draws are limited to 100, so a
// crowded top row cannot hang the game; after that scan takes the rightmost open column, or gives
// back its argument if none is open.
int Robot::respawnColumn() {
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
    if (setRandomRespawn) return randomFrom(engine::random().range(2, 32));

    int p = 16;
    if (runnerObject) p = grid::cellOf(runnerObject->worldPosition().xy(), Balance::sizeBlock, Balance::gridOffsetY).m;
    // Keeps the column within 1 to 31. With the runner in column 1 the lowest candidate is -1,
    // which is refused and drawn again.
    auto nearOk = [&](int a) { return open(a) && a >= 1 && a <= 31; };
    int a = p - 2 + engine::random().range(0, 3);
    for (int i = 0; i < 100 && !nearOk(a); ++i) a = p - 2 + engine::random().range(0, 3);
    if (!nearOk(a)) a = randomFrom(a);
    // On these levels the draws above do not count: the rightmost open column is taken.
    if (levelQuirks::respawnsInRightShaft(Balance::numLevel)) return scan(a);
    return a;
}

void Robot::setRespawn() {
    // A robot that died while climbing out still has this set, because holeEnd returns early for
    // the dead. Left on, it would block setAlignX and the stop routine.
    holePause = false;
    setSkinColor(robotColor());
    animBool(animParam::onDeath, false);
    animBool(animParam::onFly, true);
    setPosition({xPosR, yPosR, 0});
    isDead = false;
    // Lets checkInField accept a position above row 0 until land clears the flag.
    respawning_ = true;
}

void Robot::setWin() {
    onWin = true;
    // The animator's flags are asked first and the robot's own fields are used if there is no
    // animator. A busy robot is left to finish; showStance stops it later.
    const bool busy = animator ? (animator->getBool(animParam::inHole) || animator->getBool(animParam::onFly) ||
                                  animator->getBool(animParam::onDeath) || animator->getBool(animParam::onChain))
                               : (inHole || onFly || isDead || onChain);
    if (busy) return;
    onAlign = true;
    animBool(animParam::onWin, true);
}

// ---- routines ------------------------------------------------------------------------------

engine::Routine Robot::stopRoutine() {
    for (;;) {
        const Vec3 p = position();
        // The limit applies to the squared distance, so it means less than 0.00001 units of
        // movement.
        if ((p - lastPosition).sqrLength() < 1e-10f && !isDead && !Balance::setPause && !inHole && !holePause) {
            if (carriesChest && !chestFlashing) flashChest();
            // Between two walls and off the middle, the robot is first moved toward the middle of
            // its cell.
            if (grid::isSolid(left()) && grid::isSolid(right()) && dX != 0.5f) setAlignX(false, 0);
            onStopped = true;
            decisionM = decisionN = 0;
            setAIPoint(true);
        }
        lastPosition = position();
        co_await engine::waitSeconds(0.1f);
    }
}

engine::Routine Robot::stillRoutine() {
    Vec3 previous{0, 0, 0};
    for (;;) {
        co_await engine::waitSeconds(0.5f);
        const Vec3 p = position();
        // The height must match exactly, while x may differ by less than 0.1. Only the two ends of
        // the half second are compared, so a robot that left and came back in between counts as
        // still.
        onLine = std::fabs(p.x - previous.x) < 0.1f && p.y == previous.y && !isDead && !Balance::setPause && !inHole &&
                 !onFly && !holePause && !onLadder;
        previous = p;
    }
}

// Diagnostics for the harness: a robot should never leave the field, except above the top row
// while it comes back after a death.
void Robot::checkInField() {
    // Reports once per robot, so a stray one does not fill the log. Nothing is checked until the
    // block size is known.
    if (reportedOutside_ || Balance::sizeBlock <= 0) return;
    const float sb = Balance::sizeBlock;
    const Vec3 p = position();
    const float eps = 0.01f * sb;
    const float left = -16.f * sb, right = 16.f * sb;
    const float top = grid::rowCentreY(0, sb, Balance::gridOffsetY) + sb / 2;
    const float bottom = grid::rowCentreY(grid::kRows - 1, sb, Balance::gridOffsetY) - sb / 2;
    // A returning robot starts at the centre of row -1, which is above the usual limit, so its
    // start height is the ceiling until it lands.
    const float ceiling = respawning_ ? yPosR : top;
    if (p.x < left - eps || p.x > right + eps || p.y < bottom - eps || p.y > ceiling + eps) {
        reportedOutside_ = true;
        engine::Log::info("robot left the field: " + gameObject().name + " at " + std::to_string(p.x) + ", " +
                          std::to_string(p.y));
    }
}

// ---- dump ----------------------------------------------------------------------------------

void Robot::reportState(engine::Json& state) const {
    reportGrid(state);
    state["isDead"] = isDead;
    state["inHole"] = inHole;
    state["holePause"] = holePause;
    state["onHead"] = onHead;
    state["carriesChest"] = carriesChest;
    state["onWin"] = onWin;
    state["onLine"] = onLine;
    state["currentAI"] = currentAI;
    state["setRandomRespawn"] = setRandomRespawn;
    state["xPosR"] = xPosR;
    state["yPosR"] = yPosR;
}
