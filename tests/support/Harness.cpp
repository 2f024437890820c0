// Harness.cpp -- process plumbing for harness tests.
#include "tests/support/Harness.h"

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include <pugixml.hpp>

namespace testing_support {

namespace fs = std::filesystem;

// The process id keeps test programs running side by side apart, and the random number separates
// several folders within one process.
TempDir::TempDir() {
    std::random_device rd;
    path_ = fs::temp_directory_path() / ("brickfire-test-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
    fs::create_directories(path_);
}
// The error code overload does not throw on a failed removal, which would end the program from a
// destructor.
TempDir::~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
}

// Inside single quotes the shell takes everything literally except the quote itself, so that one
// closes the string, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
static std::string quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) {
        if (c == '\'')
            q += "'\\''";
        else
            q += c;
    }
    return q + "'";
}

namespace {
// The prefix goes in unquoted, so that the shell reads it as variable assignments, and must end
// with a space. Changing folder first makes relative names in a script land in the test's folder.
RunResult runProgram(const TempDir& dir, const std::string& prefix, const std::vector<std::string>& args,
                     const std::string& script) {
    std::string cmd = "cd " + quote(dir.path().string()) + " && " + prefix + quote(BRICKFIRE_BIN) + " --data-dir " +
                      quote((dir.path() / "data").string());
    if (!script.empty()) {
        writeText(dir.path() / "script.txt", script);
        cmd += " --script script.txt";
    }
    for (auto& a : args) cmd += " " + quote(a);
    return runShell(cmd + " 2>&1");
}
}  // namespace

RunResult runShell(const std::string& cmd) {
    RunResult r;
    FILE* p = ::popen(cmd.c_str(), "r");
    // The exit status stays -1 here, which no finished command gives.
    if (!p) return r;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
    int status = ::pclose(p);
    // A death by signal is reported as shells do, 128 plus its number: signal 11 gives 139.
    r.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    return r;
}

RunResult runHeadless(const TempDir& dir, const std::vector<std::string>& args, const std::string& script) {
    std::vector<std::string> all = {"--headless"};
    all.insert(all.end(), args.begin(), args.end());
    return runProgram(dir, "", all, script);
}

RunResult runWindowed(const TempDir& dir, const std::vector<std::string>& args, const std::string& script) {
    return runProgram(dir, "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ", args, script);
}

// A file that cannot be opened reads as empty text, which readJson() relies on to report a missing
// dump.
std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void writeText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << text;
}

void writeEmptySaves(const TempDir& dir) {
    for (const char* f : {"var148.dgm", "rating148.dgm", "control148.dgm"}) writeText(dir / "data" / f, "");
}

std::optional<engine::Json> readJson(const fs::path& file) {
    std::string text = readText(file);
    if (text.empty()) return std::nullopt;
    return engine::Json::parse(text);
}

// The first match wins when names repeat. The result points into the dump, so the dump must
// outlive it.
const engine::Json* findObject(const engine::Json& dump, const std::string& name) {
    for (auto& o : dump["objects"].items())
        if (o["name"].asString() == name) return &o;
    return nullptr;
}

unsigned usableCpus() {
    // The affinity mask, not the machine: under taskset or a CI quota the process may use fewer.
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return unsigned(CPU_COUNT(&set));
    // The library may report 0 when it cannot tell, hence the floor of 1.
    return std::max(1u, std::thread::hardware_concurrency());
}

void runInParallel(size_t count, const std::function<void(size_t)>& job) {
    // One CPU gives 2 workers, 8 give 8 and 64 give 16.
    const unsigned workers = std::max(2u, std::min(16u, usableCpus()));
    std::atomic<size_t> next{0};
    std::vector<std::thread> pool;
    for (unsigned w = 0; w < workers; ++w)
        pool.emplace_back([&] {
            // The atomic step hands each index to one worker. With 3 jobs and 2 workers, 0 to 2
            // are run, and drawing 3 and 4 ends the loops. A job must not throw, as that would end
            // the process.
            for (size_t i; (i = next++) < count;) job(i);
        });
    // The workers use `next`, `count` and `job` by reference, so they must finish before this
    // returns.
    for (auto& t : pool) t.join();
}

int countLevelRecords(const std::filesystem::path& file) {
    pugi::xml_document doc;
    // A file that does not load counts as 0, the same as one without records.
    if (!doc.load_file(file.c_str())) return 0;
    int n = 0;
    for ([[maybe_unused]] auto record : doc.document_element().children("record")) ++n;
    return n;
}

}  // namespace testing_support
