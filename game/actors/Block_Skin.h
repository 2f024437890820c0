// Block_Skin.h -- picks a block's or an image's sprite for the chosen skin (and an image's colour).
#pragma once
#include "engine/render/Sprite.h"
#include "engine/scene/Behaviour.h"

class Block_Skin : public engine::Behaviour {
public:
    Block_Skin();

    engine::SpriteRef skin_1, skin_2;  // template values
    int numColor = 0;  // row of Balance::arrColorAll that colours an image

    void awake() override;  // "startPause" one frame later
    void startPause();
};
