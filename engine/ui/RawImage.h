// RawImage.h -- an element showing an Image made at run time (level previews, downloaded pictures).
#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/services/Image.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class RawImage : public Component {
public:
    RawImage() = default;
    ~RawImage() override;

    // The texture is made again when the image or its version() changes.
    std::shared_ptr<const Image> image;
    Color color{1, 1, 1, 1};

    void draw(SDL_Renderer* renderer, const Rect& windowRect) const;

private:
    SDL_Texture* textureFor(SDL_Renderer* renderer) const;
    mutable SDL_Texture* texture_ = nullptr;
    mutable SDL_Renderer* textureOwner_ = nullptr;
    // Weak, so that a new image can never be mistaken for the old one at a reused address.
    mutable std::weak_ptr<const Image> madeFrom_;
    mutable uint64_t madeVersion_ = 0;
};

}  // namespace engine
