// Clock.h -- the one clock: step delta, scaled game time and unscaled time.
// The simulation advances in fixed steps whatever the display does, so a seed and a script give the
// same game at every frame rate; nothing else reads the system clock.
#pragma once
#include <cstdint>

namespace engine {

class Clock {
public:
    // 60 steps a second: the game's per-frame rules (the BigFire charge counts, the menu's
    // hold-to-repeat, the robots' odds per frame) keep the values they were tuned for on a 60 Hz
    // display; a 60 Hz display shows each step once, 30 Hz every second one, 120 Hz each twice.
    static constexpr int kStepsPerSecond = 60;
    static constexpr double kStepSeconds = 1.0 / kStepsPerSecond;

    // One fixed simulation step. Its time is computed from the step count, so it reads the same
    // however the steps were grouped into displayed frames.
    void advanceStep() {
        advance(kStepSeconds);
        unscaledTime_ = double(frame_) / kStepsPerSecond;
    }
    // Starts a new step that lasted `unscaledSeconds` (tests that drive a scene by hand).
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
    int64_t frameCount() const { return frame_; }  // simulation steps so far
    // Frames drawn; the frame-rate readout counts these, not steps.
    int64_t displayedFrames() const { return displayed_; }
    void countDisplayedFrame() { ++displayed_; }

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
    int64_t frame_ = 0, displayed_ = 0;
    int targetFps_ = 60;
    bool vsync_ = false;
};

}  // namespace engine
