// Clock.h -- the one clock: frame delta, scaled game time and unscaled time.
// The window feeds it real time, the harness a fixed step; nothing else reads the system clock.
#pragma once
#include <cstdint>

namespace engine {

class Clock {
public:
    // Starts a new frame that lasted `unscaledSeconds`.
    void advance(double unscaledSeconds) {
        unscaledDelta_ = unscaledSeconds;
        unscaledTime_ += unscaledSeconds;
        delta_ = unscaledSeconds * timeScale_;
        time_ += delta_;
        ++frame_;
    }

    float deltaTime() const { return float(delta_); }
    float unscaledDeltaTime() const { return float(unscaledDelta_); }
    double time() const { return time_; }  // scaled game time
    double unscaledTime() const { return unscaledTime_; }
    int64_t frameCount() const { return frame_; }

    float timeScale() const { return float(timeScale_); }
    void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }

    // The frame rate the loop aims at; values of 0 or below mean "as fast as vsync allows".
    int targetFrameRate() const { return targetFps_; }
    void setTargetFrameRate(int fps) { targetFps_ = fps; }
    bool vsync() const { return vsync_; }
    void setVsync(bool on) { vsync_ = on; }

private:
    double unscaledDelta_ = 0, unscaledTime_ = 0, delta_ = 0, time_ = 0;
    double timeScale_ = 1;
    int64_t frame_ = 0;
    int targetFps_ = 60;
    bool vsync_ = false;
};

}  // namespace engine
