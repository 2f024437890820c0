// SelectStyle.h -- controller of the style scene: shows the choice one frame after the loading
// canvas, and on confirming stores the skin's consequences and opens the main menu.
#pragma once
#include "engine/scene/Behaviour.h"

namespace engine {
class Canvas;
class Selectable;
class Toggle;
}  // namespace engine

class SelectStyle : public engine::Behaviour {
public:
    // Set in the scene.
    engine::Canvas* canvasloading = nullptr;
    engine::Canvas* canvasSelect = nullptr;
    engine::Toggle* choiceToggle = nullptr;
    // Takes the keyboard and pad focus when the choice appears, so Enter alone confirms.
    engine::Selectable* firstFocus = nullptr;

    SelectStyle();
    void start() override;
    void reportState(engine::Json& state) const override;

    // Bound to the toggle: on means "do not ask again".
    void setSaveChoice(bool _set);
    // Bound to the confirm button.
    void setSelect();

private:
    void pauseStart();
    void setScene();
    void show(bool loading);
};
