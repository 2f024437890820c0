// Search.h -- the search over a level's tries with robots on: at a moment the process forks, each
// child plays on with one opening, and a child that dies hands back to its parent, which tries its
// next opening. The tries share one block of memory; only the try that finishes keeps its script.
#pragma once
#include <cstdlib>
#include <optional>
#include <string>

namespace autopilot {

// Between forks, at a resting point; the openings a moment is tried with, in order.
constexpr double kCheckpointGap = 1.5;
constexpr double kFarCheckpointGap = 4.0;
constexpr float kNear = 6.0f;  // seconds for the nearest robot to reach the runner
enum class Opening { Go, ShortWait, StepAway, OtherChest, LongWait, Evade, Linger };
constexpr int kOpenings = 7;

// How a look ahead with one opening went.
struct Outlook {
    bool finished = false;  // the level
    bool survived = false;  // to the end of the look ahead
    int left = 1 << 20;  // chests
    double until = 0;  // game time it got to
};

// What the tries of one search share: they run one after another, so no lock is needed.
struct SearchShared {
    long tries = 0;
    long budget = 0;
    long limit = 0;  // of the style being tried
    int bestLeft = 1 << 30;  // chests left when the furthest failed try ended
    double bestTime = 0;
    char why[400] = {};
    Outlook outlook[kOpenings];
};

constexpr int kStyles = 3;
// A try that takes no chest for this long is given up.
constexpr double kStall = 60.0;
// Before a moment's openings are tried they are played this far ahead, each with no further
// choices; they are tried best first, and one that dies before the next moment is not tried.
constexpr double kLookahead = 8.0;

inline bool searchDebug() { return std::getenv("AUTOPILOT_SEARCH_DEBUG") != nullptr; }

class Search {
public:
    // The shared block and the script being recorded (the tries write copies of it).
    void start(SearchShared* shared, const std::string& record);
    bool on() const { return shared_ != nullptr; }
    bool isTry() const { return depth_ > 0; }
    long tries() const { return shared_ ? shared_->tries : 0; }
    bool lookingAhead() const { return lookingAhead_; }
    double lookUntil() const { return lookUntil_; }

    // The try that finished: its copy of the script becomes the recorded one.
    void keepRecord() const;
    // A try that failed: it leaves its reason if it got furthest, and goes without a trace.
    [[noreturn]] void abandon(const std::string& why, int chestsLeft);
    [[noreturn]] void endLookahead(bool finished, bool survived, int chestsLeft);

    // The process forks here; each child plays on with one opening, the parent waiting. The
    // parent returns only as a child does (with the next opening); it ends with the search.
    // Returns the opening to go on with (ORDER turned with it), or nothing when the search has
    // given up, with WHY.
    std::optional<Opening> moment(double now, int chestsLeft, int& order, std::string& why);

private:
    bool tryOpenings(double now, int chestsLeft, int& order, Opening& chosen);
    void muteRecord();
    void ownRecord();

    SearchShared* shared_ = nullptr;
    std::string recordFinal_, recordNow_;
    int depth_ = 0;
    bool lookingAhead_ = false;
    double lookUntil_ = 0;
    int lookSlot_ = 0;
};

}  // namespace autopilot
