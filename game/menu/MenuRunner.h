// MenuRunner.h -- the menu's runner figure, in the look of the chosen skin.
#pragma once
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
}

class MenuRunner : public engine::Behaviour {
public:
    engine::GameObject* skin_md = nullptr;  // set in the scene: the skin-2 look
    engine::GameObject* skin_gm = nullptr;  // the skin-1 look

    void awake() override;
};
