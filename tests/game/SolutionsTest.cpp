// Every shipped level and tutorial page, played through the real program: it builds without an
// error line, holds exactly one runner and at least one chest, and its recorded solution
// (tests/solutions, written by tools/autopilot) plays it with robots off until the next level or
// tutorial page is loaded, at every frame rate a player can have: the game runs in fixed steps, so
// the frame rate must not change a single outcome. The levels run side by side in separate processes.
// Levels the autopilot finished with robots on (tests/solutions/robots, kept by tools/robot-report)
// replay with robots on too; the first band of levels must all be among them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <future>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/tools/zeroPadded.h"
#include "tests/support/Harness.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

const std::string kAssets = std::string(BRICKFIRE_TEST_DATA) + "/../../assets/levels";
const std::string kLevels = kAssets + "/Levels_XML_150.xml";
const std::string kTutorial = kAssets + "/Tutorial_XML.xml";
const std::string kSolutions = std::string(BRICKFIRE_TEST_DATA) + "/../solutions";

// Levels the planner cannot solve yet. Each must have no solution file; one that gains a solution
// must leave this list, so the list never hides a level silently.
const std::set<int> kUnsolvedLevels = {};
const std::set<int> kUnsolvedPages = {};

struct Timed {
    double time;
    std::string line;
};

// The solution without its final quit, with a dump once the level is laid out and one just after
// the recorded end (the first frame of the next scene); the commands stay in time order.
std::string withDumps(const std::string& solution) {
    std::vector<Timed> lines;
    double end = 0;
    std::istringstream in(solution);
    for (std::string line; std::getline(in, line);) {
        double t = 0;
        char word[16] = {};
        if (std::sscanf(line.c_str(), "at %lf %15s", &t, word) != 2) continue;
        end = std::max(end, t);
        if (std::string(word) == "quit") continue;
        lines.push_back({t, line});
    }
    lines.push_back({1.2, "at 1.2 dump start.json"});
    char last[64];
    std::snprintf(last, sizeof last, "at %.6f dump end.json", end + 0.1);
    lines.push_back({end + 0.1, last});
    std::stable_sort(lines.begin(), lines.end(), [](const Timed& a, const Timed& b) { return a.time < b.time; });
    std::string out;
    for (auto& l : lines) out += l.line + "\n";
    return out;
}

struct Case {
    bool tutorial;
    int number;
    std::string solution;  // file, empty when there is none
    bool robots = false;
};

// The seed a solution replays with, from its first line ("... --seed N ..."); 1 when it names none.
std::string seedOf(const std::string& solution) {
    std::string first = readText(solution);
    first = first.substr(0, first.find('\n'));
    auto at = first.find("--seed ");
    if (at == std::string::npos) return "1";
    std::string seed;
    for (size_t i = at + 7; i < first.size() && std::isdigit(static_cast<unsigned char>(first[i])); ++i)
        seed += first[i];
    return seed.empty() ? "1" : seed;
}

struct Outcome {
    std::string failure;  // empty when the level passed
};

int count(const engine::Json& dump, const std::string& key, const std::string& value) {
    int k = 0;
    for (auto& o : dump["objects"].items()) k += o[key].asString() == value;
    return k;
}

Outcome play(const Case& c, int setSize, int fps) {
    std::string who = (c.tutorial ? "tutorial page " : "level ") + std::to_string(c.number) + " at " +
                      std::to_string(fps) + " fps" + (c.robots ? " with robots" : "");
    TempDir dir;
    std::vector<std::string> args = {"--scene",    "003_Game",
                                     "--levels",   kLevels,
                                     "--tutorial", kTutorial,
                                     "--lang",     "eng",
                                     "--fps",      std::to_string(fps),
                                     "--seed",     c.solution.empty() ? "1" : seedOf(c.solution),
                                     "--set",      c.robots ? "onAI=True" : "onAI=False",
                                     "--set",      "numLevel=" + std::to_string(c.number)};
    if (c.tutorial) {
        args.insert(args.end(), {"--set", "onTutorial=True", "--set", "tutorialNumPage=" + std::to_string(c.number)});
    }
    std::string script = c.solution.empty() ? "at 1.2 dump start.json\n" : withDumps(readText(c.solution));
    RunResult r = runHeadless(dir, args, script);
    if (r.output.find("ERROR") != std::string::npos) return {who + ": an error line in the log:\n" + r.output};
    if (r.exitStatus != 0) return {who + ": exit status " + std::to_string(r.exitStatus) + "\n" + r.output};
    auto start = readJson(dir / "start.json");
    if (!start) return {who + ": no dump after the level was laid out"};
    int runners = count(*start, "name", "runnerObject"), chests = count(*start, "tag", "chest");
    if (runners != 1) return {who + ": " + std::to_string(runners) + " runners"};
    if (chests < 1) return {who + ": no chest"};
    if (c.solution.empty()) return {};

    auto end = readJson(dir / "end.json");
    if (!end) return {who + ": the solution's run ended early"};
    const engine::Json& b = (*end)["balance"];
    std::string scene = (*end)["scene"].asString();
    if (c.tutorial) {
        // The last page ends the tutorial in the main menu.
        std::string next = c.number < setSize ? "003_Game" : "001_MainMenu";
        if (b["tutorialNumPage"].asInt() != c.number + 1 || scene != next)
            return {who + ": the next page was not loaded (page " + std::to_string(b["tutorialNumPage"].asInt()) +
                    ", scene " + scene + ")"};
    } else if (c.number < setSize) {
        if (b["numLevel"].asInt() != c.number + 1 || scene != "003_Game")
            return {who + ": the next level was not loaded (level " + std::to_string(b["numLevel"].asInt()) +
                    ", scene " + scene + ")"};
    } else if (!b["onWinner"].asBool() || scene != "001_MainMenu") {
        // The last level wins the game.
        return {who + ": the game was not won (scene " + scene + ")"};
    }
    return {};
}

