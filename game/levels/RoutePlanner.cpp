// RoutePlanner.cpp -- the grid model, the robots' arrival times and the planner's search.
// The search runs thousands of times per level in the autopilot; keep it quick in a debug build too.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC optimize("O2")
#endif
#include "game/levels/RoutePlanner.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <tuple>

#include "game/actors/DirCode.h"

namespace route {

const char* moveName(Move a) {
    // Indexed by the value of Move, so the order here must follow the enum.
    static const char* const names[] = {"L", "R", "U", "D", "FL", "FR", "BL", "BR"};
    return names[int(a)];
}

// ---------------------------------------------------------------------------------------------
// Model

int Model::code(const PState& s, int m, int n) const {
    // The border tests come before the array reads and keep them in range. The sides and the floor
    // read as concrete, the space above the level as empty.
    if (m < 0) return cell::Concrete;
    if (m >= kW) return cell::Concrete;
    if (n >= kH) return cell::Concrete;
    if (n < 0) return cell::Empty;
    // An open hole wins over whatever the grid holds, so a burnt brick reads empty until its hole
    // is removed from the state.
    for (auto& h : s.holes)
        if (h.m == m && h.n == n) return cell::Empty;
    int c = w_.base[m][n];
    if (exitShown(s) && w_.exitCell[m][n]) return cell::Ladder;
    return c;
}

// Holes the runner has left behind are not counted, so they do not use up the kMaxHoles limit in
// apply.
size_t Model::nearHoles(const PState& s) const {
    size_t k = 0;
    for (auto& h : s.holes) k += nearRunner(h, s.m, s.n);
    return k;
}

bool Model::supported(const PState& s) const {
    int own = code(s, s.m, s.n);
    if (own == cell::Ladder || own == cell::Chain) return true;
    return supporting(code(s, s.m, s.n + 1));
}

bool Model::inHole(const PState& s) const {
    for (auto& h : s.holes)
        if (h.m == s.m && h.n == s.n) return true;
    return false;
}

// Moves the clock and returns false if the runner does not survive in the cell he is now in.
// Callers change the position first, so the tests apply to the cell he enters.
bool Model::advance(PState& s, float dt) const {
    s.t += dt;
    // Arrivals count only before the horizon. The safety margin grows with failed attempts:
    // attempt 2 adds 0.3 s, attempt 4 and later ones 0.6 s.
    if (heedRobots && s.m >= 0 && s.m < kW && s.n >= 0 && s.n < kH && s.t < horizon &&
        w_.arrival[s.m][s.n] <= s.t + kRobotMargin + 0.15f * float(std::min(w_.attempt, 4)))
        return false;
    // Must run before the expired holes are erased, or the hole closing on the runner could be
    // gone before it is tested.
    for (auto& h : s.holes)
        if (h.m == s.m && h.n == s.n && s.t > h.close - kHoleMargin) return false;
    s.holes.erase(std::remove_if(s.holes.begin(), s.holes.end(), [&](const Hole& h) { return gone(h, s.t); }),
                  s.holes.end());
    return true;
}

// Chest i is bit i of the mask, which limits a level to 32 chests. A downZero chest needs
// fromAbove, which is passed by falling and by Move::Down.
void Model::collect(PState& s, bool fromAbove) const {
    for (size_t i = 0; i < w_.chests.size(); ++i) {
        auto& c = w_.chests[i];
        if (c.m == s.m && c.n == s.n && (!c.downZero || fromAbove)) s.mask |= 1u << i;
    }
}

// Falls one cell at a time, so each cell on the way costs cellTime, can yield a chest and can end
// the attempt through advance.
bool Model::settle(PState& s) const {
    while (!supported(s)) {
        s.n += 1;
        if (s.n >= kH) return false;
        if (!advance(s, w_.cellTime)) return false;
        collect(s, true);
    }
    return true;
}

bool Model::openHole(PState& s, int m, int n, float at) const {
    // The test goes through code(), so a brick that is already open reads empty and cannot be
    // burnt twice.
    if (code(s, m, n) != cell::Brick) return false;
    s.holes.push_back({int8_t(m), int8_t(n), at + w_.holeLife});
    return true;
}

// Works on a copy and returns the state after the whole move, any fall included. Nullopt means the
// move is impossible or the runner would not survive it.
std::optional<PState> Model::apply(const PState& from, Move a) const {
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
            // Climbing needs a ladder in the runner's own cell; one in the cell above is not
            // enough.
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
                // From a chain the runner can only let go, so a cell below that would carry him
                // rules the move out.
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
            // The cell beside the runner, above the brick to be burnt, must be clear: nothing
            // there to stand on and no chest still to be taken.
            if (supporting(code(s, s.m + d, s.n)) || chestAt(s, s.m + d, s.n)) return std::nullopt;
            // The hole's life counts from 0.05 s into the burn, while the runner is busy for 0.3
            // s, so he has about a quarter of a second less than holeLife left when he can move.
            if (!openHole(s, s.m + d, s.n + 1, s.t + 0.05f)) return std::nullopt;
            if (!advance(s, 0.3f)) return std::nullopt;
            break;
        }
        case Move::BigLeft:
        case Move::BigRight: {
            // Unlike a plain burn, this is still allowed with exactly kMaxHoles holes near the
            // runner.
            if (!allowBurn || nearHoles(s) > kMaxHoles) return std::nullopt;
            int d = a == Move::BigLeft ? -1 : 1;
            if (!w_.bigFire || s.charges < 1) return std::nullopt;
            if (supporting(code(s, s.m + d, s.n)) || chestAt(s, s.m + d, s.n)) return std::nullopt;
            if (own != cell::Ladder && solid(code(s, s.m - 1, s.n)) && solid(code(s, s.m + 1, s.n)) && solid(below))
                return std::nullopt;  // in a pit BigFire does not charge
            bool first = openHole(s, s.m + d, s.n + 1, s.t + 0.05f);
            int burnt = 0;
            // If the nearest brick was opened above, k = 1 finds it empty and is not counted, so
            // burnt counts the second and third bricks. Three bricks in a row give first = true
            // and burnt = 2.
            for (int k = 1; k <= 3; ++k) {
                float at = s.t + w_.bigFireHold + 0.2f * float(k - 1);
                if (openHole(s, s.m + d * k, s.n + 1, at)) ++burnt;
            }
            // The nearest brick alone (burnt 0) is refused, and so is a single farther one without
            // the nearest. The nearest plus one more passes.
            if (burnt == 0 || (burnt < 2 && !first)) return std::nullopt;  // a plain burn does as well
            s.charges -= 1;
            // The third hole opens at bigFireHold + 0.4 s, so the runner is held until just after
            // it.
            if (!advance(s, w_.bigFireHold + 0.5f)) return std::nullopt;
            break;
        }
    }
    // Stepping off an edge therefore counts as one move that ends where the runner next finds
    // support.
    if (!settle(s)) return std::nullopt;
    return s;
}

