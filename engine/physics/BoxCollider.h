// BoxCollider.h -- an axis-aligned box on a scene object, found by the overlap queries.
#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class BoxCollider : public Component {
public:
    BoxCollider() = default;
    BoxCollider(Vec2 size_, Vec2 offset_ = {}) : size(size_), offset(offset_) {}
    Vec2 size{1, 1};  // local units, scaled by the object's world scale
    Vec2 offset{0, 0};
    Rect worldBounds() const;

    // Switched only through here, so the scene's list of enabled colliders follows: the queries
    // walk that list, and a level's whole bricks (most of its colliders) are switched off.
    bool isEnabled() const { return Component::enabled; }
    void setEnabled(bool on);

private:
    using Component::enabled;
};

}  // namespace engine
