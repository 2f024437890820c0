// Log.h -- the diagnostic log: every line to log.txt in the data folder and kept for state dumps;
// stderr gets warnings and errors only unless told otherwise.
// The kept lines are there at once; stderr and the file are written by a background thread, so a
// slow disk or a full pipe never holds up the caller.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Log {
public:
    enum class Level { Info, Warning, Error };
    struct Line {
        Level level;
        std::string text;
    };

    static void info(const std::string& text) { write(Level::Info, text); }
    static void warning(const std::string& text) { write(Level::Warning, text); }
    static void error(const std::string& text) { write(Level::Error, text); }
    // "ERROR: ", "WARNING: " or nothing, as the line is written out.
    static const char* prefix(Level level);
    static void write(Level level, const std::string& text);

    // Where log.txt goes; empty keeps the log in memory and on stderr only. Lines written before
    // the change reach the old file first.
    static void setFile(const std::string& path);
    static void setEcho(bool toStderr);
    // The least level that reaches stderr (Warning unless --verbose); the file and the kept lines get all.
    static void setEchoLevel(Level least);
    static Level echoLevel();
    static const std::vector<Line>& lines();
    static bool hasErrors();
    static void clear();

    // Waits until every line written so far is in the file and on stderr. The normal end of the
    // process does this by itself.
    static void flush();
    // Writes out every line, then ends the writer thread; the next line starts a new one. A
    // process calls this before fork(), so the child has neither a missing thread nor a held lock.
    static void stopWriter();
    // Runs on the writer thread before each write to the file: a stand-in for a slow disk.
    using WriteHook = std::function<void()>;
    static void setWriteHook(WriteHook hook);
};

}  // namespace engine
