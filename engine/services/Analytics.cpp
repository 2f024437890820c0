// Analytics.cpp -- a local analytics service: JSON lines appended to a file in the data folder.
#include "engine/services/Analytics.h"

#include <chrono>
#include <fstream>

#include "engine/Engine.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/services/AppData.h"

namespace engine {

namespace {
// Long enough for a slow disk, short enough that a stuck one never hangs the frame loop for good.
constexpr auto kFirstPollWait = std::chrono::seconds(2);

std::string openForAppend(const AppData& data) {
    auto path = data.path(Analytics::kFileName);
    if (!path) return "analytics file name refused";
    std::ofstream out(*path, std::ios::binary | std::ios::app);
    if (!out) return "cannot write " + path->string();
    return "";
}
}  // namespace

Analytics::Analytics(AppData& data) : data_(data) {}

Analytics::~Analytics() {
    if (startup_.valid()) startup_.wait();
    if (!pending_.empty()) flush();
}

void Analytics::startAsync(std::function<void(bool ok)> onStarted) {
    if (startRequested_) return;
    startRequested_ = true;
    onStarted_ = std::move(onStarted);
    const AppData* data = &data_;
    startup_ = std::async(std::launch::async, [data] { return openForAppend(*data); });
}

void Analytics::poll() {
    if (!startup_.valid()) return;
    auto wait = waitedOnce_ ? std::chrono::seconds(0) : kFirstPollWait;
    waitedOnce_ = true;
    if (startup_.wait_for(wait) != std::future_status::ready) return;
    startError_ = startup_.get();
    started_ = startError_.empty();
    // Moved out first: the callback may ask for anything, even another start.
    auto callback = std::move(onStarted_);
    onStarted_ = nullptr;
    if (callback) callback(started_);
}

void Analytics::recordEvent(const std::string& name, const Params& params) {
    if (!collecting_) return;
    Json line = Json::object();
    line["event"] = name;
    Json p = Json::object();
    for (auto& [key, value] : params) p[key] = value.json();
    line["params"] = std::move(p);
    line["time"] = services().clock ? services().clock->unscaledTime() : 0.0;
    pending_.push_back(line.dump());
}

bool Analytics::flush() {
    if (pending_.empty()) return true;
    auto path = data_.path(kFileName);
    if (!path) return false;
    std::ofstream out(*path, std::ios::binary | std::ios::app);
    for (auto& line : pending_) out << line << '\n';
    out.flush();
    if (!out) {
        Log::error("analytics: cannot write " + path->string());
        return false;
    }
    pending_.clear();
    return true;
}

}  // namespace engine
