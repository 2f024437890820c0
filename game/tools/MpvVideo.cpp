// MpvVideo.cpp -- libmpv with its software renderer.
//
// mpv is told to read nothing it is not given: no config files, no scripts, no youtube-dl, no
// files beside the video (subtitles, audio, cover art), and libavformat may open local files only,
// so a crafted container cannot reach the network or other files.
#include "game/tools/MpvVideo.h"

#include "game/tools/MpvLibrary.h"

#include <algorithm>
#include <chrono>
#include <clocale>
#include <filesystem>
#include <thread>
#include <utility>

namespace {

// Only called once open() found the library.
const MpvLibrary& lib() { return *mpvLibrary(); }

// The frame's size as mpv will display it, shrunk to fit the limits.
bool displaySize(mpv_handle* mpv, int& w, int& h) {
    int64_t dw = 0, dh = 0;
    if (lib().get_property(mpv, "dwidth", MPV_FORMAT_INT64, &dw) < 0 ||
        lib().get_property(mpv, "dheight", MPV_FORMAT_INT64, &dh) < 0 || dw <= 0 || dh <= 0)
        return false;
    const double scale =
        std::min({1.0, double(MpvVideo::kMaxWidth) / double(dw), double(MpvVideo::kMaxHeight) / double(dh)});
    w = std::max(1, int(double(dw) * scale));
    h = std::max(1, int(double(dh) * scale));
    return true;
}

}  // namespace

MpvVideo::~MpvVideo() {
    // The render context belongs to the mpv core and has to be freed before it. A handle is
    // non-null only after open() found the library, so lib() can be used here.
    if (render_) lib().render_context_free(render_);
    if (mpv_) lib().terminate_destroy(mpv_);
}

bool MpvVideo::setOption(const char* name, const char* value) {
    // mpv reports errors as negative codes. open() calls this between create and initialize,
    // because options such as "config" must be set before the core starts.
    if (lib().set_option_string(mpv_, name, value) >= 0) return true;
    fail(std::string("mpv refused the option ") + name);
    return false;
}

void MpvVideo::fail(const std::string& why) {
    // The first reason is kept, since later failures may only be consequences of it.
    if (error_.empty()) error_ = why;
}

bool MpvVideo::open(const std::string& path, bool withAudio) {
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) {
        fail("not a local file");
        return false;
    }
    const char* missing = nullptr;
    if (!mpvLibrary(&missing)) {
        fail(missing);
        return false;
    }
    // mpv refuses to start under a locale that writes numbers with a comma.
    std::setlocale(LC_NUMERIC, "C");
    mpv_ = lib().create();
    if (!mpv_) {
        fail("mpv could not be created");
        return false;
    }
    const char* const options[][2] = {
        {"config", "no"},
        {"load-scripts", "no"},
        {"ytdl", "no"},
        {"osc", "no"},
        {"terminal", "no"},
        {"input-default-bindings", "no"},
        {"input-vo-keyboard", "no"},
        {"sub-auto", "no"},
        {"audio-file-auto", "no"},
        {"cover-art-auto", "no"},
        {"access-references", "no"},
        {"load-unsafe-playlists", "no"},
        {"demuxer-lavf-o", "protocol_whitelist=file"},
        {"hwdec", "no"},
        {"vo", "libmpv"},
        {"keep-open", "always"},
        {"pause", "yes"},
        {"idle", "yes"},
        {"ao", withAudio ? "auto" : "null"},
    };
    for (const auto& o : options)
        if (!setOption(o[0], o[1])) return false;
    if (lib().initialize(mpv_) < 0) {
        fail("mpv could not start");
        return false;
    }
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_SW)},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    if (lib().render_context_create(&render_, mpv_, params) < 0) {
        render_ = nullptr;
        fail("mpv has no software renderer");
        return false;
    }
    lib().observe_property(mpv_, 1, "eof-reached", MPV_FORMAT_FLAG);
    // An absolute path: mpv cannot take it for a protocol or a playlist entry.
    const std::string local = std::filesystem::absolute(path, ec).string();
    const char* cmd[] = {"loadfile", local.c_str(), nullptr};
    if (lib().command(mpv_, cmd) < 0) {
        fail("mpv refused the file");
        return false;
    }
    if (stepped_) {
        using clock = std::chrono::steady_clock;
        const auto limit = clock::now() + std::chrono::seconds(10);
        while (early_ == Event::None && clock::now() < limit) early_ = handle(lib().wait_event(mpv_, 0.05));
        if (early_ == Event::None) {
            fail("the file took too long to prepare");
            early_ = Event::Failed;
        }
        if (early_ == Event::Prepared) awaitFrame();
    }
    return true;
}

VideoSource::Event MpvVideo::handle(mpv_event* ev) {
    if (ev->event_id == MPV_EVENT_FILE_LOADED && !loaded_) {
        char* vid = lib().get_property_string(mpv_, "vid");
        const bool hasVideo = vid && std::string(vid) != "no";
        lib().free(vid);
        if (!hasVideo) {
            fail("no video track");
            return Event::Failed;
        }
        loaded_ = true;
        lib().get_property(mpv_, "duration", MPV_FORMAT_DOUBLE, &duration_);
        double fps = 0;
        if (lib().get_property(mpv_, "container-fps", MPV_FORMAT_DOUBLE, &fps) >= 0 && fps > 1 && fps < 240) fps_ = fps;
        return Event::Prepared;
    }
    if (ev->event_id == MPV_EVENT_END_FILE) {
        auto* end = static_cast<mpv_event_end_file*>(ev->data);
        if (!loaded_ || (end && end->reason == MPV_END_FILE_REASON_ERROR)) {
            fail(end && end->error < 0 ? lib().error_string(end->error) : "the file did not load");
            return Event::Failed;
        }
    }
    if (ev->event_id == MPV_EVENT_PROPERTY_CHANGE && !stepped_) {
        auto* prop = static_cast<mpv_event_property*>(ev->data);
        if (prop->format == MPV_FORMAT_FLAG && std::string(prop->name) == "eof-reached") {
            const bool eof = *static_cast<int*>(prop->data) != 0;
            if (!eof)
                ended_ = false;
            else if (loaded_ && !ended_) {
                ended_ = true;
                return Event::EndReached;
            }
        }
    }
    return Event::None;
}

