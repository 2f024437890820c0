// The content downloader against the local HTTPS fixture (the temporary file, the move into place,
// failures that leave an earlier file alone, shared names, a downloader that goes mid-transfer)
// and the content-name rule over a table of hostile names.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>

#include "engine/Engine.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/services/AppData.h"
#include "engine/services/Http.h"
#include "engine/services/Resources.h"
#include "game/Balance.h"
#include "game/menu/news/ContentName.h"
#include "game/menu/news/GetFile.h"
#include "game/menu/news/NewsItem.h"
#include "tests/support/Harness.h"
#include "tests/support/NewsFixture.h"

namespace fs = std::filesystem;
using namespace engine;
using testing_support::NewsFixture;
using testing_support::TempDir;

namespace {

// The folder argument in the form the downloader accepts: one plain name between two slashes.
// "contentMB" without the slashes is refused in a test below. It resolves to data/contentMB, which
// content() and temp() spell out.
const std::string kFolder = "/contentMB/";

// Derives namecontent from the address with the same rule that the name tests exercise, so a test
// can foresee the file name. The address goes into picture for videos as well. The state flags
// keep their defaults.
std::shared_ptr<NewsItem> itemFor(const std::string& address) {
    auto item = std::make_shared<NewsItem>();
    item->picture = address;
    item->namecontent = content_name::forAddress(address);
    return item;
}

// Searches every line the log still holds, so a match may come from an earlier step. A test that
// reuses a name has to call Log::clear() first.
bool logHas(const std::string& text) {
    for (auto& l : Log::lines())
        if (l.text.find(text) != std::string::npos) return true;
    return false;
}

// Every regular file under `root`, as paths relative to it.
std::set<std::string> filesUnder(const fs::path& root) {
    std::set<std::string> out;
    // Directories are skipped, so an empty folder left behind does not count as a file. Paths
    // relative to root let callers sort them by prefix, such as "data/contentMB/".
    for (auto& e : fs::recursive_directory_iterator(root))
        if (!e.is_directory()) out.insert(fs::relative(e.path(), root).string());
    return out;
}

// A menu-like scene with the downloader, and the frame loop's order: HTTP, files, then behaviours.
class GetFileTest : public ::testing::Test {
protected:
    // The services are filled in before the scene is loaded, because the scene's objects may reach
    // for them as soon as they exist. A failed ASSERT here makes gtest skip the test body.
    void SetUp() override {
        ASSERT_TRUE(fixture.ready()) << fixture.failure();
        Log::clear();
        std::string error;
        ASSERT_TRUE(http.loadSettings(Resources(Resources::defaultRoot()), error)) << error;
        // The fixture answers over HTTPS with its own authority file, so the client must know that
        // file before the first request.
        http.setCaFile(fixture.caFile());
        services().clock = &clock;
        services().scenes = &scenes;
        services().appData = &data;
        services().http = &http;
        // This pointer is static and outlives a test. Clearing it makes the check at the end of
        // SetUp prove that this scene's own GetFile published itself.
        Balance::getFile = nullptr;
        scenes.registerScene("menu", [](Scene& s) { s.createObject("Downloader").addComponent<GetFile>(); });
        scenes.load("menu");
        // load() leaves the change pending, and frame() uses scenes.current() without a check, so
        // the load has to be applied before the first frame.
        scenes.applyPendingLoad();
        frame();
        ASSERT_NE(Balance::getFile, nullptr);
    }
    // The scene goes first, while the services its components may use are still in place.
    // Resetting the services afterwards keeps the next test from seeing pointers to members of
    // this destroyed fixture.
    void TearDown() override {
        scenes.unloadCurrent();
        Balance::getFile = nullptr;
        services() = Services{};
    }
    void frame() {
        // Game time moves by a fixed step, whatever real time the transfers take.
        clock.advanceStep();
        http.poll();
        data.poll();
        scenes.current()->runFrame();
        // A scene change waits until the behaviours have run, so the scene is not replaced in the
        // middle of its own frame.
        if (scenes.loadPending()) scenes.applyPendingLoad();
    }
    // Frames until every item's download has ended; `each` runs after every frame. The bound
    // only keeps a broken downloader from hanging the suite.
    void runUntilSettled(const std::vector<std::shared_ptr<NewsItem>>& items, const std::function<void()>& each = {}) {
        // An item counts as busy while its loadProcess is set. One that was refused at once is
        // already settled and costs no frame.
        auto busy = [&] {
            for (auto& i : items)
                if (i->loadProcess) return true;
            return false;
        };
        // With at least 1 ms of sleep per frame, 60000 rounds give a transfer a minute or more of
        // real time before the check after the loop fails.
        for (int i = 0; i < 60000 && busy(); ++i) {
            frame();
            // This also runs after the frame in which a download ended, which is why the callers
            // test loadProcess again before they check the state in between.
            if (each) each();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // An ASSERT in a helper leaves only the helper. The calling test goes on with its own
        // checks.
        ASSERT_FALSE(busy());
    }
    fs::path content(const std::string& name) const { return dir / "data/contentMB" / name; }
    // The working folder lies inside the content folder, so "tmpMB" must never serve as a content
    // name.
    fs::path temp(const std::string& name) const { return dir / "data/contentMB/tmpMB" / name; }

    // Declared first because fixture and data build their paths from it. Members are destroyed in
    // reverse order, so the folder also outlasts the server and the clients that use it.
    TempDir dir;
    NewsFixture fixture{dir / "fixture"};
    Clock clock;
    SceneManager scenes;
    AppData data{dir / "data"};
    Http http;
};

TEST_F(GetFileTest, AVideoFollowsItsProgressAndReplacesTheEarlierFileOnlyWhenWhole) {
    // The earlier file has content unlike the real clip, so a look at it tells whether it has been
    // replaced yet.
    testing_support::writeText(content("tone.mp4"), "old");
    auto item = itemFor(fixture.url("tone.mp4"));
    Balance::getFile->getFileName(item->picture, item, kFolder);
    // The flag must be set by the call itself, before any frame. Otherwise runUntilSettled() would
    // see nothing busy and return at once.
    EXPECT_TRUE(item->loadProcess);
    runUntilSettled({item}, [&] {
        // While the transfer runs, the final name must still hold the old text. The guard leaves
        // out the last frame, in which the new file is already in place.
        if (item->loadProcess) EXPECT_EQ(testing_support::readText(content("tone.mp4")), "old");
    });
    EXPECT_TRUE(item->isload);
    EXPECT_FALSE(item->loadError);
    EXPECT_EQ(item->processload, 1.f);
    // Compares against the media file the fixture serves, so a shortened or altered copy fails
    // even though isload is set.
    EXPECT_EQ(testing_support::readText(content("tone.mp4")),
              testing_support::readText(NewsFixture::defaultRoot() / "tone.mp4"));
    EXPECT_FALSE(fs::exists(temp("tone.mp4")));
    EXPECT_TRUE(logHas("File downloaded: tone.mp4"));
}

TEST_F(GetFileTest, APictureReportsNoProgressUntilItIsThere) {
    // The last part, "2000000", is a plain name and therefore also the file name. The number is
    // the size the fixture sends, as the file_size check at the end confirms.
    auto item = itemFor(fixture.url("bytes/2000000"));
    Balance::getFile->getFileNameNP(item->picture, item, kFolder);
    runUntilSettled({item}, [&] {
        // Through getFileNameNP the progress stays at 0 for the whole transfer and jumps to 1 with
        // the finished file, unlike getFileName, which is meant to show steps between.
        if (item->loadProcess) EXPECT_EQ(item->processload, 0.f);
    });
    EXPECT_TRUE(item->isload);
    EXPECT_EQ(item->processload, 1.f);
    EXPECT_EQ(fs::file_size(content("2000000")), 2000000u);
}

// A failed download leaves an earlier file as it was, no new final file, and no temporary file.
TEST_F(GetFileTest, AFailedDownloadKeepsTheEarlierFileAndDropsItsTemporaryOne) {
    // The video flag picks the entry point: getFileName when true, getFileNameNP when false.
    struct Case {
        const char* what;
        std::string path;
        bool video;
    };
    // Each row fails in another way. The two 9000000-byte bodies differ in whether the server
    // states the size: without it, the cap can only be noticed by counting what arrives. The last
    // row checks that an HTTPS address does not lead on to plain HTTP.
    const Case cases[] = {
        {"missing", "status/404", false},
        {"cut off", "truncated/300000", true},
        {"over the picture cap", "bytes-unannounced/9000000", false},
        {"over the cap, announced", "bytes/9000000", false},
        {"redirect to http", "redirect-http/bricks.png", true},
    };
    for (bool earlier : {true, false})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (earlier ? ", with an earlier file" : ""));
            auto item = itemFor(fixture.url(c.path));
            const std::string name = item->namecontent;
            // The round with an earlier file comes first and leaves "old" in place for each name,
            // so the second round has to delete it. fs::remove() merely returns false when there
            // is nothing to delete.
            if (earlier)
                testing_support::writeText(content(name), "old");
            else
                fs::remove(content(name));
            // Two rows share the name "9000000" and each row runs twice. Without this, the log
            // check at the end could be met by a line from an earlier run.
            Log::clear();
            if (c.video)
                Balance::getFile->getFileName(item->picture, item, kFolder);
            else
                Balance::getFile->getFileNameNP(item->picture, item, kFolder);
            runUntilSettled({item});
            EXPECT_TRUE(item->loadError);
            EXPECT_FALSE(item->isload);
            // Progress made before the failure is taken back, so a cut-off video does not stay
            // partly filled.
            EXPECT_EQ(item->processload, 0.f);
            EXPECT_FALSE(fs::exists(temp(name)));
            if (earlier)
                EXPECT_EQ(testing_support::readText(content(name)), "old");
            else
                EXPECT_FALSE(fs::exists(content(name)));
            EXPECT_TRUE(logHas("File download failed: \"" + name + "\""));
        }
}

