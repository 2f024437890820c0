// SdlPlatform.cpp -- the window: an SDL window and renderer, device events, real time and pacing.
#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/PadMappings.h"
#include "engine/platform/Platform.h"
#include "engine/platform/sdl/RendererChoice.h"
#include "engine/render/Draw.h"
#include "engine/render/Renderer.h"
#include "engine/services/Resources.h"

extern char** environ;

namespace engine {

namespace {

// Audio belongs to the sound code, which opens it through SDL_mixer. Pads come up after the first
// frame: scanning for them takes a while and nothing on the first screen needs them.
constexpr Uint32 kWindowSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

// A start of this program with this variable set only measures the renderers, writes the verdict
// to the file it names and leaves, before main.
constexpr const char* kProbeVariable = "BRICKFIRE_RENDERER_PROBE";
constexpr int kProbeFrames = 40;
constexpr int kProbeTilesPerFrame = 900;  // a level's cells and its actors

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// What a verdict holds for: the same program on another display (Xvfb, a desktop) may draw best
// with another renderer.
std::string displayKey() {
    std::ostringstream key;
    const char* driver = SDL_GetCurrentVideoDriver();
    key << (driver ? driver : "?");
    for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* v = std::getenv(var)) key << " " << var << "=" << v;
    const char* name = SDL_GetDisplayName(0);
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(0, &mode) == 0) key << " " << mode.w << "x" << mode.h << "@" << mode.refresh_rate;
    key << " " << (name ? name : "?");
    return key.str();
}

int renderDriverIndex(const std::string& name) {
    for (int i = 0, n = SDL_GetNumRenderDrivers(); i < n; ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && name == info.name) return i;
    }
    return -1;
}

// CPU seconds a frame of tiles costs with this renderer, presented to a hidden window.
double cpuPerTestFrame(SDL_Renderer* r) {
    SDL_Texture* tile = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_STATIC, 16, 16);
    if (!tile) return 1e9;
    std::vector<Uint32> pixels(16 * 16);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = (i % 3) ? 0xC08040FFu : 0x00000000u;
    SDL_UpdateTexture(tile, nullptr, pixels.data(), 16 * 4);
    SDL_SetTextureBlendMode(tile, SDL_BLENDMODE_BLEND);
    auto frame = [&] {
        SDL_SetRenderDrawColor(r, 10, 10, 30, 255);
        SDL_RenderClear(r);
        for (int k = 0; k < kProbeTilesPerFrame; ++k) {
            SDL_Rect d{(k % 32) * 40, (k / 32 % 18) * 40, 40, 40};
            SDL_RenderCopy(r, tile, nullptr, &d);
        }
        SDL_RenderPresent(r);
    };
    frame();  // the first frame compiles shaders, once per run
    const double start = processCpuSeconds();
    for (int i = 0; i < kProbeFrames; ++i) frame();
    const double cost = (processCpuSeconds() - start) / kProbeFrames;
    SDL_DestroyTexture(tile);
    return cost;
}

int runRendererProbe(const char* outPath) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    RendererCosts costs;
    auto measure = [](Uint32 flags, std::string* driver, std::string* glName) {
        SDL_Window* w = SDL_CreateWindow("probe", 0, 0, 1280, 720, SDL_WINDOW_HIDDEN);
        SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, flags) : nullptr;
        double cost = 1e9;
        if (r) {
            SDL_RendererInfo info;
            SDL_GetRendererInfo(r, &info);
            if (driver) *driver = info.name;
            using GetString = const unsigned char* (*)(unsigned);
            constexpr unsigned kGlRenderer = 0x1F01;
            auto getString = std::string(info.name).rfind("opengl", 0) == 0
                                 ? reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"))
                                 : nullptr;
            if (glName && getString)
                if (const unsigned char* s = getString(kGlRenderer)) *glName = reinterpret_cast<const char*>(s);
            // Only a software OpenGL needs the race; a GPU wins it anyway.
            if (!glName || isSoftwareGl(*glName)) cost = cpuPerTestFrame(r);
            SDL_DestroyRenderer(r);
        }
        if (w) SDL_DestroyWindow(w);
        return cost;
    };
    costs.acceleratedCpuPerFrame = measure(SDL_RENDERER_ACCELERATED, &costs.acceleratedDriver, &costs.glName);
    if (isSoftwareGl(costs.glName)) costs.softwareCpuPerFrame = measure(SDL_RENDERER_SOFTWARE, nullptr, nullptr);
    RendererVerdict v = decideRenderer(displayKey(), costs);
    SDL_Quit();
    const std::string tmp = std::string(outPath) + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary);
        out << formatVerdict(v);
        if (!out) return 1;
    }
    std::error_code ec;
    std::filesystem::rename(tmp, outPath, ec);
    return ec ? 1 : 0;
}

