// fps.cpp -- the frame-rate readout.
//
// The simulation always steps 60 times a second, so the step delta says nothing about how smooth
// the picture is: the readout counts frames actually drawn, over unscaled (real) time.
#include "game/menu/options/fps.h"

#include <charconv>
#include <string>

#include "engine/Engine.h"
#include "engine/app/App.h"
#include "engine/core/Clock.h"
#include "engine/scene/GameObject.h"
#include "engine/services/Device.h"
#include "engine/ui/Text.h"
#include "game/Balance.h"

namespace {
// Asks the app first and the device record second. With neither, the readout shows 0 DFR.
int refreshRate() {
    auto& s = engine::services();
    if (s.app) return engine::app().displayRefreshRate();
    return s.device ? s.device->refreshRate : 0;
}
}  // namespace

std::string fps::format(double framesPerSecond, int rate) {
    char buf[32];
    // 59.994 becomes "59.99". The buffer holds up to 29 digits before the point; a longer value
    // falls back to "0.00".
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, framesPerSecond, std::chars_format::fixed, 2);
    std::string value = ec == std::errc() ? std::string(buf, end) : "0.00";
    return value + " FPS " + std::to_string(rate) + " DFR";
}

void fps::start() {
    if (!fpsText) fpsText = gameObject().getComponent<engine::Text>();
    timeleft = updateInterval;
}

void fps::update() {
    if (!fpsText) return;
    if (!Balance::onFps) {
        fpsText->text = "";
        // Marks that no reading is running, so switching the readout on starts afresh instead of
        // counting the hidden time.
        drawnAtStart_ = -1;
        return;
    }
    auto& clock = engine::clock();
    if (drawnAtStart_ < 0) {
        drawnAtStart_ = clock.displayedFrames();
        accum = 0;
        timeleft = updateInterval;
    }
    timeleft -= clock.unscaledDeltaTime();
    accum += clock.unscaledDeltaTime();
    frames = int(clock.displayedFrames() - drawnAtStart_);
    if (timeleft <= 0) {
        // Divides by the time really elapsed, since the last step can overshoot the interval: 26
        // frames in 0.52 s give 50.00, where dividing by 0.5 would give 52.
        fpsText->text = format(accum > 0 ? frames / accum : 0, refreshRate());
        timeleft = updateInterval;
        accum = 0;
        frames = 0;
        drawnAtStart_ = clock.displayedFrames();
    }
}

void fps::setClick() {
    // The count has no time limit, so taps far apart still add up to five.
    if (++clickNumber < kClicks) return;
    Balance::onFps = !Balance::onFps;
    clickNumber = 0;
}
