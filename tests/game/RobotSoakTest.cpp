// Soak: every shipped level (and tutorial page) plays 3 minutes of game time with robots on and a
// script that keeps the runner moving and burning. Nothing may crash, log an error or let a robot
// leave the field (robots log "robot left the field" when they do; above the top row is fine only
// while they come back after a death).
//
// The levels run as parallel processes at 30 frames per second. BRICKFIRE_SOAK_SECONDS shortens or
// lengthens the play time; tools/soak-asan runs the same test in the sanitizer build.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/Harness.h"

using namespace testing_support;

namespace {

const std::string kData = BRICKFIRE_TEST_DATA;
const std::string kLevels = kData + "/../../assets/levels/Levels_XML_150.xml";
const std::string kTutorial = kData + "/../../assets/levels/Tutorial_XML.xml";

double soakSeconds() {
    if (const char* s = std::getenv("BRICKFIRE_SOAK_SECONDS")) {
        const double v = std::atof(s);
        if (v > 0) return v;
    }
    return 180;
}

// Holds a random pair of directions for 0.4 to 1.6 s at a time and taps a fire key now and then.
// The sequence comes from the level number, so a failure replays.
std::string movingScript(uint32_t seed, double seconds) {
    static const char* kDirs[] = {"left", "right", "up", "down"};
    uint32_t state = seed * 2654435761u + 12345u;
    auto next = [&state](uint32_t n) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % n;
    };
    std::ostringstream s;
    s << "at 1.3 key down z\nat 1.35 key up z\n";
    double t = 1.4;
    const double end = 1.4 + seconds;
    while (t < end) {
        const char* a = kDirs[next(4)];
        const char* b = next(3) == 0 ? kDirs[next(4)] : nullptr;
        const double hold = 0.4 + 0.1 * next(13);
        s << "at " << t << " key down " << a << "\n";
        if (b && std::string(b) != a) s << "at " << t << " key down " << b << "\n";
        if (next(2) == 0) {
            const char* fire = next(2) == 0 ? "x" : "z";
            s << "at " << t + 0.2 << " key down " << fire << "\nat " << t + 0.25 << " key up " << fire << "\n";
        }
        s << "at " << t + hold << " key up " << a << "\n";
        if (b && std::string(b) != a) s << "at " << t + hold << " key up " << b << "\n";
        t += hold + 0.05;
    }
    s << "at " << t << " dump end.json\nat " << t + 0.1 << " quit\n";
    return s.str();
}

struct SoakRun {
    std::string name;
    std::vector<std::string> args;
    uint32_t seed = 0;
};

TEST(RobotSoak, EveryShippedLevelPlaysThreeMinutesWithRobotsWithoutFaults) {
    const int levels = countLevelRecords(kLevels), pages = countLevelRecords(kTutorial);
    if (levels == 0) GTEST_SKIP() << "no shipped level set at " << kLevels;
    const double seconds = soakSeconds();

    std::vector<SoakRun> runs;
    auto base = [&](int level) {
        return std::vector<std::string>{"--scene",       "003_Game",
                                        "--levels",      kLevels,
                                        "--tutorial",    kTutorial,
                                        "--fps",         "30",
                                        "--seed",        std::to_string(level),
                                        "--max-seconds", std::to_string(int(seconds) + 30),
                                        "--set",         "onAI=True",
                                        "--set",         "lives99=True",
                                        "--set",         "numLives=99",
                                        "--set",         "numLevel=" + std::to_string(level)};
    };
    for (int level = 1; level <= levels; ++level)
        runs.push_back({"level " + std::to_string(level), base(level), uint32_t(level)});
    for (int page = 1; page <= pages; ++page) {
        auto args = base(page);
        args.insert(args.end(), {"--set", "onTutorial=True", "--set", "tutorialNumPage=" + std::to_string(page)});
        runs.push_back({"tutorial page " + std::to_string(page), args, uint32_t(1000 + page)});
    }

    std::mutex mu;
    std::vector<std::string> failures;
    std::atomic<int> robotsAtEnd{0};
    runInParallel(runs.size(), [&](size_t i) {
        const SoakRun& run = runs[i];
        TempDir dir;
        RunResult r = runHeadless(dir, run.args, movingScript(run.seed, seconds));
        std::vector<std::string> problems;
        if (r.exitStatus != 0)
            problems.push_back("exit status " + std::to_string(r.exitStatus) +
                               ", output ends: " + r.output.substr(r.output.size() > 400 ? r.output.size() - 400 : 0));
        std::istringstream lines(r.output);
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("ERROR", 0) == 0 || line.find("runtime error") != std::string::npos ||
                line.find("robot left the field") != std::string::npos)
                problems.push_back(line);
        }
        auto end = readJson(dir / "end.json");
        if (!end) {
            problems.push_back("no final dump (the run ended early)");
        } else {
            // Deaths restart the level (99 lives); leaving the game scene would end the soak early.
            if ((*end)["scene"].asString() != "003_Game")
                problems.push_back("ended in scene " + (*end)["scene"].asString());
            for (const auto& o : (*end)["objects"].items())
                if (o["name"].asString().rfind("robot_", 0) == 0) ++robotsAtEnd;
        }
        if (!problems.empty()) {
            std::lock_guard<std::mutex> lock(mu);
            std::string text = run.name + ":";
            for (size_t k = 0; k < problems.size() && k < 5; ++k) text += "\n  " + problems[k];
            failures.push_back(text);
        }
    });

    std::sort(failures.begin(), failures.end());
    for (const auto& f : failures) ADD_FAILURE() << f;
    EXPECT_GT(robotsAtEnd.load(), 0) << "a soak without robots proves nothing";
}

}  // namespace
