// Physics.cpp -- linear scans; a level has a few dozen live colliders at most.
#include "engine/physics/Physics.h"

#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

Rect BoxCollider::worldBounds() const {
    Vec3 p = gameObject().worldPosition();
    Vec3 s = gameObject().worldScale();
    float w = size.x * std::fabs(s.x), h = size.y * std::fabs(s.y);
    float cx = p.x + offset.x * s.x, cy = p.y + offset.y * s.y;
    return {cx - w / 2, cy - h / 2, w, h};
}

namespace physics {

static bool live(const BoxCollider* c) {
    const GameObject& o = c->gameObject();
    return c->enabled && !o.pendingDestroy() && o.activeInHierarchy();
}

std::vector<GameObject*> overlapPoint(const Scene& scene, Vec2 point) {
    std::vector<GameObject*> out;
    for (auto* c : scene.colliders())
        if (live(c) && c->worldBounds().contains(point)) out.push_back(&c->gameObject());
    return out;
}

std::vector<GameObject*> overlapBox(const Scene& scene, Vec2 centre, Vec2 size) {
    Rect box{centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
    std::vector<GameObject*> out;
    for (auto* c : scene.colliders())
        if (live(c) && c->worldBounds().overlaps(box)) out.push_back(&c->gameObject());
    return out;
}

}  // namespace physics
}  // namespace engine
