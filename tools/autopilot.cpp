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
//
// With --search TRIES (robots on) a death is not played again but undone. At moments where the
// runner rests (every second and a half with a robot near, every four seconds otherwise) the
// process forks: first each opening (go on, wait, step away, another chest first, wait longer,
// keep away from the robots, wait for them to come) is played a few seconds ahead in a child of
// its own, then the openings are tried best first, each in a child that plays on; one that dies,
// takes no chest for a minute or runs out of time hands back to its parent, which tries its next
// opening, and a moment whose openings all fail hands back in turn. The first moment is tried in a
// few styles (the planner's order of chests and care), each with a share of the tries. It stops
// at the first try that finishes the level, which alone writes the recorded script, or after
// TRIES forks. The tries run one at a time in a fixed order, so a seed gives the same result
// every run. A search also plans with smaller node limits and keeps a plan for a few moves.
// The search runs thousands of times per level; keep it quick in a debug build too.
#pragma GCC optimize("O2")
#include <SDL.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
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
#include "engine/core/Log.h"
#include "engine/services/AppData.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/Balance.h"
#include "game/BrickfireGame.h"
#include "game/actors/Brick.h"
#include "game/actors/Chest.h"
#include "game/actors/Runner.h"
#include "game/actors/DirCode.h"
#include "game/actors/Robot.h"
#include "game/actors/WinObjects.h"
#include "game/levels/CellCode.h"
#include "game/levels/RoutePlanner.h"

namespace {

using namespace route;

// ---------------------------------------------------------------------------------------------
// The live game: reading it and steering it.

struct Live {
    engine::Scene* scene = nullptr;
    Runner* runner = nullptr;
};

// The runner's cell and offset from his position: his own fields are filled in only from his
// first live frame on.
struct Where {
    int m, n;
    float dX, dY;
};
Where whereIs(const Runner& p) {
    engine::Vec3 pos = p.gameObject().worldPosition();
    float xc = (pos.x + 16.f * Balance::sizeBlock) / Balance::sizeBlock;
    float yc = (11.f * Balance::sizeBlock - pos.y + Balance::gridOffsetY) / Balance::sizeBlock;
    Where w{int(std::floor(xc)), int(std::floor(yc)), 0, 0};
    w.dX = xc - float(w.m);
    w.dY = yc - float(w.n);
    return w;
}

int cellOfX(float x) { return int(std::floor((x + 16.f * Balance::sizeBlock) / Balance::sizeBlock)); }
int cellOfY(float y) { return int(std::floor((11.f * Balance::sizeBlock - y + Balance::gridOffsetY) / Balance::sizeBlock)); }

// Between forks, at a resting point; the openings a moment is tried with, in order.
constexpr double kCheckpointGap = 1.5;
constexpr double kFarCheckpointGap = 4.0;
constexpr float kNear = 6.0f;  // seconds for the nearest robot to reach the runner
enum class Opening { Go, ShortWait, StepAway, OtherChest, LongWait, Evade, Linger };
constexpr int kOpenings = 7;

// How a look ahead with one opening went.
struct Outlook {
    bool finished = false;  // the level
    bool survived = false;  // to the end of the look ahead
    int left = 1 << 20;     // chests
    double until = 0;       // game time it got to
};

// What the tries of one search share: they run one after another, so no lock is needed.
struct SearchShared {
    long tries = 0;
    long budget = 0;
    long limit = 0;  // of the style being tried
    int bestLeft = 1 << 30;  // chests left when the furthest failed try ended
    double bestTime = 0;
    char why[400] = {};
    Outlook outlook[kOpenings];
};

constexpr int kStyles = 3;
// A try that takes no chest for this long is given up.
constexpr double kStall = 60.0;
// Before a moment's openings are tried they are played this far ahead, each with no further
// choices; they are tried best first, and one that dies before the next moment is not tried.
constexpr double kLookahead = 8.0;

bool searchDebug() { return std::getenv("AUTOPILOT_SEARCH_DEBUG") != nullptr; }

// The child's wait status.
int waitFor(pid_t child) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

// The descriptor open on FILE, found by its inode.
int descriptorOf(const std::string& file) {
    struct stat want {};
    if (::stat(file.c_str(), &want) != 0) return -1;
    for (int fd = 3; fd < 1024; ++fd) {
        struct stat st {};
        if (::fstat(fd, &st) == 0 && st.st_dev == want.st_dev && st.st_ino == want.st_ino) return fd;
    }
    return -1;
}

class Autopilot {
public:
    bool quiet = false;
    std::string failure;
    bool finished = false;
    int deaths() const { return deaths_; }
    double endTime() const { return endTime_; }

