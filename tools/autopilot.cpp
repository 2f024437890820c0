// autopilot.cpp -- plays one level by itself and records what it pressed as a replayable script.
//
//   autopilot [--quiet] brickfire-options... --record OUT.txt
//
// Give it the options of a harness run of the game scene (--headless --scene 003_Game --levels
// FILE --set numLevel=N --set onAI=False ...). It runs the real game in this process and, every
// frame, reads the live grid, the runner and the chests, plans on the grid and steers with the
// arrow keys and the burn keys (z left, x right). It ends the run when the next level (or the next
// tutorial page) is loaded and exits 0; a death, a dead end or a timeout exits 1 with the reason.
// The run is deterministic at a fixed step, so the recorded script replays it exactly.
//
// The plan: a search over macro moves from a resting runner (walk one cell, climb or descend one
// cell, let go of a chain, burn left or right, BigFire left or right; every move ends when the
// runner rests again, falls included). Holes are part of the search state with the time they
// close, so a plan never leaves the runner in a hole when it closes and never counts on a hole
// that is gone. Chests are taken one segment at a time (earliest first, with backtracking over the
// next few choices, so a one-way drop into the wrong place is avoided); once the last chest is
// taken the exit cells count as ladder and the plan ends in row 0.
//
// With robots on, each robot's earliest arrival at every cell is worked out from where it stands
// (walking, climbing and falling as a robot does); for the next few seconds a plan may not take the
// runner into a cell a robot can reach before him, and he replans after every move. A robot coming
// along his row gets a hole burnt in front of it. A death uses up a life and the level is tried
// again, as a player would; the run fails when the game is over.
// The search runs thousands of times per level; keep it quick in a debug build too.
#pragma GCC optimize("O2")
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <queue>
#include <set>
#include <string>
#include <tuple>
#include <unordered_set>
#include <vector>

#include "engine/Engine.h"
#include "engine/app/App.h"
#include "engine/core/Clock.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/Balance.h"
#include "game/BrickfireGame.h"
#include "game/actors/MyKirpich.h"
#include "game/actors/MyKlad.h"
#include "game/actors/MyPlayer.h"
#include "game/actors/DirCode.h"
#include "game/actors/MyRobot.h"
#include "game/actors/WinObjects.h"
#include "game/levels/CellCode.h"

namespace {

constexpr int kW = 32, kH = 22;

// ---------------------------------------------------------------------------------------------
// The grid model the planner searches.

enum class Move : uint8_t { Left, Right, Up, Down, FireLeft, FireRight, BigLeft, BigRight };

const char* moveName(Move a) {
    static const char* names[] = {"L", "R", "U", "D", "FL", "FR", "BL", "BR"};
    return names[int(a)];
}

struct Hole {
    int8_t m, n;
    float close;  // seconds from the plan's start
};

struct PState {
    int m = 0, n = 0;
    float t = 0;
    int charges = 0;
    uint32_t mask = 0;  // chests taken
    std::vector<Hole> holes;
};

struct Chest {
    int m, n;
    bool downZero;
};

struct World {
    int base[kW][kH] = {};  // level grid with open holes read as the brick they are
    bool exitCell[kW][kH] = {};
    std::vector<Chest> chests;
    float cellTime = 0.2f;    // seconds to walk, climb or fall one cell
    float holeLife = 6.6f;    // seconds a hole stays open
    bool bigFire = false;
    float bigFireHold = 0.75f;
    bool robots = false;            // arrival below holds
    int attempt = 0;                // lives lost so far: each try of the level goes a little differently
    float arrival[kW][kH] = {};     // seconds until the first robot can be in the cell
    int carried = 0;                // chests robots carry: the exit stays hidden while they do
    uint32_t allMask() const { return chests.size() >= 32 ? 0xFFFFFFFFu : (1u << chests.size()) - 1; }
};

// A hole must be left this long before it closes; covers the model's timing error.
constexpr float kHoleMargin = 0.8f;
// A hole is not planned with unless it stays open this much longer.
constexpr float kHoleUse = 0.6f;

// With robots about, how long after its closing time a hole may still be open.
constexpr float kHoleShut = 0.3f;

// How far ahead robots are heeded, and how much sooner than a robot the runner must be in a cell.
constexpr float kRobotHorizon = 3.5f;
constexpr float kRobotMargin = 0.55f;

// More open holes than this are never needed and would blow up the search.
constexpr size_t kMaxHoles = 7;

// Holes that can still matter to the runner's next moves.
bool nearRunner(const Hole& h, int m, int n) { return std::abs(h.m - m) <= 3 && h.n >= n - 1 && h.n <= n + 3; }

bool solid(int c) { return c == cell::Brick || c == cell::Concrete; }
bool supporting(int c) { return c != cell::Empty && c != cell::Chain; }

class Model {
public:
    explicit Model(const World& w) : w_(w) {}
    bool allowBurn = true;
    bool heedRobots = false;
    float horizon = kRobotHorizon;

