// SpriteRenderer.cpp -- the sprite's rectangle in the world, shared by drawing and bounds queries.
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Json.h"
#include "engine/scene/GameObject.h"

namespace engine {

Vec2 SpriteRenderer::worldSize() const {
    if (!sprite) return {0, 0};
    Vec3 s = gameObject().worldScale();
    Vec2 size = sprite->worldSize();
    return {size.x * std::fabs(s.x), size.y * std::fabs(s.y)};
}

Rect SpriteRenderer::worldBounds() const {
    Vec3 p = gameObject().worldPosition();
    if (!sprite) return {p.x, p.y, 0, 0};
    Vec3 s = gameObject().worldScale();
    Vec2 size = worldSize();
    // Mirroring turns the picture about the object's origin, so the pivot stays on the position.
    float px = s.x < 0 ? 1 - sprite->pivot.x : sprite->pivot.x;
    float py = s.y < 0 ? 1 - sprite->pivot.y : sprite->pivot.y;
    return {p.x - px * size.x, p.y - py * size.y, size.x, size.y};
}

void SpriteRenderer::reportState(Json& state) const {
    if (sprite) state["sprite"] = sprite->name;
    if (color != Color{1, 1, 1, 1}) {
        Json c = Json::array();
        for (float v : {color.r, color.g, color.b, color.a}) c.push(v);
        state["color"] = std::move(c);
    }
}

}  // namespace engine
