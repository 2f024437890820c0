// NewsFeed.cpp -- reading the feed with pugixml.
#include "game/menu/news/NewsFeed.h"

#include <pugixml.hpp>

#include "game/menu/news/ContentName.h"

namespace news {

namespace {
constexpr const char* kPlatform = "android";

bool hasDoctype(const pugi::xml_document& doc) {
    for (auto n : doc.children())
        if (n.type() == pugi::node_doctype) return true;
    return false;
}

// Deeper than any feed needs (root, item, field, text); counted without recursion.
bool nestedTooDeep(const pugi::xml_document& doc) {
    struct Walker : pugi::xml_tree_walker {
        bool deep = false;
        bool for_each(pugi::xml_node&) override {
            if (depth() >= int(kMaxDepth)) deep = true;
            return !deep;
        }
    } w;
    const_cast<pugi::xml_document&>(doc).traverse(w);
    return w.deep;
}

// pugixml takes a fragment with several top-level elements; a document has one root.
bool oneRoot(const pugi::xml_document& doc) {
    int roots = 0;
    for (auto n : doc.children())
        if (n.type() == pugi::node_element) ++roots;
    return roots == 1;
}

// The name a picture or video is kept under.
std::string contentName(const NewsItem& item) {
    std::string name;
    if (!item.picture.empty()) name = content_name::forAddress(item.picture);
    if (!item.video.empty()) name = content_name::forAddress(item.video);
    return name;
}
}  // namespace

std::string feedLanguage(const std::string& systemLanguage) { return systemLanguage == "Russian" ? "rus" : "eng"; }

NewsList readFeed(const std::string& text, std::string& error) {
    error.clear();
    if (text.size() > kFeedCap) {
        error = "feed over " + std::to_string(kFeedCap) + " bytes";
        return {};
    }
    pugi::xml_document doc;
    // The doctype is parsed only to be refused: entities are never expanded either way.
    const auto result = doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_doctype);
    if (!result) {
        error = std::string("feed not well-formed: ") + result.description() + " at " + std::to_string(result.offset);
        return {};
    }
    if (!oneRoot(doc)) {
        error = "feed not well-formed: not one root element";
        return {};
    }
    if (hasDoctype(doc)) {
        error = "feed has a DTD";
        return {};
    }
    if (nestedTooDeep(doc)) {
        error = "feed nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return {};
    }
    NewsList items;
    for (auto node : doc.document_element().children()) {
        if (node.type() != pugi::node_element) continue;
        auto item = std::make_shared<NewsItem>();
        for (auto field : node.children()) {
            if (field.type() != pugi::node_element) continue;
            const std::string name = field.name();
            const std::string value = field.text().get();
            if (name == "id")
                item->id = value;
            else if (name == "type")
                item->type = value;
            else if (name == "platform")
                item->platform = value;
            else if (name == "language")
                item->language = value;
            else if (name == "picture")
                item->picture = value;
            else if (name == "video")
                item->video = value;
            else if (name == "link")
                item->link = value;
        }
        item->namecontent = contentName(*item);
        items.push_back(std::move(item));
    }
    return items;
}

Selection select(const NewsList& items, const std::string& language, const std::string& seenAlarmId) {
    Selection s;
    auto forDevice = [&](const NewsItem& i) { return i.language == language && i.platform == kPlatform; };
    for (const auto& item : items) {
        if (item->type == "news" && forDevice(*item)) s.news.push_back(item);
        // The special video is offered whatever it says about platform and language.
        if (item->type == "des" && !item->video.empty()) s.des = item;
        if (item->type == "version" && forDevice(*item)) s.version = item;
    }
    // Each new alarm becomes the seen one in turn, so a repeated id opens once.
    std::string seen = seenAlarmId;
    for (const auto& item : items) {
        if (item->type != "alarm" || !forDevice(*item) || item->id == seen) continue;
        seen = item->id;
        s.alarms.push_back(item);
    }
    return s;
}

}  // namespace news