    int code(const PState& s, int m, int n) const {
        if (m < 0) return cell::Concrete;
        if (m >= kW) return cell::Concrete;
        if (n >= kH) return cell::Concrete;
        if (n < 0) return cell::Empty;
        for (auto& h : s.holes)
            if (h.m == m && h.n == n) return cell::Empty;
        int c = w_.base[m][n];
        if (exitShown(s) && w_.exitCell[m][n]) return cell::Ladder;
        return c;
    }
    size_t nearHoles(const PState& s) const {
        size_t k = 0;
        for (auto& h : s.holes) k += nearRunner(h, s.m, s.n);
        return k;
    }
    bool exitShown(const PState& s) const { return s.mask == w_.allMask() && w_.carried == 0; }
    bool supported(const PState& s) const {
        int own = code(s, s.m, s.n);
        if (own == cell::Ladder || own == cell::Chain) return true;
        return supporting(code(s, s.m, s.n + 1));
    }
    bool inHole(const PState& s) const {
        for (auto& h : s.holes)
            if (h.m == s.m && h.n == s.n) return true;
        return false;
    }

    // Time passes: holes that closed are brick again; false if one closed on the runner or a
    // robot may be where he is now.
    bool advance(PState& s, float dt) const {
        s.t += dt;
        if (heedRobots && s.m >= 0 && s.m < kW && s.n >= 0 && s.n < kH && s.t < horizon &&
            w_.arrival[s.m][s.n] <= s.t + kRobotMargin + 0.15f * float(std::min(w_.attempt, 4)))
            return false;
        for (auto& h : s.holes)
            if (h.m == s.m && h.n == s.n && s.t > h.close - kHoleMargin) return false;
        s.holes.erase(std::remove_if(s.holes.begin(), s.holes.end(), [&](const Hole& h) { return gone(h, s.t); }),
                      s.holes.end());
        return true;
    }

    // A hole that closes soon is not counted on. With robots about the runner replans midway, so
    // it stays open in the model until it has surely closed: walking onto it is falling into it.
    bool gone(const Hole& h, float t) const { return w_.robots ? h.close + kHoleShut <= t : h.close - kHoleUse <= t; }

    void collect(PState& s, bool fromAbove) const {
        for (size_t i = 0; i < w_.chests.size(); ++i) {
            auto& c = w_.chests[i];
            if (c.m == s.m && c.n == s.n && (!c.downZero || fromAbove)) s.mask |= 1u << i;
        }
    }

    bool settle(PState& s) const {
        while (!supported(s)) {
            s.n += 1;
            if (s.n >= kH) return false;
            if (!advance(s, w_.cellTime)) return false;
            collect(s, true);
        }
        return true;
    }

    bool openHole(PState& s, int m, int n, float at) const {
        if (code(s, m, n) != cell::Brick) return false;
        s.holes.push_back({int8_t(m), int8_t(n), at + w_.holeLife});
        return true;
    }

    std::optional<PState> apply(const PState& from, Move a) const {
        PState s = from;
        int own = code(s, s.m, s.n), below = code(s, s.m, s.n + 1);
        switch (a) {
            case Move::Left:
            case Move::Right: {
                int d = a == Move::Left ? -1 : 1;
                if (solid(code(s, s.m + d, s.n))) return std::nullopt;
                s.m += d;
                if (s.m < 0 || s.m >= kW) return std::nullopt;
                if (!advance(s, w_.cellTime)) return std::nullopt;
                collect(s, false);
                break;
            }
            case Move::Up: {
                if (own != cell::Ladder || s.n < 1 || solid(code(s, s.m, s.n - 1))) return std::nullopt;
                s.n -= 1;
                if (!advance(s, w_.cellTime)) return std::nullopt;
                collect(s, false);
                break;
            }
            case Move::Down: {
                if (own == cell::Ladder || below == cell::Ladder) {
                    if (solid(below)) return std::nullopt;
                } else if (own == cell::Chain) {
                    if (supporting(below)) return std::nullopt;
                } else {
                    return std::nullopt;
                }
                s.n += 1;
                if (!advance(s, w_.cellTime)) return std::nullopt;
                collect(s, true);
                break;
            }
            case Move::FireLeft:
            case Move::FireRight: {
                if (!allowBurn || nearHoles(s) >= kMaxHoles) return std::nullopt;
                int d = a == Move::FireLeft ? -1 : 1;
                if (supporting(code(s, s.m + d, s.n)) || chestAt(s, s.m + d, s.n)) return std::nullopt;
                if (!openHole(s, s.m + d, s.n + 1, s.t + 0.05f)) return std::nullopt;
                if (!advance(s, 0.3f)) return std::nullopt;
                break;
            }
            case Move::BigLeft:
            case Move::BigRight: {
                if (!allowBurn || nearHoles(s) > kMaxHoles) return std::nullopt;
                int d = a == Move::BigLeft ? -1 : 1;
                if (!w_.bigFire || s.charges < 1) return std::nullopt;
                if (supporting(code(s, s.m + d, s.n)) || chestAt(s, s.m + d, s.n)) return std::nullopt;
                if (own != cell::Ladder && solid(code(s, s.m - 1, s.n)) && solid(code(s, s.m + 1, s.n)) && solid(below))
                    return std::nullopt;  // in a pit BigFire does not charge
                bool first = openHole(s, s.m + d, s.n + 1, s.t + 0.05f);
                int burnt = 0;
                for (int k = 1; k <= 3; ++k) {
                    float at = s.t + w_.bigFireHold + 0.2f * float(k - 1);
                    if (openHole(s, s.m + d * k, s.n + 1, at)) ++burnt;
                }
                if (burnt == 0 || (burnt < 2 && !first)) return std::nullopt;  // a plain burn does as well
                s.charges -= 1;
                if (!advance(s, w_.bigFireHold + 0.5f)) return std::nullopt;
                break;
            }
        }
        if (!settle(s)) return std::nullopt;
        return s;
    }

