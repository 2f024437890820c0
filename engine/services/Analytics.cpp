// Analytics.cpp -- a local analytics service: JSON lines appended to a file in the data folder.
#include "engine/services/Analytics.h"

#include "engine/Engine.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/services/AppData.h"

namespace engine {

Analytics::Analytics(AppData& data) : data_(data) {}

Analytics::~Analytics() { flush(); }

void Analytics::startAsync(std::function<void(bool ok)> onStarted) {
    if (startRequested_) return;
    startRequested_ = true;
    startDue_ = true;
    onStarted_ = std::move(onStarted);
}

void Analytics::poll() {
    if (!startDue_) return;
    startDue_ = false;
    started_ = data_.path(kFileName).has_value();
    startError_ = started_ ? "" : "analytics file name refused";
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
    if (pending() == 0) return true;
    auto path = data_.path(kFileName);
    if (!path) return false;
    // Lines that failed before go first: they are older than anything recorded since.
    std::vector<std::string> sent = std::move(shared_->unsent);
    shared_->unsent.clear();
    sent.insert(sent.end(), std::make_move_iterator(pending_.begin()), std::make_move_iterator(pending_.end()));
    pending_.clear();
    std::string text;
    for (auto& line : sent) text += line + '\n';
    std::weak_ptr<Shared> owner = shared_;
    // Completions arrive in the order the writes were asked for, so the kept lines stay in order.
    return data_.appendText(kFileName, text, [owner, sent = std::move(sent), where = path->string()](bool ok) mutable {
        auto shared = owner.lock();
        if (ok || !shared) return;
        shared->unsent.insert(shared->unsent.end(), std::make_move_iterator(sent.begin()),
                              std::make_move_iterator(sent.end()));
        if (shared->failureLogged) return;
        shared->failureLogged = true;
        Log::error("analytics: cannot write " + where);
    });
}

}  // namespace engine
