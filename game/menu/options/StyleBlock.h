// StyleBlock.h -- one skin tile: chooses its skin, and frames itself while that skin is chosen.
#pragma once
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
}

class StyleBlock : public engine::Behaviour {
public:
    int numSkin = 1;  // the skin this tile stands for
    engine::GameObject* chosenFrame = nullptr;  // the frame

    void update() override;
    void setStyle(int _num);
};
