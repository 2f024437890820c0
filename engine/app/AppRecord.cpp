// AppRecord.cpp -- --record: the session's input written as a script that replays it. Input fed
// since the last step is written with that step's time; the quit line ends the file.
#include <cstdio>

#include "engine/app/AppImpl.h"

namespace engine {

int App::Impl::openRecord(const AppConfig& cfg) {
    if (cfg.record.empty()) return 0;
    record.open(cfg.record);
    if (!record) return fail("cannot write \"" + cfg.record + "\"");
    record << "# recorded by " << cfg.programName << "; replay with --headless --seed "
           << (cfg.seedGiven ? cfg.seed : 1) << " --script FILE\n";
    if (!cfg.seedGiven) random.seed(1);
    input.setRecorder([this](const std::string& line) { recordBuffer.push_back(line); });
    return 0;
}

void App::Impl::flushRecord() {
    if (!record.is_open()) return;
    for (auto& line : recordBuffer) {
        char t[32];
        std::snprintf(t, sizeof t, "at %.6f ", clock.unscaledTime());
        record << t << line << "\n";
    }
    recordBuffer.clear();
}

void App::Impl::closeRecord() {
    if (!record.is_open()) return;
    char t[48];
    std::snprintf(t, sizeof t, "at %.6f quit\n", clock.unscaledTime());
    record << t;
}

}  // namespace engine