    bool chestAt(const PState& s, int m, int n) const {
        for (size_t i = 0; i < w_.chests.size(); ++i)
            if (!(s.mask & (1u << i)) && w_.chests[i].m == m && w_.chests[i].n == n) return true;
        return false;
    }

private:
    const World& w_;
};

// Each robot's earliest arrival at every cell: Dijkstra over the moves a robot makes (walk, climb,
// let go of a chain, fall), from where it stands and the way it is heading. A robot does not turn
// back unless the way ahead is shut, so turning back costs it extra time (it still happens when it
// meets another robot or passes under the runner). Burns are not modelled: a robot crosses a hole.
struct RobotAt {
    int m, n;
    float delay;      // seconds before it moves again (climbing out of a hole)
    int heading = 4;  // dirCode of its way, or 4 when it may take any
};
constexpr float kTurnBack = 1.0f;
void robotArrival(World& w, const std::vector<RobotAt>& robots, float robotCellTime) {
    for (auto& col : w.arrival)
        for (float& a : col) a = 1e9f;
    w.robots = !robots.empty();
    constexpr int kFree = 4;
    static float best[kW][kH][5];
    for (auto& col : best)
        for (auto& row : col)
            for (float& a : row) a = 1e9f;
    using Item = std::pair<float, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    auto push = [&](int m, int n, int d, float t) {
        if (t < best[m][n][d]) {
            best[m][n][d] = t;
            open.push({t, (m * kH + n) * 5 + d});
        }
        w.arrival[m][n] = std::min(w.arrival[m][n], t);
    };
    for (auto& r : robots) {
        if (r.m < 0 || r.m >= kW || r.n < 0 || r.n >= kH) continue;
        push(r.m, r.n, r.heading >= 0 && r.heading < 4 ? r.heading : kFree, r.delay);
    }
    auto at = [&](int m, int n) { return m < 0 || m >= kW || n >= kH ? cell::Concrete : n < 0 ? cell::Empty : w.base[m][n]; };
    const int dm[4] = {0, 1, 0, -1}, dn[4] = {-1, 0, 1, 0};
    while (!open.empty()) {
        auto [t, i] = open.top();
        open.pop();
        int d = i % 5, m = i / 5 / kH, n = i / 5 % kH;
        if (t > best[m][n][d]) continue;
        int own = at(m, n), below = at(m, n + 1);
        bool held = own == cell::Ladder || own == cell::Chain || supporting(below);
        if (!held) {
            if (n + 1 < kH && !solid(below)) push(m, n + 1, kFree, t + robotCellTime * 0.8f);
            continue;
        }
        bool can[4] = {};
        can[dirCode::Up] = own == cell::Ladder && n > 0 && !solid(at(m, n - 1));
        can[dirCode::Down] = n + 1 < kH && (own == cell::Ladder || below == cell::Ladder || (own == cell::Chain && !supporting(below))) && !solid(below);
        can[dirCode::Left] = m > 0 && !solid(at(m - 1, n));
        can[dirCode::Right] = m + 1 < kW && !solid(at(m + 1, n));
        int back = d == kFree ? -1 : dirCode::opposite(d);
        bool other = false;
        for (int e = 0; e < 4; ++e) other |= can[e] && e != back;
        for (int e = 0; e < 4; ++e) {
            if (!can[e]) continue;
            float cost = robotCellTime + (e == back && other ? kTurnBack : 0.f);
            push(m + dm[e], n + dn[e], e, t + cost);
        }
    }
}

bool besideSolid(const World& w, int m, int n) { return m < 0 || m >= kW || n < 0 || n >= kH || solid(w.base[m][n]); }

struct Step {
    Move move;
    PState after;
};
using Plan = std::vector<Step>;

bool debug() { return std::getenv("AUTOPILOT_DEBUG") != nullptr; }

// Node limits of one search segment and of one whole plan.
constexpr long kSegmentNodes = 250000;
constexpr long kPlanNodes = 1500000;

class Planner {
public:
    explicit Planner(const World& w) : w_(w), model_(w) {}

