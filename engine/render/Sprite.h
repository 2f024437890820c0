// Sprite.h -- one frame of pixel art, kept as RGBA pixels and turned into a texture when first drawn.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

struct Sprite {
    std::string name;  // "sheet" or "sheet#frame"
    int width = 0, height = 0;  // pixels
    float pixelsPerUnit = 16;  // world size = pixels / pixelsPerUnit (times the object's scale)
    Vec2 pivot{0.5f, 0.5f};  // 0..1 from the bottom-left corner
    std::vector<uint32_t> rgba;  // row-major from the top, 0xRRGGBBAA
    // Set when some pixels keep their colour under a renderer's colour (palette entries marked
    // "fixed"): the picture split into the pixels that take the colour and those that keep theirs.
    std::shared_ptr<const Sprite> tintedPart, fixedPart;

    Vec2 worldSize() const { return {float(width) / pixelsPerUnit, float(height) / pixelsPerUnit}; }
    ~Sprite();
    // The texture of this sprite on the given renderer (made on first use, kept while the sprite lives).
    SDL_Texture* texture(SDL_Renderer* r) const;

private:
    mutable SDL_Texture* texture_ = nullptr;
    mutable SDL_Renderer* textureOwner_ = nullptr;
};

using SpriteRef = std::shared_ptr<const Sprite>;

// Grows whenever a texture is made or its pixels change, so that a frame drawn from the same
// textures and rectangles as the last one can be known to look the same.
uint64_t textureContentSerial();
void noteTextureContentChange();

// Textures of other owners (the renderer's cached layer) kept in the same registry as sprite
// textures, so that releaseRendererTextures frees them too. ownsTexture tells whether it still holds.
void registerTexture(SDL_Texture* t, const void* owner, SDL_Renderer* r);
bool ownsTexture(const void* owner, SDL_Texture* t);
void destroyOwnedTexture(const void* owner, SDL_Texture* t);

}  // namespace engine
