// fps.h -- the frame-rate readout: hidden until tapped five times, then "60.00 FPS 60 DFR" (frames
// drawn per second, and the display's refresh rate), until five more taps.
#pragma once
#include <cstdint>
#include <string>

#include "engine/scene/Behaviour.h"

namespace engine {
class Text;
}

class fps : public engine::Behaviour {
public:
    static constexpr int kClicks = 5;

    float updateInterval = 0.5f;  // seconds between readings
    float accum = 0;  // unscaled seconds of the reading so far
    int frames = 0;  // frames drawn in it
    float timeleft = 0;
    engine::Text* fpsText = nullptr;
    int clickNumber = 0;

    void start() override;
    void update() override;
    // Bound to a tap on the readout.
    void setClick();

    // "{value:F2} FPS {refreshRate} DFR", with a decimal point whatever the locale.
    static std::string format(double framesPerSecond, int refreshRate);

private:
    int64_t drawnAtStart_ = -1;  // the clock's drawn-frame count when the reading began
};
