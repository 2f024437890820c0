// The small windows on a hand-built scene: the between-level window's count-downs and help picture,
// the help pop-up and the menu's runner figure.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Clock.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/Balance.h"
#include "game/menu/CanvasAd.h"
#include "game/menu/HelpWindow.h"
#include "game/menu/MenuRunner.h"
#include "scenes/kit/Ui.h"

using namespace engine;

namespace {

// Checks the menu's small windows on a scene built in code, with no program start and no real time
// passing. The fixture installs its own clock, scene manager and input as the global services, and
// each frame() moves game time on by one sixtieth of a second before the scene runs. A test
// creates objects, wires the component's fields, calls awakeNew() and only then reads or drives
// the window. fakeNow is the link to the close count-down: frame() writes it and CanvasAd reads it
// through secondsNow.
int64_t fakeNow = 1000;
int64_t fakeClock() { return fakeNow; }

// The services hold plain addresses of these members, so they must be installed before a scene
// loads and cleared before the fixture dies.
class MenuWindows : public ::testing::Test {
protected:
    Clock clock;
    SceneManager scenes;
    Input input;
    static constexpr double kStep = 1.0 / 60;

    void SetUp() override {
        Balance::resetToDefaults();
        services().clock = &clock;
        services().scenes = &scenes;
        services().input = &input;
        scenes.registerScene("windows", [](Scene&) {});
        scenes.load("windows");
        // scene() dereferences the current scene without a check, so the load has to be carried
        // out here and not left pending.
        scenes.applyPendingLoad();
        fakeNow = 1000;
        CanvasAd::secondsNow = fakeClock;
    }
    // The scene is unloaded while the services still point at live objects; clearing them first
    // would leave components without a clock or input during their teardown.
    void TearDown() override {
        scenes.unloadCurrent();
        Balance::resetToDefaults();
        services() = Services{};
    }
    Scene& scene() { return *scenes.current(); }
    // Input and both clocks are brought up to date before the scene runs, so components see the
    // new time within the same frame. The seconds are cut to whole numbers: at 1.5 s of game time
    // fakeNow is 1001.
    void frame() {
        input.beginFrame();
        clock.advance(kStep);
        // The wall clock of the count-down follows game time here (nothing runs in the background).
        fakeNow = 1000 + int64_t(clock.unscaledTime());
        scene().runFrame();
    }
    void runFor(double seconds) {
        // Adding 0.5 rounds to the nearest frame. 0.3 s is 18 frames, and a quotient a hair below
        // 18 would otherwise be cut to 17.
        for (int i = 0; i < int(seconds / kStep + 0.5); ++i) frame();
    }

    // The window's canvas with its parts; shown at once unless told otherwise.
    struct Window {
        CanvasAd* ad;
        Canvas* canvas;
        Text* closeText;
        GameObject* banner;
        GameObject* button;
        GameObject* localAds;
    };
    // The fields are set between addComponent and awakeNew(), because the tests check what the
    // component has done right after waking. The returned pointers own nothing and are no longer
    // usable once the root object is destroyed.
    Window makeWindow(bool shown) {
        auto& obj = scene().createObject("CanvasAd");
        auto& canvas = obj.addComponent<Canvas>();
        canvas.enabled = shown;
        auto& banner = scene().createObject("bannerHelp", &obj);
        banner.addComponent<UIImage>();
        auto& button = scene().createObject("buttonclose", &obj);
        auto& label = scene().createObject("closeText", &button);
        auto& text = label.addComponent<Text>();
        auto& local = scene().createObject("textLocalAds", &obj);
        local.addComponent<Text>();
        auto& ad = obj.addComponent<CanvasAd>();
        ad.closeText = &text;
        ad.bannerHelp = &banner;
        ad.buttonclose = &button;
        ad.textLocalAds = &local;
        scene().awakeNew();
        return {&ad, &canvas, &text, &banner, &button, &local};
    }
};

// The window is made with its canvas off, where both parts must be hidden on either level. Turning
// the canvas on and running one frame is what brings them up, and only for level 1.
TEST_F(MenuWindows, BetweenLevelWindowShowsTheHelpPictureOnlyOnTheFirstLevel) {
    struct Case {
        int level;
        bool help;
    };
    for (Case c : {Case{1, true}, Case{2, false}}) {
        Balance::numLevel = c.level;
        auto w = makeWindow(false);
        EXPECT_FALSE(w.banner->activeSelf());
        EXPECT_FALSE(w.button->activeSelf());
        w.canvas->enabled = true;
        frame();
        EXPECT_EQ(w.banner->activeSelf(), c.help) << "level " << c.level;
        EXPECT_EQ(w.button->activeSelf(), c.help) << "level " << c.level;
        if (c.help) EXPECT_EQ(w.closeText->text, "X");
        // The first window goes before the next pass builds another with the same object names.
        scene().destroy(&w.ad->gameObject());
        frame();
    }
}

TEST_F(MenuWindows, CloseCountDownRunsFiveToOneThenShowsX) {
    Balance::numLevel = 2;  // no help picture, so the label starts empty
    auto w = makeWindow(true);
    frame();
    w.ad->startTimerCloseAd();
    // The label is read before any frame has run and already shows "4", so the start itself writes
    // the first number. Later entries are added only when the text changes, which keeps the check
    // independent of how many frames a number stays.
    std::vector<std::string> seen = {w.closeText->text};
    for (int i = 0; i < 6 * 60; ++i) {
        frame();
        if (w.closeText->text != seen.back()) seen.push_back(w.closeText->text);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"4", "3", "2", "1", "X"}));
}