    std::optional<Plan> solve(const PState& start, bool heedRobots = false, float horizon = kRobotHorizon) {
        model_.heedRobots = heedRobots;
        model_.horizon = horizon;
        budget_ = heedRobots ? kPlanNodes / 5 : kPlanNodes;
        failed_.clear();
        Plan plan;
        if (dfs(start, plan)) return plan;
        return std::nullopt;
    }

private:
    struct Node {
        PState s;
        int parent;
        Move move;
    };

    static std::string key(const PState& s) {
        std::string k;
        k.reserve(8 + s.holes.size() * 4);
        k.push_back(char(s.m));
        k.push_back(char(s.n));
        k.push_back(char(s.charges));
        std::vector<Hole> hs = s.holes;
        std::sort(hs.begin(), hs.end(), [](const Hole& a, const Hole& b) { return a.m != b.m ? a.m < b.m : a.n < b.n; });
        // The earliest arrival with the same holes open near the runner is taken to be the best
        // one; holes he has left behind do not tell states apart.
        for (auto& h : hs) {
            if (!nearRunner(h, s.m, s.n)) continue;
            k.push_back(char(h.m));
            k.push_back(char(h.n));
        }
        return k;
    }

    // Earliest states after which a new chest is taken (one per resulting set of chests), or,
    // with every chest taken, the earliest state in row 0.
    std::vector<Plan> segment(const PState& start, size_t maxOutcomes) {
        std::vector<Node> nodes;
        auto cmp = [&](int a, int b) { return nodes[size_t(a)].s.t > nodes[size_t(b)].s.t; };
        std::priority_queue<int, std::vector<int>, decltype(cmp)> open(cmp);
        std::unordered_set<std::string> seen;
        nodes.push_back({start, -1, Move::Left});
        open.push(0);
        seen.insert(key(start));
        bool final = start.mask == w_.allMask();
        std::vector<Plan> out;
        std::set<uint32_t> masks;
        auto pathTo = [&](int i) {
            Plan p;
            for (; nodes[size_t(i)].parent >= 0; i = nodes[size_t(i)].parent) p.push_back({nodes[size_t(i)].move, nodes[size_t(i)].s});
            std::reverse(p.begin(), p.end());
            return p;
        };
        if (final && start.n == 0) {
            out.push_back({});
            return out;
        }
        long cap = kSegmentNodes;
        while (!open.empty() && budget_ > 0 && cap-- > 0) {
            int i = open.top();
            open.pop();
            --budget_;
            for (int a = 0; a < 8; ++a) {
                auto next = model_.apply(nodes[size_t(i)].s, Move(a));
                if (!next) continue;
                bool newChest = next->mask != start.mask;
                if (!newChest && !seen.insert(key(*next)).second) continue;
                nodes.push_back({*next, i, Move(a)});
                int j = int(nodes.size()) - 1;
                if (final) {
                    if (next->n == 0) {
                        out.push_back(pathTo(j));
                        return out;
                    }
                } else if (newChest) {
                    if (masks.insert(next->mask).second) {
                        out.push_back(pathTo(j));
                        if (out.size() >= maxOutcomes) break;
                    }
                    continue;
                }
                open.push(j);
            }
            if (out.size() >= maxOutcomes) break;
        }
        if (debug()) std::fprintf(stderr, "segment from (%d,%d) mask %x burn %d: %zu nodes, %zu outcomes\n", start.m, start.n, start.mask, int(model_.allowBurn), nodes.size(), out.size());
        return out;
    }

    bool dfs(const PState& s, Plan& plan) {
        if (budget_ <= 0) return false;
        bool final = s.mask == w_.allMask();
        if (final && w_.carried > 0) return true;  // the rest is with the robots
        auto fkey = std::to_string(s.m) + "," + std::to_string(s.n) + "," + std::to_string(s.mask);
        if (failed_.count(fkey)) return false;
        // Walking and climbing first; burning only where that does not get on.
        std::set<std::tuple<int, int, uint32_t>> tried;
        for (bool burn : {false, true}) {
            model_.allowBurn = burn;
            auto outs = segment(s, final ? 1 : 4);
            // A level restarts just as it was: after a death take another chest first.
            if (w_.attempt > 0 && plan.empty() && outs.size() > 1)
                std::rotate(outs.begin(), outs.begin() + long(size_t(w_.attempt) % outs.size()), outs.end());
            model_.allowBurn = false;
            for (auto& seg : outs) {
                if (final) {
                    plan.insert(plan.end(), seg.begin(), seg.end());
                    return true;
                }
                const PState& e = seg.back().after;
                if (!tried.insert({e.m, e.n, e.mask}).second) continue;
                size_t mark = plan.size();
                plan.insert(plan.end(), seg.begin(), seg.end());
                if (dfs(e, plan)) return true;
                plan.resize(mark);
            }
        }
        failed_.insert(fkey);
        return false;
    }

