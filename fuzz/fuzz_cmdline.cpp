// fuzz_cmdline.cpp -- the program's command line, one argument a line, and the --set values it carries.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/BrickfireGame.h"
#include "engine/app/AppConfig.h"
#include "engine/core/Log.h"
#include "fuzz/FuzzCheck.h"
#include "game/Balance.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    // A line break ends an argument, so arguments may hold spaces; an empty line is an empty one.
    std::vector<std::string> words{"brickfire"};
    for (size_t from = 0; from <= input.size();) {
        size_t end = input.find('\n', from);
        if (end == std::string::npos) end = input.size();
        if (end > from || end < input.size()) words.push_back(input.substr(from, end - from));
        from = end + 1;
    }
    std::vector<const char*> argv;
    for (const std::string& w : words) argv.push_back(w.c_str());
    argv.push_back(nullptr);

    engine::AppConfig config = BrickfireGame::defaultConfig();
    std::string error;
    const bool parsed = engine::parseCommandLine(int(words.size()), argv.data(), config, error);
    FUZZ_CHECK(parsed || !error.empty());
    if (!parsed) return 0;
    FUZZ_CHECK(config.fps >= 1 && config.fps <= 1000 && config.maxSeconds > 0 && config.refreshRate >= -1);
    FUZZ_CHECK(config.screenWidth == 0 || (config.screenWidth >= 16 && config.screenHeight >= 16));
    const std::string lang = config.gameOption("--lang");
    FUZZ_CHECK(lang.empty() || lang == "eng" || lang == "rus");

    // --set reaches the game state through its field table, as the harness applies it.
    for (const auto& [field, value] : config.sets) {
        FUZZ_CHECK(!field.empty());
        std::string why;
        FUZZ_CHECK(Balance::setField(field, value, why) || !why.empty());
    }
    if (!config.sets.empty()) Balance::resetToDefaults();
    engine::Log::clear();
    return 0;
}
