// Search.cpp -- the forks of a search, the look aheads and the copies of the script each try writes.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC optimize("O2")
#endif
#include "tools/autopilot/Search.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <tuple>

#include "engine/Engine.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/services/AppData.h"

namespace autopilot {

namespace {
// The child's wait status.
int waitFor(pid_t child) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    return status;
}

// The descriptor open on FILE, found by its inode.
int descriptorOf(const std::string& file) {
    struct stat want {};
    if (::stat(file.c_str(), &want) != 0) return -1;
    for (int fd = 3; fd < 1024; ++fd) {
        struct stat st {};
        if (::fstat(fd, &st) == 0 && st.st_dev == want.st_dev && st.st_ino == want.st_ino) return fd;
    }
    return -1;
}
}  // namespace

void Search::start(SearchShared* shared, const std::string& record) {
    shared_ = shared;
    recordFinal_ = recordNow_ = record;
}

void Search::keepRecord() const {
    if (recordNow_ != recordFinal_ && std::rename(recordNow_.c_str(), recordFinal_.c_str()) != 0)
        std::fprintf(stderr, "autopilot: cannot rename %s: %s\n", recordNow_.c_str(), std::strerror(errno));
}

void Search::abandon(const std::string& why, int chestsLeft) {
    double now = engine::clock().time();
    if (lookingAhead_) {
        if (searchDebug()) std::fprintf(stderr, "  look ahead %d ends: %s\n", lookSlot_, why.c_str());
        endLookahead(false, false, chestsLeft);
    }
    if (chestsLeft < shared_->bestLeft || (chestsLeft == shared_->bestLeft && now > shared_->bestTime)) {
        shared_->bestLeft = chestsLeft;
        shared_->bestTime = now;
        std::snprintf(shared_->why, sizeof shared_->why, "%s at %.1f s with %d chests left", why.c_str(), now,
                      chestsLeft);
    }
    if (recordNow_ != recordFinal_) ::unlink(recordNow_.c_str());
    std::fflush(nullptr);
    ::_exit(1);
}

void Search::endLookahead(bool finished, bool survived, int chestsLeft) {
    Outlook& o = shared_->outlook[size_t(lookSlot_)];
    o.finished = finished;
    o.survived = survived;
    o.left = chestsLeft;
    o.until = engine::clock().time();
    std::fflush(nullptr);
    ::_exit(0);
}

std::optional<Opening> Search::moment(double now, int chestsLeft, int& order, std::string& why) {
    if (lookingAhead_) return Opening::Go;
    engine::Log::stopWriter();
    if (auto* data = engine::services().appData) data->stopWriter();
    std::fflush(nullptr);
    Opening chosen = Opening::Go;
    if (!isTry()) {
        // The first moment is tried in a few styles (the planner's order of chests and its
        // care about robots), each with a share of the tries, so that one hopeless start
        // cannot spend them all deep in its own branches.
        for (int style = 0; style < kStyles && shared_->tries < shared_->budget; ++style) {
            order = style;
            shared_->limit = style + 1 == kStyles
                                 ? shared_->budget
                                 : shared_->tries + (shared_->budget - shared_->tries) / (kStyles - style);
            if (tryOpenings(now, chestsLeft, order, chosen)) return chosen;  // in a child
        }
        why = "search gave up after " + std::to_string(shared_->tries) + " tries";
        if (shared_->why[0]) why += "; furthest: " + std::string(shared_->why);
        return std::nullopt;
    }
    if (tryOpenings(now, chestsLeft, order, chosen)) return chosen;
    abandon("every opening failed", chestsLeft);
}

// Plays each opening ahead, then tries them best first; true in a child that plays on.
bool Search::tryOpenings(double now, int chestsLeft, int& order, Opening& chosen) {
    Outlook seen[kOpenings];
    for (int k = 0; k < kOpenings; ++k) {
        if (shared_->tries >= shared_->limit) break;
        ++shared_->tries;
        shared_->outlook[k] = Outlook{false, false, chestsLeft, now};
        pid_t child = ::fork();
        if (child < 0) break;
        if (child == 0) {
            muteRecord();
            lookingAhead_ = true;
            lookUntil_ = now + kLookahead;
            lookSlot_ = k;
            chosen = Opening(k);
            if (chosen == Opening::OtherChest) ++order;
            return true;
        }
        waitFor(child);
        seen[k] = shared_->outlook[k];
    }
    int ranked[kOpenings];
    for (int k = 0; k < kOpenings; ++k) ranked[k] = k;
    auto rank = [&](int k) {
        const Outlook& o = seen[k];
        return std::make_tuple(!o.finished, !o.survived, o.left, -o.until);
    };
    std::stable_sort(ranked, ranked + kOpenings, [&](int a, int b) { return rank(a) < rank(b); });
    if (searchDebug()) {
        std::fprintf(stderr, "moment %.2f depth %d tries %ld:", now, depth_, shared_->tries);
        for (auto& o : seen) std::fprintf(stderr, " [%d%d %d %.2f]", o.finished, o.survived, o.left, o.until);
        std::fprintf(stderr, "\n");
    }
    for (int k : ranked) {
        const Outlook& o = seen[k];
        if (!o.finished && !o.survived && o.until < now + kCheckpointGap)
            continue;  // it dies before it could choose again
        if (shared_->tries >= shared_->limit) break;
        ++shared_->tries;
        pid_t child = ::fork();
        if (child < 0) break;
        if (child == 0) {
            ownRecord();
            chosen = Opening(k);
            if (chosen == Opening::OtherChest) ++order;
            ++depth_;
            return true;
        }
        const int status = waitFor(child);
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
            if (recordNow_ != recordFinal_) ::unlink(recordNow_.c_str());
            std::fflush(nullptr);
            ::_exit(0);  // that try finished the level and kept its script
        }
        if (!WIFEXITED(status)) abandon("a try ended by signal " + std::to_string(WTERMSIG(status)), chestsLeft);
    }
    return false;
}

// A look ahead writes nothing: its descriptor on the script goes to /dev/null.
void Search::muteRecord() {
    int fd = descriptorOf(recordNow_);
    int none = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (fd < 0 || none < 0 || ::dup2(none, fd) < 0) ::_exit(1);
    ::close(none);
}

// A try writes its own copy of the script: the parent's descriptor moves to a new file that
// starts with what the parent had written.
void Search::ownRecord() {
    int fd = descriptorOf(recordNow_);
    std::string mine = recordFinal_ + ".try" + std::to_string(::getpid());
    {
        std::ifstream from(recordNow_, std::ios::binary);
        std::ofstream to(mine, std::ios::binary | std::ios::trunc);
        to << from.rdbuf();
    }
    int copy = ::open(mine.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0 || copy < 0 || ::dup2(copy, fd) < 0) {
        std::fprintf(stderr, "autopilot: cannot give a try its own script\n");
        ::_exit(1);
    }
    ::close(copy);
    recordNow_ = mine;
}

}  // namespace autopilot
