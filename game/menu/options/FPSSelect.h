// FPSSelect.h -- the frame-rate choice: the display's rate (at least 60), 60, 45 or 30 frames per
// second; the chosen button is lit.
#pragma once
#include <array>

#include "engine/scene/Behaviour.h"

#include "engine/core/Math.h"

namespace engine {
class Text;
class UIImage;
}

class FPSSelect : public engine::Behaviour {
public:
    static constexpr float kChosenGrey = 180.0f / 255.0f;
    static constexpr float kOtherGrey = 70.0f / 255.0f;

    // Set in the scene: the images of the four buttons.
    engine::UIImage* but_0 = nullptr;
    engine::UIImage* but_1 = nullptr;
    engine::UIImage* but_2 = nullptr;
    engine::UIImage* but_3 = nullptr;
    // Optional: the buttons' captions, dark on the lit grey and light on the others, so that
    // either stays readable.
    std::array<engine::Text*, 4> captions{};
    engine::Color captionOnChosen{0.1f, 0.08f, 0.12f, 1};
    engine::Color captionOnOther{1, 1, 1, 1};

    void start() override;
    void chooseFps(int num);
    void setSelect();

    void reportState(engine::Json& state) const override;
};