TEST_F(GetFileTest, ItemsEndingInTheSameNameShareOneFileAndOneTransfer) {
    auto first = itemFor(fixture.url("bricks.png"));
    // A different address with the same last part. Both resolve to bricks.png, the one file they
    // share.
    auto second = itemFor(fixture.url("redirect-to/bricks.png"));
    ASSERT_EQ(first->namecontent, second->namecontent);
    Balance::getFile->getFileNameNP(first->picture, first, kFolder);
    // Asked for before any frame has run, so the first transfer is still open and the second item
    // has to join it rather than find a finished file.
    Balance::getFile->getFileNameNP(second->picture, second, kFolder);
    runUntilSettled({first, second});
    EXPECT_TRUE(first->isload);
    EXPECT_TRUE(second->isload);
    EXPECT_EQ(testing_support::readText(content("bricks.png")),
              testing_support::readText(NewsFixture::defaultRoot() / "bricks.png"));
    // One request in the log proves the sharing. Had the second item started its own transfer, its
    // "/redirect-to/bricks.png" would show up here too.
    EXPECT_EQ(fixture.requestLog(), "/bricks.png\n");
}

TEST_F(GetFileTest, ADownloaderThatGoesStopsItsTransfersAndLeavesNoFile) {
    // The fixture starts this answer and does not finish it, so the transfer is still open when
    // the downloader is removed.
    auto item = itemFor(fixture.url("stall/5000"));
    Balance::getFile->getFileName(item->picture, item, kFolder);
    for (int i = 0; i < 10; ++i) frame();
    ASSERT_TRUE(fs::exists(temp("5000")));
    EXPECT_EQ(http.running(), 1u);
    scenes.current()->destroy(scenes.current()->find("Downloader"));
    // The checks follow one frame after destroy(), which gives the removal time to take effect. By
    // then the transfer, the published pointer and the temporary file must all be gone.
    frame();
    EXPECT_EQ(http.running(), 0u);
    EXPECT_EQ(Balance::getFile, nullptr);
    EXPECT_FALSE(fs::exists(temp("5000")));
    EXPECT_FALSE(fs::exists(content("5000")));
    // Because the flag stays set, runUntilSettled() would never see this item end. That is why the
    // test counts its frames by hand.
    EXPECT_TRUE(item->loadProcess) << "the screen starts no second download of it in this run";
}

