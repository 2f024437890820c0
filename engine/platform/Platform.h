// Platform.h -- what the frame loop needs from a backend: a renderer to draw into, events, presenting
// and pacing. The SDL backend opens a window; the headless one draws into memory at a fixed step.
#pragma once
#include <memory>
#include <string>

#include "engine/render/Viewport.h"

struct SDL_Renderer;

namespace engine {

class Input;

struct PlatformConfig {
    std::string title;
    int width = 1280, height = 720;  // window or off-screen size in pixels
    bool vsync = false;
    // Where the window keeps which renderer drew best on this display; empty: measure nothing.
    std::string rendererVerdictFile;
    // SDL mapping lines for pads SDL does not know, read as the pads come up.
    std::string padMappingsFile;
};

class Platform {
public:
    virtual ~Platform() = default;
    virtual bool init(const PlatformConfig& config, std::string& error) = 0;
    virtual void shutdown() = 0;

    // Feeds pending device events to the input state; sets quit when the user closed the window.
    virtual void pollEvents(Input& input, bool& quit) = 0;
    virtual SDL_Renderer* renderer() = 0;
    virtual Viewport viewport() const = 0;
    virtual void present() = 0;
    virtual bool headless() const = 0;

    // Real time in seconds (window pacing); the headless backend never asks for it.
    virtual double seconds() const = 0;
    virtual void sleep(double seconds) = 0;
    virtual void setVsync(bool on) = 0;
    virtual void toggleFullscreen() = 0;
    virtual void setKeepAwake(bool on) = 0;
    virtual bool focused() const = 0;
    // The display's refresh rate in Hz, 0 when unknown.
    virtual int displayRefreshRate() const = 0;

    // Writes the last drawn frame as PNG.
    virtual bool saveScreenshot(const std::string& path, std::string& error) = 0;
};

std::unique_ptr<Platform> makeSdlPlatform();
std::unique_ptr<Platform> makeHeadlessPlatform();

}  // namespace engine
