// Log.cpp -- the diagnostic log.
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {
struct LogState {
    std::vector<Log::Line> lines;
    std::FILE* file = nullptr;
    bool echo = true;
    ~LogState() {
        if (file) std::fclose(file);
    }
};
LogState& state() {
    static LogState s;
    return s;
}
}  // namespace

void Log::write(Level level, const std::string& text) {
    auto& s = state();
    s.lines.push_back({level, text});
    const char* prefix = level == Level::Error ? "ERROR: " : "";
    if (s.echo) std::fprintf(stderr, "%s%s\n", prefix, text.c_str());
    if (s.file) {
        std::fprintf(s.file, "%s%s\n", prefix, text.c_str());
        std::fflush(s.file);
    }
}

void Log::setFile(const std::string& path) {
    auto& s = state();
    if (s.file) std::fclose(s.file);
    s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
}

void Log::setEcho(bool toStderr) { state().echo = toStderr; }
const std::vector<Log::Line>& Log::lines() { return state().lines; }
bool Log::hasErrors() {
    for (auto& l : state().lines)
        if (l.level == Level::Error) return true;
    return false;
}
void Log::clear() { state().lines.clear(); }

}  // namespace engine