bool Model::chestAt(const PState& s, int m, int n) const {
    for (size_t i = 0; i < w_.chests.size(); ++i)
        if (!(s.mask & (1u << i)) && w_.chests[i].m == m && w_.chests[i].n == n) return true;
    return false;
}

// ---------------------------------------------------------------------------------------------
// The robots' arrival

void RobotArrival::fill(World& w, const std::vector<RobotAt>& robots, float robotCellTime) {
    // A shortest-time search from all robots at once. Each cell ends up with the earliest time any
    // robot can be there; 1e9 stands for never.
    for (auto& col : w.arrival)
        for (float& a : col) a = 1e9f;
    w.robots = !robots.empty();
    constexpr int kFree = 4;
    for (auto& col : best_)
        for (auto& row : col)
            for (float& a : row) a = 1e9f;
    open_.clear();
    const std::greater<> later;
    auto push = [&](int m, int n, int d, float t) {
        // Best times are kept per heading as well as per cell, because turning back costs extra: a
        // later arrival with another heading can still be the quicker way on.
        if (t < best_[m][n][d]) {
            best_[m][n][d] = t;
            // Cell and heading are packed into one number, which the loop below unpacks; both must
            // change together.
            open_.push_back({t, (m * kH + n) * kWays + d});
            std::push_heap(open_.begin(), open_.end(), later);
        }
        w.arrival[m][n] = std::min(w.arrival[m][n], t);
    };
    for (auto& r : robots) {
        if (r.m < 0 || r.m >= kW || r.n < 0 || r.n >= kH) continue;
        // A heading outside 0..3 becomes kFree, for which no direction counts as turning back. The
        // robot's delay is its starting time.
        push(r.m, r.n, r.heading >= 0 && r.heading < 4 ? r.heading : kFree, r.delay);
    }
    // Same borders as Model::code, but only the base grid is read: open holes and the exit ladder
    // do not affect the robots' times.
    auto at = [&](int m, int n) {
        return m < 0 || m >= kW || n >= kH ? cell::Concrete : n < 0 ? cell::Empty : w.base[m][n];
    };
    // Indexed by direction code, like can[] below: up, right, down, left.
    const int dm[4] = {0, 1, 0, -1}, dn[4] = {-1, 0, 1, 0};
    while (!open_.empty()) {
        // Plain copies: the lambdas below capture them, which clang refuses for structured bindings.
        const float t = open_.front().first;
        const int i = open_.front().second;
        std::pop_heap(open_.begin(), open_.end(), later);
        open_.pop_back();
        int d = i % kWays, m = i / kWays / kH, n = i / kWays % kH;
        // push leaves older, slower entries in the heap; they are dropped here when they surface.
        if (t > best_[m][n][d]) continue;
        int own = at(m, n), below = at(m, n + 1);
        bool held = own == cell::Ladder || own == cell::Chain || supporting(below);
        // A falling robot has no choice of direction, takes 0.8 of the normal time per cell and
        // loses its heading.
        if (!held) {
            if (n + 1 < kH && !solid(below)) push(m, n + 1, kFree, t + robotCellTime * 0.8f);
            continue;
        }
        bool can[4] = {};
        can[dirCode::Up] = own == cell::Ladder && n > 0 && !solid(at(m, n - 1));
        can[dirCode::Down] =
            n + 1 < kH &&
            (own == cell::Ladder || below == cell::Ladder || (own == cell::Chain && !supporting(below))) &&
            !solid(below);
        can[dirCode::Left] = m > 0 && !solid(at(m - 1, n));
        can[dirCode::Right] = m + 1 < kW && !solid(at(m + 1, n));
        int back = d == kFree ? -1 : dirCode::opposite(d);
        bool other = false;
        // Turning back costs kTurnBack only when there is another way to go; in a dead end it
        // costs no more than any other step.
        for (int e = 0; e < 4; ++e) other |= can[e] && e != back;
        for (int e = 0; e < 4; ++e) {
            if (!can[e]) continue;
            float cost = robotCellTime + (e == back && other ? kTurnBack : 0.f);
            push(m + dm[e], n + dn[e], e, t + cost);
        }
    }
}

