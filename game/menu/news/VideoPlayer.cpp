// VideoPlayer.cpp -- the video scene's behaviour.
#include "game/menu/news/VideoPlayer.h"

#include <filesystem>

#include "engine/Engine.h"
#include "engine/app/App.h"
#include "engine/core/Clock.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/services/Analytics.h"
#include "engine/services/AppData.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIElement.h"
#include "game/Balance.h"
#include "game/menu/EscapeGuard.h"
#include "game/menu/news/NewsLink.h"
#include "game/tools/SceneTexts.h"

namespace fs = std::filesystem;

namespace {

// Plays one video from Balance::urlNewsVideo and then returns to the main menu. start() opens the
// source, update() polls it and passes its events to Prepared(), EndReached() or prepareFailed(),
// and showFrame() puts new pictures on the screen. Balance::linkButton decides the ending: empty
// leaves at once, otherwise the end buttons wait for a choice. The ways out go through a delayed
// exitPause(), and the loading canvas doubles as the sign that the scene is loading or leaving.
void show(engine::Canvas* c, bool on) {
    if (c) c->enabled = on;
}

// Needs both the game's own switch and the engine service; without either the event is dropped
// silently.
void record(const engine::Analytics::Params& params) {
    if (!Balance::onAnalytics || !engine::services().analytics) return;
    engine::analytics().recordEvent("E002_NewsView", params);
    engine::analytics().flush();
}

// Only a file the downloader keeps may be deleted, never one a path from elsewhere names.
bool inContentFolder(const std::string& path) {
    // The comparison is on normalized text and accepts direct children only: "contentMB/a.mp4"
    // passes, while "contentMB/sub/a.mp4" and "contentMB/../a.mp4" have another parent and fail.
    // Without app data nothing counts as inside.
    if (!engine::services().appData) return false;
    const fs::path folder = (engine::appData().folder() / "contentMB").lexically_normal();
    return fs::path(path).lexically_normal().parent_path() == folder;
}

// A missing app service counts as headless, which also keeps engine::app() from being called
// without one.
bool headless() { return !engine::services().app || engine::app().headless(); }

}  // namespace

// Returns a reference to the stored factory, so a replacement must be assigned before start()
// runs, which calls it once per scene.
std::function<std::unique_ptr<VideoSource>()>& VideoPlayer::makeSource() {
    static std::function<std::unique_ptr<VideoSource>()> make = [] {
        auto mpv = std::make_unique<MpvVideo>();
        // Headless runs follow the game clock, so a script sees the same frames on any machine.
        mpv->setStepped(headless());
        return mpv;
    };
    return make;
}

VideoPlayer::VideoPlayer() {
    // These names must match the strings given to invoke() and isInvoking() below.
    bind("exitPause", [this] { exitPause(); });
    bind("resetQuit", [this] { resetQuit(); });
}

void VideoPlayer::start() {
    show(canvasButtons, false);
    videoPlayer = makeSource()();
    // With nothing to play, the scene still shows the loading canvas for kExitDelay and then
    // leaves by the usual exit.
    if (Balance::urlNewsVideo.empty()) {
        show(canvasLoad, true);
        invoke("exitPause", kExitDelay);
        return;
    }
    if (loadText) loadText->text = menuText("VIDEO_LOADING");
    show(canvasLoad, true);
    // Sound only in a window: headless runs are silent.
    if (!videoPlayer->open(Balance::urlNewsVideo, !headless())) prepareFailed();
}

void VideoPlayer::update() {
    // After a failure the source is no longer polled, so it cannot report further events while the
    // exit is pending.
    if (videoPlayer && !failed_) {
        switch (videoPlayer->poll(engine::clock().deltaTime())) {
            case VideoSource::Event::Prepared: Prepared(); break;
            case VideoSource::Event::EndReached: EndReached(); break;
            case VideoSource::Event::Failed: prepareFailed(); break;
            case VideoSource::Event::None: break;
        }
        showFrame();
    }
    // Back works only while the loading canvas is hidden. leave() shows that canvas, so a held key
    // does not start the exit again on the following frames.
    if (EscapeGuard::backHeld() && canvasLoad && !canvasLoad->enabled) {
        if (videoPlayer) videoPlayer->stop();
        playing_ = false;
        leave(kExitDelay);
    }
}

