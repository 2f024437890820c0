// GetFile.h -- the content downloader: pictures and videos of news items into the content folder.
//
// A body goes to "<folder>tmpMB/<namecontent>" first and is renamed to "<folder><namecontent>"
// only once it has arrived whole, so a cached file is never half written and an earlier one stays
// as it was when a download fails. The outcome reaches the item's flags (loadProcess, processload,
// isload, loadError), which the news screen polls. Downloads end with the downloader's object.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace engine {
class HttpRequest;
}
struct NewsItem;

class GetFile : public engine::Behaviour {
public:
    static constexpr const char* kTempFolder = "tmpMB/";

    ~GetFile() override;
    void awake() override;
    void update() override;
    void onDestroy() override;
    void reportState(engine::Json& state) const override;

    // Videos: the item's processload follows the download.
    void getFileName(const std::string& contentlink, const std::shared_ptr<NewsItem>& bn,
                     const std::string& folderName);
    // Pictures: processload stays 0 until it jumps to 1.
    void getFileNameNP(const std::string& contentlink, const std::shared_ptr<NewsItem>& bn,
                       const std::string& folderName);

    size_t running() const { return downloads_.size(); }

private:
    struct Waiter {
        std::shared_ptr<NewsItem> item;
        bool progress;
    };
    // One transfer per final file: an item whose file is already on its way waits for that one.
    struct Download {
        std::string name;  // namecontent
        std::string tempName;  // relative to the app data folder
        std::string finalName;
        std::unique_ptr<engine::HttpRequest> request;
        std::vector<Waiter> waiters;
    };

    void request(const std::string& contentlink, const std::shared_ptr<NewsItem>& bn, const std::string& folderName,
                 bool progress);
    void finish(Download& d);
    void fail(const std::vector<Waiter>& waiters, const std::string& name, const std::string& why);
    void cancelAll();

    std::vector<std::unique_ptr<Download>> downloads_;
};
