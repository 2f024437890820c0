// NewsServices.cpp -- the default ways to the network.
#include "game/menu/news/NewsServices.h"

#include "engine/core/Log.h"
#include "game/menu/news/NewsItem.h"

namespace news {

namespace {
// Until the HTTP client is part of the build: every request fails at once.
class NoNetwork : public FeedRequest {
public:
    bool done() override { return true; }
    FeedResult result() override { return {0, "no HTTP client", ""}; }
};

FeedStarter defaultFeed() {
    return [](const std::string&) -> std::unique_ptr<FeedRequest> { return std::make_unique<NoNetwork>(); };
}
ContentStarter defaultContent() {
    return [](const std::string&, const std::shared_ptr<NewsItem>& item, bool) {
        engine::Log::info("no content downloader");
        item->loadError = true;
        item->loadProcess = false;
    };
}
}  // namespace

FeedStarter& feedStarter() {
    static FeedStarter s = defaultFeed();
    return s;
}

ContentStarter& contentStarter() {
    static ContentStarter s = defaultContent();
    return s;
}

void resetServices() {
    feedStarter() = defaultFeed();
    contentStarter() = defaultContent();
}

}  // namespace news