TEST_F(GetFileTest, TheFirstDownloaderStaysPublishedAndUnsafeNamesAreRefused) {
    GetFile* first = Balance::getFile;
    // A second component must not take over the static pointer, since callers may already have
    // work running in the first one.
    scenes.current()->createObject("Second").addComponent<GetFile>();
    frame();
    EXPECT_EQ(Balance::getFile, first);

    // Names reach the downloader through the feed reader's rule; one that did not is refused.
    for (std::string name : {"../escape.png", "", "a/b.png", ".hidden", "tmpMB"}) {
        SCOPED_TRACE(name);
        auto item = std::make_shared<NewsItem>();
        // The name is set by hand, past content_name::forAddress(), to show that the downloader
        // checks it again itself. "tmpMB" is on the list because it is the working folder.
        item->namecontent = name;
        // The address is a good one, so only the name can be the cause of the refusal. The error
        // has to be there when the call returns, without a frame.
        first->getFileNameNP(fixture.url("bricks.png"), item, kFolder);
        EXPECT_TRUE(item->loadError);
        EXPECT_FALSE(item->loadProcess);
    }
    auto item = itemFor(fixture.url("bricks.png"));
    for (std::string folder : {"/../", "contentMB", "/a/b/", "//", "/.x/"}) {
        SCOPED_TRACE(folder);
        // The item is reused, so the error of the previous folder must be cleared or the next
        // check would pass by itself.
        item->loadError = false;
        // Here the name is good and the folder is wrong: it climbs, lacks its slashes, has two
        // levels, is empty or starts with a dot.
        first->getFileNameNP(item->picture, item, folder);
        EXPECT_TRUE(item->loadError);
    }
    // No frame runs after the calls, so a refused request must not even have opened a transfer.
    EXPECT_EQ(first->running(), 0u);
    EXPECT_EQ(fixture.requestLog(), "");
}

