// Graphics.cpp -- drawing of images and raw images.
//
// SDL's software renderer blends a scaled copy pixel by pixel through its slowest blitter, and a
// menu's backdrop or a large button is such a copy every frame. So there, a sprite shown at a fixed
// whole-pixel size is scaled once into a texture of that size, by the same renderer's nearest
// scaling without blending, and then copied unscaled: the pixels come out the same (the renderer
// itself scales a clipped copy that way) as long as every pixel is clear or opaque and the image
// is not faded, and a sprite without see-through pixels is copied without blending at all.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <list>
#include <memory>
#include <optional>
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

bool isSoftware(SDL_Renderer* r) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

// The unscaled blend rounds a part-transparent pixel differently from the scaled one, so only
// sprites whose pixels are all clear or opaque, shown without fading, take the scaled copy.
bool clearOrOpaque(const Sprite& s) {
    return std::all_of(s.rgba.begin(), s.rgba.end(), [](uint32_t p) { return (p & 0xFF) == 0 || (p & 0xFF) == 0xFF; });
}

// Sprites scaled to the sizes they are shown at, the most recently used first.
class ScaledSprites {
public:
    struct Scaled {
        SDL_Texture* texture;  // none: draw the sprite scaled, as its pixels would not come out the same
        bool opaque;
    };
    std::optional<Scaled> get(SDL_Renderer* r, const SpriteRef& sprite, int w, int h) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->renderer != r || it->w != w || it->h != h || !sameSprite(it->sprite, sprite)) continue;
            if (it->texture && !ownsTexture(&*it, it->texture)) {  // its renderer went and took it along
                entries_.erase(it);
                break;
            }
            entries_.splice(entries_.begin(), entries_, it);
            return Scaled{it->texture, it->opaque};
        }
        SDL_Texture* source = sprite->texture(r);
        if (!source) return std::nullopt;
        if (!clearOrOpaque(*sprite)) {
            // Remembered, so that the sprite's pixels are looked at once only.
            entries_.push_front({sprite, r, w, h, nullptr, false});
            trim();
            return Scaled{nullptr, false};
        }
        SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!t) return std::nullopt;
        SDL_Texture* was = SDL_GetRenderTarget(r);
        SDL_SetRenderTarget(r, t);
        SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(source, 255, 255, 255);
        SDL_SetTextureAlphaMod(source, 255);
        SDL_RenderCopy(r, source, nullptr, nullptr);
        SDL_RenderFlush(r);
        SDL_SetRenderTarget(r, was);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        const bool opaque =
            std::all_of(sprite->rgba.begin(), sprite->rgba.end(), [](uint32_t p) { return (p & 0xFF) == 0xFF; });
        entries_.push_front({sprite, r, w, h, t, opaque});
        registerTexture(t, &entries_.front(), r);
        trim();
        return Scaled{t, opaque};
    }

private:
    static constexpr size_t kMaxEntries = 64;  // a few screens' worth of images, a few MB
    struct Entry {
        std::weak_ptr<const Sprite> sprite;  // weak: a new sprite at a freed one's address is not it
        SDL_Renderer* renderer;
        int w, h;
        SDL_Texture* texture;
        bool opaque;
    };
    static bool sameSprite(const std::weak_ptr<const Sprite>& a, const SpriteRef& b) {
        return !a.owner_before(b) && !b.owner_before(a);
    }
    void trim() {
        while (entries_.size() > kMaxEntries) {
            destroyOwnedTexture(&entries_.back(), entries_.back().texture);
            entries_.pop_back();
        }
    }
    std::list<Entry> entries_;
};

ScaledSprites& scaledSprites() {
    // Never destroyed: its textures go with their renderer, which may outlive any static.
    static auto* cache = new ScaledSprites();
    return *cache;
}

bool wholePixels(const Rect& r) {
    return r.x == std::floor(r.x) && r.y == std::floor(r.y) && r.w == std::floor(r.w) && r.h == std::floor(r.h);
}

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
    int outW = 0, outH = 0;
    if (c.a8() == 255 && wholePixels(dst) && (int(dst.w) != sprite->width || int(dst.h) != sprite->height) &&
        !SDL_GetRenderTarget(renderer) && SDL_GetRendererOutputSize(renderer, &outW, &outH) == 0 && dst.x >= 0 &&
        dst.y >= 0 && dst.x + dst.w <= float(outW) && dst.y + dst.h <= float(outH) && isSoftware(renderer)) {
        auto scaled = scaledSprites().get(renderer, sprite, int(dst.w), int(dst.h));
        if (scaled && scaled->texture) {
            draw::copy(renderer, scaled->texture, nullptr, toSdl(dst), draw::rgba8(c),
                       scaled->opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            return;
        }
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
