// SdlPlatform.cpp -- the window: an SDL window and renderer, device events, real time and pacing.
#include <SDL.h>
#include <SDL_image.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

// Audio belongs to the sound code, which opens it through SDL_mixer.
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK | SDL_INIT_EVENTS;

class SdlPlatform : public Platform {
public:
    ~SdlPlatform() override {
        input_ = nullptr;  // an input state may be gone by now; its own destructor copes
        shutdown();
    }

    bool init(const PlatformConfig& config, std::string& error) override {
        shutdown();
        if (SDL_InitSubSystem(kSubsystems) != 0) {
            error = std::string("SDL: ") + SDL_GetError();
            return false;
        }
        sdlUp_ = true;
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
        window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   config.width > 0 ? config.width : 1280, config.height > 0 ? config.height : 720,
                                   SDL_WINDOW_RESIZABLE);
        if (!window_) {
            error = std::string("cannot open the window: ") + SDL_GetError();
            shutdown();
            return false;
        }
        Uint32 vsync = config.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | vsync);
        if (!renderer_) {
            Log::info(std::string("no accelerated renderer (") + SDL_GetError() + "), drawing in software");
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | vsync);
        }
        if (!renderer_) {
            error = std::string("cannot make a renderer: ") + SDL_GetError();
            shutdown();
            return false;
        }
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        frequency_ = double(SDL_GetPerformanceFrequency());
        start_ = SDL_GetPerformanceCounter();
        focused_ = (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0;
        return true;
    }

    void shutdown() override {
        // Pads and joysticks must close while their subsystem is still up.
        if (input_) input_->closeDevices();
        input_ = nullptr;
        if (renderer_) {
            releaseRendererTextures(renderer_);
            SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
        }
        if (window_) {
            SDL_DestroyWindow(window_);
            window_ = nullptr;
        }
        if (sdlUp_) {
            SDL_EnableScreenSaver();
            SDL_QuitSubSystem(kSubsystems);
            sdlUp_ = false;
        }
        lastFrame_.clear();
    }

    void pollEvents(Input& input, bool& quit) override {
        input_ = &input;
        quit = false;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT: quit = true; continue;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                        quit = true;
                        continue;
                    }
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focused_ = true;
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focused_ = false;
                    break;
                case SDL_KEYDOWN:
                case SDL_KEYUP:
                    if (isFullscreenKey(e.key)) {
                        if (e.type == SDL_KEYDOWN && !e.key.repeat) toggleFullscreen();
                        continue;
                    }
                    break;
                default: break;
            }
            input.handleSdlEvent(e, viewport());
        }
    }

    SDL_Renderer* renderer() override { return renderer_; }

    Viewport viewport() const override {
        int w = 0, h = 0;
        if (!renderer_ || SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return Viewport::forWindow(1280, 720);
        return Viewport::forWindow(w, h);
    }

    void present() override {
        if (!renderer_) return;
        // After presenting, the back buffer's content is undefined; keep the frame for screenshots
        // once one has been asked for.
        if (keepFrames_) readFrame(lastFrame_, lastWidth_, lastHeight_);
        SDL_RenderPresent(renderer_);
    }

    bool headless() const override { return false; }

    double seconds() const override {
        if (frequency_ <= 0) return 0;
        return double(SDL_GetPerformanceCounter() - start_) / frequency_;
    }

    void sleep(double s) override {
        if (s <= 0) return;
        const double until = seconds() + s;
        // SDL_Delay may oversleep by a millisecond or so; sleep short of the mark, then spin.
        if (s > 0.002) SDL_Delay(Uint32((s - 0.0015) * 1000.0));
        while (seconds() < until) {
        }
    }

    void setVsync(bool on) override {
        if (renderer_) SDL_RenderSetVSync(renderer_, on ? 1 : 0);
    }

    void toggleFullscreen() override {
        if (!window_) return;
        bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    }

    void setKeepAwake(bool on) override {
        if (on) SDL_DisableScreenSaver();
        else SDL_EnableScreenSaver();
    }

    bool focused() const override { return focused_; }

    int displayRefreshRate() const override {
        if (!window_) return 0;
        int display = SDL_GetWindowDisplayIndex(window_);
        SDL_DisplayMode mode;
        if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
        return mode.refresh_rate > 0 ? mode.refresh_rate : 0;
    }

    bool saveScreenshot(const std::string& path, std::string& error) override {
        if (!renderer_) {
            error = "nothing to save: the window is not open";
            return false;
        }
        std::vector<Uint32> pixels;
        int w = 0, h = 0;
        if (keepFrames_ && !lastFrame_.empty()) {
            pixels = lastFrame_;
            w = lastWidth_;
            h = lastHeight_;
        } else {
            // The first shot can only read what the back buffer holds now; from here on every
            // presented frame is kept.
            keepFrames_ = true;
            if (!readFrame(pixels, w, h)) {
                error = std::string("cannot read the frame: ") + SDL_GetError();
                return false;
            }
        }
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
        if (!s) {
            error = SDL_GetError();
            return false;
        }
        bool ok = IMG_SavePNG(s, path.c_str()) == 0;
        if (!ok) error = IMG_GetError();
        SDL_FreeSurface(s);
        return ok;
    }

private:
    static bool isFullscreenKey(const SDL_KeyboardEvent& k) {
        if (k.keysym.scancode == SDL_SCANCODE_F11) return true;
        bool enter = k.keysym.scancode == SDL_SCANCODE_RETURN || k.keysym.scancode == SDL_SCANCODE_KP_ENTER;
        return enter && (k.keysym.mod & KMOD_ALT) != 0;
    }

    bool readFrame(std::vector<Uint32>& out, int& w, int& h) {
        if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return false;
        out.resize(size_t(w) * size_t(h));
        return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), w * 4) == 0;
    }

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    Input* input_ = nullptr;
    bool sdlUp_ = false;
    bool focused_ = true;
    double frequency_ = 0;
    Uint64 start_ = 0;
    bool keepFrames_ = false;
    std::vector<Uint32> lastFrame_;
    int lastWidth_ = 0, lastHeight_ = 0;
};

}  // namespace

std::unique_ptr<Platform> makeSdlPlatform() { return std::make_unique<SdlPlatform>(); }

}  // namespace engine
