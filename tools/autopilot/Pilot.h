// Pilot.h -- the autopilot at the keys: every frame it reads the live game, plans on the grid and
// steers the runner along the plan, one macro move at a time; with robots on it keeps away from
// them, burns a hole in front of one coming along his row and, in a search, forks at its moments.
#pragma once
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "game/Balance.h"
#include "game/levels/RoutePlanner.h"
#include "tools/autopilot/LiveGame.h"
#include "tools/autopilot/Search.h"

namespace engine {
class Scene;
}
class Robot;
class Runner;

namespace autopilot {

class Pilot {
public:
    bool quiet = false;
    std::string failure;
    bool finished = false;
    int deaths() const { return deaths_; }
    double endTime() const { return endTime_; }

    // Search mode: the shared block and the script being recorded (the tries write copies of it).
    void startSearch(SearchShared* shared, const std::string& record) { search_.start(shared, record); }
    bool searching() const { return search_.on() && Balance::onAI && !Balance::onTutorial; }
    bool isTry() const { return search_.isTry(); }
    long tries() const { return search_.tries(); }
    void keepRecord() const { search_.keepRecord(); }
    [[noreturn]] void abandon(const std::string& why) { search_.abandon(why, chestsLeft_); }

    // The frame hook: called every step where a script's commands would run.
    void frame();
    // nextLevel() raises the level (or the tutorial page) in the frame it requests the new scene.
    bool nextLevelLoaded() const;
    void fail(const std::string& why);

private:
    enum class Phase { Plan, Act, Settle };

    void checkpoint(double now);
    void newAttempt(double now);
    void drive(engine::Scene& scene, Runner& p, double now);
    void planNext(engine::Scene& scene, Runner& p, double now);
    bool holdsAtMoment(const route::PState& s, double now);
    bool defend(engine::Scene& scene, Runner& p, const route::PState& s, double now);
    void logStart(engine::Scene& scene, const route::PState& s, double now) const;
    // What the planner gave, and whether it is the rest of the last plan.
    struct Planned {
        std::optional<route::Plan> plan;
        bool wary = false;  // it keeps clear of the robots
        bool reused = false;
        size_t done = 0;  // moves of the last plan made
        int left = 0;  // chests, carried ones too
    };
    Planned askPlanner(const route::PState& s);
    bool keepClear(engine::Scene& scene, const route::PState& s, std::optional<route::Plan>& plan, bool wary,
                   double now);
    std::optional<int> trapRobot(engine::Scene& scene, const route::World& world, const route::PState& s) const;
    std::optional<route::Step> flee(const route::PState& s) const;
    bool planClear(const route::PState& s, const route::Plan& plan) const;
    bool robotInWay(engine::Scene& scene, const route::PState& s, const route::Step& next) const;
    std::optional<route::Plan> retreat(engine::Scene& scene, const route::World& world, const route::PState& s) const;
    void startPlan(route::Plan plan, Runner& p, double now);
    void startAction(Runner& p, double now);
    void act(Runner& p, double now);
    bool chain(Runner& p, const Where& w, const route::Step& st, int m, int n, double now);
    void beginSettle(double now);
    void settle(Runner& p, double now);
    void waitABit(double now);
    void replan();
    void hold(SDL_Scancode key) { keys_.hold(key); }
    void release() { keys_.release(); }

    Search search_;
    LiveGame live_;
    Keys keys_;
    int order_ = 0;  // how far the planner's choice of the next chest is turned
    Opening opening_ = Opening::Go;
    double lastCheckpoint_ = -1e9, holdUntil_ = 0, lastProgress_ = -1, evadeUntil_ = 0;
    int chestsLeft_ = 1 << 20;

    bool started_ = false, tutorial_ = false, dying_ = false;
    int deaths_ = 0;
    double endTime_ = 0;
    double attemptStart_ = 0;
    int startLevel_ = 0, startPage_ = 0;

    // The search's last plan from the planner, and how far along it the runner is.
    static constexpr int kReuses = 4;
    route::Plan cached_;
    bool planIsCached_ = false, cachedWary_ = false;
    size_t cachedFrom_ = 0;
    uint32_t cachedMask_ = 0;
    int cachedLeft_ = 0, reuses_ = 0;

    Phase phase_ = Phase::Plan;
    route::World world_;
    route::Plan plan_;
    size_t index_ = 0;
    int plans_ = 0;
    double actionStart_ = 0, settleSince_ = 0;
    int fromM_ = 0, fromN_ = 0, framesHeld_ = 0;
    size_t holesBefore_ = 0;
    int lastM_ = -1, lastN_ = -1, stable_ = 0;
    float lastDY_ = -1;
};

}  // namespace autopilot
