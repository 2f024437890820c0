// NewsFixture.cpp -- starting and ending the fixture process.
#include "tests/support/NewsFixture.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "tests/support/Harness.h"

// Runs a Python HTTPS server as a child process for as long as one object lives. The constructor
// spawns it, then polls the state folder for ready.json, which supplies both ports and the CA file
// that the accessors and URL builders use. The destructor terminates the child and waits for it. A
// failed start leaves port_ at 0 and puts the reason in failure_.
extern char** environ;

namespace testing_support {

std::filesystem::path NewsFixture::defaultRoot() { return std::filesystem::path(BRICKFIRE_TEST_DATA) / "news"; }

NewsFixture::NewsFixture(const std::filesystem::path& state, const std::filesystem::path& root) : state_(state) {
    std::filesystem::create_directories(state_);
    const std::string script =
        (std::filesystem::path(BRICKFIRE_TEST_DATA) / "../../tools/news-fixture").lexically_normal();
    std::vector<std::string> args = {"python3", script, "--root", root.string(), "--state", state_.string()};
    std::vector<char*> argv;
    // These pointers reach into the strings in args, so args must stay unchanged until the spawn
    // call has returned.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawnp(&pid_, "python3", nullptr, nullptr, argv.data(), environ) != 0) {
        pid_ = -1;
        failure_ = "cannot start python3 " + script;
        return;
    }
    // Certificates are made at the first start; a loaded machine may take a while, so the wait is
    // long. It only guards against a fixture that never comes up, and times nothing.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    const auto readyFile = state_ / "ready.json";
    while (std::chrono::steady_clock::now() < giveUp) {
        int status = 0;
        // WNOHANG keeps the poll from blocking. A match means the child has been reaped, so pid_
        // is cleared to stop the destructor signalling a number the system may reuse.
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            failure_ = "the news fixture ended before it was ready (python3 and openssl are needed)";
            return;
        }
        if (auto ready = readJson(readyFile)) {
            port_ = (*ready)["port"].asInt();
            untrustedPort_ = (*ready)["untrustedPort"].asInt();
            caFile_ = (*ready)["caFile"].asString();
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // pid_ stays set after a timeout, so the destructor still ends the slow child.
    failure_ = "the news fixture did not come up";
}

NewsFixture::~NewsFixture() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
}

std::string NewsFixture::url(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(port_) + "/" + path;
}

std::string NewsFixture::untrustedUrl(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(untrustedPort_) + "/" + path;
}

std::string NewsFixture::requestLog() const { return readText(state_ / "requests.log"); }

}  // namespace testing_support