    // Search mode: the shared block and the script being recorded (the tries write copies of it).
    void startSearch(SearchShared* shared, const std::string& record) {
        shared_ = shared;
        recordFinal_ = recordNow_ = record;
    }
    bool searching() const { return shared_ != nullptr && Balance::onAI && !Balance::onTutorial; }
    bool isTry() const { return depth_ > 0; }
    long tries() const { return shared_ ? shared_->tries : 0; }

    // The try that finished: its copy of the script becomes the recorded one.
    void keepRecord() const {
        if (recordNow_ != recordFinal_ && std::rename(recordNow_.c_str(), recordFinal_.c_str()) != 0)
            std::fprintf(stderr, "autopilot: cannot rename %s: %s\n", recordNow_.c_str(), std::strerror(errno));
    }

    // A try that failed: it leaves its reason if it got furthest, and goes without a trace.
    [[noreturn]] void abandon(const std::string& why) {
        double now = engine::clock().time();
        if (lookingAhead_) {
            if (searchDebug()) std::fprintf(stderr, "  look ahead %d ends: %s\n", lookSlot_, why.c_str());
            endLookahead(false, false);
        }
        if (chestsLeft_ < shared_->bestLeft || (chestsLeft_ == shared_->bestLeft && now > shared_->bestTime)) {
            shared_->bestLeft = chestsLeft_;
            shared_->bestTime = now;
            std::snprintf(shared_->why, sizeof shared_->why, "%s at %.1f s with %d chests left", why.c_str(), now, chestsLeft_);
        }
        if (recordNow_ != recordFinal_) ::unlink(recordNow_.c_str());
        std::fflush(nullptr);
        ::_exit(1);
    }

    [[noreturn]] void endLookahead(bool finished, bool survived) {
        Outlook& o = shared_->outlook[size_t(lookSlot_)];
        o.finished = finished;
        o.survived = survived;
        o.left = chestsLeft_;
        o.until = engine::clock().time();
        std::fflush(nullptr);
        ::_exit(0);
    }

    void frame() {
        engine::Scene* scene = engine::currentScene();
        double now = engine::clock().time();
        if (!scene) return;
        if (lookingAhead_ && (nextLevelLoaded() || now >= lookUntil_)) endLookahead(nextLevelLoaded(), true);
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
                std::snprintf(buf, sizeof buf, " at (%d, %d) dX %.2f dY %.2f onFly %d onAlign %d onChain %d onLadder %d, phase %d",
                              w.m, w.n, w.dX, w.dY, p->onFly, p->onAlign, p->onChain, p->onLadder, int(phase_));
                at = buf;
            }
            return fail("timeout" + at);
        }
        if (Balance::onGameOver) return fail("game over after " + std::to_string(deaths_) + " deaths");
        if (!p || Balance::sizeBlock <= 0) return;
        if (dying_ && !p->isDead) newAttempt(now);  // the level again after a death
        trackHoles(*scene, now);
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
    bool nextLevelLoaded() const {
        // Finishing the last level of the set leaves numLevel as it is and goes to the menu.
        return started_ && (tutorial_ ? Balance::tutorialNumPage > startPage_
                                      : Balance::numLevel > startLevel_ || Balance::onWinner);
    }

    void fail(const std::string& why) {
        if (finished) return;
        if (lookingAhead_) abandon(why);
        endTime_ = engine::clock().time();
        failure = why;
        finished = true;
        release();
        engine::app().quit();
    }

private:
    enum class Phase { Plan, Act, Settle };

