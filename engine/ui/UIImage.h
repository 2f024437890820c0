// UIImage.h -- a sprite or a plain colour filling an element's rect.
#pragma once
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

struct SDL_Renderer;

namespace engine {

class UIImage : public Component {
public:
    SpriteRef sprite;  // none: the rect is filled with `color`
    Color color{1, 1, 1, 1};  // multiplies the sprite's pixels, alpha included
    // Keeps the sprite's proportions, centred in the rect.
    bool preserveAspect = false;

    // Window pixels; `tint` is a button's state colour, multiplied in.
    void draw(SDL_Renderer* renderer, const Rect& windowRect, Color tint) const;
};

}  // namespace engine
