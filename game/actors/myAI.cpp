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

myAI::myAI() {
    bind("resetPauseRandevy", [this] { pauseRandevy = false; });
    bind("resetIsStena", [this] { isStena = false; });
    bind("resetIsVertex", [this] { isVertex = false; });
}

Vec2 myAI::movement(int code) {
    switch (code) {
        case 0: return {0, 1};
        case 1: return {1, 0};
        case 2: return {0, -1};
        case 3: return {-1, 0};
        default: return {0, 0};
    }
}

void myAI::findRunner() {
    myPlayer = scene().find("myPlayer");
    myPlayerScript = myPlayer ? myPlayer->getComponent<MyPlayer>() : nullptr;
    if (!myPlayerScript) myPlayer = nullptr;
}

void myAI::start() {
    myRobot = gameObject().getComponent<MyRobot>();
    findRunner();
    setDirection();
    // A robot starts by walking toward the runner's side.
    currentAI = vecDirect.x > 0 ? 1 : 3;
    setMovie(movement(currentAI));
}

void myAI::setDirection() {
    if (!myPlayer) {
        vecDirect = {-1, 0};
        return;
    }
    const engine::Vec3 runner = myPlayer->worldPosition();
    const engine::Vec3 self = gameObject().worldPosition();
    vecDirect.x = runner.x > self.x ? 1.f : -1.f;
    const float dy = runner.y - self.y;
    vecDirect.y = std::fabs(dy) > 0.4f ? (dy > 0 ? 1.f : -1.f) : 0.f;
}

Vec2 myAI::getDirection() {
    setDirection();
    return vecDirect;
}

void myAI::setMovie(Vec2 _move) {
    vecMovie = _move;
    if (myRobot) myRobot->setMovie(_move, currentAI);
}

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
    for (int d = 3; d >= 0; --d)
        if (Vm[size_t(d)] != 0) return d;
    return 0;
}

void myAI::setAIPoint(Dirs Vm, const Dirs& Vch) {
    const int s = Vm[0] + Vm[1] + Vm[2] + Vm[3];
    int chosen;
    if (s <= 1) {
        chosen = highestOpen(Vm);
    } else {
        // No turning back.
        if (currentAI >= 0 && currentAI < 4) Vm[size_t((currentAI + 2) % 4)] = 0;
        setDirection();
        Dirs w{0, 0, 0, 0};
        if (vecDirect.x > 0) w[1] = 2;
        if (vecDirect.x < 0) w[3] = 2;
        if (vecDirect.y > 0) w[0] = 2;
        if (vecDirect.y < 0) w[2] = 2;
        for (size_t d = 0; d < 4; ++d) w[d] = (w[d] + Vch[d]) * Vm[d];
        const int r = engine::random().range(0, 100);
        chosen = pickWeighted(w, r);
        // Only the preference pulls this way: keep going while the way ahead is open.
        if (w[size_t(chosen)] == 1 && myRobot && myRobot->getContinue()) return;
    }
    currentAI = chosen;
    setMovie(movement(chosen));
}

void myAI::setAIPointReset(const Dirs& Vm, const Dirs&) {
    currentAI = highestOpen(Vm);
    setMovie(movement(currentAI));
}

bool myAI::setAI(int type) {
    setDirection();
    switch (type) {
        case 3:
            currentAI = 1;
            setMovie({1, 0});
            return true;
        case 4:
            currentAI = 3;
            setMovie({-1, 0});
            return true;
        case 7:
        case 10:
            onReversX();
            return true;
        case 8:
            onReversY();
            return true;
        case 9:
            // Drop off a chain only toward a runner below; the code stays "right" on purpose, so the
            // next decision treats the robot as travelling sideways.
            if (vecDirect.y < 0) {
                currentAI = 1;
                setMovie({0, -1});
                return true;
            }
            return false;
        case 11:
            currentAI = 1;
            setMovie({0, -1});
            return true;
        default:
            return false;
    }
}

void myAI::onReversX() {
    if (isStena) return;
    if (currentAI == 1) currentAI = 3;
    else if (currentAI == 3) currentAI = 1;
    setMovie({-vecMovie.x, 0});
    isStena = true;
    invoke("resetIsStena", 0.1f);
}

void myAI::onReversY() {
    if (isVertex) return;
    if (currentAI == 0) currentAI = 2;
    else if (currentAI == 2) currentAI = 0;
    setMovie({0, -vecMovie.y});
    isVertex = true;
    invoke("resetIsVertex", 0.1f);
}

bool myAI::groupReacts() {
    if (AIGroup == 1) return engine::random().range(0, 100) > 60;
    if (AIGroup == 2) return engine::random().range(0, 100) >= 81;
    return false;
}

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
    if (myPlayerScript->getVelocityX() >= 1 && !groupReacts()) return false;
    armRandevy();
    return true;
}

bool myAI::checkRandevyY() {
    if (!myPlayerScript || pauseRandevy) return false;
    const engine::Vec3 runner = myPlayer->worldPosition();
    const engine::Vec3 self = gameObject().worldPosition();
    if (!(std::fabs(self.y - runner.y) < 0.05f)) return false;
    const int napr = myRobot ? myRobot->getNapr() : currentAI;
    if (!((napr == 0 && myPlayerScript->dY < 0.5f) || (napr == 2 && myPlayerScript->dY > 0.5f))) return false;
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
    state["currentAI"] = currentAI;
    state["vecMovieX"] = vecMovie.x;
    state["vecMovieY"] = vecMovie.y;
    state["pauseRandevy"] = pauseRandevy;
}
