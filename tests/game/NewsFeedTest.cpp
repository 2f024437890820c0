// The feed reader and the device's selection on in-memory feeds, and the gate for feed links.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/menu/news/NewsFeed.h"
#include "game/menu/news/NewsLink.h"

using namespace news;

namespace {

// Feeds are put together as strings and handed to readFeed(), which returns the items and reports
// a refusal through its error text; select() then narrows them by language and by the last alarm
// seen. Nothing touches the network or the disk. The defaults here describe an item that an
// English selection accepts, so a test spells out only what differs. Values are pasted in
// unescaped, which lets a test pass markup or an entity reference. The link checks at the end
// stand apart and work on bare addresses.
std::string item(const std::string& type, const std::string& id, const std::string& extra = "",
                 const std::string& lang = "eng", const std::string& platform = "android") {
    return "<item><id>" + id + "</id><type>" + type + "</type><platform>" + platform + "</platform><language>" + lang +
           "</language>" + extra + "</item>";
}
// The XML declaration is exactly 21 characters long, and the DTD case below cuts it off by that
// number, so a change here must be made there as well.
std::string feed(const std::string& items) { return "<?xml version=\"1.0\"?><news>" + items + "</news>"; }

// Order and repeats are kept, since the selection tests depend on both.
std::vector<std::string> ids(const NewsList& list) {
    std::vector<std::string> out;
    for (const auto& i : list) out.push_back(i->id);
    return out;
}

}  // namespace

TEST(NewsFeed, ReadsEveryChildOfTheRootByElementName) {
    std::string error;
    const auto items = readFeed(
        "<anyRoot><!-- a note --><x><id>n1</id><type>news</type><platform>android</platform>"
        "<language>rus</language><picture>https://h.example/p/a.png</picture><link>https://h.example/l</link>"
        "<colour>red</colour></x>"
        "<y><id>old</id><id>v2</id><type>version</type></y>"
        "<z><picture>https://h.example/a.png</picture><video>https://h.example/v/b.mp4</video></z></anyRoot>",
        error);
    EXPECT_EQ(error, "");
    // Stops the test here on a wrong count, because the lines below index the list directly.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0]->id, "n1");
    EXPECT_EQ(items[0]->language, "rus");
    EXPECT_EQ(items[0]->namecontent, "a.png");
    EXPECT_EQ(items[0]->link, "https://h.example/l");
    EXPECT_EQ(items[1]->id, "v2") << "a repeated element overwrites the earlier one";
    EXPECT_EQ(items[1]->picture, "") << "a missing element is empty";
    EXPECT_EQ(items[2]->namecontent, "b.mp4") << "the video names the file when there are both";
    // The download state does not come from the feed, so a freshly read item must start with all
    // flags down and no progress.
    for (const auto& i : items) {
        EXPECT_FALSE(i->isload || i->loadError || i->loadCancel || i->loadProcess);
        EXPECT_EQ(i->processload, 0.0f);
    }
}

