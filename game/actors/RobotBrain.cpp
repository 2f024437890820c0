// RobotBrain.cpp -- a robot's decisions: the weighted choice with its coin, reversals, rendezvous and
// the chest dice. Every draw goes through the engine's one random source, so a seed replays.
#include "game/actors/RobotBrain.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/core/Json.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/Balance.h"
#include "game/actors/Cast.h"
#include "game/actors/Robot.h"
#include "game/actors/Runner.h"

using engine::Vec2;

// The names bound here must match the strings that reverseX, reverseY and armMeet pass to invoke.
// Each handler lowers the flag its caller raised, so a handler that never ran would leave that
// reversal or meeting blocked.
RobotBrain::RobotBrain() {
    bind("resetMeetPause", [this] { meetPause = false; });
    bind("resetTurnedAtWall", [this] { turnedAtWall = false; });
    bind("resetTurnedVertically", [this] { turnedVertically = false; });
}

Vec2 RobotBrain::movement(int code) {
    switch (code) {
        case dirCode::Up: return {0, 1};
        case dirCode::Right: return {1, 0};
        case dirCode::Down: return {0, -1};
        case dirCode::Left: return {-1, 0};
        default: return {0, 0};
    }
}

// Both pointers are set together, so a non-null runnerActor implies a non-null runnerObject; the
// meeting checks rely on this and test only the actor.
void RobotBrain::runnerFromCast() {
    runnerActor = cast ? cast->runner : nullptr;
    runnerObject = runnerActor ? &runnerActor->gameObject() : nullptr;
}

// The order matters: the robot must be found before setWantedMove can forward to it, and the
// runner before setDirection can aim at him.
void RobotBrain::start() {
    robotActor = gameObject().getComponent<Robot>();
    runnerFromCast();
    setDirection();
    // A robot starts by walking toward the runner's side.
    currentAI = vecDirect.x > 0 ? dirCode::Right : dirCode::Left;
    setWantedMove(movement(currentAI));
}

// Without a runner the aim is plain left. With one, x is never 0: equal columns count as left.
// Height differences up to 0.4 count as level, so dy = 0.3 gives y = 0 and dy = -0.5 gives y = -1.
void RobotBrain::setDirection() {
    if (!runnerObject) {
        vecDirect = {-1, 0};
        return;
    }
    const engine::Vec3 runner = runnerObject->worldPosition();
    const engine::Vec3 self = gameObject().worldPosition();
    vecDirect.x = runner.x > self.x ? 1.f : -1.f;
    const float dy = runner.y - self.y;
    vecDirect.y = std::fabs(dy) > 0.4f ? (dy > 0 ? 1.f : -1.f) : 0.f;
}

Vec2 RobotBrain::getDirection() {
    setDirection();
    return vecDirect;
}

// Passes currentAI along with the move, so callers must update currentAI first or the robot
// receives the old code.
void RobotBrain::setWantedMove(Vec2 _move) {
    wantedMove = _move;
    if (robotActor) robotActor->setWantedMove(_move, currentAI);
}

// The coin r only settles ties: up to 50 the lowest index among the best weights wins, above that
// the highest. With weights {0, 3, 0, 3}, r = 50 gives 1 and r = 51 gives 3.
int RobotBrain::pickWeighted(const Dirs& w, int r) {
    int best = 0, idx = 0;
    for (int d = 0; d < 4; ++d) {
        const bool take = r <= 50 ? w[size_t(d)] > best : w[size_t(d)] >= best;
        if (take) {
            best = w[size_t(d)];
            idx = d;
        }
    }
    return idx;
}

// Falls back to Up when nothing is open.
static int highestOpen(const RobotBrain::Dirs& openDirs) {
    for (int d = dirCode::Left; d >= dirCode::Up; --d)
        if (openDirs[size_t(d)] != 0) return d;
    return dirCode::Up;
}

// Takes openDirs by value because the way back is struck out of the local copy. The entries act as
// 0 or 1 factors, and their sum counts the exits.
void RobotBrain::setAIPoint(Dirs openDirs, const Dirs& turnPreference) {
    const int s = openDirs[0] + openDirs[1] + openDirs[2] + openDirs[3];
    int chosen;
    // With a single exit the robot takes it even if it leads back; the ban on turning back applies
    // only from two exits up.
    if (s <= 1) {
        chosen = highestOpen(openDirs);
    } else {
        // No turning back.
        if (currentAI >= 0 && currentAI < 4) openDirs[size_t(dirCode::opposite(currentAI))] = 0;
        setDirection();
        Dirs w{0, 0, 0, 0};
        if (vecDirect.x > 0) w[dirCode::Right] = 2;
        if (vecDirect.x < 0) w[dirCode::Left] = 2;
        if (vecDirect.y > 0) w[dirCode::Up] = 2;
        if (vecDirect.y < 0) w[dirCode::Down] = 2;
        // With a preference of 1, an open way toward the runner weighs (2 + 1) * 1 = 3, an open
        // way elsewhere 1 and a closed one 0.
        for (size_t d = 0; d < 4; ++d) w[d] = (w[d] + turnPreference[d]) * openDirs[d];
        const int r = engine::random().range(0, 100);
        chosen = pickWeighted(w, r);
        // Only the preference pulls this way: keep going while the way ahead is open.
        if (w[size_t(chosen)] == 1 && robotActor && robotActor->getContinue()) return;
    }
    currentAI = chosen;
    setWantedMove(movement(chosen));
}