// The same frame pointer means no new picture, so frames_ counts changes of picture and not calls.
// The width follows the height of 720: a 1920x1080 frame is placed 1280 wide, a 1080x1920 one 405.
void VideoPlayer::showFrame() {
    auto frame = videoPlayer->frame();
    if (!screen || !frame || frame == screen->image) return;
    screen->image = frame;
    ++frames_;
    // Fitted vertically: the full height, the width as the picture's proportions give it.
    if (auto* e = screen->gameObject().getComponent<engine::UIElement>())
        e->place({0.5f, 0.5f}, {0, 0}, {kScreenHeight * float(frame->width()) / float(frame->height()), kScreenHeight});
}

void VideoPlayer::Prepared() {
    engine::Log::info("video prepared");
    // Hiding the loading canvas also lets the back key work from here on.
    show(canvasLoad, false);
    videoPlayer->play();
    playing_ = true;
}

void VideoPlayer::EndReached() {
    playing_ = false;
    if (Balance::linkButton.empty()) {
        videoPlayer->stop();
        leave(kExitDelay);
        return;
    }
    // The last frame stays under the buttons.
    videoPlayer->pause();
    show(canvasButtons, true);
    record({{"E002_VideoShow", true}, {"E002_VideoShowFile", Balance::urlNewsVideo}});
}

void VideoPlayer::prepareFailed() {
    // Failure can come from open() in start() or from a polled event; the flag makes the first one
    // count.
    if (failed_) return;
    failed_ = true;
    engine::Log::warning("video could not be prepared (" + videoPlayer->error() + "): " + Balance::urlNewsVideo);
    // Kept, it would be taken for the video at every request; deleted, the next one downloads it.
    if (inContentFolder(Balance::urlNewsVideo)) {
        // With an error code, a file that cannot be removed does not throw, and the scene still
        // leaves.
        std::error_code ec;
        fs::remove(Balance::urlNewsVideo, ec);
    }
    leave(kExitDelay);
}

void VideoPlayer::leave(float delay) {
    if (loadText) loadText->text = menuText("VIDEO_LOADING");
    show(canvasButtons, false);
    show(canvasLoad, true);
    // An exit already pending keeps its own delay, so a second call neither queues another exit
    // nor changes the time of the first.
    if (!isInvoking("exitPause")) invoke("exitPause", delay);
}

// Acts on a double tap. Taps at 0 and 0.2 s bring quitCont to 2 and act; with taps at 0 and 0.4 s,
// resetQuit() runs at 0.3 s, so the second counts as a first again.
void VideoPlayer::setQuit() {
    ++quitCont;
    invoke("resetQuit", kDoubleTap);
    if (quitCont <= 1) return;
    // An item with a link goes to its end buttons even when cut short; without one the scene
    // leaves.
    if (!Balance::linkButton.empty()) {
        if (videoPlayer) videoPlayer->pause();
        playing_ = false;
        show(canvasButtons, true);
    } else {
        if (videoPlayer) videoPlayer->stop();
        playing_ = false;
        leave(kDoubleTapExitDelay);
    }
}

void VideoPlayer::rePlay() {
    if (videoPlayer) videoPlayer->play();
    playing_ = true;
    show(canvasButtons, false);
    record({{"E002_VideoReplay", true}, {"E002_VideoShowFile", Balance::urlNewsVideo}});
}

void VideoPlayer::setButtonClick() {
    if (Balance::linkButton.empty()) return;
    // The result is not used: the click is recorded whether or not the address was opened.
    news::openLink(Balance::linkButton, "video");
    record({{"E002_VideoClick", true},
            {"E002_VideoShowFile", Balance::urlNewsVideo},
            {"E002_VideoLink", Balance::linkButton}});
}

void VideoPlayer::exitPause() {
    // Both values are cleared before the menu loads, so it does not start with this video's link
    // or alarm state.
    Balance::linkButton = "";
    Balance::onAlarm = false;
    engine::scenes().load("001_MainMenu");
}

void VideoPlayer::reportState(engine::Json& state) const {
    state["playing"] = playing_;
    state["failed"] = failed_;
    state["framesShown"] = frames_;
    state["quitCont"] = quitCont;
    // A canvas not set in the scene is reported as not shown.
    state["buttonsShown"] = canvasButtons && canvasButtons->enabled;
    state["loadShown"] = canvasLoad && canvasLoad->enabled;
}
