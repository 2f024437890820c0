// Component.h -- the base of everything attached to a scene object.
//
// Type checks are integer work: every component carries the index of its concrete class, given
// when it is added, and "is this one a T?" is a table look-up per (concrete class, T), filled by
// one dynamic_cast the first time that pair is met. So a query for a base class (Behaviour,
// Selectable) still finds derived components, and no class has to declare its bases.
#pragma once
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

class GameObject;
class Json;

namespace detail {
int newComponentTypeIndex();
}

// A small number per concrete component class, the same for the whole run.
template <class T>
int componentTypeIndex() {
    static const int index = detail::newComponentTypeIndex();
    return index;
}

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

    // The index of the class it was made as; -1 before it is added to an object.
    int typeIndex() const { return typeIndex_; }

private:
    friend class GameObject;
    GameObject* owner_ = nullptr;
    int typeIndex_ = -1;
};

// Whether the component is a T (its class or one derived from it).
template <class T>
bool componentIs(const Component* c) {
    static_assert(std::is_base_of_v<Component, T>);
    // 0 not asked yet, 1 no, 2 yes; by concrete class index.
    static std::vector<uint8_t> answers;
    const int i = c->typeIndex();
    if (i < 0) return dynamic_cast<const T*>(c) != nullptr;
    if (size_t(i) >= answers.size()) answers.resize(size_t(i) + 1, 0);
    uint8_t& a = answers[size_t(i)];
    if (a == 0) a = dynamic_cast<const T*>(c) ? 2 : 1;
    return a == 2;
}

// The component as a T, or null.
template <class T>
T* componentAs(Component* c) {
    return c && componentIs<T>(c) ? static_cast<T*>(c) : nullptr;
}
template <class T>
const T* componentAs(const Component* c) {
    return c && componentIs<T>(c) ? static_cast<const T*>(c) : nullptr;
}

}  // namespace engine
