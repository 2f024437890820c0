// Physics.h -- 2D overlap queries over the box colliders of the current scene.
// Disabled colliders, inactive objects and objects marked for destruction are never found.
#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Scene;

namespace physics {
// Objects whose collider contains the world point.
std::vector<GameObject*> overlapPoint(const Scene& scene, Vec2 point);
// Objects whose collider overlaps the box of the given centre and size (world units).
std::vector<GameObject*> overlapBox(const Scene& scene, Vec2 centre, Vec2 size);
}  // namespace physics

}  // namespace engine
