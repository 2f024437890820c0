// ColorTheme.h -- one colour-scheme swatch: sample images in its own scheme, a frame on the
// current one, and choosing it (which reloads the options scene in the new colours).
#pragma once
#include <array>

#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
class UIImage;
}  // namespace engine

class ColorTheme : public engine::Behaviour {
public:
    static constexpr float kStartPause = 0.1f;

    // Set in the scene.
    int numColor = 0;  // the scheme this swatch stands for
    // bl_1..bl_5 bricks, bl_6 treasure, bl_7 and bl_8 burning, bl_9 robot.
    engine::UIImage* bl_1 = nullptr;
    engine::UIImage* bl_2 = nullptr;
    engine::UIImage* bl_3 = nullptr;
    engine::UIImage* bl_4 = nullptr;
    engine::UIImage* bl_5 = nullptr;
    engine::UIImage* bl_6 = nullptr;
    engine::UIImage* bl_7 = nullptr;
    engine::UIImage* bl_8 = nullptr;
    engine::UIImage* bl_9 = nullptr;
    engine::GameObject* chosenFrame = nullptr;

    ColorTheme();
    void start() override;
    // Bound to the swatch.
    void setColor();

private:
    void startPause();
};
