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
    const void* owner;  // a sprite, or another holder such as a renderer's layer
    SDL_Renderer* renderer;
};
uint64_t gContentSerial = 1;
// Never destroyed: sprites held by static objects may go after any function-local static would.
std::unordered_map<SDL_Texture*, TextureOwner>& registry() {
    static auto* r = new std::unordered_map<SDL_Texture*, TextureOwner>();
    return *r;
}

bool owns(const void* s, SDL_Texture* t) {
    auto it = registry().find(t);
    return it != registry().end() && it->second.owner == s;
}

SDL_Texture* makeTexture(const Sprite& s, const uint32_t* pixels, int w, int h, SDL_Renderer* r) {
    // RGBA8888 is a native-endian 0xRRGGBBAA word per pixel: the layout of rgba as it stands.
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) {
        Log::error("sprite " + s.name + ": cannot make a texture: " + SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(t, nullptr, pixels, w * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    registry()[t] = {&s, r};
    ++gContentSerial;
    return t;
}
}  // namespace

uint64_t textureContentSerial() { return gContentSerial; }
void noteTextureContentChange() { ++gContentSerial; }

void registerTexture(SDL_Texture* t, const void* owner, SDL_Renderer* r) {
    registry()[t] = {owner, r};
    ++gContentSerial;
}
bool ownsTexture(const void* owner, SDL_Texture* t) { return t && owns(owner, t); }
void destroyOwnedTexture(const void* owner, SDL_Texture* t) {
    if (!ownsTexture(owner, t)) return;
    registry().erase(t);
    SDL_DestroyTexture(t);
}

Sprite::~Sprite() { destroyOwnedTexture(this, texture_); }

SDL_Texture* Sprite::texture(SDL_Renderer* r) const {
    if (!r || width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height)) return nullptr;
    if (texture_ && owns(this, texture_)) {
        if (textureOwner_ == r) return texture_;
        registry().erase(texture_);
        SDL_DestroyTexture(texture_);
    }
    texture_ = nullptr;
    textureOwner_ = nullptr;

    texture_ = makeTexture(*this, rgba.data(), width, height, r);
    textureOwner_ = texture_ ? r : nullptr;
    return texture_;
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
