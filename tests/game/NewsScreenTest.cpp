// The news screen on a hand-built menu: blinking, paging, alarms, the cache and downloads, leaving
// on a failure, the feed's own failures, and the version item. The network is replaced by a feed
// handed in and a downloader that only records what it was asked for.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/services/Analytics.h"
#include "engine/services/AppData.h"
#include "engine/services/Browser.h"
#include "engine/services/Device.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/Balance.h"
#include "game/menu/CanvasUpdate.h"
#include "game/menu/MainMenuHub.h"
#include "game/menu/news/CanvasNews.h"
#include "game/menu/news/NewsItem.h"
#include "game/menu/news/NewsServices.h"
#include "tests/support/Harness.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Stands in for a running fetch that is over before it starts: the first poll of done() is true,
// and result() hands out a copy, so it can be read more than once.
class ReadyFeed : public news::FeedRequest {
public:
    explicit ReadyFeed(news::FeedResult r) : r_(std::move(r)) {}
    bool done() override { return true; }
    news::FeedResult result() override { return r_; }

private:
    news::FeedResult r_;
};

// Builds one feed entry as XML text. Nothing is escaped, so `extra` must be ready-made tags such
// as picture() and link() return; it goes in just before the closing tag. The platform is fixed,
// while the language can be changed for a single entry.
std::string item(const std::string& type, const std::string& id, const std::string& extra = "",
                 const std::string& lang = "eng") {
    return "<item><id>" + id + "</id><type>" + type + "</type><platform>android</platform><language>" + lang +
           "</language>" + extra + "</item>";
}
std::string picture(const std::string& name) { return "<picture>https://h.example/p/" + name + "</picture>"; }
std::string video(const std::string& name) { return "<video>https://h.example/v/" + name + "</video>"; }
std::string link(const std::string& url) { return "<link>" + url + "</link>"; }

// One call to the downloader. The item is shared with the screen, so a test that changes its flags
// here changes what the screen sees in its next frame.
struct Request {
    std::string url;
    std::shared_ptr<NewsItem> item;
    bool progress;
};

// Runs the menu and the news screen inside the test process, one frame at a time. Balance, the
// services and the log are global, so SetUp puts them in a known state and TearDown undoes what
// would reach the next test.
class NewsScreen : public ::testing::Test {
protected:
    // Declared before `data`, whose folder is made from it: members are built in this order and
    // destroyed in reverse.
    testing_support::TempDir dir;
    AppData data{dir / "data"};
    Device device;
    Browser browser;
    Clock clock;
    SceneManager scenes;
    Input input;
    static constexpr double kStep = 1.0 / 60;

    // Copied when the menu asks for its feed, so it has to be set before the scene is loaded.
    news::FeedResult reply;  // what the feed request answers
    std::vector<Request> requests;
    // These pointers lead into the loaded scene. build() sets them again at each load, so after
    // unloadCurrent() they must not be used until the next load.
    MainMenuHub* menu = nullptr;
    CanvasNews* news = nullptr;
    Canvas* mainCanvas = nullptr;
    Canvas* newsCanvas = nullptr;
    GameObject* buttonNews = nullptr;
    GameObject* screen = nullptr;

    void SetUp() override {
        Balance::resetToDefaults();
        Balance::textTutorial = std::vector<std::string>(10, "");  // no text resources here
        Log::clear();
        browser.setHeadless(true);
        auto& s = services();
        s.appData = &data;
        s.device = &device;
        s.browser = &browser;
        s.clock = &clock;
        s.scenes = &scenes;
        s.input = &input;
        news::feedStarter() = [this](const std::string&) { return std::make_unique<ReadyFeed>(reply); };
        // Nothing here ever ends a download. A test does that by hand: it clears loadProcess and
        // sets isload for success or loadError for failure.
        news::contentStarter() = [this](const std::string& url, const std::shared_ptr<NewsItem>& it, bool progress) {
            it->loadProcess = true;
            requests.push_back({url, it, progress});
        };
        scenes.registerScene("001_MainMenu", [this](Scene& scene) { build(scene); });
        // An empty scene is enough, because the video test only looks at which scene was asked
        // for.
        scenes.registerScene("004_Video", [](Scene&) {});
    }
    // The scene goes first, while the services its components use are still set. The two starters
    // hold `this` and the services point at members of the fixture, so both are dropped before the
    // fixture is destroyed.
    void TearDown() override {
        scenes.unloadCurrent();
        news::resetServices();
        Balance::resetToDefaults();
        services() = Services{};
    }

