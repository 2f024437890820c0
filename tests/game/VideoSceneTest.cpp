// The video scene's behaviour with a scripted player: preparing, the end with and without a link,
// the double tap, Escape, replay, a file that does not prepare and an empty path.
#include <gtest/gtest.h>

#include <SDL.h>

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
#include "engine/services/AppData.h"
#include "engine/services/Browser.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/Balance.h"
#include "game/menu/news/VideoPlayer.h"
#include "tests/support/Harness.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Does what the test says, and notes what it was asked to do.
struct Script {
    std::vector<VideoSource::Event> events;  // delivered one per poll
    std::vector<std::string> calls;
    std::string openedPath;
    bool openFails = false;
};

class ScriptedVideo : public VideoSource {
public:
    // The script is held by reference and must outlive this source, which the player owns. That
    // lets a test queue events and read calls after the scene has loaded.
    explicit ScriptedVideo(Script& s) : s_(s) {}
    bool open(const std::string& path, bool) override {
        s_.openedPath = path;
        return !s_.openFails;
    }
    Event poll(double) override {
        // A drained queue reads as None, so a test can run any number of frames after its last
        // scripted event.
        if (s_.events.empty()) return Event::None;
        Event e = s_.events.front();
        s_.events.erase(s_.events.begin());
        return e;
    }
    void play() override { s_.calls.push_back("play"); }
    void pause() override { s_.calls.push_back("pause"); }
    void stop() override { s_.calls.push_back("stop"); }
    std::shared_ptr<const Image> frame() override { return nullptr; }
    const std::string& error() const override { return error_; }

private:
    Script& s_;
    std::string error_ = "scripted";
};

class VideoScene : public ::testing::Test {
protected:
    // Declared before `data`, whose initialiser uses it: members are built in this order and
    // destroyed in reverse, so the folder goes last.
    testing_support::TempDir dir;
    AppData data{dir / "data"};
    Browser browser;
    Clock clock;
    SceneManager scenes;
    Input input;
    Script script;
    // Set by the scene builder in SetUp, so it is null until open() and replaced each time the
    // video scene loads.
    VideoPlayer* player = nullptr;
    static constexpr double kStep = 1.0 / 60;

    void SetUp() override {
        Balance::resetToDefaults();
        Log::clear();
        browser.setHeadless(true);
        // The services hold plain pointers to members of this fixture, so TearDown has to clear
        // them before the fixture is gone.
        auto& s = services();
        s.appData = &data;
        s.browser = &browser;
        s.clock = &clock;
        s.scenes = &scenes;
        s.input = &input;
        VideoPlayer::makeSource() = [this] { return std::make_unique<ScriptedVideo>(script); };
        // Runs at each load of the scene and wires by hand the canvases, text and screen that the
        // player works on.
        scenes.registerScene("004_Video", [this](Scene& scene) {
            auto& obj = scene.createObject("CanvasVideo");
            obj.addComponent<Canvas>();
            player = &obj.addComponent<VideoPlayer>();
            player->canvasLoad = &scene.createObject("CanvasLoad").addComponent<Canvas>();
            player->canvasButtons = &scene.createObject("CanvasButtons").addComponent<Canvas>();
            player->loadText = &scene.createObject("loadText").addComponent<Text>();
            player->screen = &scene.createObject("VideoScreen").addComponent<RawImage>();
        });
        // An empty menu is enough: the tests read the name of the pending scene, and some then
        // apply that load to start over.
        scenes.registerScene("001_MainMenu", [](Scene&) {});
        Balance::urlNewsVideo = (data.folder() / "contentMB" / "clip.mp4").string();
    }
    // The scene goes first, while the script and services it uses still exist. The source factory
    // is replaced because the scripted one captures this fixture.
    void TearDown() override {
        scenes.unloadCurrent();
        VideoPlayer::makeSource() = [] { return std::make_unique<MpvVideo>(); };
        Balance::resetToDefaults();
        services() = Services{};
    }
    // The events are queued before the load, so they are there at the player's first poll. Calls
    // noted by an earlier open() are kept.
    void open(std::vector<VideoSource::Event> events) {
        script.events = std::move(events);
        scenes.load("004_Video");
        scenes.applyPendingLoad();
    }
    // Input and clock move on before the scene runs, so the scene sees this frame's time. A
    // pending load is not applied here, which keeps its name readable through leavingFor().
    void frame() {
        input.beginFrame();
        clock.advance(kStep);
        scenes.current()->runFrame();
    }
    void runFor(double seconds) {
        // The half rounds to the nearest frame, since the division can land just under a whole
        // number: 0.35 s is 21 frames, not 20.
        for (int i = 0; i < int(seconds / kStep + 0.5); ++i) frame();
    }
    bool loadShown() const { return player->canvasLoad->enabled; }
    bool buttonsShown() const { return player->canvasButtons->enabled; }
    // Where the scene has asked to go; "" while it stays.
    std::string leavingFor() const { return scenes.pendingName(); }
};

using E = VideoSource::Event;

}  // namespace

TEST_F(VideoScene, PlaysOncePreparedAndLeavesAtTheEndWithoutALink) {
    open({E::None, E::Prepared});
    frame();
    EXPECT_TRUE(loadShown()) << "preparing";
    EXPECT_EQ(player->loadText->text, "loading ...");
    frame();
    EXPECT_FALSE(loadShown());
    EXPECT_EQ(script.calls, std::vector<std::string>{"play"});
    EXPECT_EQ(script.openedPath, Balance::urlNewsVideo);

    // After the frame that takes this event, 0.9 s is 54 more frames and the scene still stays;
    // another 12 bring it to 1.1 s and it leaves. The wait is thus about a second.
    script.events = {E::EndReached};
    Balance::onAlarm = true;
    frame();
    EXPECT_TRUE(loadShown());
    runFor(0.9);
    EXPECT_EQ(leavingFor(), "");
    runFor(0.2);
    EXPECT_EQ(leavingFor(), "001_MainMenu");
    EXPECT_FALSE(Balance::onAlarm) << "an alarm video is not shown again by the menu";
}

