// Analytics.h -- named events with text or boolean parameters, kept as JSON lines in the app data
// folder ("analytics.jsonl"). Nothing here waits for the disk: the start-up result reaches the
// caller through the first poll() after startAsync, and the lines go to the file through AppData's
// writer thread.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Json.h"

namespace engine {

class AppData;

// A parameter value: text or a boolean. Numbers are refused at compile time, so callers state
// how a number is written ("7", not 7).
class AnalyticsValue {
public:
    AnalyticsValue(std::string text) : json_(std::move(text)) {}
    AnalyticsValue(const char* text) : json_(text) {}
    AnalyticsValue(bool flag) : json_(flag) {}
    template <class T>
    requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) AnalyticsValue(T)
    = delete;
    const Json& json() const { return json_; }

private:
    Json json_;
};

class Analytics {
public:
    using Params = std::vector<std::pair<std::string, AnalyticsValue>>;
    static constexpr const char* kFileName = "analytics.jsonl";

    explicit Analytics(AppData& data);
    ~Analytics();  // hands what is pending to the writer
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;

    // Asks for the service to start; `onStarted` runs inside the next poll(). A second call is
    // ignored.
    void startAsync(std::function<void(bool ok)> onStarted);
    // Delivers the start-up result. Starting needs no disk (a file that cannot be written shows up
    // at the first flush), so the result always comes with the first poll after startAsync and a
    // replayed run sees it on the same frame as the recorded one.
    void poll();
    bool started() const { return started_; }
    const std::string& startError() const { return startError_; }

    // Events are kept only from here on.
    void startCollection() { collecting_ = true; }
    bool collecting() const { return collecting_; }
    void recordEvent(const std::string& name, const Params& params);
    // Hands the kept events to the file's writer; false when the file name is refused. Events
    // that could not be written are kept again once AppData::poll reports it, and the failure is
    // logged once.
    bool flush();
    size_t pending() const { return shared_->unsent.size() + pending_.size(); }

private:
    // What a write's completion may still reach after the service is gone.
    struct Shared {
        std::vector<std::string> unsent;  // lines of failed writes, oldest first
        bool failureLogged = false;
    };
    AppData& data_;
    std::function<void(bool)> onStarted_;
    bool startRequested_ = false, startDue_ = false, started_ = false, collecting_ = false;
    std::string startError_;
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    std::vector<std::string> pending_;
};

}  // namespace engine
