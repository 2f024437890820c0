// Camera.h -- an orthographic camera looking along +z; objects with z below its own are not seen.
#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera : public Component {
public:
    float halfHeight = 5;  // world units from the view's centre to its top edge
    Color background{0, 0, 0, 1};
};

}  // namespace engine
