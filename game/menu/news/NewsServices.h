// NewsServices.h -- how the news screen reaches the network: one request for the feed, one download
// per picture or video. Tests put their own in place; the defaults use the engine's HTTP client and
// the content downloader.
#pragma once
#include <functional>
#include <memory>
#include <string>

struct NewsItem;

namespace news {

struct FeedResult {
    long code = 0;  // HTTP response code, 0 when no response came
    std::string error;  // empty on success
    std::string body;
};

class FeedRequest {
public:
    virtual ~FeedRequest() = default;
    // Polled once a frame; never waits.
    virtual bool done() = 0;
    virtual FeedResult result() = 0;
};

// Null when the feed is not to be fetched at all in this run (nothing is logged as an error then).
using FeedStarter = std::function<std::unique_ptr<FeedRequest>(const std::string& url)>;
// Starts the download of `url` into the item's content file; progress tells the picture (false)
// and the video (true) kinds apart.
using ContentStarter =
    std::function<void(const std::string& url, const std::shared_ptr<NewsItem>& item, bool progress)>;

FeedStarter& feedStarter();
ContentStarter& contentStarter();
// Back to the defaults.
void resetServices();

// The folder of the downloaded content inside the app data folder.
constexpr const char* kContentFolder = "/contentMB/";

}  // namespace news
