// MpvVideo.h -- a local video file played through libmpv, its frames rendered in software into an
// image the screen shows (the same in a window and headless). Sound goes through mpv itself.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/services/Image.h"

struct mpv_handle;
struct mpv_render_context;
struct mpv_event;

// What the video scene needs of a player; the tests put a scripted one in its place.
class VideoSource {
public:
    enum class Event { None, Prepared, EndReached, Failed };
    virtual ~VideoSource() = default;
    // Starts preparing a local file; false when it cannot even start (error() says why).
    virtual bool open(const std::string& path, bool withAudio) = 0;
    // What happened since the last poll; called once a frame with the frame's game time.
    virtual Event poll(double dt) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    // Stops at the current frame; play() starts again from the beginning.
    virtual void stop() = 0;
    // The latest frame (rows from the bottom), or null before the first one.
    virtual std::shared_ptr<const engine::Image> frame() = 0;
    virtual const std::string& error() const = 0;
};

class MpvVideo : public VideoSource {
public:
    MpvVideo() = default;
    ~MpvVideo() override;
    MpvVideo(const MpvVideo&) = delete;
    MpvVideo& operator=(const MpvVideo&) = delete;

    // Stepped, the video follows the game clock frame by frame instead of the wall clock, so a
    // headless run shows the same frames whatever the machine's speed. Set before open(); the
    // preparation and each new frame are then waited for (briefly) inside the call.
    void setStepped(bool on) { stepped_ = on; }

    bool open(const std::string& path, bool withAudio) override;
    Event poll(double dt) override;
    void play() override;
    void pause() override;
    void stop() override;
    std::shared_ptr<const engine::Image> frame() override;
    const std::string& error() const override { return error_; }

    // Frames are never rendered bigger than this; a bigger video is scaled down by mpv.
    static constexpr int kMaxWidth = 1280, kMaxHeight = 720;

private:
    void fail(const std::string& why);
    Event handle(mpv_event* ev);
    // Stepped: renders the frame mpv is about to deliver, waiting for it up to a limit.
    void awaitFrame();
    void renderNow();
    bool setOption(const char* name, const char* value);

    mpv_handle* mpv_ = nullptr;
    mpv_render_context* render_ = nullptr;
    std::string error_;
    bool loaded_ = false, ended_ = false, restart_ = false;
    bool stepped_ = false, playing_ = false;
    Event early_ = Event::None;  // stepped: the preparation's outcome, kept for the first poll
    double position_ = 0, duration_ = 0, fps_ = 25;
    long long stepsDone_ = 0;
    std::vector<unsigned char> pixels_;
    std::shared_ptr<const engine::Image> frame_;
};
