// SetColorElement.h -- colours a scene's themed elements from the element colour tables, by group,
// when the scene is created. Any slot may be empty.
#pragma once
#include <array>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
}

// A colour shared by everything drawn with it (the brick material).
struct ColorMaterial {
    engine::Color color{1, 1, 1, 1};
};

class SetColorElement : public engine::Behaviour {
public:
    // Set in the scene, in colouring order.
    std::array<engine::GameObject*, 40> arrObjtext{};  // texts: arrColor_5
    std::array<engine::GameObject*, 20> chestObjects{};  // treasure: arrColor_1
    std::array<engine::GameObject*, 20> backdropObjects{};  // floor: arrColor_0
    std::array<engine::GameObject*, 20> backgroundObjects{};  // background: arrColor_6
    std::array<engine::GameObject*, 5> arrObjRob{};  // robots: arrColor_2
    ColorMaterial* brick = nullptr;  // arrColor_6

    // The process's brick material; the level's bricks may take their tint from it.
    inline static ColorMaterial brickMaterial;

    void awake() override { setColors(); }
    void setColors();

    // The entry of `table` for the current scheme (scheme 0 when Balance::colorScheme is out of range).
    static engine::Color schemeColor(const std::array<engine::Color, 6>& table);
    // Gives every text and screen image on `obj` that colour.
    static void colorElement(engine::GameObject* obj, engine::Color color);

    // Places an element into the first empty slot of its group; false when the group is full.
    template <size_t N>
    static bool add(std::array<engine::GameObject*, N>& group, engine::GameObject* obj) {
        for (auto& slot : group)
            if (!slot) {
                slot = obj;
                return true;
            }
        return false;
    }
};
