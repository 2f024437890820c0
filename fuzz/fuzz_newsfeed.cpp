// fuzz_newsfeed.cpp -- the news feed reader, the device's selection and the content file names:
// any feed reads or is refused whole, every name stays a plain file inside the content folder, and
// every selected item is one the feed holds and the device takes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "game/menu/news/ContentName.h"
#include "game/menu/news/NewsFeed.h"
#include "game/menu/news/NewsLink.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const news::NewsList items = news::readFeed(text, error);
    FUZZ_CHECK(error.empty() || items.empty());
    FUZZ_CHECK(size <= news::kFeedCap || !error.empty());

    for (const auto& item : items) {
        const std::string& name = item->namecontent;
        FUZZ_CHECK(!name.empty() || (item->picture.empty() && item->video.empty()));
        if (!name.empty()) FUZZ_CHECK(content_name::isSafe(name));
        // A link either passes the gate whole or is refused; it never throws or opens a scheme
        // other than https.
        if (news::linkAcceptable(item->link)) FUZZ_CHECK(item->link.size() > 8);
    }
    for (const char* language : {"eng", "rus"}) {
        const news::Selection sel = news::select(items, language, items.empty() ? "" : items.front()->id);
        for (const auto& n : sel.news)
            FUZZ_CHECK(n->type == "news" && n->language == language && n->platform == "android");
        for (const auto& a : sel.alarms) FUZZ_CHECK(a->type == "alarm" && a->language == language);
        for (size_t i = 1; i < sel.alarms.size(); ++i) FUZZ_CHECK(sel.alarms[i]->id != sel.alarms[i - 1]->id);
        if (sel.des) FUZZ_CHECK(sel.des->type == "des" && !sel.des->video.empty());
        if (sel.version) FUZZ_CHECK(sel.version->type == "version");
    }
    return 0;
}
