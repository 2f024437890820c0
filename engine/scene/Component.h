// Component.h -- the base of everything attached to a scene object.
//
// Type checks are integer work: every component carries the index of its concrete class, given
// when it is added, and "is this one a T?" is a table look-up per (concrete class, T), filled by
// one dynamic_cast the first time that pair is met. So a query for a base class (Behaviour,
// Selectable) still finds derived components, and no class has to declare its bases.
#pragma once
#include <cstdint>
#include <type_traits>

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

namespace detail {
// Answers kept per asked-about class, by concrete class index: 0 not asked yet, 1 no, 2 yes.
// Zero-initialised storage needs no guard on the hot path; classes past the end ask each time.
inline constexpr int kComponentTypeAnswers = 256;
template <class T>
inline uint8_t componentAnswers[kComponentTypeAnswers] = {};
}  // namespace detail

// Whether the component is a T (its class or one derived from it).
template <class T>
bool componentIs(const Component* c) {
    static_assert(std::is_base_of_v<Component, T>);
    const int i = c->typeIndex();
    if (i < 0 || i >= detail::kComponentTypeAnswers) return dynamic_cast<const T*>(c) != nullptr;
    uint8_t& a = detail::componentAnswers<T>[i];
    if (a == 0) [[unlikely]]
        a = dynamic_cast<const T*>(c) ? 2 : 1;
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
