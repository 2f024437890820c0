// Harness.h -- runs the real program headless from a test and reads what it wrote.
#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace testing_support {

struct RunResult {
    int exitStatus = -1;
    std::string output;  // stdout and stderr together
};

// A fresh temporary folder that is removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// Runs `brickfire --headless --data-dir DIR/data ARGS...` with the script text written to DIR/script.txt
// (when not empty), in DIR as working folder.
// Runs a shell command: its stdout (stderr too when the command says 2>&1) and exit status.
RunResult runShell(const std::string& cmd);
RunResult runHeadless(const TempDir& dir, const std::vector<std::string>& args, const std::string& script = "");
// The same in a window of SDL's dummy video driver: real-time pacing, no display needed.
RunResult runWindowed(const TempDir& dir, const std::vector<std::string>& args, const std::string& script = "");
std::optional<engine::Json> readJson(const std::filesystem::path& file);
std::string readText(const std::filesystem::path& file);
void writeText(const std::filesystem::path& file, const std::string& text);
// The save files of DIR/data, empty, as the start-up scene makes them: saves only go to files that exist.
void writeEmptySaves(const TempDir& dir);
// A sanitizer build runs the program about four times slower: heavy tests play fewer rounds there.
#ifdef BRICKFIRE_SANITIZED
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif

// The CPUs this process may run on (its affinity mask, not the machine's count).
unsigned usableCpus();
// Calls job(0) ... job(count - 1), several at a time on worker threads, one a usable CPU (at least
// 2, at most 16: each job usually runs the program, so the cores are the limit); returns when all
// are done.
void runInParallel(size_t count, const std::function<void(size_t)>& job);
// The level records of a level set file ("record" elements under its root; comments do not count).
int countLevelRecords(const std::filesystem::path& file);

// The object of a dump with that name, or null.
const engine::Json* findObject(const engine::Json& dump, const std::string& name);

}  // namespace testing_support
