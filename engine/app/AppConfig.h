// AppConfig.h -- the program's command line.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// An option the game adds to the command line, always with one value ("--levels FILE").
struct AppOption {
    std::string name;  // "--levels"
    std::string valueName;  // "FILE", shown in the usage
    std::vector<std::string> choices;  // when given, the only values accepted
    std::string help;  // one line for --help
};

struct AppConfig {
    // Who the program is: set by the game before parsing.
    std::string programName = "app";
    std::string title = "Game";
    std::string organisation = "Engine", application = "App";  // the per-user data folder
    std::string version = "0";
    // Relative to the asset folder ("sprites/", "settings/app.xml"): without them the program
    // ends before opening a window.
    std::vector<std::string> requiredAssets;

    // Set by --help / --version: the caller prints and ends instead of running.
    bool showHelp = false, showVersion = false;
    bool verbose = false;  // info lines on stderr too, not only in log.txt

    bool headless = false;
    std::string dataDir;  // empty: the platform's per-user folder
    std::string scene;  // open this scene instead of the start-up one
    std::vector<std::pair<std::string, std::string>> sets;  // --set FIELD=VALUE, in order
    uint64_t seed = 0;
    bool seedGiven = false;
    int fps = 60;  // frames drawn per second headless; the simulation steps do not follow it
    std::string script;
    double maxSeconds = 600;
    std::string deviceId;
    int refreshRate = -1;  // -1: ask the display
    int screenWidth = 0, screenHeight = 0;
    std::string record;
    std::string caFile;  // trust this PEM file's authorities instead of the system's (tests)
    bool httpSettle = false;  // headless: each step waits for web transfers to end (tests)
    std::string padMappings;  // empty: the assets' gamecontrollerdb.txt

    // The game's own options: declared before parsing, their values by option name.
    std::vector<AppOption> gameOptions;
    std::map<std::string, std::string> gameOptionValues;
    std::string gameOption(const std::string& name) const {
        auto it = gameOptionValues.find(name);
        return it == gameOptionValues.end() ? std::string() : it->second;
    }
};

// Fills `config`; on a bad option returns false with a message.
bool parseCommandLine(int argc, const char* const* argv, AppConfig& config, std::string& error);
std::string usage(const AppConfig& config);
// The usage and one line about each option.
std::string help(const AppConfig& config);

}  // namespace engine
