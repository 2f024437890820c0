// Log.h -- the diagnostic log: plain lines to stderr, to log.txt in the data folder, and kept for state dumps.
#pragma once
#include <string>
#include <vector>

namespace engine {

class Log {
public:
    enum class Level { Info, Error };
    struct Line {
        Level level;
        std::string text;
    };

    static void info(const std::string& text) { write(Level::Info, text); }
    static void error(const std::string& text) { write(Level::Error, text); }
    static void write(Level level, const std::string& text);

    // Where log.txt goes; empty keeps the log in memory and on stderr only.
    static void setFile(const std::string& path);
    static void setEcho(bool toStderr);
    static const std::vector<Line>& lines();
    static bool hasErrors();
    static void clear();
};

}  // namespace engine
