// Draw.h -- the engine's draw calls, and the recorder that lets the frame loop skip a frame that
// would look exactly like the last one drawn.
//
// World and UI drawing go through these calls instead of SDL's. Outside a recording they draw at
// once. While a FrameRecorder records for a renderer, they are kept; at the end of the frame the
// kept calls are compared with those of the last frame drawn (byte for byte, with the output size
// and textureContentSerial, which grows whenever a texture's pixels change) and drawn only when
// something differs. A still menu or pause then costs one walk of its draw list a frame.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine::draw {

struct Rgba8 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
};
inline Rgba8 rgba8(Color c) { return {c.r8(), c.g8(), c.b8(), c.a8()}; }

// The texture's colour and alpha mods, blend mode and flip are set from the arguments.
void copy(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_FRect& dst, Rgba8 mod,
          SDL_BlendMode blend = SDL_BLENDMODE_BLEND, SDL_RendererFlip flip = SDL_FLIP_NONE);
void fillRect(SDL_Renderer* r, const SDL_FRect& rect, Rgba8 color, SDL_BlendMode blend = SDL_BLENDMODE_BLEND);
void clear(SDL_Renderer* r, Rgba8 color);

// Every recorder draws its next frame whatever it kept: the window's contents were lost (exposed
// again, resized), and the platform knows of it before the frame loop does.
void invalidate();

class FrameRecorder {
public:
    // Draw calls on r are kept from now on, until finish.
    void begin(SDL_Renderer* r);
    // Stops keeping calls and draws them, unless nothing differs from the last frame drawn and
    // force is false. Returns whether the frame was drawn.
    bool finish(bool force);
    // The next finish draws whatever it kept (the window's contents were lost, say).
    void invalidate() { valid_ = false; }
    bool recording() const { return recording_; }

    struct Op {
        enum Kind : uint8_t { Copy, Fill, Clear } kind;
        uint8_t hasSrc;
        uint8_t flip;
        uint8_t pad;
        Rgba8 color;
        SDL_BlendMode blend;
        SDL_Texture* texture;
        SDL_Rect src;
        SDL_FRect dst;
    };

private:
    SDL_Renderer* renderer_ = nullptr;
    bool recording_ = false;
    bool valid_ = false;
    std::vector<Op> ops_, last_;
    int lastW_ = 0, lastH_ = 0;
    uint64_t lastSerial_ = 0;
    uint64_t lastInvalidation_ = 0;
};

}  // namespace engine::draw
