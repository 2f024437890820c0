// RoutePlanner.h -- the planner that finishes a level on its grid: a search over macro moves from a
// resting runner (walk, climb, let go of a chain, burn, BigFire), with holes and the time they close
// in its state. The autopilot steers the live game by it; the level editor asks it whether a level
// can be finished with robots off.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "game/levels/CellCode.h"

namespace route {

constexpr int kW = 32, kH = 22;

// ---------------------------------------------------------------------------------------------
// The grid model the planner searches.

enum class Move : uint8_t { Left, Right, Up, Down, FireLeft, FireRight, BigLeft, BigRight };

const char* moveName(Move a);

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
    float cellTime = 0.2f;  // seconds to walk, climb or fall one cell
    float holeLife = 6.6f;  // seconds a hole stays open
    bool bigFire = false;
    float bigFireHold = 0.75f;
    bool robots = false;  // arrival below holds
    int attempt = 0;  // lives lost so far: each try of the level goes a little differently
    float arrival[kW][kH] = {};  // seconds until the first robot can be in the cell
    int carried = 0;  // chests robots carry: the exit stays hidden while they do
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

    int code(const PState& s, int m, int n) const;
    size_t nearHoles(const PState& s) const;
    bool exitShown(const PState& s) const { return s.mask == w_.allMask() && w_.carried == 0; }
    bool supported(const PState& s) const;
    bool inHole(const PState& s) const;

    // Time passes: holes that closed are brick again; false if one closed on the runner or a
    // robot may be where he is now.
    bool advance(PState& s, float dt) const;

    // A hole that closes soon is not counted on. With robots about the runner replans midway, so
    // it stays open in the model until it has surely closed: walking onto it is falling into it.
    bool gone(const Hole& h, float t) const { return w_.robots ? h.close + kHoleShut <= t : h.close - kHoleUse <= t; }

    void collect(PState& s, bool fromAbove) const;
    bool settle(PState& s) const;
    bool openHole(PState& s, int m, int n, float at) const;
    std::optional<PState> apply(const PState& from, Move a) const;
    bool chestAt(const PState& s, int m, int n) const;

private:
    const World& w_;
};

// Each robot's earliest arrival at every cell: Dijkstra over the moves a robot makes (walk, climb,
// let go of a chain, fall), from where it stands and the way it is heading. A robot does not turn
// back unless the way ahead is shut, so turning back costs it extra time (it still happens when it
// meets another robot or passes under the runner). Burns are not modelled: a robot crosses a hole.
struct RobotAt {
    int m, n;
    float delay;  // seconds before it moves again (climbing out of a hole)
    int heading = 4;  // dirCode of its way, or 4 when it may take any
};
constexpr float kTurnBack = 1.0f;

// Fills World::arrival. Its search tables are its own, so two can work at once.
class RobotArrival {
public:
    void fill(World& w, const std::vector<RobotAt>& robots, float robotCellTime);

private:
    static constexpr int kWays = 5;  // the four dirCodes, and free to take any
    float best_[kW][kH][kWays];
    std::vector<std::pair<float, int>> open_;  // a min-heap on the time
};

bool besideSolid(const World& w, int m, int n);

struct Step {
    Move move;
    PState after;
};
using Plan = std::vector<Step>;

bool debug();

// Node limits of one search segment and of one whole plan.
constexpr long kSegmentNodes = 250000;
constexpr long kPlanNodes = 1500000;

class Planner {
public:
    explicit Planner(const World& w) : w_(w), model_(w) {}

    // NODES caps the search (0: the usual cap).
    std::optional<Plan> solve(const PState& start, bool heedRobots = false, float horizon = kRobotHorizon,
                              long nodes = 0);

private:
    struct Node {
        PState s;
        int parent;
        Move move;
    };

    static std::string key(const PState& s);
    Plan pathTo(int i) const;
    std::vector<Plan> segment(const PState& start, size_t maxOutcomes);
    bool dfs(const PState& s, Plan& plan);

    const World& w_;
    Model model_;
    long budget_ = 0;
    std::set<std::string> failed_;
    // One segment's search, kept between segments so each does not allocate them again.
    std::vector<Node> nodes_;
    std::vector<int> open_;  // a min-heap of nodes_ indices on the time
    std::unordered_set<std::string> seen_;
    std::set<uint32_t> masks_;
};

}  // namespace route