// ---- the content-name rule ----

// Last "/"-parts a feed might end its addresses with, none of which may become a path as it is.
std::vector<std::string> hostileTails() {
    // Two tests use this list, and an entry must meet three conditions: no "/" inside, so that it
    // stays the last part; unsafe as it stands; and different from every other entry, since the
    // names are checked for duplicates. The two strings of 101 characters lie one above the
    // longest accepted name. The entry with an explicit length of 7 needs it, because a plain C
    // string would end at its zero byte.
    return {
        "..",
        ".",
        "...",
        "..\\..\\windows\\win.ini",
        "a\\b.png",
        "C:\\evil.png",
        "C:evil.png",
        "%2e%2e",
        "%2e%2e%2fetc%2fpasswd",
        "..%2f..%2fx.png",
        "..%5c..%5cx.png",
        "%252e%252e%252f.png",
        "%00.png",
        "%2F",
        "CON",
        "con.png",
        "NUL.mp4",
        "com1.txt",
        "LPT9",
        "aux.jpg",
        "PRN",
        "tmpMB",
        "TMPMB",
        std::string(101, 'a'),
        std::string(97, 'b') + ".png",
        std::string(1000, 'c'),
        std::string("a\0b.png", 7),
        "a\nb.png",
        "a\rb.png",
        "\x1b[31m.png",
        "tab\t.png",
        "\x7f.png",
        "pic.png?x=1",
        "pic.png#frag",
        "?",
        "#",
        "pic.png?..%2F..%2Fx",
        ".htaccess",
        ".hidden.png",
        "name.",
        "name.png.",
        "",
        "my pic.png",
        " .png",
        "\xd1\x80\xd0\xb8\xd1\x81.png",
        "pic\xe2\x80\xae.png",
        "a:b.png",
        "pic.png:Zone.Identifier",
        "a*b.png",
        "a|b",
        "<x>.png",
        "a\"b.png",
        "~user",
        "$HOME.png",
        "`id`.png",
        "a;rm -rf.png",
        "\xff\xfe.png",
    };
}

TEST(ContentName, HostileTailsBecomeHashedPlainNames) {
    std::set<std::string> seen;
    auto tails = hostileTails();
    // Keeps the test from passing on a list that has been cut down by mistake.
    ASSERT_GE(tails.size(), 40u);
    for (const std::string& tail : tails) {
        const std::string address = "https://news.example/x/" + tail;
        SCOPED_TRACE(testing::PrintToString(tail));
        // The raw last part has to be unsafe, or the entry would say nothing about the hash that
        // replaces it.
        EXPECT_FALSE(content_name::isSafe(content_name::lastPart(address)));
        std::string name = content_name::forAddress(address);
        EXPECT_TRUE(content_name::isSafe(name)) << name;
        ASSERT_GE(name.size(), 33u);
        // A hashed name is one leading character, 32 lowercase hex digits and perhaps an
        // extension. That is where the minimum of 33 comes from, and it is asserted first so that
        // this slice is complete.
        EXPECT_EQ(name.substr(1, 32).find_first_not_of("0123456789abcdef"), std::string::npos) << name;
        EXPECT_EQ(content_name::forAddress(address), name) << "the same address, the same file";
        EXPECT_TRUE(seen.insert(name).second) << "two addresses, one file";
    }
}

