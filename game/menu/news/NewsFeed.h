// NewsFeed.h -- the feed document read into items, and the items this device takes from them.
// No engine state is touched here, so the fuzzer and the tests drive it directly.
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "game/menu/news/NewsItem.h"

namespace news {

using NewsList = std::vector<std::shared_ptr<NewsItem>>;

// Bigger feeds are refused whole: a feed is a few items, never more than a few KiB.
constexpr size_t kFeedCap = 256 * 1024;
// Elements below the root; an item's fields sit two levels down.
constexpr size_t kMaxDepth = 16;

// The items of a feed, in feed order. A feed over the cap, not well-formed or with a DTD gives no
// items and the reason in `error`; so does one nested deeper than kMaxDepth.
NewsList readFeed(const std::string& text, std::string& error);

// "rus" for a device in Russian, else "eng".
std::string feedLanguage(const std::string& systemLanguage);

// What the feed holds for one device, in the order the menu acts on it.
struct Selection {
    NewsList news;  // "news" items, feed order
    std::shared_ptr<NewsItem> des;  // the last "des" item with a video
    NewsList alarms;  // "alarm" items not seen yet, feed order
    std::shared_ptr<NewsItem> version;  // the last "version" item
};
Selection select(const NewsList& items, const std::string& language, const std::string& seenAlarmId);

}  // namespace news
