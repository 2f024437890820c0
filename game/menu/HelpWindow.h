// HelpWindow.h -- a help pop-up showing one of the help texts of Balance::arrHelp.
#pragma once
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class HelpWindow : public engine::Behaviour {
public:
    // Set in the scene: 0 game settings, 1 frame rate, 2 controls menu, 3 button layout editor,
    // 4 joystick editor, 5 screen size and camera zone.
    int numberHelp = 0;
    engine::GameObject* helpWindow = nullptr;
    engine::Text* textWindow = nullptr;

    void awake() override;
    void setShowHelp(bool set);
};
