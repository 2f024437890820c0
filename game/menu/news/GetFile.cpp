// GetFile.cpp -- starting, watching and finishing content downloads.
#include "game/menu/news/GetFile.h"

#include <algorithm>
#include <filesystem>

#include "engine/Engine.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Untrusted.h"
#include "engine/services/AppData.h"
#include "engine/services/Http.h"
#include "game/Balance.h"
#include "game/menu/news/ContentName.h"
#include "game/menu/news/NewsItem.h"

using engine::Log;

namespace {

// "/contentMB/" -> "contentMB/"; empty unless it is one plain folder name between slashes.
std::string plainFolder(const std::string& folderName) {
    if (folderName.size() < 3 || folderName.front() != '/' || folderName.back() != '/') return "";
    std::string inner = folderName.substr(1, folderName.size() - 2);
    return content_name::isSafe(inner) ? inner + "/" : "";
}

void removeQuietly(const std::string& name) {
    if (auto p = engine::appData().path(name)) {
        std::error_code ec;
        std::filesystem::remove(*p, ec);
    }
}

}  // namespace

GetFile::~GetFile() { cancelAll(); }

void GetFile::awake() {
    if (!Balance::getFile) Balance::getFile = this;
}

void GetFile::onDestroy() {
    cancelAll();
    if (Balance::getFile == this) Balance::getFile = nullptr;
}

// Items keep loadProcess: the news screen starts no second download of them in this run.
void GetFile::cancelAll() {
    for (auto& d : downloads_) {
        d->request.reset();
        removeQuietly(d->tempName);
    }
    downloads_.clear();
}

void GetFile::getFileName(const std::string& contentlink, const std::shared_ptr<NewsItem>& bn,
                          const std::string& folderName) {
    request(contentlink, bn, folderName, true);
}

void GetFile::getFileNameNP(const std::string& contentlink, const std::shared_ptr<NewsItem>& bn,
                            const std::string& folderName) {
    request(contentlink, bn, folderName, false);
}

void GetFile::request(const std::string& contentlink, const std::shared_ptr<NewsItem>& bn,
                      const std::string& folderName, bool progress) {
    if (!bn) return;
    bn->loadProcess = true;
    const std::string& name = bn->namecontent;
    std::string folder = plainFolder(folderName);
    // The feed reader makes names safe; one that is not never becomes a path.
    if (folder.empty() || !content_name::isSafe(name)) {
        fail({{bn, progress}}, name, "refused: not a plain folder and file name");
        return;
    }
    if (!engine::appData().writable()) {
        fail({{bn, progress}}, name, "the data folder is not ours to write");
        return;
    }
    std::string finalName = folder + name;
    for (auto& d : downloads_)
        if (d->finalName == finalName) {
            d->waiters.push_back({bn, progress});
            if (progress) bn->isload = false;
            return;
        }
    auto d = std::make_unique<Download>();
    d->name = name;
    d->finalName = finalName;
    d->tempName = folder + kTempFolder + name;
    auto tempPath = engine::appData().path(d->tempName);
    if (!tempPath) {
        fail({{bn, progress}}, name, "refused: no path for the file");
        return;
    }
    engine::Http& http = engine::http();
    d->request = http.download(contentlink, *tempPath, http.options(progress ? "video" : "picture"));
    d->waiters.push_back({bn, progress});
    if (progress) bn->isload = false;
    downloads_.push_back(std::move(d));
}

void GetFile::update() {
    // finish() may be followed by a new request from a flag watcher in a later phase, never
    // from here, so the list does not change while it is walked.
    for (auto& d : downloads_) {
        if (d->request->done()) {
            finish(*d);
            continue;
        }
        for (auto& w : d->waiters)
            if (w.progress) {
                w.item->processload = float(d->request->progress());
                w.item->isload = false;
            }
    }
    std::erase_if(downloads_, [](const auto& d) { return !d->request; });
}

void GetFile::finish(Download& d) {
    auto request = std::move(d.request);
    if (!request->succeeded()) {
        removeQuietly(d.tempName);
        fail(d.waiters, d.name, request->error());
        return;
    }
    // A rename replaces the earlier file in one step: there is never a moment without either.
    if (!engine::appData().move(d.tempName, d.finalName)) {
        removeQuietly(d.tempName);
        fail(d.waiters, d.name, "cannot move the file into place");
        return;
    }
    Log::info("File downloaded: " + d.name);
    for (auto& w : d.waiters) {
        w.item->loadProcess = false;
        w.item->processload = 1;
        w.item->isload = true;
    }
}

void GetFile::fail(const std::vector<Waiter>& waiters, const std::string& name, const std::string& why) {
    Log::info("File download failed: " + engine::quotedExcerpt(name) + ": " + why);
    for (auto& w : waiters) {
        w.item->processload = 0;
        w.item->isload = false;
        w.item->loadError = true;
        w.item->loadProcess = false;
    }
}

void GetFile::reportState(engine::Json& state) const {
    engine::Json names = engine::Json::array();
    for (auto& d : downloads_) names.push(d->name);
    state["downloads"] = std::move(names);
}