TEST(ContentName, PlainNamesStayAndExtensionsSurviveTheHash) {
    struct Case {
        std::string address, name;  // name: the whole expected name, or ".ext" after a hash
    };
    // The rows without an expected extension show when it is dropped: "verylongext" is too long
    // and "p-g" has a character an extension may not have. "a.p-g" still stays whole, because as a
    // full name it is plain and never reaches the hash.
    const Case cases[] = {
        {"https://news.example/a/bricks.png", "bricks.png"},
        {"https://news.example/a-b_c.1.mp4", "a-b_c.1.mp4"},
        {"https://news.example/etc/passwd", "passwd"},  // only the last part counts
        {"https://news.example/" + std::string(100, 'x'), std::string(100, 'x')},
        {"https://news.example/pic.png?x=1", ".png"},
        {"https://news.example/con.jpg", ".jpg"},
        {"https://news.example/my%20clip.mp4#t=3", ".mp4"},
        {"https://news.example/a%20b.verylongext", ""},
        {"https://news.example/a%20b.p-g", ""},
        {"https://news.example/a.p-g", "a.p-g"},
        {"https://news.example/", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        std::string name = content_name::forAddress(c.address);
        if (c.name.empty() || c.name.front() == '.') {
            // For "pic.png?x=1" the extension is ".png", so the name has 33 + 4 = 37 characters.
            // The query and the fragment are cut off before the extension is taken.
            EXPECT_EQ(name.size(), 33 + c.name.size()) << name;
            EXPECT_TRUE(name.ends_with(c.name)) << name;
        } else {
            EXPECT_EQ(name, c.name);
        }
    }
    // An empty address gives an empty name, which the downloader refuses, while an address ending
    // in "/" still gets a bare hash.
    EXPECT_EQ(content_name::forAddress(""), "");
    // A plain name ignores host and folder, so two different addresses can mean one file. The
    // downloader's sharing of transfers builds on this.
    EXPECT_EQ(content_name::forAddress("https://a.example/x/pic.png"),
              content_name::forAddress("https://b.example/y/pic.png"));
}

// Every hostile address downloaded for real: whatever it ends in, nothing lands outside the
// content folder and nothing is left in its working folder.
TEST_F(GetFileTest, HostileAddressesNeverWriteOutsideTheContentFolder) {
    fs::create_directories(dir / "data");
    // A file next to the content folder. Its text is read again at the end to show that no
    // download overwrote it.
    testing_support::writeText(dir / "data/var148.dgm", "kept");
    const auto before = filesUnder(dir.path());
    std::vector<std::shared_ptr<NewsItem>> items;
    for (const std::string& tail : hostileTails()) {
        auto item = itemFor(fixture.url("echo/" + tail));
        // All the tails are requested before the first frame, so the downloads overlap instead of
        // running one by one.
        Balance::getFile->getFileNameNP(item->picture, item, kFolder);
        items.push_back(item);
    }
    runUntilSettled(items);
    std::set<std::string> outside, inside;
    for (auto& f : filesUnder(dir.path())) {
        if (f.starts_with("fixture/")) continue;  // the server's own state
        (f.starts_with("data/contentMB/") ? inside : outside).insert(f);
    }
    std::set<std::string> outsideBefore;
    for (auto& f : before)
        if (!f.starts_with("fixture/")) outsideBefore.insert(f);
    // Comparing whole sets catches a file that vanished as well as one that was added.
    EXPECT_EQ(outside, outsideBefore);
    EXPECT_EQ(testing_support::readText(dir / "data/var148.dgm"), "kept");
    int loaded = 0;
    for (auto& item : items) {
        if (!item->isload) continue;
        ++loaded;
        // curl drops "." and ".." segments, so a few tails fetch the folder listing instead.
        EXPECT_TRUE(inside.count("data/contentMB/" + item->namecontent)) << item->namecontent;
    }
    // Without a lower bound the test would also pass if every download failed and nothing was
    // written at all.
    EXPECT_GT(loaded, 30) << "most hostile tails are still valid addresses";
    for (auto& f : inside) EXPECT_FALSE(f.starts_with("data/contentMB/tmpMB/")) << f;
}

}  // namespace
