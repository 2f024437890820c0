// Draw.cpp -- draw calls that draw now or are kept for the frame's comparison with the last one.
#include "engine/render/Draw.h"

#include <cstring>

#include "engine/render/Sprite.h"

namespace engine::draw {

namespace {
// Turns each draw call into a plain Op and either runs it against SDL at once or keeps it for the
// active recorder. These globals connect the free functions to that recorder: begin points them at
// its list, submit appends there, and finish clears them, then replays the list or drops the
// frame. One recorder is active at a time, so a later begin takes over from an earlier one.
FrameRecorder* gRecorder = nullptr;
SDL_Renderer* gRecording = nullptr;
std::vector<FrameRecorder::Op>* gOps = nullptr;
uint64_t gInvalidations = 0;

void run(SDL_Renderer* r, const FrameRecorder::Op& op) {
    switch (op.kind) {
        case FrameRecorder::Op::Copy:
            SDL_SetTextureColorMod(op.texture, op.color.r, op.color.g, op.color.b);
            SDL_SetTextureAlphaMod(op.texture, op.color.a);
            SDL_SetTextureBlendMode(op.texture, op.blend);
            SDL_RenderCopyExF(r, op.texture, op.hasSrc ? &op.src : nullptr, &op.dst, 0, nullptr,
                              SDL_RendererFlip(op.flip));
            break;
        case FrameRecorder::Op::Fill:
            SDL_SetRenderDrawBlendMode(r, op.blend);
            SDL_SetRenderDrawColor(r, op.color.r, op.color.g, op.color.b, op.color.a);
            SDL_RenderFillRectF(r, &op.dst);
            break;
        case FrameRecorder::Op::Clear:
            SDL_SetRenderDrawColor(r, op.color.r, op.color.g, op.color.b, op.color.a);
            SDL_RenderClear(r);
            break;
    }
}

// An Op doesn't say which render target it was meant for, so calls made while a texture is the
// target run immediately. Kept until finish, they would land on whatever target is set then.
void submit(SDL_Renderer* r, FrameRecorder::Op op) {
    if (gOps && r == gRecording && !SDL_GetRenderTarget(r))
        gOps->push_back(op);
    else
        run(r, op);
}
}  // namespace

void copy(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_FRect& dst, Rgba8 mod, SDL_BlendMode blend,
          SDL_RendererFlip flip) {
    if (!r || !t) return;
    FrameRecorder::Op op;
    std::memset(static_cast<void*>(&op), 0, sizeof op);  // padding too: ops are compared by their bytes
    op.kind = FrameRecorder::Op::Copy;
    op.hasSrc = src != nullptr;
    if (src) op.src = *src;
    op.flip = uint8_t(flip);
    op.color = mod;
    op.blend = blend;
    // Only the pointer is kept, so the texture must stay alive until finish has replayed the op.
    op.texture = t;
    op.dst = dst;
    submit(r, op);
}

void fillRect(SDL_Renderer* r, const SDL_FRect& rect, Rgba8 color, SDL_BlendMode blend) {
    if (!r) return;
    FrameRecorder::Op op;
    std::memset(static_cast<void*>(&op), 0, sizeof op);  // padding too: ops are compared by their bytes
    op.kind = FrameRecorder::Op::Fill;
    op.color = color;
    // An opaque colour blends to itself; the software renderer fills that many times faster.
    op.blend = blend == SDL_BLENDMODE_BLEND && color.a == 255 ? SDL_BLENDMODE_NONE : blend;
    op.dst = rect;
    submit(r, op);
}

void clear(SDL_Renderer* r, Rgba8 color) {
    if (!r) return;
    FrameRecorder::Op op;
    std::memset(static_cast<void*>(&op), 0, sizeof op);  // padding too: ops are compared by their bytes
    op.kind = FrameRecorder::Op::Clear;
    op.color = color;
    submit(r, op);
}

// A counter rather than a flag, because each recorder compares it with the value it last drew
// under, so one recorder's redraw doesn't hide the change from another.
void invalidate() { ++gInvalidations; }

void FrameRecorder::begin(SDL_Renderer* r) {
    renderer_ = r;
    recording_ = r != nullptr;
    ops_.clear();
    gRecorder = this;
    gRecording = r;
    gOps = &ops_;
}

bool FrameRecorder::finish(bool force) {
    // Skipped when another recorder has begun since, so that its recording isn't cut off.
    if (gRecorder == this) {
        gRecorder = nullptr;
        gRecording = nullptr;
        gOps = nullptr;
    }
    if (!recording_) return false;
    recording_ = false;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // The sizes are compared before memcmp, which keeps it from reading past the end of last_.
    // With 3 ops kept against 2 last time, the frame differs without a byte being read.
    const bool same = valid_ && gInvalidations == lastInvalidation_ && w == lastW_ && h == lastH_ &&
                      textureContentSerial() == lastSerial_ && ops_.size() == last_.size() &&
                      (ops_.empty() || std::memcmp(ops_.data(), last_.data(), ops_.size() * sizeof(Op)) == 0);
    if (same && !force) return false;
    for (const Op& op : ops_) run(renderer_, op);
    // The drawn list becomes the reference for the next frame, and the old one's storage is reused
    // after begin clears it. A skipped frame leaves last_ alone, since it still describes what was
    // last drawn.
    ops_.swap(last_);
    lastW_ = w;
    lastH_ = h;
    lastSerial_ = textureContentSerial();
    lastInvalidation_ = gInvalidations;
    valid_ = true;
    return true;
}

}  // namespace engine::draw
