// Physics.cpp -- linear scans over the scene's enabled colliders; a level has a few dozen at most.
#include "engine/physics/Physics.h"

#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
// An object's world position and scale in the plane, with the very operations (and so the very
// roundings) of worldPosition and worldScale. Level pieces sit one below a root, so that depth
// gets its own short path.
struct PlanePlace {
    float px, py, sx, sy;
};
inline PlanePlace planePlace(const GameObject& o) {
    const GameObject* p = o.parent();
    if (!p) return {o.localPosition.x, o.localPosition.y, o.localScale.x, o.localScale.y};
    if (!p->parent())
        return {p->localPosition.x + o.localPosition.x * p->localScale.x,
                p->localPosition.y + o.localPosition.y * p->localScale.y, o.localScale.x * p->localScale.x,
                o.localScale.y * p->localScale.y};
    const Vec3 wp = o.worldPosition(), ws = o.worldScale();
    return {wp.x, wp.y, ws.x, ws.y};
}

inline Rect boundsOf(const BoxCollider& c) {
    const PlanePlace at = planePlace(c.gameObject());
    float w = c.size.x * std::fabs(at.sx), h = c.size.y * std::fabs(at.sy);
    float cx = at.px + c.offset.x * at.sx, cy = at.py + c.offset.y * at.sy;
    return {cx - w / 2, cy - h / 2, w, h};
}
}  // namespace

Rect BoxCollider::worldBounds() const { return boundsOf(*this); }

void BoxCollider::setEnabled(bool on) {
    if (on == Component::enabled) return;
    Component::enabled = on;
    gameObject().scene().collidersSwitched();
}

namespace physics {

// Asked only of the few whose bounds match: the active flag walks the object's parents.
static bool live(const BoxCollider* c) {
    const GameObject& o = c->gameObject();
    return c->isEnabled() && !o.pendingDestroy() && o.activeInHierarchy();
}

Hits overlapPoint(const Scene& scene, Vec2 point) {
    Hits out;
    for (auto* c : scene.enabledColliders())
        if (boundsOf(*c).contains(point) && live(c)) out.push_back(&c->gameObject());
    return out;
}

Hits overlapBox(const Scene& scene, Vec2 centre, Vec2 size) {
    Rect box{centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
    Hits out;
    for (auto* c : scene.enabledColliders())
        if (boundsOf(*c).overlaps(box) && live(c)) out.push_back(&c->gameObject());
    return out;
}

}  // namespace physics
}  // namespace engine
