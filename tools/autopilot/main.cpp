// main.cpp -- the autopilot: plays one level by itself and records what it pressed as a replayable
// script.
//
//   autopilot [--quiet] [--search TRIES] brickfire-options... --record OUT.txt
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
//
// The files: LiveGame reads the running game and holds the keys, Pilot plans and steers, Search
// forks the tries; the planner itself is game/levels/RoutePlanner.
#include <sys/mman.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "app/BrickfireGame.h"
#include "engine/app/App.h"
#include "game/Balance.h"
#include "tools/autopilot/Pilot.h"
#include "tools/autopilot/Search.h"

namespace {

struct Options {
    std::vector<const char*> args;  // for the game
    bool quiet = false;
    long searchTries = 0;
};

// Takes out the autopilot's own options; false after a message when one is bad.
bool readOptions(int argc, char** argv, Options& o) {
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quiet") == 0) {
            o.quiet = true;
            continue;
        }
        if (std::strcmp(argv[i], "--search") == 0) {
            char* end = nullptr;
            o.searchTries = i + 1 < argc ? std::strtol(argv[i + 1], &end, 10) : 0;
            if (!end || *end || o.searchTries < 1 || o.searchTries > 1000000) {
                std::fprintf(stderr, "autopilot: --search takes a number of tries from 1 to 1000000\n");
                return false;
            }
            ++i;
            continue;
        }
        o.args.push_back(argv[i]);
    }
    return true;
}

// The run's outcome as the exit status: 0 solved, 1 not.
int report(autopilot::Pilot& pilot) {
    // The last tutorial page ends in the main menu, which ends the run before this hook sees it.
    if (!pilot.finished && pilot.failure.empty() && pilot.nextLevelLoaded()) pilot.finished = true;
    // For the robot report: how long the level took in game time, whatever the outcome.
    if (Balance::onAI && !Balance::onTutorial)
        std::fprintf(stderr, "autopilot: game time %.1f s, %d deaths, %ld tries\n", pilot.endTime(), pilot.deaths(),
                     pilot.tries());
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

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!readOptions(argc, argv, options)) return 2;
    engine::AppConfig config = BrickfireGame::defaultConfig();
    std::string error;
    if (!engine::parseCommandLine(int(options.args.size()), options.args.data(), config, error)) {
        std::fprintf(stderr, "autopilot: %s\n", error.c_str());
        return 2;
    }
    if (config.record.empty()) {
        std::fprintf(stderr, "autopilot: give --record OUT.txt\n");
        return 2;
    }
    autopilot::Pilot pilot;
    pilot.quiet = options.quiet;
    if (options.searchTries > 0) {
        void* block =
            ::mmap(nullptr, sizeof(autopilot::SearchShared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (block == MAP_FAILED) {
            std::fprintf(stderr, "autopilot: no shared memory for the search\n");
            return 2;
        }
        auto* shared = new (block) autopilot::SearchShared;
        shared->budget = shared->limit = options.searchTries;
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
    return report(pilot);
}