[[maybe_unused]] const bool gProbeStart = [] {
    if (const char* out = std::getenv(kProbeVariable)) _exit(runRendererProbe(out));
    return false;
}();

// Starts the probe in a process of its own: a software OpenGL, once loaded, stays in memory for the
// life of the process. Returns its pid, or 0.
pid_t startRendererProbe(const std::string& verdictFile) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::string_view(*e).rfind(kProbeVariable, 0) != 0) env.emplace_back(*e);
    env.push_back(std::string(kProbeVariable) + "=" + verdictFile);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    char name[] = "brickfire-renderer-probe";
    char* argv[] = {name, nullptr};
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    if (posix_spawn(&pid, "/proc/self/exe", &files, nullptr, argv, envp.data()) != 0) pid = 0;
    posix_spawn_file_actions_destroy(&files);
    return pid;
}

std::optional<RendererVerdict> readVerdict(const std::string& file) {
    if (file.empty()) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return parseVerdict(text.str());
}

class SdlPlatform : public Platform {
public:
    ~SdlPlatform() override {
        input_ = nullptr;  // an input state may be gone by now; its own destructor copes
        shutdown();
    }

    bool init(const PlatformConfig& config, std::string& error) override {
        shutdown();
        // The software renderer presents straight through X11 shared memory; left to itself SDL
        // would route it through an OpenGL texture, which under Xvfb is llvmpipe again.
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
        if (SDL_InitSubSystem(kWindowSubsystems) != 0) {
            error = std::string("SDL: ") + SDL_GetError();
            return false;
        }
        sdlUp_ = true;
        padMappingsFile_ = config.padMappingsFile;
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
        const std::string display = displayKey();
        std::optional<RendererVerdict> verdict = readVerdict(config.rendererVerdictFile);
        if (verdict && verdict->display != display) verdict.reset();
        const char* asked = std::getenv("SDL_RENDER_DRIVER");
        const bool wantsGl = !asked && verdict && verdict->driver.rfind("opengl", 0) == 0;
        window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   config.width > 0 ? config.width : 1280, config.height > 0 ? config.height : 720,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (wantsGl ? SDL_WINDOW_OPENGL : 0));
        if (!window_) {
            error = std::string("cannot open the window: ") + SDL_GetError();
            shutdown();
            return false;
        }
        setWindowIcon();
        const Uint32 vsync = config.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
        std::string why;
        if (asked) {
            renderer_ = SDL_CreateRenderer(window_, -1, vsync);
            why = "SDL_RENDER_DRIVER";
        } else if (verdict && verdict->driver != "software") {
            renderer_ = SDL_CreateRenderer(window_, renderDriverIndex(verdict->driver), vsync);
            why = verdict->reason;
        } else if (verdict) {
            why = verdict->reason;
        } else {
            why = "until the accelerated one has been measured on this display";
            if (!config.rendererVerdictFile.empty()) probePid_ = startRendererProbe(config.rendererVerdictFile);
        }
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, renderDriverIndex("software"), vsync);
        if (!renderer_) {
            error = std::string("cannot make a renderer: ") + SDL_GetError();
            shutdown();
            return false;
        }
        SDL_RendererInfo info;
        SDL_GetRendererInfo(renderer_, &info);
        Log::info(std::string("renderer: ") + info.name + " (" + why + ")");
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        frequency_ = double(SDL_GetPerformanceFrequency());
        start_ = SDL_GetPerformanceCounter();
        focused_ = (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0;
        return true;
    }

    // The game's icon is the assets' icons/window.png; a window without one still works, so its
    // absence only warns.
    void setWindowIcon() {
        Resources* res = services().resources;
        if (!res) return;
        const std::string path = (res->root() / "icons" / "window.png").string();
        if (SDL_Surface* icon = IMG_Load(path.c_str())) {
            SDL_SetWindowIcon(window_, icon);
            SDL_FreeSurface(icon);
        } else {
            Log::warning("no window icon: " + path + ": " + IMG_GetError());
        }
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
        if (padsUp_) {
            stopPads();
            padsUp_ = false;
        }
        if (sdlUp_) {
            SDL_EnableScreenSaver();
            SDL_QuitSubSystem(kWindowSubsystems);
            sdlUp_ = false;
        }
        reapProbe();  // one still measuring finishes on its own, for the next start
        presented_ = false;
        lastFrame_.clear();
    }

    void pollEvents(Input& input, bool& quit) override {
        input_ = &input;
        quit = false;
        if (presented_ && !padsUp_ && sdlUp_) {
            // Pads already plugged in arrive as "added" events, like later ones.
            std::string why;
            padsUp_ = startPads(padMappingsFile_, why);
            if (!padsUp_) Log::error("no gamepads: " + why);
        }
        if (probePid_ > 0) reapProbe();
        // SDL's text input is on by default on a desktop; only a screen that asks for text gets it,
        // so a phone's keyboard stays hidden elsewhere.
        if (sdlUp_ && input.textInputWanted() != bool(SDL_IsTextInputActive())) {
            if (input.textInputWanted())
                SDL_StartTextInput();
            else
                SDL_StopTextInput();
        }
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
                    // The window's pixels are gone or the wrong size: the next frame is drawn whatever it shows.
                    if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                        e.window.event == SDL_WINDOWEVENT_RESTORED)
                        draw::invalidate();
                    break;
                case SDL_RENDER_TARGETS_RESET:
                case SDL_RENDER_DEVICE_RESET: draw::invalidate(); break;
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
        if (!renderer_ || SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0)
            return Viewport::forWindow(1280, 720);
        Viewport v = Viewport::forWindow(w, h);
        // On a high-DPI display the picture has more pixels than the window has points.
        int pw = 0, ph = 0;
        SDL_GetWindowSize(window_, &pw, &ph);
        if (pw > 0) v.pixelsPerPoint = float(w) / float(pw);
        return v;
    }

    void present() override {
        if (!renderer_) return;
        // After presenting, the back buffer's content is undefined; keep the frame for screenshots
        // once one has been asked for.
        if (keepFrames_) readFrame(lastFrame_, lastWidth_, lastHeight_);
        SDL_RenderPresent(renderer_);
        presented_ = true;
    }

    bool headless() const override { return false; }

    double seconds() const override {
        if (frequency_ <= 0) return 0;
        return double(SDL_GetPerformanceCounter() - start_) / frequency_;
    }

    // No spinning to hit the mark: the frame loop turns the real time that passed into steps, so a
    // frame that starts 0.1 ms late costs nothing, while a spin costs a tenth of a core.
    void sleep(double s) override {
        if (s <= 0) return;
        std::this_thread::sleep_for(std::chrono::duration<double>(s));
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
        if (on)
            SDL_DisableScreenSaver();
        else
            SDL_EnableScreenSaver();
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

    void reapProbe() {
        if (probePid_ > 0 && waitpid(probePid_, nullptr, WNOHANG) != 0) probePid_ = 0;
    }

    bool readFrame(std::vector<Uint32>& out, int& w, int& h) {
        if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return false;
        out.resize(size_t(w) * size_t(h));
        return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), w * 4) == 0;
    }

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    Input* input_ = nullptr;
    std::string padMappingsFile_;
    bool sdlUp_ = false;
    bool padsUp_ = false;
    bool presented_ = false;
    pid_t probePid_ = 0;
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
