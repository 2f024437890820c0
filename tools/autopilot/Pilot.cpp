// Pilot.cpp -- the autopilot at the keys: planning from the live game and steering along the plan.
// It runs thousands of times per level in a search; keep it quick in a debug build too.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC optimize("O2")
#endif
#include "tools/autopilot/Pilot.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/Engine.h"
#include "engine/app/App.h"
#include "engine/core/Clock.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/actors/Robot.h"
#include "game/actors/Runner.h"
#include "game/levels/CellCode.h"

namespace autopilot {

using namespace route;

void Pilot::frame() {
    engine::Scene* scene = engine::currentScene();
    double now = engine::clock().time();
    if (!scene) return;
    if (search_.lookingAhead() && (nextLevelLoaded() || now >= search_.lookUntil()))
        search_.endLookahead(nextLevelLoaded(), true, chestsLeft_);
    if (!started_) {
        started_ = true;
        startLevel_ = Balance::numLevel;
        startPage_ = Balance::tutorialNumPage;
        tutorial_ = Balance::onTutorial;
    }
    if (nextLevelLoaded()) {
        if (!finished) endTime_ = now;
        finished = true;
        release();
        engine::app().quit();
        return;
    }
    if (finished) return;
    engine::GameObject* obj = scene->find("runnerObject");
    Runner* p = obj ? obj->getComponent<Runner>() : nullptr;
    if (searching()) {
        if (lastProgress_ < 0) lastProgress_ = now;
        if (p && p->isDead) {
            Where w = whereIs(*p);
            return abandon("died at (" + std::to_string(w.m) + ", " + std::to_string(w.n) + ")");
        }
        if (now - lastProgress_ > kStall) return abandon("no chest taken for " + std::to_string(int(kStall)) + " s");
    } else if (engine::clock().unscaledTime() > 240 * (deaths_ + 1)) {
        std::string at;
        if (p) {
            Where w = whereIs(*p);
            char buf[160];
            std::snprintf(buf, sizeof buf,
                          " at (%d, %d) dX %.2f dY %.2f onFly %d onAlign %d onChain %d onLadder %d, phase %d", w.m, w.n,
                          w.dX, w.dY, p->onFly, p->onAlign, p->onChain, p->onLadder, int(phase_));
            at = buf;
        }
        return fail("timeout" + at);
    }
    if (Balance::onGameOver) return fail("game over after " + std::to_string(deaths_) + " deaths");
    if (!p || Balance::sizeBlock <= 0) return;
    if (dying_ && !p->isDead) newAttempt(now);  // the level again after a death
    live_.trackHoles(*scene, now);
    if (p->isDead) {
        Where w = whereIs(*p);
        std::string where = "(" + std::to_string(w.m) + ", " + std::to_string(w.n) + ")";
        if (!Balance::onAI || Balance::onTutorial) return fail("the runner died at " + where);
        if (!dying_) {
            dying_ = true;
            ++deaths_;
            if (!quiet) std::fprintf(stderr, "died at %s\n", where.c_str());
        }
        release();
        return;
    }
    if (Balance::offAnimation) {  // level won: wait for the next scene
        release();
        return;
    }
    // After a death the runner also waits a little longer, so the robots are elsewhere.
    if (now < attemptStart_ + 1.6 + 0.7 * deaths_) return;  // the level is laid out and the controls started by then
    drive(*scene, *p, now);
}

// nextLevel() raises the level (or the tutorial page) in the frame it requests the new scene.
bool Pilot::nextLevelLoaded() const {
    // Finishing the last level of the set leaves numLevel as it is and goes to the menu.
    return started_ &&
           (tutorial_ ? Balance::tutorialNumPage > startPage_ : Balance::numLevel > startLevel_ || Balance::onWinner);
}

void Pilot::fail(const std::string& why) {
    if (finished) return;
    if (search_.lookingAhead()) abandon(why);
    endTime_ = engine::clock().time();
    failure = why;
    finished = true;
    release();
    engine::app().quit();
}

// A search's moment: the process forks here, and this one goes on with the opening it is given.
void Pilot::checkpoint(double now) {
    lastCheckpoint_ = now;
    std::string why;
    if (auto opening = search_.moment(now, chestsLeft_, order_, why)) {
        opening_ = *opening;
        return;
    }
    fail(why);
    holdUntil_ = 1e18;  // the game goes on to its quit; the runner just stands there
}

void Pilot::newAttempt(double now) {
    release();
    live_.forgetHoles();
    phase_ = Phase::Plan;
    plan_.clear();
    index_ = 0;
    dying_ = false;
    attemptStart_ = now;
}

void Pilot::drive(engine::Scene& scene, Runner& p, double now) {
    switch (phase_) {
        case Phase::Plan: planNext(scene, p, now); return;
        case Phase::Act: act(p, now); return;
        case Phase::Settle: settle(p, now); return;
    }
}

// The runner rests: read the game, and start the next move of a plan (the planner's, or one that
// keeps him away from the robots), or wait.
void Pilot::planNext(engine::Scene& scene, Runner& p, double now) {
    if (p.onFly || p.onAlign) return release();
    if (searching() && now < holdUntil_) return release();
    PState s;
    world_ = live_.read(scene, p, s, now);
    if (int left = int(world_.chests.size()) + world_.carried; left != chestsLeft_) {
        chestsLeft_ = left;
        lastProgress_ = now;
    }
    if (searching() && world_.robots && holdsAtMoment(s, now)) return release();
    if (defend(scene, p, s, now)) return;
    if (!quiet) logStart(scene, s, now);
    const Planned got = askPlanner(s);
    std::optional<Plan> plan = got.plan;
    if (!keepClear(scene, s, plan, got.wary, now)) return;
    plan_ = *plan;
    index_ = 0;
    planIsCached_ = false;
    if (searching() && got.plan && got.plan->size() == plan_.size() &&
        std::equal(plan_.begin(), plan_.end(), got.plan->begin(),
                   [](const Step& a, const Step& b) { return a.move == b.move; })) {
        planIsCached_ = true;
        if (got.reused) {
            cachedFrom_ = got.done;
        } else {
            cached_ = plan_;
            cachedFrom_ = 0;
            cachedMask_ = s.mask;
            cachedLeft_ = got.left;
            cachedWary_ = got.wary;
            reuses_ = 0;
        }
    }
    if (!quiet) {
        std::string line = std::string(world_.robots && !got.wary ? "unwary " : "") + "plan from (" +
                           std::to_string(s.m) + "," + std::to_string(s.n) + "):";
        for (auto& st : plan_) line += std::string(" ") + moveName(st.move);
        std::fprintf(stderr, "%s\n", line.c_str());
    }
    startAction(p, now);
}

// A search's moment, when one is due: true while the opening it goes on with has him wait.
bool Pilot::holdsAtMoment(const PState& s, double now) {
    // Far from every robot a choice matters less: fewer moments, fewer tries.
    bool near = s.m >= 0 && s.m < kW && s.n >= 0 && s.n < kH && world_.arrival[s.m][s.n] < kNear;
    if (now - lastCheckpoint_ < (near ? kCheckpointGap : kFarCheckpointGap)) return false;
    checkpoint(now);
    if (opening_ == Opening::ShortWait) holdUntil_ = now + 0.6;
    if (opening_ == Opening::LongWait) holdUntil_ = now + 2.0;
    if (opening_ == Opening::Linger) holdUntil_ = now + 6.0;  // the robots come to him
    return now < holdUntil_;
}

// The moves made for the robots' sake before any plan: keeping away, a burn in front of one, a
// step aside. True when one of them has the keys (or he waits).
bool Pilot::defend(engine::Scene& scene, Runner& p, const PState& s, double now) {
    // Keeping away from the robots for a while draws them off the way.
    if (opening_ == Opening::Evade) {
        opening_ = Opening::Go;
        evadeUntil_ = now + 3.0;
    }
    if (now < evadeUntil_) {
        if (auto away = flee(s)) {
            startPlan({*away}, p, now);
            return true;
        }
    }
    if (opening_ == Opening::StepAway) {
        opening_ = Opening::Go;
        if (auto away = flee(s)) {
            startPlan({*away}, p, now);
            return true;
        }
        holdUntil_ = now + 1.2;
        release();
        return true;
    }
    if (auto d = trapRobot(scene, world_, s)) {
        plan_ = {{*d < 0 ? Move::FireLeft : Move::FireRight, s}};
        index_ = 0;
        if (!quiet) std::fprintf(stderr, "robot ahead: burn %s\n", *d < 0 ? "left" : "right");
        startAction(p, now);
        return true;
    }
    if (auto away = retreat(scene, world_, s)) {
        plan_ = *away;
        planIsCached_ = false;
        index_ = 0;
        if (!quiet) std::fprintf(stderr, "robot in the way: stepping aside\n");
        startAction(p, now);
        return true;
    }
    return false;
}

void Pilot::logStart(engine::Scene& scene, const PState& s, double now) const {
    std::string line = "chests:";
    for (auto& c : world_.chests) line += " (" + std::to_string(c.m) + "," + std::to_string(c.n) + ")";
    if (world_.robots) {
        line += " robots:";
        for (auto* o : scene.findAllWithTag("enemy")) {
            auto* r = o->getComponent<Robot>();
            if (!r) continue;
            const Cell at = cellOfObject(*o);
            line += " (" + std::to_string(at.m) + "," + std::to_string(at.n) + ")";
            if (r->isDead) line += "dead";
            if (r->inHole) line += "hole";
            if (r->holePause) line += "out";
        }
    }
    std::fprintf(stderr, "start (%d,%d) t=%.2f %s\n", s.m, s.n, now, line.c_str());
    for (int n = 0; n < kH; ++n) {
        std::string row;
        for (int m = 0; m < kW; ++m) row += char('0' + world_.base[m][n]);
        std::fprintf(stderr, "%s\n", row.c_str());
    }
}

// The planner's way from S: heeding the robots first, then not; a search may go on with the rest of
// its last plan instead.
Pilot::Planned Pilot::askPlanner(const PState& s) {
    world_.attempt = deaths_ + order_;
    Planner planner(world_);
    Planned got;
    std::optional<Plan>& plan = got.plan;
    // A search goes on with its last plan for a few moves while it still fits: the
    // planner is nearly all of a try's time.
    got.left = int(world_.chests.size()) + world_.carried;
    got.done = planIsCached_ ? cachedFrom_ + index_ : 0;
    if (searching() && planIsCached_ && got.done > 0 && got.done < cached_.size() && reuses_ < kReuses) {
        const PState& was = cached_[got.done - 1].after;
        int taken = std::popcount(was.mask) - std::popcount(cachedMask_);
        if (was.m == s.m && was.n == s.n && got.left == cachedLeft_ - taken) {
            plan = Plan(cached_.begin() + long(got.done), cached_.end());
            got.wary = cachedWary_;
            ++reuses_;
        }
    }
    got.reused = bool(plan);
    // Heeding the robots for a shorter while leaves more ways open.
    // A search undoes what goes wrong, so it can plan with less care and far quicker.
    const long wide = searching() ? kPlanNodes / 10 : 0, narrow = searching() ? kPlanNodes / 60 : 0;
    // It also plans without BigFire first, which widens the search the most.
    PState plain = s;
    if (searching()) plain.charges = 0;
    for (float horizon : {6.0f, kRobotHorizon, 2.0f, 1.2f})
        if (world_.robots && !plan && (!searching() || horizon == kRobotHorizon || horizon == 1.2f))
            plan = planner.solve(plain, true, horizon, narrow);
    if (!got.reused) got.wary = bool(plan);
    if (!plan) plan = planner.solve(plain, false, kRobotHorizon, wide);
    if (!plan && plain.charges != s.charges) plan = planner.solve(s, false, kRobotHorizon, wide);
    ++plans_;
    return got;
}

// Turns the planner's answer into the plan to follow, a step away from the robots in its place, or
// nothing (false) when he waits or the run fails.
bool Pilot::keepClear(engine::Scene& scene, const PState& s, std::optional<Plan>& plan, bool wary, double now) {
    // With robots about a way may open again: a chest put down, a robot gone by.
    if ((!plan && world_.robots) || (plan && plan->empty() && world_.carried > 0)) {
        auto away = flee(s);
        if (!away) {
            waitABit(now);
            return false;
        }
        plan = Plan{*away};
    }
    if (!plan) {
        fail("no plan from (" + std::to_string(s.m) + ", " + std::to_string(s.n) + ") with " +
             std::to_string(world_.chests.size()) + " chests left");
        return false;
    }
    if (plan->empty()) plan->push_back({Move::Up, s});  // in row 0 with every chest taken, just below its centre line
    if (!Balance::onAI && plans_ > 400) {
        fail("too many plans");
        return false;
    }
    // No way ahead keeps clear of the robots: step to where they come last, or wait.
    if (world_.robots && !wary && !planClear(s, *plan)) {
        auto away = flee(s);
        if (!away) {
            waitABit(now);
            return false;
        }
        plan = Plan{*away};
    }
    // A robot where the first move goes: wait for it to fall into a hole or to turn,
    // unless it is coming for the runner, who then steps away.
    if (robotInWay(scene, s, plan->front())) {
        auto away = world_.arrival[s.m][s.n] < 1.2f ? flee(s) : std::nullopt;
        if (!away) {
            waitABit(now);
            return false;
        }
        plan = Plan{*away};
    }
    return true;
}

// A robot coming along the runner's row gets a hole in front of it: it falls in and the
// runner can walk over it. Robots are not part of the plan; this is all the defence there is.
std::optional<int> Pilot::trapRobot(engine::Scene& scene, const World& world, const PState& s) const {
    Model model(world);
    for (const Cell& r : movingRobots(scene)) {
        const int rm = r.m, rn = r.n;
        if (rn != s.n || rm == s.m || std::abs(rm - s.m) > 5) continue;
        int d = rm > s.m ? 1 : -1;
        if (std::abs(rm - s.m) < 2) continue;  // too late
        if (model.code(s, s.m + d, s.n + 1) == cell::Brick && !supporting(model.code(s, s.m + d, s.n)) &&
            !model.chestAt(s, s.m + d, s.n))
            return d;
    }
    return std::nullopt;
}

// The move (or burn) after which the runner has the most time before a robot can reach him,
// looking two moves deep; none if staying put is as good.
std::optional<Step> Pilot::flee(const PState& s) const {
    Model model(world_);
    auto slack = [&](const PState& e) {
        if (e.m < 0 || e.m >= kW || e.n < 0 || e.n >= kH) return -1e9f;
        return world_.arrival[e.m][e.n] - (e.t - s.t);
    };
    float best = slack(s) + 0.3f;
    std::optional<Step> pick;
    for (int a = 0; a < 6; ++a) {
        auto one = model.apply(s, Move(a));
        if (!one) continue;
        float v = slack(*one);
        if (v < 0.2f) continue;  // into the robot's arms
        for (int b = 0; b < 4; ++b)
            if (auto two = model.apply(*one, Move(b)); two && slack(*two) >= 0.2f)
                v = std::max(v, std::min(slack(*one) + 1.0f, slack(*two)));
        if (v > best) {
            best = v;
            pick = Step{Move(a), *one};
        }
    }
    return pick;
}

// None of the cells the first few moves take the runner to is one a robot reaches soon after him.
bool Pilot::planClear(const PState& s, const Plan& plan) const {
    for (size_t i = 0; i < plan.size() && i < 3; ++i) {
        const PState& e = plan[i].after;
        if (e.m < 0 || e.m >= kW || e.n < 0 || e.n >= kH) continue;
        if (world_.arrival[e.m][e.n] <= e.t - s.t + 0.6f) return false;
    }
    return true;
}

// A robot in the column the runner is about to climb or walk into, not far off.
bool Pilot::robotInWay(engine::Scene& scene, const PState& s, const Step& next) const {
    int m = s.m, n = s.n;
    if (next.move == Move::Left) --m;
    if (next.move == Move::Right) ++m;
    if (next.move == Move::Up) --n;
    if (next.move == Move::Down) ++n;
    for (auto& r : movingRobots(scene)) {
        if (std::abs(r.m - m) <= 1 && std::abs(r.n - n) <= 1) return true;
        bool vertical = next.move == Move::Up || next.move == Move::Down;
        if (vertical && r.m == m && std::abs(r.n - n) <= 5) return true;
    }
    return false;
}

// Steps away from a robot that is in the runner's column or about to reach him, along his row,
// so that it comes to him along the row and can be trapped.
std::optional<Plan> Pilot::retreat(engine::Scene& scene, const World& world, const PState& s) const {
    std::optional<int> from;
    for (auto& r : movingRobots(scene))
        if (std::abs(r.m - s.m) <= 1 && std::abs(r.n - s.n) <= 5 && r.n != s.n) from = r.m;
    if (!from) return std::nullopt;
    Model model(world);
    for (int d : {*from >= s.m ? -1 : 1, *from >= s.m ? 1 : -1}) {
        Plan plan;
        PState at = s;
        for (int k = 0; k < 3; ++k) {
            auto next = model.apply(at, d < 0 ? Move::Left : Move::Right);
            if (!next || next->n != s.n) break;
            at = *next;
            plan.push_back({d < 0 ? Move::Left : Move::Right, at});
        }
        if (plan.size() >= 2) return plan;
    }
    return std::nullopt;
}

// A plan of the search's own (not the planner's): it is not kept for later moves.
void Pilot::startPlan(Plan plan, Runner& p, double now) {
    plan_ = std::move(plan);
    planIsCached_ = false;
    index_ = 0;
    startAction(p, now);
}

void Pilot::startAction(Runner& p, double now) {
    phase_ = Phase::Act;
    actionStart_ = now;
    Where at = whereIs(p);
    fromM_ = at.m;
    fromN_ = at.n;
    holesBefore_ = live_.openHoles();
    framesHeld_ = 0;
}

void Pilot::act(Runner& p, double now) {
    const Step& st = plan_[index_];
    Where w = whereIs(p);
    if (now - actionStart_ > 4.0) return replan();
    switch (st.move) {
        case Move::Left:
        case Move::Right: {
            int d = st.move == Move::Left ? -1 : 1;
            int target = fromM_ + d;
            if (p.onFly) return beginSettle(now);
            bool there = w.m == target && (d > 0 ? w.dX >= 0.42f : w.dX <= 0.58f);
            if (there || (d > 0 ? w.m > target : w.m < target)) {
                if (!chain(p, w, st, target, fromN_, now)) return beginSettle(now);
            }
            hold(d < 0 ? SDL_SCANCODE_LEFT : SDL_SCANCODE_RIGHT);
            return;
        }
        case Move::Up: {
            int target = fromN_ - 1;
            // Row 0 ends the level only at or above its centre line: keep climbing there.
            if (target > 0 && (w.n < target || (w.n == target && w.dY <= 0.58f))) {
                if (!chain(p, w, st, fromM_, target, now)) return beginSettle(now);
            }
            hold(SDL_SCANCODE_UP);
            return;
        }
        case Move::Down: {
            int target = fromN_ + 1;
            if (p.onFly || w.n > target || (w.n == target && w.dY >= 0.42f)) {
                if (p.onFly || !chain(p, w, st, fromM_, target, now)) return beginSettle(now);
            }
            hold(SDL_SCANCODE_DOWN);
            return;
        }
        case Move::FireLeft:
        case Move::FireRight:
        case Move::BigLeft:
        case Move::BigRight: {
            bool left = st.move == Move::FireLeft || st.move == Move::BigLeft;
            bool big = st.move == Move::BigLeft || st.move == Move::BigRight;
            float holdFor = big ? world_.bigFireHold + 0.05f : 0.0f;
            if (framesHeld_ == 0 || now - actionStart_ < holdFor) {
                hold(left ? SDL_SCANCODE_Z : SDL_SCANCODE_X);
                ++framesHeld_;
                return;
            }
            release();
            if (now - actionStart_ < holdFor + (big ? 0.5 : 0.2)) return;
            return beginSettle(now);
        }
    }
}

// The same move again, with no fall in between: go on without stopping. Not with robots
// about, which are looked at between moves.
bool Pilot::chain(Runner& p, const Where& w, const Step& st, int m, int n, double now) {
    if (index_ + 1 >= plan_.size() || plan_[index_ + 1].move != st.move) return false;
    if (st.after.m != m || st.after.n != n || w.m != m || w.n != n || p.onFly || p.onAlign) return false;
    if (p.gameObject().scene().findWithTag("enemy")) return false;
    ++index_;
    actionStart_ = now;
    fromM_ = m;
    fromN_ = n;
    return true;
}

void Pilot::beginSettle(double now) {
    release();
    phase_ = Phase::Settle;
    settleSince_ = now;
    stable_ = 0;
}

void Pilot::settle(Runner& p, double now) {
    release();
    Where w = whereIs(p);
    bool still = !p.onFly && !p.onAlign && w.m == lastM_ && w.n == lastN_ && std::fabs(w.dY - lastDY_) < 1e-4f;
    lastM_ = w.m;
    lastN_ = w.n;
    lastDY_ = w.dY;
    stable_ = still ? stable_ + 1 : 0;
    if (stable_ < 2 && now - settleSince_ < 5.0) return;
    const Step& st = plan_[index_];
    ++index_;
    bool burn = st.move >= Move::FireLeft;
    bool ok = w.m == st.after.m && w.n == st.after.n;
    if (burn && live_.openHoles() <= holesBefore_) ok = false;
    if (!ok || index_ >= plan_.size()) return replan();
    // With robots about every move is planned afresh from where they are now.
    if (p.gameObject().scene().findWithTag("enemy")) return replan();
    startAction(p, now);
}

// Nothing to do but wait: a search plans again a little later, not every frame (a plan
// that cannot be found costs the most).
void Pilot::waitABit(double now) {
    if (searching()) holdUntil_ = now + 0.25;
    release();
}

void Pilot::replan() {
    release();
    phase_ = Phase::Plan;
}

}  // namespace autopilot
