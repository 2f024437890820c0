// GameObject.h -- scene objects: name, tag, active flag, transform, components.
// Transforms have no rotation: position and scale only (a negative x scale mirrors).
#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// Holds a node of the scene tree: it owns its components, while parent and child links are plain
// pointers to objects that the Scene owns. World values are derived from the local ones through
// the parents, and being active likewise depends on every ancestor. addComponent builds, numbers
// and attaches a component, and the getters then search in the order added. Scene is a friend
// because it hands out ids and sets the destroy mark.
class Scene;
class Behaviour;

class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject();
    // The live set, the tree links and each component's owner hold this object's address, so a
    // copy would not be covered by them.
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag;

    Scene& scene() const { return *scene_; }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (!o->active_) return false;
        return true;
    }
    void setActive(bool on);

    // Transform, in the parent's space.
    Vec3 localPosition{0, 0, 0};
    Vec3 localScale{1, 1, 1};
    Vec3 worldPosition() const;
    void setWorldPosition(Vec3 p);
    Vec3 worldScale() const;
    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    void setParent(GameObject* parent, bool keepWorldPosition = false);
    GameObject* findChild(const std::string& childName) const;  // direct children, then deeper

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        // Set before attach, because registration asks componentIs, which caches its answers by
        // this index; at -1 each question would cost a dynamic_cast.
        c->typeIndex_ = componentTypeIndex<T>();
        attach(std::move(c));
        return ref;
    }
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (componentIs<T>(c.get())) return static_cast<T*>(c.get());
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (componentIs<T>(c.get())) out.push_back(static_cast<T*>(c.get()));
        return out;
    }
    template <class T>
    T* getComponentInChildren() const {
        // Tests this object first, then goes depth-first, so a match deep under the first child
        // beats one on the second child itself. Inactive objects count too.
        if (auto* t = getComponent<T>()) return t;
        for (auto* ch : children_)
            if (auto* t = ch->getComponentInChildren<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Whether the pointer names an object that still exists (references kept across scenes may not).
    static bool alive(const GameObject* obj);

    bool pendingDestroy() const { return pendingDestroy_; }
    uint64_t id() const { return id_; }
    long long creationSeq() const { return seq_; }

private:
    friend class Scene;
    void attach(std::unique_ptr<Component> c);

    Scene* scene_;
    bool active_ = true;
    // Set by the scene; the object stays allocated until the end of the frame or the unload.
    bool pendingDestroy_ = false;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    uint64_t id_ = 0;
    long long seq_ = 0;
};

}  // namespace engine
