// AppConfig.h -- the program's command line.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct AppConfig {
    // Who the program is: set by the game before parsing.
    std::string programName = "app";
    std::string title = "Game";
    std::string organisation = "Engine", application = "App";  // the per-user data folder

    bool headless = false;
    std::string dataDir;           // empty: the platform's per-user folder
    std::string levelsFile, tutorialFile;
    std::string scene;             // open this scene instead of the start-up one
    std::vector<std::pair<std::string, std::string>> sets;  // --set FIELD=VALUE, in order
    uint64_t seed = 0;
    bool seedGiven = false;
    int fps = 60;                  // frames per second of the fixed step (headless)
    std::string script;
    double maxSeconds = 600;
    std::string lang;              // "eng", "rus" or empty (ask the system)
    std::string deviceId;
    int refreshRate = -1;          // -1: ask the display
    int screenWidth = 0, screenHeight = 0;
    std::string record;
};

// Fills `config`; on a bad option returns false with a message.
bool parseCommandLine(int argc, const char* const* argv, AppConfig& config, std::string& error);
std::string usage(const std::string& programName);

}  // namespace engine
