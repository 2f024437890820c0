// Log.cpp -- the diagnostic log; the file and stderr are written behind the caller's back.
#include "engine/core/Log.h"

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace engine {
namespace {
struct LogState {
    std::vector<Log::Line> lines;  // the caller's thread only
    bool echo = true;
    Log::Level echoFrom = Log::Level::Warning;

    std::mutex mutex;
    std::condition_variable wake, idle;
    std::string forFile, forStderr;  // written, not yet handed on
    bool busy = false;  // the writer holds a batch
    bool stopping = false;
    bool stopped = false;  // past the end of the process: lines are written at once
    std::FILE* file = nullptr;
    Log::WriteHook hook;
    std::thread writer;

    bool drained() const { return forFile.empty() && forStderr.empty() && !busy; }
};

void writerLoop(LogState& s);
void stopAtExit();

// Never destroyed: code that logs from a static destructor still finds it, and the exit handler
// below has written and closed everything by then.
LogState& state() {
    static LogState* s = [] {
        auto* p = new LogState;
        std::atexit(stopAtExit);
        return p;
    }();
    return *s;
}

void writeOut(std::FILE* to, const std::string& text) {
    if (to && !text.empty()) std::fwrite(text.data(), 1, text.size(), to);
}

void writerLoop(LogState& s) {
    std::unique_lock lock(s.mutex);
    for (;;) {
        s.wake.wait(lock, [&] { return s.stopping || !s.forFile.empty() || !s.forStderr.empty(); });
        if (s.forFile.empty() && s.forStderr.empty()) break;  // stopping, and nothing left
        std::string toFile = std::move(s.forFile), toStderr = std::move(s.forStderr);
        s.forFile.clear();
        s.forStderr.clear();
        std::FILE* file = s.file;  // only swapped while the writer is idle
        Log::WriteHook hook = s.hook;
        s.busy = true;
        lock.unlock();
        writeOut(stderr, toStderr);
        if (file && !toFile.empty()) {
            if (hook) hook();
            writeOut(file, toFile);
            std::fflush(file);
        }
        lock.lock();
        s.busy = false;
        s.idle.notify_all();
    }
}

void stopAtExit() {
    auto& s = state();
    std::thread writer;
    {
        std::lock_guard lock(s.mutex);
        s.stopping = true;
        writer = std::move(s.writer);
    }
    s.wake.notify_all();
    if (writer.joinable()) writer.join();
    std::lock_guard lock(s.mutex);
    s.stopped = true;
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
}
}  // namespace

void Log::write(Level level, const std::string& text) {
    auto& s = state();
    s.lines.push_back({level, text});
    std::string line = prefix(level) + text + "\n";
    const bool echo = s.echo && level >= s.echoFrom;
    std::unique_lock lock(s.mutex);
    if (s.stopped) {
        lock.unlock();
        if (echo) writeOut(stderr, line);
        return;
    }
    if (echo) s.forStderr += line;
    if (s.file) s.forFile += std::move(line);
    if (s.forFile.empty() && s.forStderr.empty()) return;
    if (!s.writer.joinable()) s.writer = std::thread(writerLoop, std::ref(s));
    lock.unlock();
    s.wake.notify_one();
}

void Log::flush() {
    auto& s = state();
    std::unique_lock lock(s.mutex);
    if (!s.writer.joinable()) return;
    s.wake.notify_one();
    s.idle.wait(lock, [&] { return s.drained(); });
}

void Log::stopWriter() {
    auto& s = state();
    std::thread writer;
    {
        std::lock_guard lock(s.mutex);
        if (!s.writer.joinable() || s.stopped) return;
        s.stopping = true;
        writer = std::move(s.writer);
    }
    s.wake.notify_all();
    writer.join();  // it leaves once nothing is left to write
    std::lock_guard lock(s.mutex);
    s.stopping = false;
}

void Log::setFile(const std::string& path) {
    flush();
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = path.empty() || s.stopped ? nullptr : std::fopen(path.c_str(), "a");
}

void Log::setWriteHook(WriteHook hook) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.hook = std::move(hook);
}

void Log::setEcho(bool toStderr) { state().echo = toStderr; }
void Log::setEchoLevel(Level least) { state().echoFrom = least; }
Log::Level Log::echoLevel() { return state().echoFrom; }
const std::vector<Log::Line>& Log::lines() { return state().lines; }
const char* Log::prefix(Level level) {
    return level == Level::Error ? "ERROR: " : level == Level::Warning ? "WARNING: " : "";
}

bool Log::hasErrors() {
    for (auto& l : state().lines)
        if (l.level == Level::Error) return true;
    return false;
}
void Log::clear() { state().lines.clear(); }

}  // namespace engine
