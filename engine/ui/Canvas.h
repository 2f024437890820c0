// Canvas.h -- the root of one screen of UI. It always spans the 1280 x 720 reference area.
#pragma once
#include "engine/scene/Component.h"

namespace engine {

class GameObject;

class Canvas : public Component {
public:
    // A hidden canvas is neither drawn nor hit; its objects and behaviours keep running.
    // Clearing the component's `enabled` hides it as well.
    bool shown = true;
    // Higher is drawn on top; ties keep scene order.
    int sortOrder = 0;

    // Shown, enabled, its object active, and every canvas above it shown too.
    bool visible() const;
};

// The outermost canvas above the object, the object's own included; null when there is none.
Canvas* rootCanvasOf(const GameObject& obj);

}  // namespace engine
