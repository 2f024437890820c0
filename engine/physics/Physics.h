// Physics.h -- 2D overlap queries over the box colliders of the current scene.
// Disabled colliders, inactive objects and objects marked for destruction are never found.
#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Scene;

namespace physics {

// What a query found, in collider order. A query finds a handful at most, so they are kept in
// place: a robot asks three times a step and none of that reaches the allocator.
class Hits {
public:
    void push_back(GameObject* obj) {
        if (size_ < kInPlace) {
            inPlace_[size_++] = obj;
            return;
        }
        if (more_.empty()) more_.assign(inPlace_, inPlace_ + kInPlace);
        more_.push_back(obj);
        ++size_;
    }
    GameObject* const* begin() const { return size_ > kInPlace ? more_.data() : inPlace_; }
    GameObject* const* end() const { return begin() + size_; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    GameObject* operator[](size_t i) const { return begin()[i]; }
    operator std::vector<GameObject*>() const { return {begin(), end()}; }

private:
    static constexpr size_t kInPlace = 8;
    GameObject* inPlace_[kInPlace] = {};
    size_t size_ = 0;
    std::vector<GameObject*> more_;  // all of them, once past kInPlace
};

// Objects whose collider contains the world point.
Hits overlapPoint(const Scene& scene, Vec2 point);
// Objects whose collider overlaps the box of the given centre and size (world units).
Hits overlapBox(const Scene& scene, Vec2 centre, Vec2 size);
}  // namespace physics

}  // namespace engine
