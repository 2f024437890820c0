// Component.h -- the base of everything attached to a scene object.
#pragma once

namespace engine {

class GameObject;
class Json;

class Component {
public:
    virtual ~Component() = default;
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner_; }

    // Behaviours: updates and start; renderers and colliders: drawn / found. Scripts set it freely.
    bool enabled = true;

    // State that this component reports in harness dumps (nothing by default).
    virtual void reportState(Json&) const {}

private:
    friend class GameObject;
    GameObject* owner_ = nullptr;
};

}  // namespace engine
