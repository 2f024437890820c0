// Every case of the hostile-feed corpus through the news screen, the real HTTPS client and the
// content downloader against the local fixture: nothing is written outside contentMB/, no link is
// opened, and each case leaves a log line.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/services/AppData.h"
#include "engine/services/Browser.h"
#include "engine/services/Device.h"
#include "engine/services/Http.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/Balance.h"
#include "game/menu/CanvasUpdate.h"
#include "game/menu/MainMenuHub.h"
#include "game/menu/news/CanvasNews.h"
#include "game/menu/news/GetFile.h"
#include "game/menu/news/NewsFeed.h"
#include "tests/support/Harness.h"
#include "tests/support/NewsFixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The folder comes from a macro that the build defines, so the test does not depend on the
// directory it is started from.
const fs::path kCorpus = fs::path(BRICKFIRE_TEST_DATA) / "newsfeed";

// The kind picks the branch in the test's loop. The value is a piece of a feed, a name in the
// media or corpus, or a word for a text built in code.
struct Case {
    std::string kind, value;
};

// A missing corpus file just gives an empty list here. The count check at the start of the test
// turns that into a failure.
std::vector<Case> corpus() {
    std::ifstream in(kCorpus / "hostile.txt");
    std::vector<Case> out;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        // Only the first tab separates, so a value may hold tabs itself: "name", tab, "a", tab,
        // "b" gives the value "a", tab, "b". Lines without a tab are skipped like comments.
        const size_t tab = line.find('\t');
        if (tab != std::string::npos) out.push_back({line.substr(0, tab), line.substr(tab + 1)});
    }
    return out;
}

std::string feedWith(const std::string& extra) {
    // The extra text goes in without escaping, so a hostile value can also break the markup around
    // it.
    return "<news><item><id>n1</id><type>news</type><platform>android</platform><language>eng</language>" + extra +
           "</item></news>";
}

std::set<fs::path> filesUnder(const fs::path& root) {
    std::set<fs::path> out;
    for (auto& e : fs::recursive_directory_iterator(root))
        if (!e.is_directory()) out.insert(e.path());
    return out;
}

class HostileNews : public ::testing::Test {
protected:
    testing_support::TempDir dir;
    AppData data{dir / "data"};
    Device device;
    Browser browser;
    Http http;
    Clock clock;
    SceneManager scenes;
    Input input;
    // These point to components owned by the scene. They are set when the scene is built and must
    // not be used after TearDown has unloaded it.
    MainMenuHub* menu = nullptr;
    CanvasNews* screen = nullptr;
    CanvasUpdate* update = nullptr;
    GetFile* getFile = nullptr;
    static constexpr double kStep = 1.0 / 60;

    void SetUp() override {
        // The reset has to come first, as it would undo the values of Balance that are set further
        // down.
        Balance::resetToDefaults();
        Balance::textTutorial = std::vector<std::string>(10, "");
        Log::clear();
        // A headless browser starts no real program, and opened() can then be read to see whether
        // a link got through.
        browser.setHeadless(true);
        auto& s = services();
        s.appData = &data;
        s.device = &device;
        s.browser = &browser;
        s.http = &http;
        s.clock = &clock;
        s.scenes = &scenes;
        s.input = &input;
        Balance::newsIsLoad = true;  // the feeds are handed in
        // The objects are wired by hand. The menu and the news screen point to each other, so the
        // last two assignments have to wait until both exist.
        scenes.registerScene("001_MainMenu", [this](Scene& scene) {
            auto& mainObj = scene.createObject("CanvasMainMenu");
            menu = &mainObj.addComponent<MainMenuHub>();
            menu->canvasMainMenu = &mainObj.addComponent<Canvas>();
            getFile = &scene.createObject("GetFile").addComponent<GetFile>();
            auto& newsObj = scene.createObject("CanvasNews");
            menu->canvasNews = &newsObj.addComponent<Canvas>();
            screen = &newsObj.addComponent<CanvasNews>();
            screen->screenObject = &scene.createObject("screenObject", &newsObj);
            screen->screenObject->addComponent<RawImage>();
            screen->buttonLink = &scene.createObject("buttonLink", &newsObj);
            screen->textLoad = &scene.createObject("textLoad", &newsObj).addComponent<Text>();
            update = &scene.createObject("CanvasUpdate").addComponent<CanvasUpdate>();
            screen->canvasMainMenu = menu;
            menu->canvasNewsObj = screen;
        });
        scenes.load("001_MainMenu");
        scenes.applyPendingLoad();
    }
    void TearDown() override {
        // The scene is unloaded while the services still stand. Then Balance and the services are
        // cleared, since both are global and would carry over into the next test.
        scenes.unloadCurrent();
        Balance::resetToDefaults();
        services() = Services{};
    }
    // No pending scene change is applied here, so the pointers taken while building the scene hold
    // through all the cases.
    void frame() {
        input.beginFrame();
        clock.advance(kStep);
        http.poll();
        scenes.current()->runFrame();
    }
    // Until the screen is back on the menu and no download runs. Transfers take real time, so
    // the frames are spaced out while one runs; the bound only keeps a broken case from hanging.
    void settle() {
        for (int i = 0; i < 20000; ++i) {
            // Frames are slowed only while a transfer is open. When the screen is merely counting
            // game time, they run as fast as they can.
            if (getFile->running() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
            frame();
            // Both conditions are needed. No download runs before the screen has asked for one or
            // while it shows a finished picture, and the canvas alone says nothing about a
            // transfer still open behind the menu.
            if (getFile->running() == 0 && !menu->canvasNews->enabled) return;
        }
        ADD_FAILURE() << "the case did not settle";
    }
};

}  // namespace

