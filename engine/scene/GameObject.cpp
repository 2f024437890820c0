// GameObject.cpp -- transform arithmetic and component attachment.
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <unordered_set>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace detail {
// Each componentTypeIndex<T>() keeps the number from its one call here in a static, so classes are
// numbered 0, 1, 2 in order of first use.
int newComponentTypeIndex() {
    static int next = 0;
    return next++;
}
}  // namespace detail

namespace {
// The set is a function-local static, so it exists by the time the first object inserts itself.
std::unordered_set<const GameObject*>& liveObjects() {
    static std::unordered_set<const GameObject*> live;
    return live;
}
}  // namespace

GameObject::GameObject(Scene& scene, std::string n) : name(std::move(n)), scene_(&scene) { liveObjects().insert(this); }
GameObject::~GameObject() { liveObjects().erase(this); }

// Only the pointer's value is looked up and obj is not dereferenced, so a pointer to a deleted
// object may be passed.
bool GameObject::alive(const GameObject* obj) { return obj && liveObjects().count(obj) != 0; }

void GameObject::setActive(bool on) {
    if (active_ == on) return;
    active_ = on;
    // Under an inactive parent nothing wakes yet; activating that parent later scans all waiting
    // behaviours, this object's included.
    if (on && activeInHierarchy()) scene_->awakeObject(this);
}

Vec3 GameObject::worldScale() const {
    Vec3 s = localScale;
    for (const GameObject* p = parent_; p; p = p->parent_)
        s = {s.x * p->localScale.x, s.y * p->localScale.y, s.z * p->localScale.z};
    return s;
}

// Offsets are scaled by the parent's world scale: local x 3 under a parent at x 10 with scale 2
// gives 16.
Vec3 GameObject::worldPosition() const {
    if (!parent_) return localPosition;
    Vec3 pp = parent_->worldPosition();
    Vec3 ps = parent_->worldScale();
    return {pp.x + localPosition.x * ps.x, pp.y + localPosition.y * ps.y, pp.z + localPosition.z * ps.z};
}

void GameObject::setWorldPosition(Vec3 p) {
    if (!parent_) {
        localPosition = p;
        return;
    }
    Vec3 pp = parent_->worldPosition();
    Vec3 ps = parent_->worldScale();
    // A parent scale of 0 cannot be inverted, so that axis gets local 0.
    auto div = [](float a, float b) { return b == 0 ? 0.f : a / b; };
    localPosition = {div(p.x - pp.x, ps.x), div(p.y - pp.y, ps.y), div(p.z - pp.z, ps.z)};
}

void GameObject::setParent(GameObject* parent, bool keepWorldPosition) {
    // Read before parent_ changes, because the result depends on the old chain of parents.
    Vec3 wp = worldPosition();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorldPosition) setWorldPosition(wp);
}

// All direct children are tried before any grandchild; after that the search goes depth first.
GameObject* GameObject::findChild(const std::string& childName) const {
    for (auto* c : children_)
        if (c->name == childName) return c;
    for (auto* c : children_)
        if (auto* f = c->findChild(childName)) return f;
    return nullptr;
}

void GameObject::attach(std::unique_ptr<Component> c) {
    c->owner_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    scene_->registerComponent(raw);
}

}  // namespace engine
