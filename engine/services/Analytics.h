// Analytics.h -- named events with text or boolean parameters, kept as JSON lines in the app data
// folder ("analytics.jsonl"). Start-up runs on a worker thread; its result reaches the caller on the
// main thread through poll(), which the frame loop calls once a frame.
#pragma once
#include <functional>
#include <future>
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
        requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>)
    AnalyticsValue(T) = delete;
    const Json& json() const { return json_; }

private:
    Json json_;
};

class Analytics {
public:
    using Params = std::vector<std::pair<std::string, AnalyticsValue>>;
    static constexpr const char* kFileName = "analytics.jsonl";

    explicit Analytics(AppData& data);
    ~Analytics();  // waits for a start-up still running, then writes what is pending
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;

    // Starts the service off the main thread; `onStarted` runs later inside poll(). A second call
    // while one is running or done is ignored.
    void startAsync(std::function<void(bool ok)> onStarted);
    // Delivers a finished start-up. The first poll after startAsync waits for the worker (it only
    // opens a file), so a replayed run sees the result on the same frame as the recorded one.
    void poll();
    bool started() const { return started_; }
    const std::string& startError() const { return startError_; }

    // Events are kept only from here on.
    void startCollection() { collecting_ = true; }
    bool collecting() const { return collecting_; }
    void recordEvent(const std::string& name, const Params& params);
    // Appends the kept events to the file; false when it could not be written (they stay kept).
    bool flush();
    size_t pending() const { return pending_.size(); }

private:
    AppData& data_;
    std::future<std::string> startup_;  // empty text: started
    std::function<void(bool)> onStarted_;
    bool startRequested_ = false, waitedOnce_ = false, started_ = false, collecting_ = false;
    std::string startError_;
    std::vector<std::string> pending_;
};

}  // namespace engine