TEST_F(HostileNews, NoCaseWritesOutsideTheContentFolderOrOpensALink) {
    testing_support::NewsFixture fixture(dir / "fixture");
    ASSERT_TRUE(fixture.ready()) << fixture.failure();
    http.setCaFile(fixture.caFile());
    const auto cases = corpus();
    // A corpus that is missing or badly cut down must fail here instead of passing with few or no
    // cases.
    ASSERT_GE(cases.size(), 80u);
    // Taken once the fixture is running, so files it wrote at its start are not blamed on a case.
    const auto before = filesUnder(dir.path());
    // Normalised, as are the paths it is compared with later, because that comparison works on
    // plain strings.
    const fs::path content = (data.folder() / "contentMB").lexically_normal();

    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind + " " + c.value.substr(0, 60));
        // The log is not cleared between cases. Each one is measured by how far the log has grown
        // since this count.
        const size_t linesBefore = Log::lines().size();
        if (c.kind == "name") {
            // The hostile name is put behind the fixture's base address as it is, so the request
            // goes to the local server whatever the name holds.
            screen->readXml(feedWith("<picture>" + fixture.url("") + c.value + "</picture>"));
            menu->setNewsCanvasButton();
            settle();
        } else if (c.kind == "link" || (c.kind == "made" && c.value == "long-link")) {
            // "long-link" is built here because its address has 5000 letters. This branch must
            // stand before the general one for "made", which would look for a corpus file of that
            // name.
            const std::string link = c.kind == "link" ? c.value : "https://h.example/" + std::string(5000, 'a');
            screen->readXml(feedWith("<link>" + link + "</link>"));
            menu->setNewsCanvasButton();
            // Presses and clicks the link button as a player would. No frame is needed, since
            // these calls act directly on the screen.
            screen->setPress();
            screen->setButtonClick();
            // The same link is also sent through the update screen, which has a button of its own.
            // Both ways have to refuse it.
            Balance::updateLink = Balance::linkButton;
            update->setButtonClick();
            // Closes the news screen so that the next case starts from the menu again.
            screen->setCloseButton();
        } else if (c.kind == "picture") {
            // Served by the fixture from its media: 0 bytes, or cut off inside the image.
            screen->readXml(feedWith("<picture>" + fixture.url(c.value) + "</picture>"));
            menu->setNewsCanvasButton();
            settle();
            menu->setNewsCanvasButton();  // the bad file is not taken for the picture a second time
            settle();
        } else if (c.kind == "feed" || c.kind == "made") {
            std::string text;
            if (c.value == "deep") {
                text = "<news>";
                // Well-formed but 20000 levels deep, so the depth alone is what the reader has to
                // cope with.
                for (int i = 0; i < 20000; ++i) text += "<d>";
                for (int i = 0; i < 20000; ++i) text += "</d>";
                text += "</news>";
            } else if (c.value == "oversized") {
                // The padding alone is as long as the cap, so with the item around it the text is
                // certain to be longer. It sits in a comment and changes nothing else.
                text = feedWith("<!-- " + std::string(news::kFeedCap, 'x') + " -->");
            } else {
                // Binary mode hands the bytes to the reader exactly as they are in the corpus
                // file.
                std::ifstream in(kCorpus / c.value, std::ios::binary);
                ASSERT_TRUE(in) << c.value;
                std::stringstream ss;
                ss << in.rdbuf();
                text = ss.str();
            }
            screen->readXml(text);
            // A feed of these kinds must offer no item at all, not even the parts that could be
            // read.
            EXPECT_TRUE(Balance::selectNews.empty());
        } else {
            // A misspelt kind in the corpus fails here rather than being passed over.
            ADD_FAILURE() << "unknown kind";
        }
        EXPECT_GT(Log::lines().size(), linesBefore) << "each case leaves its log line";
        // Checked after every case, so the trace names the one that opened a link.
        EXPECT_TRUE(browser.opened().empty());
    }

    // frame() does not poll the data service, so writes may still be under way. They have to end
    // before the folder is listed, or a late file would be missed.
    data.waitIdle();
    for (const auto& f : filesUnder(dir.path())) {
        // Leaves out what was there before the cases and the files the fixture keeps for itself.
        if (before.count(f) || f.lexically_normal().string().rfind((dir / "fixture").string(), 0) == 0) continue;
        if (f.filename() == "log.txt") continue;
        // rfind() with position 0 tests only for a prefix. The parent folder is compared, so files
        // directly in the content folder and in folders below it both pass.
        EXPECT_EQ(f.lexically_normal().parent_path().string().rfind(content.string(), 0), 0u)
            << "written outside contentMB/: " << f;
    }
}