// Here the space above the level counts as solid too, unlike in Model::code.
bool besideSolid(const World& w, int m, int n) { return m < 0 || m >= kW || n < 0 || n >= kH || solid(w.base[m][n]); }

bool debug() { return std::getenv("AUTOPILOT_DEBUG") != nullptr; }

// ---------------------------------------------------------------------------------------------
// Planner

std::optional<Plan> Planner::solve(const PState& start, bool heedRobots, float horizon, long nodes) {
    model_.heedRobots = heedRobots;
    model_.horizon = horizon;
    // An explicit node count wins; otherwise a search that heeds robots gets a fifth of the full
    // budget. All segments of one solve share it, so nullopt can also mean that the budget ran
    // out.
    budget_ = nodes > 0 ? nodes : heedRobots ? kPlanNodes / 5 : kPlanNodes;
    failed_.clear();
    Plan plan;
    if (dfs(start, plan)) return plan;
    return std::nullopt;
}

// Identifies a state within one segment. The chest mask is left out because all states that
// segment expands have the mask it started with.
std::string Planner::key(const PState& s) {
    std::string k;
    k.reserve(8 + s.holes.size() * 4);
    k.push_back(char(s.m));
    k.push_back(char(s.n));
    k.push_back(char(s.charges));
    std::vector<Hole> hs = s.holes;
    // Sorted so that the same holes give the same key in whatever order they were burnt.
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

Plan Planner::pathTo(int i) const {
    Plan p;
    // Stops at the root, whose parent is -1, so the starting state is not part of the path.
    for (; nodes_[size_t(i)].parent >= 0; i = nodes_[size_t(i)].parent)
        p.push_back({nodes_[size_t(i)].move, nodes_[size_t(i)].s});
    std::reverse(p.begin(), p.end());
    return p;
}

// Earliest states after which a new chest is taken (one per resulting set of chests), or,
// with every chest taken, the earliest state in row 0.
std::vector<Plan> Planner::segment(const PState& start, size_t maxOutcomes) {
    nodes_.clear();
    open_.clear();
    seen_.clear();
    masks_.clear();
    // The heap holds indices into nodes_, which stay valid when the vector grows, and puts the
    // earliest state in front.
    auto later = [this](int a, int b) { return nodes_[size_t(a)].s.t > nodes_[size_t(b)].s.t; };
    auto push = [&](int i) {
        open_.push_back(i);
        std::push_heap(open_.begin(), open_.end(), later);
    };
    // The root's move is only a filler; pathTo never reads it.
    nodes_.push_back({start, -1, Move::Left});
    push(0);
    seen_.insert(key(start));
    bool final = start.mask == w_.allMask();
    std::vector<Plan> out;
    if (final && start.n == 0) {
        out.push_back({});
        return out;
    }
    // Limits this segment alone, so that one hard stretch does not use up the whole budget.
    long cap = kSegmentNodes;
    while (!open_.empty() && budget_ > 0 && cap-- > 0) {
        int i = open_.front();
        std::pop_heap(open_.begin(), open_.end(), later);
        open_.pop_back();
        --budget_;
        for (int a = 0; a < 8; ++a) {
            auto next = model_.apply(nodes_[size_t(i)].s, Move(a));
            if (!next) continue;
            bool newChest = next->mask != start.mask;
            // States with a new chest skip the seen_ test, since their key would not show the new
            // mask.
            if (!newChest && !seen_.insert(key(*next)).second) continue;
            nodes_.push_back({*next, i, Move(a)});
            int j = int(nodes_.size()) - 1;
            if (final) {
                if (next->n == 0) {
                    out.push_back(pathTo(j));
                    return out;
                }
            } else if (newChest) {
                // Only the first path to each set of chests is kept. Such a state is not expanded
                // here; dfs starts a new segment from it.
                if (masks_.insert(next->mask).second) {
                    out.push_back(pathTo(j));
                    if (out.size() >= maxOutcomes) break;
                }
                continue;
            }
            push(j);
        }
        if (out.size() >= maxOutcomes) break;
    }
    if (debug())
        std::fprintf(stderr, "segment from (%d,%d) mask %x burn %d: %zu nodes, %zu outcomes\n", start.m, start.n,
                     start.mask, int(model_.allowBurn), nodes_.size(), out.size());
    return out;
}

// Chains segments chest by chest and backs up when one leads nowhere. On success plan holds all
// the steps; on failure it is back to its length at entry.
bool Planner::dfs(const PState& s, Plan& plan) {
    if (budget_ <= 0) return false;
    bool final = s.mask == w_.allMask();
    if (final && w_.carried > 0) return true;  // the rest is with the robots
    // Time, holes and charges are not in this key, so one failure rules out the same cell with the
    // same chests for the rest of the solve.
    auto fkey = std::to_string(s.m) + "," + std::to_string(s.n) + "," + std::to_string(s.mask);
    if (failed_.count(fkey)) return false;
    // Walking and climbing first; burning only where that does not get on.
    std::set<std::tuple<int, int, uint32_t>> tried;
    for (bool burn : {false, true}) {
        // Set again for each pass because the recursive calls below share the model and change the
        // flag.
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
            // Skips an outcome of the burning pass that ends in the same cell with the same chests
            // as one already tried without burning.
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

}  // namespace route