TEST(NewsFeed, HostileFeedsGiveNoItemsAndSayWhy) {
    const std::string good = item("news", "n1");
    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    };
    // Each text is meant to fail for one reason only. The oversized feed is well-formed and
    // exceeds the cap by its markup alone, the spaces filling the cap by themselves. The truncated
    // one ends after "n1<", in the middle of a closing tag. In the entity case the second
    // declaration is cut off, as it would be an error of its own; "&b;" would expand to four times
    // ten letters.
    const std::vector<Case> cases = {
        {"over the cap", feed(good + std::string(kFeedCap, ' ')), "over"},
        {"truncated", feed(good).substr(0, 40), "not well-formed"},
        {"two roots", feed(good) + "<more/>", "not well-formed"},
        {"DTD with entities",
         "<?xml version=\"1.0\"?><!DOCTYPE news [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>" +
             feed(item("news", "&b;")).substr(21),
         "DTD"},
        {"external entity", "<!DOCTYPE news SYSTEM \"file:///etc/passwd\"><news>" + good + "</news>", "DTD"},
        {"empty", "", "not well-formed"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_TRUE(readFeed(c.text, error).empty()) << c.what;
        // An empty list alone could come from a different check, so the reason is compared too.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

TEST(NewsFeed, DeepNestingIsRefusedAndModestNestingRead) {
    // Every opened tag is closed again, so the text stays well-formed and depth is the only ground
    // for refusing it.
    auto nested = [](int levels) {
        std::string s;
        for (int i = 0; i < levels; ++i) s += "<d>";
        for (int i = 0; i < levels; ++i) s += "</d>";
        return s;
    };
    std::string error;
    // The same error string serves both reads: this one fills it, and the next must leave it
    // empty.
    EXPECT_TRUE(readFeed(feed(item("news", "n1") + nested(30000)), error).empty());
    EXPECT_NE(error.find("nested deeper"), std::string::npos) << error;
    // Unknown elements a few levels down are skipped, not refused.
    const auto items = readFeed(feed(item("news", "n1", "<extra>" + nested(8) + "</extra>")), error);
    EXPECT_EQ(error, "");
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->id, "n1");
}

TEST(NewsFeed, SelectionFollowsPlatformLanguageAndKind) {
    std::string error;
    // Each item tests one rule. r1 has the wrong language, i1 the wrong platform and p1 a kind
    // that is not selected. d2 matches in language and platform but has only a picture, so d1 is
    // taken in spite of both mismatches. Version 9.9 is Russian and must not beat 1.51 in the
    // English selection.
    const auto items = readFeed(feed(item("news", "n1") + item("news", "r1", "", "rus") +
                                     item("news", "i1", "", "eng", "ios") + item("news", "n2") + item("promo", "p1") +
                                     item("des", "d1", "<video>https://h.example/d1.mp4</video>", "rus", "ios") +
                                     item("des", "d2", "<picture>https://h.example/d2.png</picture>") +
                                     item("version", "1.50", "<link>https://h.example/u</link>") +
                                     item("version", "1.51") + item("version", "9.9", "", "rus")),
                                error);
    ASSERT_EQ(error, "");

    const Selection eng = select(items, "eng", "");
    EXPECT_EQ(ids(eng.news), (std::vector<std::string>{"n1", "n2"}));
    ASSERT_TRUE(eng.des) << "a des item is taken whatever its platform and language";
    EXPECT_EQ(eng.des->id, "d1") << "but only with a video";
    ASSERT_TRUE(eng.version);
    EXPECT_EQ(eng.version->id, "1.51") << "the last version item wins";

    const Selection rus = select(items, "rus", "");
    EXPECT_EQ(ids(rus.news), (std::vector<std::string>{"r1"}));
    EXPECT_EQ(rus.version->id, "9.9");
}

TEST(NewsFeed, AlarmsOpenOnceEach) {
    std::string error;
    const auto items = readFeed(feed(item("alarm", "a1") + item("alarm", "a2") + item("alarm", "a2") +
                                     item("alarm", "a3", "", "rus") + item("alarm", "a1")),
                                error);
    // Only the most recent alarm is remembered. a1 opens, a2 opens, the second a2 equals the one
    // before and is dropped, a3 is in the other language, and the last a1 opens again because a2
    // came between. Starting with a1 as seen drops just the first entry.
    EXPECT_EQ(ids(select(items, "eng", "").alarms), (std::vector<std::string>{"a1", "a2", "a1"}))
        << "each new alarm becomes the seen one in turn";
    EXPECT_EQ(ids(select(items, "eng", "a1").alarms), (std::vector<std::string>{"a2", "a1"}));
    EXPECT_EQ(feedLanguage("Russian"), "rus");
    EXPECT_EQ(feedLanguage("English"), "eng");
    EXPECT_EQ(feedLanguage("German"), "eng");
}

TEST(NewsLink, OnlyHttpsAddressesWithAHostAreOpened) {
    // The scheme may be in capitals, the path may be absent, and a port, query and fragment are
    // allowed.
    for (const char* ok :
         {"https://brickfire.example/page", "HTTPS://brickfire.example", "https://a.example:8443/x?y#z"})
        EXPECT_TRUE(linkAcceptable(ok)) << ok;
    // Besides other schemes, the list holds https addresses with no host before the path, query,
    // fragment or port, and ones with blanks, control characters or excessive length. The string
    // with the zero byte is given its length, 19, because a plain literal would end at that byte
    // and leave an ordinary address.
    const std::vector<std::string> bad = {"",
                                          "http://brickfire.example/",
                                          "javascript:alert(1)",
                                          "JavaScript://x.example/%0aalert(1)",
                                          "file:///etc/passwd",
                                          "intent://scan/#Intent;scheme=zxing;end",
                                          "data:text/html,<b>x</b>",
                                          "market://details?id=x",
                                          "brickfire://open",
                                          "ftp://h.example/f",
                                          "https://",
                                          "https:///path",
                                          "https://?q",
                                          "https://#f",
                                          "https://@h.example",
                                          "https://:443/",
                                          "https:\\\\h.example",
                                          "https://h.example/a b",
                                          std::string("https://h.example/\x01"),
                                          std::string("https://h.example/\0x", 19),
                                          "https://h.example/\x7f",
                                          " https://h.example/",
                                          "https://h.example/" + std::string(5000, 'a'),
                                          "//h.example/x",
                                          "h.example"};
    for (const auto& url : bad) EXPECT_FALSE(linkAcceptable(url)) << url;
}
