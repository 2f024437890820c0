// Sprite.cpp -- textures for sprites, made on first draw and freed with the sprite or its renderer.
//
// A sprite can outlive its renderer (the library lives past the platform's shutdown) and a freed
// texture's address can come back for another sprite. So every texture made here is registered with
// the sprite and renderer it belongs to: a sprite trusts its cached pointer only while the registry
// still names it as the owner, and a platform frees a renderer's textures before destroying it.
#include "engine/render/Sprite.h"

#include <SDL.h>

#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
struct TextureOwner {
    const Sprite* sprite;
    SDL_Renderer* renderer;
};
// Never destroyed: sprites held by static objects may go after any function-local static would.
std::unordered_map<SDL_Texture*, TextureOwner>& registry() {
    static auto* r = new std::unordered_map<SDL_Texture*, TextureOwner>();
    return *r;
}

bool owns(const Sprite* s, SDL_Texture* t) {
    auto it = registry().find(t);
    return it != registry().end() && it->second.sprite == s;
}
}  // namespace

Sprite::~Sprite() {
    if (texture_ && owns(this, texture_)) {
        registry().erase(texture_);
        SDL_DestroyTexture(texture_);
    }
}

SDL_Texture* Sprite::texture(SDL_Renderer* r) const {
    if (!r || width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height)) return nullptr;
    if (texture_ && owns(this, texture_)) {
        if (textureOwner_ == r) return texture_;
        registry().erase(texture_);
        SDL_DestroyTexture(texture_);
    }
    texture_ = nullptr;
    textureOwner_ = nullptr;

    // RGBA8888 is a native-endian 0xRRGGBBAA word per pixel: the layout of rgba as it stands.
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!t) {
        Log::error("sprite " + name + ": cannot make a texture: " + SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(t, nullptr, rgba.data(), width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    registry()[t] = {this, r};
    texture_ = t;
    textureOwner_ = r;
    return t;
}

void releaseRendererTextures(SDL_Renderer* r) {
    auto& reg = registry();
    for (auto it = reg.begin(); it != reg.end();) {
        if (it->second.renderer == r) {
            SDL_DestroyTexture(it->first);
            it = reg.erase(it);
        } else {
            ++it;
        }
    }
}

size_t liveSpriteTextureCount() { return registry().size(); }

}  // namespace engine
