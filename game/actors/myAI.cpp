// myAI.cpp -- a robot's decisions: the weighted choice with its coin, reversals, rendezvous and
// the chest dice. Every draw goes through the engine's one random source, so a seed replays.
#include "game/actors/myAI.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/core/Json.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/Balance.h"
#include "game/actors/MyPlayer.h"
#include "game/actors/MyRobot.h"

using engine::Vec2;

// The reversal and rendezvous code starts these by name through invoke(), so the strings must
// match there; each one reopens a latch after its pause.
myAI::myAI() {
    bind("resetPauseRandevy", [this] { pauseRandevy = false; });
    bind("resetIsStena", [this] { isStena = false; });
    bind("resetIsVertex", [this] { isVertex = false; });
}

Vec2 myAI::movement(int code) {
    switch (code) {
        case dirCode::Up: return {0, 1};
        case dirCode::Right: return {1, 0};
        case dirCode::Down: return {0, -1};
        case dirCode::Left: return {-1, 0};
        default: return {0, 0};
    }
}

// Leaves both pointers set or both null, so the other methods may test either one.
void myAI::findRunner() {
    myPlayer = scene().find("myPlayer");
    myPlayerScript = myPlayer ? myPlayer->getComponent<MyPlayer>() : nullptr;
    if (!myPlayerScript) myPlayer = nullptr;
}

void myAI::start() {
    myRobot = gameObject().getComponent<MyRobot>();
    findRunner();
    // Needs findRunner() first: with no runner the direction is (-1, 0) and the robot sets off
    // left.
    setDirection();
    // A robot starts by walking toward the runner's side.
    currentAI = vecDirect.x > 0 ? dirCode::Right : dirCode::Left;
    setMovie(movement(currentAI));
}

void myAI::setDirection() {
    if (!myPlayer) {
        vecDirect = {-1, 0};
        return;
    }
    const engine::Vec3 runner = myPlayer->worldPosition();
    const engine::Vec3 self = gameObject().worldPosition();
    // x is never 0: a runner at exactly the same x counts as left. Height differences up to 0.4
    // count as level, so dy = 0.3 gives y = 0.
    vecDirect.x = runner.x > self.x ? 1.f : -1.f;
    const float dy = runner.y - self.y;
    vecDirect.y = std::fabs(dy) > 0.4f ? (dy > 0 ? 1.f : -1.f) : 0.f;
}

Vec2 myAI::getDirection() {
    setDirection();
    return vecDirect;
}

// currentAI is passed along with the move, so callers set it before calling this.
void myAI::setMovie(Vec2 _move) {
    vecMovie = _move;
    if (myRobot) myRobot->setMovie(_move, currentAI);
}