    // Builds the smallest scene that the two components can work in. They refer to each other, so
    // the links are filled in by hand once both exist.
    void build(Scene& scene) {
        auto& mainObj = scene.createObject("CanvasMainMenu");
        mainCanvas = &mainObj.addComponent<Canvas>();
        menu = &mainObj.addComponent<MainMenuHub>();
        buttonNews = &scene.createObject("ButtonNews", &mainObj);
        buttonNews->addComponent<UIImage>();
        auto& newsObj = scene.createObject("CanvasNews");
        newsCanvas = &newsObj.addComponent<Canvas>();
        news = &newsObj.addComponent<CanvasNews>();
        screen = &scene.createObject("screenObject", &newsObj);
        screen->addComponent<RawImage>();
        news->screenObject = screen;
        news->buttonNews = buttonNews;
        news->buttonClose = &scene.createObject("buttonClose", &newsObj);
        news->buttonLink = &scene.createObject("buttonLink", &newsObj);
        news->closeShade = &scene.createObject("closeShade", &newsObj);
        news->textLoad = &scene.createObject("textLoad", &newsObj).addComponent<Text>();
        auto& updObj = scene.createObject("CanvasUpdate");
        updObj.addComponent<Canvas>();
        news->canvasUpdate = &updObj.addComponent<CanvasUpdate>();
        news->canvasMainMenu = menu;
        menu->canvasMainMenu = mainCanvas;
        menu->canvasNews = newsCanvas;
        menu->canvasNewsObj = news;
        menu->canvasLoad = &scene.createObject("CanvasLoad").addComponent<Canvas>();
    }
    // The menu scene with the feed given; runs until its first screen is up.
    void openMenu(const std::string& items) {
        // This must come before the load, since the feed starter copies the reply during it.
        reply = {200, "", "<news>" + items + "</news>"};
        scenes.load("001_MainMenu");
        // load() only names the next scene; the switch happens here, so the first frame below
        // already runs in the new menu.
        scenes.applyPendingLoad();
        runFor(0.6);
    }
    // One simulated frame. The clock moves before the scene runs, so components see the new time
    // in the same frame; no real time is waited for.
    void frame() {
        input.beginFrame();
        clock.advance(kStep);
        scenes.current()->runFrame();
    }
    // Turns seconds into whole frames. Adding 0.5 before the cut to int rounds to the nearest
    // frame: 0.6 s is 36 frames even if the division gives 35.999.
    void runFor(double seconds) {
        for (int i = 0; i < int(seconds / kStep + 0.5); ++i) frame();
    }
    // Blinking switches the image component, not the object, so the button stays active while its
    // picture is hidden.
    bool imageVisible() const { return buttonNews->getComponent<UIImage>()->enabled; }
    // A real picture in the content folder.
    void cachePicture(const std::string& name) {
        fs::create_directories(data.folder() / "contentMB");
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 24, SDL_PIXELFORMAT_RGB24);
        SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 200, 40, 20));
        // A failed ASSERT leaves only this helper, not the test that called it; it also needs the
        // helper to return void.
        ASSERT_EQ(IMG_SavePNG(s, (data.folder() / "contentMB" / name).c_str()), 0);
        SDL_FreeSurface(s);
    }
    // Searches everything logged since SetUp cleared the log, so a match may come from any earlier
    // step of the same test.
    bool logged(const std::string& part) const {
        for (const auto& l : Log::lines())
            if (l.text.find(part) != std::string::npos) return true;
        return false;
    }
};

}  // namespace