    // The process forks here; each child plays on with one opening, the parent waiting. The
    // parent returns only as a child does (with the next opening); it ends with the search.
    void checkpoint(double now) {
        lastCheckpoint_ = now;
        if (lookingAhead_) {
            opening_ = Opening::Go;
            return;
        }
        engine::Log::stopWriter();
        if (auto* data = engine::services().appData) data->stopWriter();
        std::fflush(nullptr);
        if (!isTry()) {
            // The first moment is tried in a few styles (the planner's order of chests and its
            // care about robots), each with a share of the tries, so that one hopeless start
            // cannot spend them all deep in its own branches.
            for (int style = 0; style < kStyles && shared_->tries < shared_->budget; ++style) {
                order_ = style;
                shared_->limit = style + 1 == kStyles ? shared_->budget
                                                       : shared_->tries + (shared_->budget - shared_->tries) / (kStyles - style);
                if (tryOpenings(now)) return;  // in a child
            }
            std::string why = "search gave up after " + std::to_string(shared_->tries) + " tries";
            if (shared_->why[0]) why += "; furthest: " + std::string(shared_->why);
            fail(why);
            holdUntil_ = 1e18;  // the game goes on to its quit; the runner just stands there
            return;
        }
        if (tryOpenings(now)) return;
        abandon("every opening failed");
    }