// This count-down waits first: after 30 frames the advert line is still off. The loop then runs 8
// s, enough for the numbers from 5 to 1 and the X.
TEST_F(MenuWindows, ContinueCountDownReadsTheClockAndEnds) {
    Balance::numLevel = 2;
    auto w = makeWindow(true);
    frame();
    w.ad->startTimerCloseAdContinue();
    runFor(0.5);
    EXPECT_FALSE(w.localAds->activeSelf()) << "the count starts after 1 s";
    std::vector<std::string> seen;
    for (int i = 0; i < 8 * 60; ++i) {
        frame();
        const std::string& t = w.closeText->text;
        // Blank labels are skipped, so the empty text during the wait is not recorded. The empty()
        // test on the list must come before back(), which needs at least one entry.
        if (!t.empty() && (seen.empty() || t != seen.back())) seen.push_back(t);
    }
    EXPECT_TRUE(w.localAds->activeSelf());
    EXPECT_EQ(w.localAds->getComponent<Text>()->text, "adv close ...");
    EXPECT_EQ(seen, (std::vector<std::string>{"5", "4", "3", "2", "1", "X"}));
}

// numberHelp counts from zero, so 2 picks the third text. The entry is changed while the pop-up is
// open to show that hiding it copies the text again too.
TEST_F(MenuWindows, HelpWindowShowsAndHidesAndAlwaysRefreshesItsText) {
    Balance::arrHelp = {"settings", "frame rate", "controls"};
    auto& obj = scene().createObject("Help");
    auto& popup = scene().createObject("helpWindow", &obj);
    auto& text = popup.addComponent<Text>();
    auto& help = obj.addComponent<HelpWindow>();
    help.numberHelp = 2;
    help.helpWindow = &popup;
    help.textWindow = &text;
    scene().awakeNew();
    EXPECT_FALSE(popup.activeSelf());
    help.setShowHelp(true);
    EXPECT_TRUE(popup.activeSelf());
    EXPECT_EQ(text.text, "controls");
    Balance::arrHelp[2] = "controls, again";
    help.setShowHelp(false);
    EXPECT_FALSE(popup.activeSelf());
    EXPECT_EQ(text.text, "controls, again");
}

TEST_F(MenuWindows, HelpButtonOpensItsPageAndCloseOrEscapeHidesIt) {
    Balance::arrHelp = {"settings", "frame rate", "controls"};
    auto& canvasObj = scene().createObject("CanvasOptions");
    canvasObj.addComponent<Canvas>();
    auto& row = scene().createObject("Row", &canvasObj);
    scenes::kit::ui::helpButton(scene(), row, "HelpFps", 1, {1, 1}, {-60, -60});
    scene().awakeNew();
    auto* open = scene().find("HelpFps");
    // The window is already hidden after waking, so it needs the search that includes inactive
    // objects.
    auto* window = scene().findIncludingInactive("HelpFpsWindow");
    ASSERT_TRUE(open && window);
    EXPECT_EQ(window->parent(), &canvasObj) << "over the whole canvas, not inside the row";
    EXPECT_FALSE(window->activeSelf());

    open->getComponent<Button>()->click();
    frame();
    EXPECT_TRUE(window->activeSelf());
    EXPECT_EQ(scene().find("HelpFpsPage")->getComponent<Text>()->text, "frame rate");
    scene().find("HelpFpsClose")->getComponent<Button>()->click();
    EXPECT_FALSE(window->activeSelf());

    open->getComponent<Button>()->click();
    // The key goes down right after the click and is never released. The window is still open
    // after 0.3 s and closed after 0.7 s in total, so the guard has to run out between the two.
    input.keyEvent(SDL_SCANCODE_ESCAPE, true);
    runFor(0.3);
    EXPECT_TRUE(window->activeSelf()) << "an Escape held from before waits for the guard";
    runFor(0.4);
    EXPECT_FALSE(window->activeSelf());
}

// The skin is set before waking because the figure is chosen there: the checks follow with no
// frame in between.
TEST_F(MenuWindows, RunnerFigureFollowsTheSkin) {
    for (int skin : {1, 2}) {
        Balance::numSkin = skin;
        auto& obj = scene().createObject("Runner" + std::to_string(skin));
        auto& md = scene().createObject("md", &obj);
        auto& gm = scene().createObject("gm", &obj);
        auto& r = obj.addComponent<MenuRunner>();
        r.skin_md = &md;
        r.skin_gm = &gm;
        scene().awakeNew();
        EXPECT_EQ(gm.activeSelf(), skin == 1) << skin;
        EXPECT_EQ(md.activeSelf(), skin != 1) << skin;
    }
}

}  // namespace