TEST_F(NewsScreen, TheButtonBlinksUntilTheFirstEntryIsSeen) {
    // urlNewsID holds the entry last seen. It equals the first entry of the feed here, so there is
    // nothing new to blink for; "n0" further down differs and starts the blinking.
    Balance::urlNewsID = "n1";
    openMenu(item("news", "n1") + item("news", "n2"));
    EXPECT_TRUE(buttonNews->activeSelf());
    EXPECT_FALSE(Balance::setFlashNews) << "the first entry was seen when the news was last opened";
    runFor(1.1);
    EXPECT_TRUE(imageVisible());

    scenes.unloadCurrent();
    // With this flag still true the next menu start would keep the old feed; clearing it makes the
    // menu fetch again.
    Balance::newsIsLoad = false;
    Balance::urlNewsID = "n0";
    openMenu(item("news", "n1") + item("news", "n2"));
    EXPECT_TRUE(Balance::setFlashNews);
    // The phase of the blinking at this moment is not fixed, so the test compares two moments half
    // a second apart instead of expecting one state.
    const bool before = imageVisible();
    runFor(0.5);
    EXPECT_NE(imageVisible(), before) << "the image is shown and hidden in turn";

    // Opening the news counts the first entry as seen, whichever entry is shown.
    menu->setNewsCanvasButton();
    EXPECT_EQ(Balance::urlNewsID, "n1");
    EXPECT_FALSE(Balance::setFlashNews);
    runFor(0.6);
    EXPECT_TRUE(imageVisible()) << "blinking ends with the image visible";
}

// Four presses on three entries: the fourth has to come round to the first. Neighbouring addresses
// differ, so a press that asked for nothing would repeat the last one and break the expected list.
TEST_F(NewsScreen, PressesPageThroughTheEntriesInTurn) {
    openMenu(item("news", "n1", picture("1.png") + link("https://h.example/1")) + item("news", "n2", picture("2.png")) +
             item("news", "n3", video("3.mp4")));
    std::vector<std::string> shown;
    for (int press = 0; press < 4; ++press) {
        menu->setNewsCanvasButton();
        EXPECT_TRUE(newsCanvas->enabled);
        shown.push_back(requests.empty() ? "" : requests.back().url);
        // Each entry's download fails at once, so the next press asks again.
        for (auto& r : requests) r.item->loadProcess = false;
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"https://h.example/p/1.png", "https://h.example/p/2.png",
                                               "https://h.example/v/3.mp4", "https://h.example/p/1.png"}));
    EXPECT_FALSE(requests[0].progress);
    EXPECT_TRUE(requests[2].progress) << "videos report progress";
    // The last press is back on n1, the only entry with a link. numBanner is then one past the
    // entry shown: entry 0 is up and the count is 1.
    EXPECT_EQ(Balance::linkButton, "https://h.example/1");
    EXPECT_EQ(Balance::numBanner, 1);
}

TEST_F(NewsScreen, NewAlarmsOpenTheNewsOverTheMenuOnce) {
    // urlAlarmID does for alarms what urlNewsID does for news. Balance outlives the scene, so "a1"
    // is still the last alarm seen when the second feed brings "a2".
    Balance::urlAlarmID = "a1";
    openMenu(item("alarm", "a1", picture("a1.png")));
    EXPECT_TRUE(requests.empty()) << "an alarm already seen is ignored";
    EXPECT_TRUE(mainCanvas->enabled);
    EXPECT_FALSE(Balance::onAlarm);

    scenes.unloadCurrent();
    Balance::newsIsLoad = false;
    openMenu(item("alarm", "a2", picture("a2.png") + link("https://h.example/a2")));
    EXPECT_EQ(Balance::urlAlarmID, "a2");
    EXPECT_TRUE(Balance::onAlarm);
    EXPECT_TRUE(newsCanvas->enabled) << "the menu's first screen gives way to the alarm";
    EXPECT_FALSE(mainCanvas->enabled);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(Balance::linkButton, "https://h.example/a2");
}