    // Plays each opening ahead, then tries them best first; true in a child that plays on.
    bool tryOpenings(double now) {
        Outlook seen[kOpenings];
        for (int k = 0; k < kOpenings; ++k) {
            if (shared_->tries >= shared_->limit) break;
            ++shared_->tries;
            shared_->outlook[k] = Outlook{false, false, chestsLeft_, now};
            pid_t child = ::fork();
            if (child < 0) break;
            if (child == 0) {
                muteRecord();
                lookingAhead_ = true;
                lookUntil_ = now + kLookahead;
                lookSlot_ = k;
                opening_ = Opening(k);
                if (opening_ == Opening::OtherChest) ++order_;
                return true;
            }
            waitFor(child);
            seen[k] = shared_->outlook[k];
        }
        int order[kOpenings];
        for (int k = 0; k < kOpenings; ++k) order[k] = k;
        auto rank = [&](int k) {
            const Outlook& o = seen[k];
            return std::make_tuple(!o.finished, !o.survived, o.left, -o.until);
        };
        std::stable_sort(order, order + kOpenings, [&](int a, int b) { return rank(a) < rank(b); });
        if (searchDebug()) {
            std::fprintf(stderr, "moment %.2f depth %d tries %ld:", now, depth_, shared_->tries);
            for (auto& o : seen) std::fprintf(stderr, " [%d%d %d %.2f]", o.finished, o.survived, o.left, o.until);
            std::fprintf(stderr, "\n");
        }
        for (int k : order) {
            const Outlook& o = seen[k];
            if (!o.finished && !o.survived && o.until < now + kCheckpointGap) continue;  // it dies before it could choose again
            if (shared_->tries >= shared_->limit) break;
            ++shared_->tries;
            pid_t child = ::fork();
            if (child < 0) break;
            if (child == 0) {
                ownRecord();
                opening_ = Opening(k);
                if (opening_ == Opening::OtherChest) ++order_;
                ++depth_;
                return true;
            }
            const int status = waitFor(child);
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
                if (recordNow_ != recordFinal_) ::unlink(recordNow_.c_str());
                std::fflush(nullptr);
                ::_exit(0);  // that try finished the level and kept its script
            }
            if (!WIFEXITED(status)) abandon("a try ended by signal " + std::to_string(WTERMSIG(status)));
        }
        return false;
    }

    // A try writes its own copy of the script: the parent's descriptor moves to a new file that
    // starts with what the parent had written.
    void muteRecord() {
        int fd = descriptorOf(recordNow_);
        int none = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (fd < 0 || none < 0 || ::dup2(none, fd) < 0) ::_exit(1);
        ::close(none);
    }

    void ownRecord() {
        int fd = descriptorOf(recordNow_);
        std::string mine = recordFinal_ + ".try" + std::to_string(::getpid());
        {
            std::ifstream from(recordNow_, std::ios::binary);
            std::ofstream to(mine, std::ios::binary | std::ios::trunc);
            to << from.rdbuf();
        }
        int copy = ::open(mine.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
        if (fd < 0 || copy < 0 || ::dup2(copy, fd) < 0) {
            std::fprintf(stderr, "autopilot: cannot give a try its own script\n");
            ::_exit(1);
        }
        ::close(copy);
        recordNow_ = mine;
    }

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
            auto* k = o->getComponent<Brick>();
            if (!k || !k->inHole) continue;
            auto c = std::make_pair(k->m, k->n);
            auto it = holeOpened_.find(c);
            still[c] = it != holeOpened_.end() ? it->second : now;
        }
        holeOpened_ = std::move(still);
    }

    World readWorld(engine::Scene& scene, const Runner& p, PState& s, double now) {
        World w;
        for (int m = 0; m < kW; ++m)
            for (int n = 0; n < kH; ++n) w.base[m][n] = Balance::arrayLevel[size_t(m)][size_t(n)];
        for (auto& o : scene.objects()) {
            if (auto* e = o->getComponent<WinObjects>())
                if (e->m >= 0 && e->m < kW && e->n >= 0 && e->n < kH) w.exitCell[e->m][e->n] = true;
        }
        for (auto* o : scene.findAllWithTag("chest")) {
            auto* k = o->getComponent<::Chest>();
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
        w.holeLife = Balance::holeOpenTime;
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
            float close = float(opened + Balance::holeOpenTime - now);
            if (close - kHoleUse > 0 || (Balance::onAI && close + kHoleShut > 0)) s.holes.push_back({int8_t(c.first), int8_t(c.second), close});
        }
        std::vector<RobotAt> live;
        float robotSpeed = 0;
        std::map<const Robot*, double> caught;
        for (auto* o : scene.findAllWithTag("enemy")) {
            auto* r = o->getComponent<Robot>();
            if (!r || r->isDead || !o->activeInHierarchy()) continue;
            engine::Vec3 pos = o->worldPosition();
            int rm = cellOfX(pos.x), rn = cellOfY(pos.y);
            if (r->inHole) {
                // It climbs out into the cell above when its time in the hole is up.
                auto it = caught_.find(r);
                double since = it != caught_.end() ? it->second : now;
                caught[r] = since;
                float left = std::max(0.f, float(since + Balance::robotHoleTime - now));
                // It steps aside as it comes out: the cells beside are as near as the one above.
                for (int d : {0, -1, 1})
                    if (d == 0 || !besideSolid(w, rm + d, rn - 1)) live.push_back({rm + d, rn - 1, left + 0.2f});
            } else if (r->holePause) {
                for (int d : {0, -1, 1})
                    if (d == 0 || !besideSolid(w, rm + d, rn - 1)) live.push_back({rm + d, rn - 1, 0.1f});
            } else {
                live.push_back({rm, rn, 0.f, r->heading()});
            }
            robotSpeed = std::max(robotSpeed, r->speed);
        }
        caught_ = std::move(caught);
        arrival_.fill(w, live, Balance::sizeBlock / (robotSpeed > 0 ? robotSpeed : speed));
        return w;
    }

    void drive(engine::Scene& scene, Runner& p, double now) {
        switch (phase_) {
            case Phase::Plan: {
                if (p.onFly || p.onAlign) return release();
                if (searching() && now < holdUntil_) return release();
                PState s;
                world_ = readWorld(scene, p, s, now);
                if (int left = int(world_.chests.size()) + world_.carried; left != chestsLeft_) {
                    chestsLeft_ = left;
                    lastProgress_ = now;
                }
                if (searching() && world_.robots) {
                    // Far from every robot a choice matters less: fewer moments, fewer tries.
                    bool near = s.m >= 0 && s.m < kW && s.n >= 0 && s.n < kH && world_.arrival[s.m][s.n] < kNear;
                    if (now - lastCheckpoint_ >= (near ? kCheckpointGap : kFarCheckpointGap)) {
                        checkpoint(now);
                        if (opening_ == Opening::ShortWait) holdUntil_ = now + 0.6;
                        if (opening_ == Opening::LongWait) holdUntil_ = now + 2.0;
                        if (opening_ == Opening::Linger) holdUntil_ = now + 6.0;  // the robots come to him
                        if (now < holdUntil_) return release();
                    }
                }
                // Keeping away from the robots for a while draws them off the way.
                if (opening_ == Opening::Evade) {
                    opening_ = Opening::Go;
                    evadeUntil_ = now + 3.0;
                }
                if (now < evadeUntil_) {
                    if (auto away = flee(s)) return startPlan({*away}, p, now);
                }
                if (opening_ == Opening::StepAway) {
                    opening_ = Opening::Go;
                    if (auto away = flee(s)) return startPlan({*away}, p, now);
                    holdUntil_ = now + 1.2;
                    return release();
                }
                if (auto d = trapRobot(scene, world_, s)) {
                    plan_ = {{*d < 0 ? Move::FireLeft : Move::FireRight, s}};
                    index_ = 0;
                    if (!quiet) std::fprintf(stderr, "robot ahead: burn %s\n", *d < 0 ? "left" : "right");
                    startAction(p, now);
                    return;
                }
                if (auto away = retreat(scene, world_, s)) {
                    plan_ = *away;
                    planIsCached_ = false;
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
                            auto* r = o->getComponent<Robot>();
                            if (!r) continue;
                            engine::Vec3 pos = o->worldPosition();
                            line += " (" + std::to_string(cellOfX(pos.x)) + "," + std::to_string(cellOfY(pos.y)) + ")";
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
                world_.attempt = deaths_ + order_;
                Planner planner(world_);
                std::optional<Plan> plan;
                bool wary = false;
                // A search goes on with its last plan for a few moves while it still fits: the
                // planner is nearly all of a try's time.
                const int left = int(world_.chests.size()) + world_.carried;
                const size_t done = planIsCached_ ? cachedFrom_ + index_ : 0;
                if (searching() && planIsCached_ && done > 0 && done < cached_.size() && reuses_ < kReuses) {
                    const PState& was = cached_[done - 1].after;
                    int taken = std::popcount(was.mask) - std::popcount(cachedMask_);
                    if (was.m == s.m && was.n == s.n && left == cachedLeft_ - taken) {
                        plan = Plan(cached_.begin() + long(done), cached_.end());
                        wary = cachedWary_;
                        ++reuses_;
                    }
                }
                const bool reused = bool(plan);
                // Heeding the robots for a shorter while leaves more ways open.
                // A search undoes what goes wrong, so it can plan with less care and far quicker.
                const long wide = searching() ? kPlanNodes / 10 : 0, narrow = searching() ? kPlanNodes / 60 : 0;
                // It also plans without BigFire first, which widens the search the most.
                PState plain = s;
                if (searching()) plain.charges = 0;
                for (float horizon : {6.0f, kRobotHorizon, 2.0f, 1.2f})
                    if (world_.robots && !plan && (!searching() || horizon == kRobotHorizon || horizon == 1.2f))
                        plan = planner.solve(plain, true, horizon, narrow);
                if (!reused) wary = bool(plan);
                if (!plan) plan = planner.solve(plain, false, kRobotHorizon, wide);
                if (!plan && plain.charges != s.charges) plan = planner.solve(s, false, kRobotHorizon, wide);
                std::optional<Plan> solved = plan;
                ++plans_;
                // With robots about a way may open again: a chest put down, a robot gone by.
                if (!plan && world_.robots) {
                    if (auto away = flee(s)) plan = Plan{*away};
                    else return waitABit(now);
                }
                if (plan && plan->empty() && world_.carried > 0) {
                    if (auto away = flee(s)) plan = Plan{*away};
                    else return waitABit(now);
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
                    if (!away) return waitABit(now);
                    plan = Plan{*away};
                }
                // A robot where the first move goes: wait for it to fall into a hole or to turn,
                // unless it is coming for the runner, who then steps away.
                if (robotInWay(scene, s, plan->front())) {
                    auto away = world_.arrival[s.m][s.n] < 1.2f ? flee(s) : std::nullopt;
                    if (!away) return waitABit(now);
                    plan = Plan{*away};
                }
                plan_ = *plan;
                index_ = 0;
                planIsCached_ = false;
                if (searching() && solved && solved->size() == plan_.size() &&
                    std::equal(plan_.begin(), plan_.end(), solved->begin(), [](const Step& a, const Step& b) { return a.move == b.move; })) {
                    planIsCached_ = true;
                    if (reused) {
                        cachedFrom_ = done;
                    } else {
                        cached_ = plan_;
                        cachedFrom_ = 0;
                        cachedMask_ = s.mask;
                        cachedLeft_ = left;
                        cachedWary_ = wary;
                        reuses_ = 0;
                    }
                }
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
            auto* r = o->getComponent<Robot>();
            if (!r || r->isDead || r->inHole || r->holePause || !o->activeInHierarchy()) continue;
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
            auto* r = o->getComponent<Robot>();
            if (!r || r->isDead || r->inHole || r->holePause || !o->activeInHierarchy()) continue;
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

    // A plan of the search's own (not the planner's): it is not kept for later moves.
    void startPlan(Plan plan, Runner& p, double now) {
        plan_ = std::move(plan);
        planIsCached_ = false;
        index_ = 0;
        startAction(p, now);
    }

    void startAction(Runner& p, double now) {
        phase_ = Phase::Act;
        actionStart_ = now;
        Where at = whereIs(p);
        fromM_ = at.m;
        fromN_ = at.n;
        holesBefore_ = holeOpened_.size();
        framesHeld_ = 0;
    }

    void act(Runner& p, double now) {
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
    bool chain(Runner& p, const Where& w, const Step& st, int m, int n, double now) {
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

    void settle(Runner& p, double now) {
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

    // Nothing to do but wait: a search plans again a little later, not every frame (a plan
    // that cannot be found costs the most).
    void waitABit(double now) {
        if (searching()) holdUntil_ = now + 0.25;
        release();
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
    SearchShared* shared_ = nullptr;
    std::string recordFinal_, recordNow_;
    int depth_ = 0;
    bool lookingAhead_ = false;
    double lookUntil_ = 0;
    int lookSlot_ = 0;
    int order_ = 0;  // how far the planner's choice of the next chest is turned
    Opening opening_ = Opening::Go;
    double lastCheckpoint_ = -1e9, holdUntil_ = 0, lastProgress_ = -1, evadeUntil_ = 0;
    int chestsLeft_ = 1 << 20;

    std::map<SDL_Scancode, bool> held_;
    bool started_ = false, tutorial_ = false, dying_ = false;
    int deaths_ = 0;
    double endTime_ = 0;
    double attemptStart_ = 0;
    int startLevel_ = 0, startPage_ = 0;
    std::map<std::pair<int, int>, double> holeOpened_;
    std::map<const Robot*, double> caught_;  // when each robot now in a hole fell in
    RobotArrival arrival_;

    // The search's last plan from the planner, and how far along it the runner is.
    static constexpr int kReuses = 4;
    Plan cached_;
    bool planIsCached_ = false, cachedWary_ = false;
    size_t cachedFrom_ = 0;
    uint32_t cachedMask_ = 0;
    int cachedLeft_ = 0, reuses_ = 0;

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
    long searchTries = 0;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quiet") == 0) {
            quiet = true;
            continue;
        }
        if (std::strcmp(argv[i], "--search") == 0) {
            char* end = nullptr;
            searchTries = i + 1 < argc ? std::strtol(argv[i + 1], &end, 10) : 0;
            if (!end || *end || searchTries < 1 || searchTries > 1000000) {
                std::fprintf(stderr, "autopilot: --search takes a number of tries from 1 to 1000000\n");
                return 2;
            }
            ++i;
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
    Autopilot pilot;
    pilot.quiet = quiet;
    if (searchTries > 0) {
        void* block = ::mmap(nullptr, sizeof(SearchShared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (block == MAP_FAILED) {
            std::fprintf(stderr, "autopilot: no shared memory for the search\n");
            return 2;
        }
        auto* shared = new (block) SearchShared;
        shared->budget = shared->limit = searchTries;
        pilot.startSearch(shared, config.record);
    }
    int status = 0;
    {
        BrickfireGame game;
        engine::App app;
        app.setFrameHook([&pilot] { pilot.frame(); });
        status = app.run(config, &game);
    }  // the script is whole once the app is gone
    if (pilot.isTry()) {
        if (status != 0 || !pilot.failure.empty() || !pilot.finished)
            pilot.abandon(pilot.failure.empty() ? "the run ended before the next level" : pilot.failure);
        pilot.keepRecord();
    }
    if (status != 0) return status;
    // The last tutorial page ends in the main menu, which ends the run before this hook sees it.
    if (!pilot.finished && pilot.failure.empty() && pilot.nextLevelLoaded()) pilot.finished = true;
    // For the robot report: how long the level took in game time, whatever the outcome.
    if (Balance::onAI && !Balance::onTutorial)
        std::fprintf(stderr, "autopilot: game time %.1f s, %d deaths, %ld tries\n", pilot.endTime(), pilot.deaths(), pilot.tries());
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
