// CanvasAd.cpp -- the between-level window.
#include "game/menu/CanvasAd.h"

#include <algorithm>
#include <ctime>

#include "engine/Engine.h"
#include "engine/core/Json.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/Balance.h"
#include "game/GameLogic.h"
#include "game/tools/SceneTexts.h"

namespace {

// Runs the window between two levels, from its help picture to the hand-back to GameLogic. update
// prepares the window when the guard reports it shown and closes it on a back press, while two
// count-down routines change the close button's text. setCloseAd is the common way out and refuses
// while pauseAdEscape is set, so a count-down clears that flag when it ends. The longer count-down
// measures time with secondsNow, which by default is this function.
int64_t localSecondsSince2017() {
    // The device's local wall clock, as the count-down must keep running in the background.
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::tm start{};
    start.tm_year = 2017 - 1900;
    start.tm_mon = 0;
    start.tm_mday = 1;
    // -1 lets mktime work out whether daylight saving time applied on that date.
    start.tm_isdst = -1;
    std::time_t epoch2017 = std::mktime(&start);
    return int64_t(std::difftime(now, epoch2017));
}

// Starts as taken, so the window is offered only after resetFirstLevelWindow has run.
bool firstLevelWindowTaken = true;

}  // namespace

int64_t (*CanvasAd::secondsNow)() = localSecondsSince2017;

bool CanvasAd::takeFirstLevelWindow() {
    if (firstLevelWindowTaken) return false;
    firstLevelWindowTaken = true;
    return true;
}

void CanvasAd::resetFirstLevelWindow() { firstLevelWindowTaken = false; }

CanvasAd::CanvasAd() {
    // invoke finds its target by these names, so they must match the strings passed to it, such as
    // "setContinueTimer" below.
    bind("resetEscapeGuard", [this] { guard_.reset(); });
    bind("setContinueTimer", [this] { setContinueTimer(); });
}

void CanvasAd::awake() {
    if (bannerHelp) bannerHelp->setActive(false);
    // Indexed by level number; slot 0 stays empty, so level 0 shows no picture.
    arrHelp = {nullptr, help_1, help_2};
    if (textLocalAds) textLocalAds->setActive(false);
    if (buttonclose) buttonclose->setActive(false);
}

void CanvasAd::update() {
    if (guard_.watch(*this, EscapeGuard::ownCanvasShown(*this), kShowGuard)) {
        // This condition also keeps the arrHelp index in range: it is 1 for the first-level
        // window, otherwise a level of at most 1, with negatives raised to 0.
        if (Balance::numLevel <= 1 || firstLevelWindow) {
            if (textLocalAds) textLocalAds->setActive(false);
            if (buttonclose) buttonclose->setActive(true);
            if (bannerHelp) {
                if (auto* img = bannerHelp->getComponent<engine::UIImage>())
                    img->sprite = arrHelp[size_t(firstLevelWindow ? 1 : std::max(0, Balance::numLevel))];
                bannerHelp->setActive(true);
            }
            if (closeText) closeText->text = gameText("CLOSE_MARK");
            pauseAdEscape = false;
        }
    }
    // Escape, Back and the pad's back button all count as the input button "Cancel".
    if (EscapeGuard::backHeld() && guard_.clear() && !pauseAdEscape) {
        setCloseAd();
        guard_.hold(*this, kCloseGuard);
    }
}

void CanvasAd::setCloseAd() {
    // Without a GameLogic nobody would take over, so the window stays open.
    if (pauseAdEscape || !gamelogic) return;
    gamelogic->closeAdcanvas();
    // Handed back: the window goes, so it cannot be closed twice while the next step loads.
    if (auto* own = gameObject().getComponent<engine::Canvas>()) own->enabled = false;
}

void CanvasAd::startTimerCloseAd() { startRoutine(setTimer()); }

// Waits one second at each of 4, 3, 2 and 1, then shows the close mark and permits closing. Unlike
// setTimerClickClose it leaves the closing to the player.
engine::Routine CanvasAd::setTimer() {
    if (closeText) closeText->text = "5";
    for (int left = 4; left >= 1; --left) {
        if (closeText) closeText->text = std::to_string(left);
        co_await engine::waitSeconds(1.0f);
    }
    if (closeText) closeText->text = gameText("CLOSE_MARK");
    pauseAdEscape = false;
}

void CanvasAd::startTimerCloseAdContinue() {
    shownSecond = secondsNow();
    invoke("setContinueTimer", 1.0f);
}

void CanvasAd::setContinueTimer() {
    if (textLocalAds) {
        textLocalAds->setActive(true);
        if (auto* t = textLocalAds->getComponent<engine::Text>()) t->text = gameText("ADS_CLOSING");
    }
    if (buttonclose) buttonclose->setActive(true);
    // Seven seconds counted from opening. One second after it the difference is -1 and the count
    // starts from 6; after 30 seconds away it is -23, and the window closes at once.
    startRoutine(setTimerClickClose(int(shownSecond - secondsNow() + 7)));
}

// The clock is read, not the frames, so time spent in the background counts too.
engine::Routine CanvasAd::setTimerClickClose(int t) {
    if (t > 0 && closeText) closeText->text = std::to_string(t);
    // From 6 this shows 5 down to 1, a second each. A start of 1 or less skips the loop.
    while (t - 1 > 0) {
        t = t - 1;
        if (closeText) closeText->text = std::to_string(t);
        co_await engine::waitSeconds(1.0f);
    }
    if (closeText) closeText->text = gameText("CLOSE_MARK");
    // Must come before setCloseAd, which would otherwise return without closing.
    pauseAdEscape = false;
    setCloseAd();
}

void CanvasAd::reportState(engine::Json& state) const {
    state["pauseEscape"] = guard_.paused();
    state["pauseAdEscape"] = pauseAdEscape;
}