TEST_F(VideoScene, WithALinkTheEndWaitsOnTheButtons) {
    // Set before the video ends, because the link decides between leaving and showing the buttons.
    Balance::linkButton = "https://brickfire.example/v";
    open({E::Prepared, E::EndReached});
    runFor(0.1);
    EXPECT_TRUE(buttonsShown());
    EXPECT_EQ(script.calls.back(), "pause") << "the last frame stays";
    // Three seconds is well past the wait of about a second without a link, so no leave is running
    // behind the buttons.
    runFor(3);
    EXPECT_EQ(leavingFor(), "");

    player->rePlay();
    EXPECT_FALSE(buttonsShown());
    EXPECT_EQ(script.calls.back(), "play");
    player->setButtonClick();
    EXPECT_EQ(browser.opened(), std::vector<std::string>{"https://brickfire.example/v"});
    // The count of opened pages stays at 1, the one from the click before.
    Balance::linkButton = "intent://x#Intent;end";
    player->setButtonClick();
    EXPECT_EQ(browser.opened().size(), 1u) << "only https pages";
    player->exitPause();
    EXPECT_EQ(leavingFor(), "001_MainMenu");
    EXPECT_EQ(Balance::linkButton, "");
}

// The gaps tried are 0.35 s, which is too long, then 0.1 s and 0.2 s, which both count. The window
// therefore ends somewhere between 0.2 and 0.35 s.
TEST_F(VideoScene, OnlyASecondTapWithinTheWindowActs) {
    open({E::Prepared});
    frame();
    player->setQuit();
    runFor(0.35);
    player->setQuit();  // too late: a new first tap
    runFor(0.1);
    EXPECT_FALSE(loadShown());
    player->setQuit();  // 0.1 s after the one before
    EXPECT_TRUE(loadShown());
    EXPECT_EQ(script.calls.back(), "stop");
    // Leaving by double tap is quicker than at the video's end: still here after 27 frames, gone
    // by 33, so about half a second.
    runFor(0.45);
    EXPECT_EQ(leavingFor(), "");
    runFor(0.1);
    EXPECT_EQ(leavingFor(), "001_MainMenu");

    // Finishes the move to the menu, so the next open() builds a new player with no earlier tap.
    // The call list carries over, hence only its last entry is checked below.
    scenes.applyPendingLoad();
    Balance::linkButton = "https://brickfire.example/v";
    open({E::Prepared});
    frame();
    player->setQuit();
    runFor(0.2);
    player->setQuit();
    EXPECT_TRUE(buttonsShown()) << "with a link, the buttons instead of leaving";
    EXPECT_EQ(script.calls.back(), "pause");
}

TEST_F(VideoScene, HeldEscapeLeavesOnce) {
    open({E::Prepared});
    frame();
    // The key is never released, so all 30 frames that follow see it held. A single stop shows
    // that holding it does not start the leave again.
    input.keyEvent(SDL_SCANCODE_ESCAPE, true);
    runFor(0.5);
    int stops = 0;
    for (auto& c : script.calls) stops += c == "stop";
    EXPECT_EQ(stops, 1);
    EXPECT_TRUE(loadShown()) << "the loading canvas stays up until the menu loads";
    runFor(0.6);
    EXPECT_EQ(leavingFor(), "001_MainMenu");
}

TEST_F(VideoScene, AVideoThatDoesNotPrepareLeavesAndItsFileGoes) {
    // An output stream does not create folders, so this one must exist before the clip is written.
    fs::create_directories(data.folder() / "contentMB");
    std::ofstream(Balance::urlNewsVideo) << "not a video";
    std::ofstream(data.folder() / "elsewhere.mp4") << "kept";
    // The failure arrives on the second poll. At 0.5 s the loading canvas is still up, and by 1.1
    // s the scene is leaving.
    open({E::None, E::Failed});
    runFor(0.5);
    EXPECT_TRUE(loadShown());
    EXPECT_FALSE(fs::exists(Balance::urlNewsVideo)) << "the next request downloads it again";
    bool logged = false;
    // SetUp cleared the log, so a match comes from this test.
    for (auto& l : Log::lines()) logged |= l.text.find("video could not be prepared") != std::string::npos;
    EXPECT_TRUE(logged);
    runFor(0.6);
    EXPECT_EQ(leavingFor(), "001_MainMenu");

    // A path outside the content folder is never deleted.
    scenes.applyPendingLoad();
    Balance::urlNewsVideo = (data.folder() / "elsewhere.mp4").string();
    // The other way to fail: open() itself returns false, with no Failed event from poll().
    script.openFails = true;
    open({});
    EXPECT_TRUE(fs::exists(Balance::urlNewsVideo));
}

// No events are scripted, so the path alone causes the leave, between 54 and 66 frames after
// loading.
TEST_F(VideoScene, AnEmptyPathLeavesAfterASecond) {
    Balance::urlNewsVideo = "";
    open({});
    EXPECT_TRUE(loadShown());
    runFor(0.9);
    EXPECT_EQ(leavingFor(), "");
    runFor(0.2);
    EXPECT_EQ(leavingFor(), "001_MainMenu");
}
