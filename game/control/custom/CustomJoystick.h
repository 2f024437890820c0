// CustomJoystick.h -- the joystick editor: joystick size, fire-button size, one or two fire
// buttons, and the joystick kind ("DYNAM" comes to the finger, "FIXED" stays put).
#pragma once
#include <string>

#include "engine/scene/Behaviour.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
class CanvasManager;

class CustomJoystick : public engine::Behaviour {
public:
    static constexpr float kStep = 0.1f;
    static constexpr float kJoyMax = 2.0f, kJoyMin = 0.8f;
    static constexpr float kFireMax = 2.5f, kFireMin = 1.0f;

    // Set in the scene.
    engine::Button* buttonFirePlus = nullptr;  // two fire buttons
    engine::Button* buttonFireMinus = nullptr;  // one
    engine::Button* buttonTypePlus = nullptr;  // adaptive
    engine::Button* buttonTypeMinus = nullptr;  // fixed
    engine::Button* reset = nullptr;
    engine::Text* nameType = nullptr;
    CanvasManager* canvasManager = nullptr;
    engine::GameObject* joy = nullptr;
    engine::GameObject* buttonOne = nullptr;
    engine::GameObject* buttonTwo = nullptr;
    // The words shown for the two kinds.
    std::string textAdaptive = "DYNAM", textFixed = "FIXED";

    void start() override;

    void setSize1(bool bigger);
    void setSize2(bool bigger);
    void setNumButton(bool two);
    void setType(bool adaptive);
    void saveSetting();
    void resetSetting();
    void setDefault();
    void parsingLine();
    void applyData();

    void reportState(engine::Json& state) const override;

private:
    void showCount();
    void showType();

    int numButton = 2;
    float size1 = 1.2f;
    float size2 = 1.3f;
    bool isAdaptive = true;
};
