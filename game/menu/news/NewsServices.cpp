// NewsServices.cpp -- the default ways to the network.
#include "game/menu/news/NewsServices.h"

#include <string>

#include "engine/Engine.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/services/Http.h"
#include "game/Balance.h"
#include "game/menu/news/GetFile.h"
#include "game/menu/news/NewsItem.h"

namespace news {

namespace {

// Gives the news screen its two replaceable ways out to the network, one for the feed and one for
// content files. A feed starter hands back a request that the caller polls with done() and then
// reads with result(), whether it wraps a real HTTP request or a refusal known from the start. A
// content starter returns nothing and reports through the flags of the shared item. Both starters
// live in function-local statics, so a replacement stays until resetServices().
class Refused : public FeedRequest {
public:
    explicit Refused(std::string why) : why_(std::move(why)) {}
    bool done() override { return true; }
    FeedResult result() override { return {0, why_, ""}; }

private:
    std::string why_;
};

class HttpFeed : public FeedRequest {
public:
    explicit HttpFeed(std::unique_ptr<engine::HttpRequest> r) : r_(std::move(r)) {}
    bool done() override { return r_->done(); }
    FeedResult result() override {
        FeedResult out{r_->responseCode(), r_->error(), r_->body()};
        // A failure must not leave with an empty error, since empty means success to the reader: a
        // 404 without a message becomes "HTTP 404".
        if (!r_->succeeded() && out.error.empty()) out.error = "HTTP " + std::to_string(out.code);
        return out;
    }

private:
    std::unique_ptr<engine::HttpRequest> r_;
};

// "127.0.0.1", "localhost" or "[::1]" between "https://" and the port or path.
bool loopback(const std::string& url) {
    const size_t start = url.find("://");
    if (start == std::string::npos) return false;
    const std::string rest = url.substr(start + 3);
    for (const char* host : {"127.0.0.1", "localhost", "[::1]"}) {
        const size_t n = std::char_traits<char>::length(host);
        // The character after the host must end it: "localhost:8080" matches, "localhosts" does
        // not.
        if (rest.compare(0, n, host) == 0 && (rest.size() == n || rest[n] == ':' || rest[n] == '/')) return true;
    }
    return false;
}

FeedStarter defaultFeed() {
    return [](const std::string& url) -> std::unique_ptr<FeedRequest> {
        auto& s = engine::services();
        // Headless runs are tests and tools: they reach no server but one on this machine.
        if (s.app && engine::app().headless() && !loopback(url)) {
            engine::Log::info("news: headless, feed not fetched");
            return nullptr;
        }
        // A missing client is an error to report, so it comes back as a finished request and not
        // as the null of a skipped fetch.
        if (!s.http) return std::make_unique<Refused>("no HTTP client");
        return std::make_unique<HttpFeed>(engine::http().get(url, engine::http().options("feed")));
    };
}

ContentStarter defaultContent() {
    return [](const std::string& url, const std::shared_ptr<NewsItem>& item, bool progress) {
        if (!Balance::getFile) {
            engine::Log::info("news: no content downloader");
            // No download will ever touch this item, so its flags are set here; otherwise whoever
            // waits on them would see neither progress nor failure.
            item->loadError = true;
            item->loadProcess = false;
            return;
        }
        if (progress)
            Balance::getFile->getFileName(url, item, kContentFolder);
        else
            Balance::getFile->getFileNameNP(url, item, kContentFolder);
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
