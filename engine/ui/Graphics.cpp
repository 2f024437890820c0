// Graphics.cpp -- drawing of images and raw images.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Draw.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UIImage.h"

namespace engine {

namespace {
Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

bool sameImage(const std::weak_ptr<const Image>& a, const std::shared_ptr<const Image>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

SDL_FRect toSdl(const Rect& r) { return {r.x, r.y, r.w, r.h}; }

void drawTexture(SDL_Renderer* r, SDL_Texture* t, const Rect& dst, Color c) {
    draw::copy(r, t, nullptr, toSdl(dst), draw::rgba8(c));
}
}  // namespace

void UIImage::draw(SDL_Renderer* renderer, const Rect& windowRect, Color tint) const {
    Color c = times(color, tint);
    if (c.a8() == 0 || windowRect.w <= 0 || windowRect.h <= 0) return;
    SDL_Texture* t = sprite ? sprite->texture(renderer) : nullptr;
    if (!sprite) {
        draw::fillRect(renderer, toSdl(windowRect), draw::rgba8(c));
        return;
    }
    if (!t) return;
    Rect dst = windowRect;
    if (preserveAspect && sprite->width > 0 && sprite->height > 0) {
        float k = std::min(windowRect.w / float(sprite->width), windowRect.h / float(sprite->height));
        dst.w = float(sprite->width) * k;
        dst.h = float(sprite->height) * k;
        dst.x = windowRect.x + (windowRect.w - dst.w) / 2;
        dst.y = windowRect.y + (windowRect.h - dst.h) / 2;
    }
    drawTexture(renderer, t, dst, c);
}

RawImage::~RawImage() {
    if (texture_) SDL_DestroyTexture(texture_);
}

SDL_Texture* RawImage::textureFor(SDL_Renderer* renderer) const {
    if (!image || image->empty()) return nullptr;
    if (texture_ && textureOwner_ == renderer && sameImage(madeFrom_, image) && madeVersion_ == image->version())
        return texture_;
    if (texture_ && textureOwner_ == renderer) SDL_DestroyTexture(texture_);
    // A texture of another renderer is left to that renderer, which frees it when it goes.
    texture_ = nullptr;
    textureOwner_ = nullptr;

    const int w = image->width(), h = image->height();
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) {
        Log::error(std::string("raw image: cannot make a texture: ") + SDL_GetError());
        return nullptr;
    }
    // Image rows start at the bottom, texture rows at the top.
    const auto& rgb = image->rgb();
    const size_t pitch = size_t(w) * 3;
    std::vector<uint8_t> flipped(rgb.size());
    for (int y = 0; y < h; ++y)
        std::copy_n(rgb.data() + size_t(h - 1 - y) * pitch, pitch, flipped.data() + size_t(y) * pitch);
    SDL_UpdateTexture(t, nullptr, flipped.data(), int(pitch));
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    noteTextureContentChange();
    texture_ = t;
    textureOwner_ = renderer;
    madeFrom_ = image;
    madeVersion_ = image->version();
    return t;
}

void RawImage::draw(SDL_Renderer* renderer, const Rect& windowRect) const {
    if (color.a8() == 0 || windowRect.w <= 0 || windowRect.h <= 0) return;
    if (SDL_Texture* t = textureFor(renderer)) drawTexture(renderer, t, windowRect, color);
}

}  // namespace engine