    const World& w_;
    Model model_;
    long budget_ = 0;
    std::set<std::string> failed_;
};

// ---------------------------------------------------------------------------------------------
// The live game: reading it and steering it.

struct Live {
    engine::Scene* scene = nullptr;
    MyPlayer* runner = nullptr;
};

// The runner's cell and offset from his position: his own fields are filled in only from his
// first live frame on.
struct Where {
    int m, n;
    float dX, dY;
};
Where whereIs(const MyPlayer& p) {
    engine::Vec3 pos = p.gameObject().worldPosition();
    float xc = (pos.x + 16.f * Balance::sizeBlock) / Balance::sizeBlock;
    float yc = (11.f * Balance::sizeBlock - pos.y + Balance::deltaSdvig) / Balance::sizeBlock;
    Where w{int(std::floor(xc)), int(std::floor(yc)), 0, 0};
    w.dX = xc - float(w.m);
    w.dY = yc - float(w.n);
    return w;
}

int cellOfX(float x) { return int(std::floor((x + 16.f * Balance::sizeBlock) / Balance::sizeBlock)); }
int cellOfY(float y) { return int(std::floor((11.f * Balance::sizeBlock - y + Balance::deltaSdvig) / Balance::sizeBlock)); }

class Autopilot {
public:
    bool quiet = false;
    std::string failure;
    bool finished = false;
    int deaths() const { return deaths_; }
    double endTime() const { return endTime_; }

