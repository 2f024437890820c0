// RoutePlanner.h -- the planner that finishes a level on its grid: a search over macro moves from a
// resting runner (walk, climb, let go of a chain, burn, BigFire), with holes and the time they close
// in its state. The autopilot steers the live game by it; the level editor asks it whether a level
// can be finished with robots off.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <queue>
#include <set>
#include <string>
#include <tuple>
#include <unordered_set>
#include <vector>

#include "game/actors/DirCode.h"
#include "game/levels/CellCode.h"

namespace route {

constexpr int kW = 32, kH = 22;

// ---------------------------------------------------------------------------------------------
// The grid model the planner searches.

enum class Move : uint8_t { Left, Right, Up, Down, FireLeft, FireRight, BigLeft, BigRight };

inline const char* moveName(Move a) {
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
inline bool nearRunner(const Hole& h, int m, int n) { return std::abs(h.m - m) <= 3 && h.n >= n - 1 && h.n <= n + 3; }

inline bool solid(int c) { return c == cell::Brick || c == cell::Concrete; }
inline bool supporting(int c) { return c != cell::Empty && c != cell::Chain; }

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
inline void robotArrival(World& w, const std::vector<RobotAt>& robots, float robotCellTime) {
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
        // Plain copies: the lambdas below capture them, which clang refuses for structured bindings.
        const float t = open.top().first;
        const int i = open.top().second;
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

inline bool besideSolid(const World& w, int m, int n) { return m < 0 || m >= kW || n < 0 || n >= kH || solid(w.base[m][n]); }

struct Step {
    Move move;
    PState after;
};
using Plan = std::vector<Step>;

inline bool debug() { return std::getenv("AUTOPILOT_DEBUG") != nullptr; }

// Node limits of one search segment and of one whole plan.
constexpr long kSegmentNodes = 250000;
constexpr long kPlanNodes = 1500000;

class Planner {
public:
    explicit Planner(const World& w) : w_(w), model_(w) {}

    // NODES caps the search (0: the usual cap).
    std::optional<Plan> solve(const PState& start, bool heedRobots = false, float horizon = kRobotHorizon, long nodes = 0) {
        model_.heedRobots = heedRobots;
        model_.horizon = horizon;
        budget_ = nodes > 0 ? nodes : heedRobots ? kPlanNodes / 5 : kPlanNodes;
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

}  // namespace route