TEST_F(NewsScreen, CachedPicturesShowAtOnceAndEmptyOnesAreFetchedAgain) {
    cachePicture("full.png");
    fs::create_directories(data.folder() / "contentMB");
    // Creates the file and closes it at once, which leaves it on disk with a length of 0.
    std::ofstream(data.folder() / "contentMB" / "empty.png").close();
    openMenu(item("news", "n1", picture("full.png")) + item("news", "n2", picture("empty.png")));

    menu->setNewsCanvasButton();
    EXPECT_TRUE(requests.empty());
    EXPECT_TRUE(screen->activeSelf());
    auto img = screen->getComponent<RawImage>()->image;
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width(), 8);

    // Closing hides the picture as well as the canvas, and it does not reset the paging: the next
    // press goes on to the second entry.
    news->setCloseButton();
    EXPECT_TRUE(mainCanvas->enabled);
    EXPECT_FALSE(screen->activeSelf());
    menu->setNewsCanvasButton();
    ASSERT_EQ(requests.size(), 1u) << "a 0-byte file is no picture";
    EXPECT_EQ(requests[0].url, "https://h.example/p/empty.png");
}

TEST_F(NewsScreen, ASecondPressWhileDownloadingStartsNoSecondDownload) {
    openMenu(item("news", "n1", picture("p.png")));
    menu->setNewsCanvasButton();
    runFor(0.2);
    menu->setNewsCanvasButton();
    // With a single entry the second press comes back to the same item, whose loadProcess is still
    // set, and so no new request is made.
    EXPECT_EQ(requests.size(), 1u);

    // The download arrives: the picture shows in a later frame.
    cachePicture("p.png");
    // The file is written before the flags change, because isload tells the screen that the
    // picture can be read from disk.
    requests[0].item->loadProcess = false;
    requests[0].item->isload = true;
    frame();
    frame();
    EXPECT_TRUE(screen->activeSelf());
}

TEST_F(NewsScreen, AFailedPictureReturnsToTheMenuAfterASecond) {
    openMenu(item("news", "n1", picture("p.png")));
    menu->setNewsCanvasButton();
    frame();
    requests[0].item->loadProcess = false;
    requests[0].item->loadError = true;
    // 0.9 s is 54 frames and the news is still up; the 0.2 s after it brings the total to 1.1 s.
    // The two checks hold the delay between these times.
    runFor(0.9);
    EXPECT_TRUE(newsCanvas->enabled);
    runFor(0.2);
    EXPECT_FALSE(newsCanvas->enabled);
    EXPECT_TRUE(mainCanvas->enabled);
}

TEST_F(NewsScreen, ABrokenCachedPictureIsDeletedAndLeft) {
    fs::create_directories(data.folder() / "contentMB");
    // The PNG signature followed by text: the file is not empty, so it counts as cached, and only
    // decoding finds it broken. The deletion is checked before any frame has run, so it belongs to
    // the press itself.
    std::ofstream(data.folder() / "contentMB" / "bad.png") << "\x89PNG\r\n\x1a\n truncated";
    openMenu(item("news", "n1", picture("bad.png")));
    menu->setNewsCanvasButton();
    EXPECT_FALSE(fs::exists(data.folder() / "contentMB" / "bad.png"));
    EXPECT_TRUE(logged("does not decode"));
    runFor(1.1);
    EXPECT_TRUE(mainCanvas->enabled);
}

TEST_F(NewsScreen, AVideoShowsItsProgressThenGoesToTheVideoScene) {
    openMenu(item("news", "n1", video("clip.mp4")));
    menu->setNewsCanvasButton();
    ASSERT_EQ(requests.size(), 1u);
    auto it = requests[0].item;
    // 0.125 is exact in binary, so the product is exactly 12.5; rounding halves upwards would show
    // 13%.
    it->processload = 0.125f;  // 12.5 halves to the even 12
    frame();
    frame();
    EXPECT_EQ(news->textLoad->text, "Loading Content... 12%");
    fs::create_directories(data.folder() / "contentMB");
    std::ofstream(data.folder() / "contentMB" / "clip.mp4") << "video";
    it->loadProcess = false;
    it->isload = true;
    frame();
    frame();
    EXPECT_EQ(Balance::urlNewsVideo, (data.folder() / "contentMB" / "clip.mp4").string());
    runFor(0.6);
    // The scene stays pending because nothing in this test applies the load.
    EXPECT_EQ(scenes.pendingName(), "004_Video");
}