VideoSource::Event MpvVideo::poll(double dt) {
    if (!mpv_) return Event::None;
    // Takes the outcome stored by open() and clears it, so it is reported once.
    Event out = std::exchange(early_, Event::None);
    if (out == Event::Failed) return out;
    while (true) {
        // A zero timeout never blocks the frame. The loop drains the queue; a failure returns at
        // once, otherwise the last notable event is the one reported.
        mpv_event* ev = lib().wait_event(mpv_, 0);
        if (ev->event_id == MPV_EVENT_NONE) break;
        const Event e = handle(ev);
        if (e == Event::Failed) return e;
        if (e != Event::None) out = e;
    }
    if (stepped_ && loaded_ && playing_ && !ended_) {
        // Steps are counted against the total position, so leftover time carries over. At 25 fps a
        // dt of 0.1 from the start covers the frames at 0.04 and 0.08 but not 0.12: two steps now,
        // and the third once position_ reaches 0.12. Frames at or past the duration are not
        // requested.
        position_ += dt;
        // One video frame for every frame time the game clock passed.
        while (double(stepsDone_ + 1) / fps_ <= position_ && double(stepsDone_ + 1) / fps_ < duration_) {
            const char* cmd[] = {"frame-step", nullptr};
            lib().command(mpv_, cmd);
            ++stepsDone_;
            awaitFrame();
        }
        // This replaces any other event of the same poll. With ended_ set, the next play() starts
        // over.
        if (position_ >= duration_) {
            ended_ = true;
            playing_ = false;
            out = Event::EndReached;
        }
    }
    return out;
}

void MpvVideo::awaitFrame() {
    using clock = std::chrono::steady_clock;
    const auto limit = clock::now() + std::chrono::milliseconds(500);
    // If no frame arrives within half a second, the previous image stays.
    while (clock::now() < limit) {
        if (lib().render_context_update(render_) & MPV_RENDER_UPDATE_FRAME) {
            renderNow();
            return;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
}

void MpvVideo::play() {
    if (!mpv_) return;
    // Separates a restart, after stop() or the end, from resuming a pause, which must keep its
    // position.
    const bool again = restart_ || ended_;
    if (again) {
        // "exact" seeks to the precise time and not to a nearby keyframe. position_ and stepsDone_
        // are compared with each other in poll(), so they are reset together.
        const char* cmd[] = {"seek", "0", "absolute+exact", nullptr};
        lib().command(mpv_, cmd);
        restart_ = false;
        ended_ = false;
        position_ = 0;
        stepsDone_ = 0;
    }
    playing_ = true;
    if (stepped_) {
        // Only a seek produces a new picture here; mpv itself stays paused, and poll() advances
        // it.
        if (again) awaitFrame();
        return;  // the game clock moves it on
    }
    int no = 0;
    lib().set_property(mpv_, "pause", MPV_FORMAT_FLAG, &no);
}

void MpvVideo::pause() {
    playing_ = false;
    if (!mpv_) return;
    int yes = 1;
    lib().set_property(mpv_, "pause", MPV_FORMAT_FLAG, &yes);
}

void MpvVideo::stop() {
    pause();
    // The seek is left to play(), so the current picture remains visible.
    restart_ = true;
}

std::shared_ptr<const engine::Image> MpvVideo::frame() {
    // When stepped, frames are rendered only by awaitFrame(), so asking for one here cannot
    // disturb the sequence.
    if (!render_ || stepped_) return frame_;
    if (lib().render_context_update(render_) & MPV_RENDER_UPDATE_FRAME) renderNow();
    return frame_;
}

void MpvVideo::renderNow() {
    int w = 0, h = 0;
    if (!displaySize(mpv_, w, h)) return;
    int size[2] = {w, h};
    size_t stride = size_t(w) * 4;
    pixels_.resize(stride * size_t(h));
    char format[] = "rgb0";
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_SW_SIZE, size},      {MPV_RENDER_PARAM_SW_FORMAT, format},
        {MPV_RENDER_PARAM_SW_STRIDE, &stride}, {MPV_RENDER_PARAM_SW_POINTER, pixels_.data()},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    if (lib().render_context_render(render_, params) < 0) return;
    // The image's rows run from the bottom.
    std::vector<uint8_t> rgb(size_t(w) * size_t(h) * 3);
    for (int y = 0; y < h; ++y) {
        const unsigned char* src = pixels_.data() + size_t(h - 1 - y) * stride;
        uint8_t* dst = rgb.data() + size_t(y) * size_t(w) * 3;
        for (int x = 0; x < w; ++x) {
            dst[x * 3] = src[x * 4];
            dst[x * 3 + 1] = src[x * 4 + 1];
            dst[x * 3 + 2] = src[x * 4 + 2];
        }
    }
    frame_ = std::make_shared<const engine::Image>(w, h, std::move(rgb));
}
