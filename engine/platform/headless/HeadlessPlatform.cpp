// HeadlessPlatform.cpp -- for tests and the harness: no window and no devices; the same renderer
// draws into a surface in memory, which screenshots write out as PNG.
#include <SDL.h>
#include <SDL_image.h>

#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

class HeadlessPlatform : public Platform {
public:
    ~HeadlessPlatform() override { shutdown(); }

    bool init(const PlatformConfig& config, std::string& error) override {
        shutdown();
        if (config.width <= 0 || config.height <= 0) {
            error = "off-screen size must be above 0";
            return false;
        }
        if (SDL_Init(0) != 0) {
            error = std::string("SDL: ") + SDL_GetError();
            return false;
        }
        // Pixel art stays sharp when scaled, as in the window.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, config.width, config.height, 32, SDL_PIXELFORMAT_RGBA32);
        if (!surface_) {
            error = std::string("cannot make the off-screen surface: ") + SDL_GetError();
            return false;
        }
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        if (!renderer_) {
            error = std::string("cannot make the software renderer: ") + SDL_GetError();
            shutdown();
            return false;
        }
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        return true;
    }

    void shutdown() override {
        if (renderer_) {
            releaseRendererTextures(renderer_);
            SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
        }
        if (surface_) {
            SDL_FreeSurface(surface_);
            surface_ = nullptr;
        }
        framesPresented_ = 0;
    }

    // The harness feeds input from its script.
    void pollEvents(Input&, bool& quit) override { quit = false; }
    SDL_Renderer* renderer() override { return renderer_; }
    Viewport viewport() const override {
        return surface_ ? Viewport::forWindow(surface_->w, surface_->h) : Viewport::forWindow(1280, 720);
    }
    void present() override { ++framesPresented_; }
    bool headless() const override { return true; }

    // The harness steps the clock itself and supplies device facts.
    double seconds() const override { return 0; }
    void sleep(double) override {}
    void setVsync(bool) override {}
    void toggleFullscreen() override {}
    void setKeepAwake(bool) override {}
    bool focused() const override { return true; }
    int displayRefreshRate() const override { return 0; }

    bool saveScreenshot(const std::string& path, std::string& error) override {
        if (!surface_ || !renderer_) {
            error = "nothing to save: the platform is not running";
            return false;
        }
        // The software renderer batches its drawing; the surface is complete only once flushed.
        SDL_RenderFlush(renderer_);
        if (IMG_SavePNG(surface_, path.c_str()) != 0) {
            error = IMG_GetError();
            return false;
        }
        return true;
    }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    long long framesPresented_ = 0;
};

}  // namespace

std::unique_ptr<Platform> makeHeadlessPlatform() { return std::make_unique<HeadlessPlatform>(); }

}  // namespace engine