TEST_F(NewsScreen, TheFeedsOwnFailures) {
    // Set directly, since openMenu() answers with status 200.
    reply = {404, "HTTP 404", ""};
    scenes.load("001_MainMenu");
    scenes.applyPendingLoad();
    runFor(0.6);
    EXPECT_FALSE(Balance::newsIsLoad) << "tried again at the next menu start";
    EXPECT_FALSE(buttonNews->activeSelf());
    bool errorLine = false;
    for (const auto& l : Log::lines()) errorLine |= l.level == Log::Level::Error && l.text == "Error 404 - HTTP 404";
    EXPECT_TRUE(errorLine);

    scenes.unloadCurrent();
    // No flag is cleared by hand before this load: the failed fetch left newsIsLoad false. The
    // DOCTYPE makes the whole feed unreadable, so the well-formed n1 before it is not taken
    // either.
    openMenu(item("news", "n1") + "<!DOCTYPE x>");
    EXPECT_TRUE(Balance::newsIsLoad) << "a feed that does not read stays fetched";
    EXPECT_TRUE(Balance::selectNews.empty());
    EXPECT_FALSE(buttonNews->activeSelf());
    EXPECT_TRUE(logged("no items taken"));
}

TEST_F(NewsScreen, VersionItemsAndLinksFromTheFeed) {
    // A version item carries the version number in its id and the update page in its link.
    openMenu(item("version", "9.99", link("https://h.example/update")) + item("news", "n1", link("javascript:x()")) +
             item("des", "d1", video("d.mp4")));
    EXPECT_EQ(Balance::newVersion, "9.99");
    EXPECT_EQ(Balance::updateLink, "https://h.example/update");
    ASSERT_TRUE(Balance::objDes);
    EXPECT_EQ(Balance::objDes->id, "d1");

    menu->setNewsCanvasButton();
    // The link button needs both calls, the press and then the click, to act; the refusal is seen
    // in the log and in the empty list of opened pages.
    news->setPress();
    news->setButtonClick();
    EXPECT_TRUE(browser.opened().empty()) << "only https pages are opened";
    EXPECT_TRUE(logged("link refused"));
    news->canvasUpdate->setButtonClick();
    EXPECT_EQ(browser.opened(), std::vector<std::string>{"https://h.example/update"});
}

TEST_F(NewsScreen, TheSpecialVideoPlaysWhenTheOptionsAskForIt) {
    // The entry is in Russian, unlike the others in these tests, and is still taken as the special
    // video.
    openMenu(item("des", "d1", video("d.mp4"), "rus"));
    ASSERT_TRUE(Balance::objDes);
    scenes.unloadCurrent();
    // Back from the options with the request: the news screen takes over at once.
    Balance::startDES = true;
    Balance::linkButton = "https://h.example/old";
    // Leaves only what the coming load asks for, so that the count of one below belongs to it.
    requests.clear();
    scenes.load("001_MainMenu");
    scenes.applyPendingLoad();
    frame();
    EXPECT_FALSE(Balance::startDES);
    EXPECT_EQ(Balance::linkButton, "");
    EXPECT_TRUE(newsCanvas->enabled);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].url, "https://h.example/v/d.mp4");
    runFor(0.6);
    EXPECT_TRUE(newsCanvas->enabled) << "the menu's own first screen is skipped";
}

TEST_F(NewsScreen, AShownPictureIsRecordedWhileAnalyticsIsOn) {
    Analytics analytics(data);
    services().analytics = &analytics;
    analytics.startCollection();
    Balance::onAnalytics = true;
    cachePicture("p.png");
    openMenu(item("news", "n1", picture("p.png")));
    menu->setNewsCanvasButton();
    // The events are written out first and the data folder is then given time to finish, so the
    // file read next is complete.
    analytics.flush();
    data.waitIdle();
    const std::string lines = testing_support::readText(data.folder() / Analytics::kFileName);
    EXPECT_NE(lines.find("E002_NewsView"), std::string::npos) << lines;
    EXPECT_NE(lines.find("E002_NewsShowPicture"), std::string::npos) << lines;
}
