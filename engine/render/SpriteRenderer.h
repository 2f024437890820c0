// SpriteRenderer.h -- draws one sprite at its object's position; a negative x scale mirrors it.
#pragma once
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace engine {

class SpriteRenderer : public Component {
public:
    SpriteRef sprite;
    Color color{1, 1, 1, 1};  // multiplies the sprite's pixels, alpha included
    int sortingOrder = 0;  // among objects at the same depth, higher is drawn later (on top)
    // Drawn into the renderer's cached layer (see Renderer.h): for what seldom changes, such as a
    // level's terrain. Any change to it is still seen at the next frame.
    bool staticLayer = false;

    // The sprite's size in world units: its own size times the object's |world scale|.
    Vec2 worldSize() const;
    // The world rectangle the sprite covers, pivot at the object's position (mirrored when the
    // scale is negative). Empty at the object's position when there is no sprite.
    Rect worldBounds() const;

    // "sprite": the sprite's name; "color": [r, g, b, a] when it is not plain white.
    void reportState(Json& state) const override;
};

}  // namespace engine