    void frame() {
        engine::Scene* scene = engine::currentScene();
        double now = engine::clock().time();
        if (!scene) return;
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
        engine::GameObject* obj = scene->find("myPlayer");
        MyPlayer* p = obj ? obj->getComponent<MyPlayer>() : nullptr;
        if (engine::clock().unscaledTime() > 240 * (deaths_ + 1)) {
            std::string at;
            if (p) {
                Where w = whereIs(*p);
                char buf[160];
                std::snprintf(buf, sizeof buf, " at (%d, %d) dX %.2f dY %.2f onFly %d onAlign %d onChain %d onLestnica %d, phase %d",
                              w.m, w.n, w.dX, w.dY, p->onFly, p->onAlign, p->onChain, p->onLestnica, int(phase_));
                at = buf;
            }
            return fail("timeout" + at);
        }
        if (Balance::onGameOver) return fail("game over after " + std::to_string(deaths_) + " deaths");
        if (!p || Balance::sizeBlock <= 0) return;
        if (dying_ && !p->isDeatch) newAttempt(now);  // the level again after a death
        trackHoles(*scene, now);
        if (p->isDeatch) {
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
    bool nextLevelLoaded() const {
        // Finishing the last level of the set leaves numLevel as it is and goes to the menu.
        return started_ && (tutorial_ ? Balance::tutorialNumPage > startPage_
                                      : Balance::numLevel > startLevel_ || Balance::onWinner);
    }

    void fail(const std::string& why) {
        if (finished) return;
        endTime_ = engine::clock().time();
        failure = why;
        finished = true;
        release();
        engine::app().quit();
    }

private:
    enum class Phase { Plan, Act, Settle };

    void newAttempt(double now) {
        release();
        holeOpened_.clear();
        phase_ = Phase::Plan;
        plan_.clear();
        index_ = 0;
        dying_ = false;
        attemptStart_ = now;
    }

    void trackHoles(engine::Scene& scene, double now) {
        std::map<std::pair<int, int>, double> still;
        for (auto& o : scene.objects()) {
            auto* k = o->getComponent<MyKirpich>();
            if (!k || !k->onYama) continue;
            auto c = std::make_pair(k->m, k->n);
            auto it = holeOpened_.find(c);
            still[c] = it != holeOpened_.end() ? it->second : now;
        }
        holeOpened_ = std::move(still);
    }

    World readWorld(engine::Scene& scene, const MyPlayer& p, PState& s, double now) {
        World w;
        for (int m = 0; m < kW; ++m)
            for (int n = 0; n < kH; ++n) w.base[m][n] = Balance::arrayLevel[size_t(m)][size_t(n)];
        for (auto& o : scene.objects()) {
            if (auto* e = o->getComponent<WinObjects>())
                if (e->m >= 0 && e->m < kW && e->n >= 0 && e->n < kH) w.exitCell[e->m][e->n] = true;
        }
        for (auto* o : scene.findAllWithTag("klad")) {
            auto* k = o->getComponent<MyKlad>();
            if (!k || !o->activeInHierarchy()) continue;
            auto* box = o->getComponent<engine::BoxCollider>();
            if (Balance::onAI && box && !box->isEnabled()) {
                ++w.carried;
                continue;
            }
            engine::Vec3 pos = o->worldPosition();
            w.chests.push_back({cellOfX(pos.x), cellOfY(pos.y), k->downZero});
        }
        float speed = p.speed > 0 ? p.speed : 2.2f;
        w.cellTime = Balance::sizeBlock / speed * 0.95f;
        w.holeLife = Balance::pauseProval;
        w.bigFire = Balance::onBigFire;
        float dt = engine::clock().deltaTime() > 0 ? engine::clock().deltaTime() : 1.f / 60.f;
        w.bigFireHold = float(std::nearbyint(0.015f / dt * 50.f)) * dt + 0.1f;
        s = PState{};
        Where at = whereIs(p);
        s.m = at.m;
        s.n = at.n;
        s.charges = Balance::numBigFire;
        for (auto& [c, opened] : holeOpened_) {
            if (c.first < 0 || c.first >= kW || c.second < 0 || c.second >= kH) continue;
            if (w.base[c.first][c.second] != cell::Empty) continue;  // a robot fills it: walked over like concrete
            w.base[c.first][c.second] = cell::Brick;
            float close = float(opened + Balance::pauseProval - now);
            if (close - kHoleUse > 0 || (Balance::onAI && close + kHoleShut > 0)) s.holes.push_back({int8_t(c.first), int8_t(c.second), close});
        }
        std::vector<RobotAt> live;
        float robotSpeed = 0;
        std::map<const MyRobot*, double> caught;
        for (auto* o : scene.findAllWithTag("enemy")) {
            auto* r = o->getComponent<MyRobot>();
            if (!r || r->isDeatch || !o->activeInHierarchy()) continue;
            engine::Vec3 pos = o->worldPosition();
            int rm = cellOfX(pos.x), rn = cellOfY(pos.y);
            if (r->onYama) {
                // It climbs out into the cell above when its time in the hole is up.
                auto it = caught_.find(r);
                double since = it != caught_.end() ? it->second : now;
                caught[r] = since;
                float left = std::max(0.f, float(since + Balance::timeYamaEnemy - now));
                // It steps aside as it comes out: the cells beside are as near as the one above.
                for (int d : {0, -1, 1})
                    if (d == 0 || !besideSolid(w, rm + d, rn - 1)) live.push_back({rm + d, rn - 1, left + 0.2f});
            } else if (r->onYamaPause) {
                for (int d : {0, -1, 1})
                    if (d == 0 || !besideSolid(w, rm + d, rn - 1)) live.push_back({rm + d, rn - 1, 0.1f});
            } else {
                live.push_back({rm, rn, 0.f, r->getNapr()});
            }
            robotSpeed = std::max(robotSpeed, r->speed);
        }
        caught_ = std::move(caught);
        robotArrival(w, live, Balance::sizeBlock / (robotSpeed > 0 ? robotSpeed : speed));
        return w;
    }

    void drive(engine::Scene& scene, MyPlayer& p, double now) {
        switch (phase_) {
            case Phase::Plan: {
                if (p.onFly || p.onAlign) return release();
                PState s;
                world_ = readWorld(scene, p, s, now);
                if (auto d = trapRobot(scene, world_, s)) {
                    plan_ = {{*d < 0 ? Move::FireLeft : Move::FireRight, s}};
                    index_ = 0;
                    if (!quiet) std::fprintf(stderr, "robot ahead: burn %s\n", *d < 0 ? "left" : "right");
                    startAction(p, now);
                    return;
                }
                if (auto away = retreat(scene, world_, s)) {
                    plan_ = *away;
                    index_ = 0;
                    if (!quiet) std::fprintf(stderr, "robot in the way: stepping aside\n");
                    startAction(p, now);
                    return;
                }
                if (!quiet) {
                    std::string line = "chests:";
                    for (auto& c : world_.chests) line += " (" + std::to_string(c.m) + "," + std::to_string(c.n) + ")";
                    if (world_.robots) {
                        line += " robots:";
                        for (auto* o : scene.findAllWithTag("enemy")) {
                            auto* r = o->getComponent<MyRobot>();
                            if (!r) continue;
                            engine::Vec3 pos = o->worldPosition();
                            line += " (" + std::to_string(cellOfX(pos.x)) + "," + std::to_string(cellOfY(pos.y)) + ")";
                            if (r->isDeatch) line += "dead";
                            if (r->onYama) line += "hole";
                            if (r->onYamaPause) line += "out";
                        }
                    }
                    std::fprintf(stderr, "start (%d,%d) t=%.2f %s\n", s.m, s.n, now, line.c_str());
                    for (int n = 0; n < kH; ++n) {
                        std::string row;
                        for (int m = 0; m < kW; ++m) row += char('0' + world_.base[m][n]);
                        std::fprintf(stderr, "%s\n", row.c_str());
                    }
                }
                world_.attempt = deaths_;
                Planner planner(world_);
                std::optional<Plan> plan;
                // Heeding the robots for a shorter while leaves more ways open.
                for (float horizon : {6.0f, kRobotHorizon, 2.0f, 1.2f})
                    if (world_.robots && !plan) plan = planner.solve(s, true, horizon);
                bool wary = bool(plan);
                if (!plan) plan = planner.solve(s);
                ++plans_;
                // With robots about a way may open again: a chest put down, a robot gone by.
                if (!plan && world_.robots) {
                    if (auto away = flee(s)) plan = Plan{*away};
                    else return release();
                }
                if (plan && plan->empty() && world_.carried > 0) {
                    if (auto away = flee(s)) plan = Plan{*away};
                    else return release();
                }
                if (!plan) return fail("no plan from (" + std::to_string(s.m) + ", " + std::to_string(s.n) + ") with " +
                                       std::to_string(world_.chests.size()) + " chests left");
                if (plan->empty()) {  // in row 0 with every chest taken, just below its centre line
                    plan->push_back({Move::Up, s});
                }
                if (!Balance::onAI && plans_ > 400) return fail("too many plans");
                // No way ahead keeps clear of the robots: step to where they come last, or wait.
                if (world_.robots && !wary && !planClear(s, *plan)) {
                    auto away = flee(s);
                    if (!away) return release();
                    plan = Plan{*away};
                }
                // A robot where the first move goes: wait for it to fall into a hole or to turn,
                // unless it is coming for the runner, who then steps away.
                if (robotInWay(scene, s, plan->front())) {
                    auto away = world_.arrival[s.m][s.n] < 1.2f ? flee(s) : std::nullopt;
                    if (!away) return release();
                    plan = Plan{*away};
                }
                plan_ = *plan;
                index_ = 0;
                if (!quiet) {
                    std::string line = std::string(world_.robots && !wary ? "unwary " : "") + "plan from (" + std::to_string(s.m) + "," + std::to_string(s.n) + "):";
                    for (auto& st : plan_) line += std::string(" ") + moveName(st.move);
                    std::fprintf(stderr, "%s\n", line.c_str());
                }
                startAction(p, now);
                return;
            }
            case Phase::Act: act(p, now); return;
            case Phase::Settle: settle(p, now); return;
        }
    }

    // A robot coming along the runner's row gets a hole in front of it: it falls in and the
    // runner can walk over it. Robots are not part of the plan; this is all the defence there is.
    std::optional<int> trapRobot(engine::Scene& scene, const World& world, const PState& s) {
        Model model(world);
        for (auto* o : scene.findAllWithTag("enemy")) {
            auto* r = o->getComponent<MyRobot>();
            if (!r || r->isDeatch || r->onYama || r->onYamaPause || !o->activeInHierarchy()) continue;
            engine::Vec3 pos = o->worldPosition();
            int rm = cellOfX(pos.x), rn = cellOfY(pos.y);
            if (rn != s.n || rm == s.m || std::abs(rm - s.m) > 5) continue;
            int d = rm > s.m ? 1 : -1;
            if (std::abs(rm - s.m) < 2) continue;  // too late
            if (model.code(s, s.m + d, s.n + 1) == cell::Brick && !supporting(model.code(s, s.m + d, s.n)) &&
                !model.chestAt(s, s.m + d, s.n))
                return d;
        }
        return std::nullopt;
    }

    struct RobotCell {
        int m, n;
    };
    std::vector<RobotCell> robots(engine::Scene& scene) const {
        std::vector<RobotCell> out;
        for (auto* o : scene.findAllWithTag("enemy")) {
            auto* r = o->getComponent<MyRobot>();
            if (!r || r->isDeatch || r->onYama || r->onYamaPause || !o->activeInHierarchy()) continue;
            engine::Vec3 pos = o->worldPosition();
            out.push_back({cellOfX(pos.x), cellOfY(pos.y)});
        }
        return out;
    }

    // The move (or burn) after which the runner has the most time before a robot can reach him,
    // looking two moves deep; none if staying put is as good.
    std::optional<Step> flee(const PState& s) const {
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
    bool planClear(const PState& s, const Plan& plan) const {
        for (size_t i = 0; i < plan.size() && i < 3; ++i) {
            const PState& e = plan[i].after;
            if (e.m < 0 || e.m >= kW || e.n < 0 || e.n >= kH) continue;
            if (world_.arrival[e.m][e.n] <= e.t - s.t + 0.6f) return false;
        }
        return true;
    }

    // A robot in the column the runner is about to climb or walk into, not far off.
    bool robotInWay(engine::Scene& scene, const PState& s, const Step& next) const {
        int m = s.m, n = s.n;
        if (next.move == Move::Left) --m;
        if (next.move == Move::Right) ++m;
        if (next.move == Move::Up) --n;
        if (next.move == Move::Down) ++n;
        for (auto& r : robots(scene)) {
            if (std::abs(r.m - m) <= 1 && std::abs(r.n - n) <= 1) return true;
            bool vertical = next.move == Move::Up || next.move == Move::Down;
            if (vertical && r.m == m && std::abs(r.n - n) <= 5) return true;
        }
        return false;
    }

    // Steps away from a robot that is in the runner's column or about to reach him, along his row,
    // so that it comes to him along the row and can be trapped.
    std::optional<Plan> retreat(engine::Scene& scene, const World& world, const PState& s) const {
        std::optional<int> from;
        for (auto& r : robots(scene))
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

    void startAction(MyPlayer& p, double now) {
        phase_ = Phase::Act;
        actionStart_ = now;
        Where at = whereIs(p);
        fromM_ = at.m;
        fromN_ = at.n;
        holesBefore_ = holeOpened_.size();
        framesHeld_ = 0;
    }

    void act(MyPlayer& p, double now) {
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
    bool chain(MyPlayer& p, const Where& w, const Step& st, int m, int n, double now) {
        if (index_ + 1 >= plan_.size() || plan_[index_ + 1].move != st.move) return false;
        if (st.after.m != m || st.after.n != n || w.m != m || w.n != n || p.onFly || p.onAlign) return false;
        if (p.gameObject().scene().findWithTag("enemy")) return false;
        ++index_;
        actionStart_ = now;
        fromM_ = m;
        fromN_ = n;
        return true;
    }

    void beginSettle(double now) {
        release();
        phase_ = Phase::Settle;
        settleSince_ = now;
        stable_ = 0;
    }

    void settle(MyPlayer& p, double now) {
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
        if (burn && holeOpened_.size() <= holesBefore_) ok = false;
        if (!ok || index_ >= plan_.size()) return replan();
        // With robots about every move is planned afresh from where they are now.
        if (p.gameObject().scene().findWithTag("enemy")) return replan();
        startAction(p, now);
    }

    void replan() {
        release();
        phase_ = Phase::Plan;
    }

    void hold(SDL_Scancode key) {
        for (SDL_Scancode k : kKeys)
            if (k != key) setKey(k, false);
        setKey(key, true);
    }
    void release() {
        for (SDL_Scancode k : kKeys) setKey(k, false);
    }
    void setKey(SDL_Scancode k, bool down) {
        bool& held = held_[k];
        if (held == down) return;
        held = down;
        engine::input().keyEvent(k, down);
    }

    static constexpr SDL_Scancode kKeys[] = {SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT, SDL_SCANCODE_UP,
                                             SDL_SCANCODE_DOWN, SDL_SCANCODE_Z,     SDL_SCANCODE_X};
    std::map<SDL_Scancode, bool> held_;
    bool started_ = false, tutorial_ = false, dying_ = false;
    int deaths_ = 0;
    double endTime_ = 0;
    double attemptStart_ = 0;
    int startLevel_ = 0, startPage_ = 0;
    std::map<std::pair<int, int>, double> holeOpened_;
    std::map<const MyRobot*, double> caught_;  // when each robot now in a hole fell in

    Phase phase_ = Phase::Plan;
    World world_;
    Plan plan_;
    size_t index_ = 0;
    int plans_ = 0;
    double actionStart_ = 0, settleSince_ = 0;
    int fromM_ = 0, fromN_ = 0, framesHeld_ = 0;
    size_t holesBefore_ = 0;
    int lastM_ = -1, lastN_ = -1, stable_ = 0;
    float lastDY_ = -1;
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<const char*> args;
    bool quiet = false;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quiet") == 0) {
            quiet = true;
            continue;
        }
        args.push_back(argv[i]);
    }
    engine::AppConfig config = BrickfireGame::defaultConfig();
    std::string error;
    if (!engine::parseCommandLine(int(args.size()), args.data(), config, error)) {
        std::fprintf(stderr, "autopilot: %s\n", error.c_str());
        return 2;
    }
    if (config.record.empty()) {
        std::fprintf(stderr, "autopilot: give --record OUT.txt\n");
        return 2;
    }
    BrickfireGame game;
    engine::App app;
    Autopilot pilot;
    pilot.quiet = quiet;
    app.setFrameHook([&pilot] { pilot.frame(); });
    int status = app.run(config, &game);
    if (status != 0) return status;
    // The last tutorial page ends in the main menu, which ends the run before this hook sees it.
    if (!pilot.finished && pilot.failure.empty() && pilot.nextLevelLoaded()) pilot.finished = true;
    // For the robot report: how long the level took in game time, whatever the outcome.
    if (Balance::onAI && !Balance::onTutorial)
        std::fprintf(stderr, "autopilot: game time %.1f s, %d deaths\n", pilot.endTime(), pilot.deaths());
    if (!pilot.failure.empty()) {
        std::fprintf(stderr, "autopilot: %s\n", pilot.failure.c_str());
        return 1;
    }
    if (!pilot.finished) {
        std::fprintf(stderr, "autopilot: the run ended before the next level\n");
        return 1;
    }
    if (pilot.deaths() > 0)
        std::printf("solved after %d deaths\n", pilot.deaths());
    else
        std::printf("solved\n");
    return 0;
}