// The coin r only settles ties: up to 50 the first of the highest weights wins, above 50 the last.
// With weights {0, 3, 0, 3}, r = 50 picks index 1 and r = 51 picks index 3; {0, 3, 0, 2} gives 1
// either way.
int myAI::pickWeighted(const Dirs& w, int r) {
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

static int highestOpen(const myAI::Dirs& Vm) {
    for (int d = dirCode::Left; d >= dirCode::Up; --d)
        if (Vm[size_t(d)] != 0) return d;
    return dirCode::Up;
}

void myAI::setAIPoint(Dirs Vm, const Dirs& Vch) {
    const int s = Vm[0] + Vm[1] + Vm[2] + Vm[3];
    int chosen;
    if (s <= 1) {
        // With a single way open the robot takes it even if it leads back, which is how it leaves
        // a dead end. No random number is drawn here.
        chosen = highestOpen(Vm);
    } else {
        // No turning back.
        if (currentAI >= 0 && currentAI < 4) Vm[size_t(dirCode::opposite(currentAI))] = 0;
        setDirection();
        Dirs w{0, 0, 0, 0};
        if (vecDirect.x > 0) w[dirCode::Right] = 2;
        if (vecDirect.x < 0) w[dirCode::Left] = 2;
        if (vecDirect.y > 0) w[dirCode::Up] = 2;
        if (vecDirect.y < 0) w[dirCode::Down] = 2;
        // The runner's side adds 2 and Vch adds its preference, then Vm wipes out closed ways.
        // With 0 or 1 in both arrays, an open way scores 3 when both agree, 2 for the runner alone
        // and 1 for the preference alone.
        for (size_t d = 0; d < 4; ++d) w[d] = (w[d] + Vch[d]) * Vm[d];
        // Drawn even when no weights tie, so each decision that gets here takes one number from
        // the shared series; skipping it would change replays.
        const int r = engine::random().range(0, 100);
        chosen = pickWeighted(w, r);
        // Only the preference pulls this way: keep going while the way ahead is open.
        if (w[size_t(chosen)] == 1 && myRobot && myRobot->getContinue()) return;
    }
    currentAI = chosen;
    setMovie(movement(chosen));
}

// Takes the highest open index without weights, coin or the ban on turning back.
void myAI::setAIPointReset(const Dirs& Vm, const Dirs&) {
    currentAI = highestOpen(Vm);
    setMovie(movement(currentAI));
}

// Returns whether the command was acted on. Reversals report true even when their latch swallows
// them; an unknown command or a refused drop reports false.
bool myAI::setAI(int type) {
    setDirection();
    switch (type) {
        case aiCommand::WalkRight:
            currentAI = dirCode::Right;
            setMovie({1, 0});
            return true;
        case aiCommand::WalkLeft:
            currentAI = dirCode::Left;
            setMovie({-1, 0});
            return true;
        case aiCommand::ReverseX:
        case aiCommand::ChainReverseX:
            onReversX();
            return true;
        case aiCommand::ReverseY:
            onReversY();
            return true;
        case aiCommand::DropTowardRunner:
            // Drop off a chain only toward a runner below; the code stays "right" on purpose, so the
            // next decision treats the robot as travelling sideways.
            if (vecDirect.y < 0) {
                currentAI = dirCode::Right;
                setMovie({0, -1});
                return true;
            }
            return false;
        case aiCommand::ChainDrop:
            currentAI = dirCode::Right;
            setMovie({0, -1});
            return true;
        default:
            return false;
    }
}

// The latch ignores further calls for 0.1 s; without it, a second call in that time would turn the
// robot straight back.
void myAI::onReversX() {
    if (isStena) return;
    if (currentAI == dirCode::Right) currentAI = dirCode::Left;
    else if (currentAI == dirCode::Left) currentAI = dirCode::Right;
    setMovie({-vecMovie.x, 0});
    isStena = true;
    invoke("resetIsStena", 0.1f);
}

void myAI::onReversY() {
    if (isVertex) return;
    if (currentAI == dirCode::Up) currentAI = dirCode::Down;
    else if (currentAI == dirCode::Down) currentAI = dirCode::Up;
    setMovie({0, -vecMovie.y});
    isVertex = true;
    invoke("resetIsVertex", 0.1f);
}

// Group 1 needs a draw above 60, group 2 one of 81 or more, so group 1 reacts more often. Other
// groups never react and draw nothing.
bool myAI::groupReacts() {
    if (AIGroup == 1) return engine::random().range(0, 100) > 60;
    if (AIGroup == 2) return engine::random().range(0, 100) >= 81;
    return false;
}

// Both rendezvous checks share this pause, so a meeting on one axis also silences the other.
void myAI::armRandevy() {
    pauseRandevy = true;
    invoke("resetPauseRandevy", Balance::timeRazvorotEnemy);
}

bool myAI::checkRandevyX(bool m_FacingRight) {
    if (!myPlayerScript) return false;
    const engine::Vec3 runner = myPlayer->worldPosition();
    const engine::Vec3 self = gameObject().worldPosition();
    if (!(std::fabs(self.x - runner.x) < 0.1f && std::fabs(self.y - runner.y) > 0.4f)) return false;
    if (myPlayerScript->m_FacingRight == m_FacingRight || pauseRandevy || myPlayerScript->onLestnica) return false;
    // The group's dice are rolled only when the velocity reads 1 or more; below that the meeting
    // always counts.
    if (myPlayerScript->getVelocityX() >= 1 && !groupReacts()) return false;
    armRandevy();
    return true;
}

bool myAI::checkRandevyY() {
    if (!myPlayerScript || pauseRandevy) return false;
    const engine::Vec3 runner = myPlayer->worldPosition();
    const engine::Vec3 self = gameObject().worldPosition();
    if (!(std::fabs(self.y - runner.y) < 0.05f)) return false;
    // Without a MyRobot component the last decision stands in for the robot's own direction.
    const int napr = myRobot ? myRobot->getNapr() : currentAI;
    if (!((napr == dirCode::Up && myPlayerScript->dY < 0.5f) || (napr == dirCode::Down && myPlayerScript->dY > 0.5f)))
        return false;
    if (myPlayerScript->getVelocityY() >= 1 && !groupReacts()) return false;
    armRandevy();
    return true;
}

bool myAI::checkKladOn() {
    if (AIGroup == 2) return engine::random().range(0, 100) > 80;
    if (AIGroup == 1) return engine::random().range(0, 100) > 50;
    return false;
}

void myAI::reportState(engine::Json& state) const {
    state["AIGroup"] = AIGroup;
    // Reported beside the move because the two can differ: a chain drop stores Right while moving
    // (0, -1).
    state["currentAI"] = currentAI;
    state["vecMovieX"] = vecMovie.x;
    state["vecMovieY"] = vecMovie.y;
    state["pauseRandevy"] = pauseRandevy;
}