// Ignores runner, preferences and current heading, and draws no random number; unlike setAIPoint
// it may turn the robot back.
void RobotBrain::setAIPointReset(const Dirs& openDirs, const Dirs&) {
    currentAI = highestOpen(openDirs);
    setWantedMove(movement(currentAI));
}

// Returns false only when no move was ordered by the switch: an unknown code, or DropTowardRunner
// with the runner not below. A reversal reports true even while its pause swallows it.
bool RobotBrain::setAI(int type) {
    setDirection();
    switch (type) {
        case aiCommand::WalkRight:
            currentAI = dirCode::Right;
            setWantedMove({1, 0});
            return true;
        case aiCommand::WalkLeft:
            currentAI = dirCode::Left;
            setWantedMove({-1, 0});
            return true;
        case aiCommand::ReverseX:
        case aiCommand::ChainReverseX: reverseX(); return true;
        case aiCommand::ReverseY: reverseY(); return true;
        case aiCommand::DropTowardRunner:
            // Drop off a chain only toward a runner below; the code stays "right" on purpose, so the
            // next decision treats the robot as travelling sideways.
            if (vecDirect.y < 0) {
                currentAI = dirCode::Right;
                setWantedMove({0, -1});
                return true;
            }
            return false;
        case aiCommand::ChainDrop:
            currentAI = dirCode::Right;
            setWantedMove({0, -1});
            return true;
        default: return false;
    }
}

void RobotBrain::reverseX() {
    if (turnedAtWall) return;
    if (currentAI == dirCode::Right)
        currentAI = dirCode::Left;
    else if (currentAI == dirCode::Left)
        currentAI = dirCode::Right;
    setWantedMove({-wantedMove.x, 0});
    turnedAtWall = true;
    invoke("resetTurnedAtWall", 0.1f);
}

void RobotBrain::reverseY() {
    if (turnedVertically) return;
    if (currentAI == dirCode::Up)
        currentAI = dirCode::Down;
    else if (currentAI == dirCode::Down)
        currentAI = dirCode::Up;
    setWantedMove({0, -wantedMove.y});
    turnedVertically = true;
    invoke("resetTurnedVertically", 0.1f);
}

// Group 1 reacts on draws above 60, group 2 from 81 up. Other groups return without drawing, so
// changing a robot's group also shifts the random sequence for later draws.
bool RobotBrain::groupReacts() {
    if (AIGroup == 1) return engine::random().range(0, 100) > 60;
    if (AIGroup == 2) return engine::random().range(0, 100) >= 81;
    return false;
}

// One pause serves both axes: a meeting in x also blocks one in y until the delayed call clears
// it.
void RobotBrain::armMeet() {
    meetPause = true;
    invoke("resetMeetPause", Balance::robotTurnTime);
}

// A meeting needs nearly the same x but heights more than 0.4 apart, with the two facing opposite
// ways and the runner off ladders.
bool RobotBrain::checkMeetX(bool m_FacingRight) {
    if (!runnerActor) return false;
    const engine::Vec3 runner = runnerObject->worldPosition();
    const engine::Vec3 self = gameObject().worldPosition();
    if (!(std::fabs(self.x - runner.x) < 0.1f && std::fabs(self.y - runner.y) > 0.4f)) return false;
    if (runnerActor->m_FacingRight == m_FacingRight || meetPause || runnerActor->onLadder) return false;
    // Below speed 1 the meeting always counts; the dice are rolled only for a faster runner. Keep
    // this test last, since rolling earlier would use up draws on frames without a meeting.
    if (runnerActor->getVelocityX() >= 1 && !groupReacts()) return false;
    armMeet();
    return true;
}

bool RobotBrain::checkMeetY() {
    if (!runnerActor || meetPause) return false;
    const engine::Vec3 runner = runnerObject->worldPosition();
    const engine::Vec3 self = gameObject().worldPosition();
    if (!(std::fabs(self.y - runner.y) < 0.05f)) return false;
    // heading() reports Up for a robot in a hole, whatever its currentAI.
    const int heading = robotActor ? robotActor->heading() : currentAI;
    if (!((heading == dirCode::Up && runnerActor->dY < 0.5f) || (heading == dirCode::Down && runnerActor->dY > 0.5f)))
        return false;
    if (runnerActor->getVelocityY() >= 1 && !groupReacts()) return false;
    armMeet();
    return true;
}

// Here group 2 needs a draw above 80 and group 1 one above 50; other groups never say yes and use
// no draw.
bool RobotBrain::chestUnderfoot() {
    if (AIGroup == 2) return engine::random().range(0, 100) > 80;
    if (AIGroup == 1) return engine::random().range(0, 100) > 50;
    return false;
}

void RobotBrain::reportState(engine::Json& state) const {
    state["AIGroup"] = AIGroup;
    state["currentAI"] = currentAI;
    state["wantedMoveX"] = wantedMove.x;
    state["wantedMoveY"] = wantedMove.y;
    state["meetPause"] = meetPause;
}