// The cases of one set; a level on the unsolved list must have no solution, every other one must.
std::vector<Case> casesOf(bool tutorial, const std::string& file, const std::set<int>& unsolved, int& size) {
    size = countLevelRecords(file);
    EXPECT_GT(size, 0) << file;
    std::vector<Case> cases;
    for (int k = 1; k <= size; ++k) {
        fs::path sol = tutorial ? fs::path(kSolutions) / "tutorial" / ("page_" + std::to_string(k) + ".txt")
                                : fs::path(kSolutions) / "levels" / ("level_" + zeroPadded(k, 3) + ".txt");
        bool has = fs::exists(sol);
        if (unsolved.count(k)) {
            EXPECT_FALSE(has) << sol << " exists: take " << k << " off the unsolved list";
        } else {
            EXPECT_TRUE(has) << "no solution " << sol << " (record one with tools/record-solutions)";
        }
        cases.push_back({tutorial, k, has ? sol.string() : ""});
    }
    return cases;
}

}  // namespace

class SolutionsTest : public ::testing::TestWithParam<int> {};

TEST_P(SolutionsTest, EveryShippedLevelAndTutorialPageBuildsAndItsSolutionReachesTheNext) {
    int levels = 0, pages = 0;
    std::vector<Case> cases = casesOf(false, kLevels, kUnsolvedLevels, levels);
    for (auto& c : casesOf(true, kTutorial, kUnsolvedPages, pages)) cases.push_back(c);
    // Longest solutions first, so the slowest runs do not come last.
    std::stable_sort(cases.begin(), cases.end(), [](const Case& a, const Case& b) {
        auto size = [](const Case& c) { return c.solution.empty() ? 0 : fs::file_size(c.solution); };
        return size(a) > size(b);
    });
    // Each run is a process of its own; a few at a time keep the whole set quick.
    std::vector<Outcome> outcomes(cases.size());
    runInParallel(cases.size(),
                  [&](size_t i) { outcomes[i] = play(cases[i], cases[i].tutorial ? pages : levels, GetParam()); });
    for (auto& o : outcomes) EXPECT_TRUE(o.failure.empty()) << o.failure;
}

// The first band: a player meets these first, robots and all.
constexpr int kRobotProofFrom = 1, kRobotProofTo = 25;

TEST_P(SolutionsTest, LevelsFinishedWithRobotsOnReplayWithRobotsOn) {
    int levels = countLevelRecords(kLevels);
    std::vector<Case> cases;
    for (int k = 1; k <= levels; ++k) {
        fs::path sol = fs::path(kSolutions) / "robots" / ("level_" + zeroPadded(k, 3) + ".txt");
        if (fs::exists(sol)) {
            cases.push_back({false, k, sol.string(), true});
        } else if (k >= kRobotProofFrom && k <= kRobotProofTo) {
            ADD_FAILURE() << "no solution with robots for level " << k << ": " << sol
                          << " (tools/robot-report keeps one)";
        }
    }
    std::vector<Outcome> outcomes(cases.size());
    runInParallel(cases.size(), [&](size_t i) { outcomes[i] = play(cases[i], levels, GetParam()); });
    for (auto& o : outcomes) EXPECT_TRUE(o.failure.empty()) << o.failure;
}

// The choices of the frame-rate screen (30, 45, 60, a fast display) and rates that fit no step.
INSTANTIATE_TEST_SUITE_P(FrameRates, SolutionsTest, ::testing::Values(25, 30, 45, 60, 120, 144),
                         [](const ::testing::TestParamInfo<int>& p) { return "At" + std::to_string(p.param) + "fps"; });
