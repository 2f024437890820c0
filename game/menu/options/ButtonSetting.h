// ButtonSetting.h -- one on/off switch of the game settings screen: its "on" and "off" labels in
// their colours, a lock picture, and the setting (0-7) it drives through its CanvasSetting.
#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class CanvasSetting;

class ButtonSetting : public engine::Behaviour {
public:
    static constexpr engine::Color kGray = {130.0f / 255, 130.0f / 255, 130.0f / 255, 1};

    // Set in the scene.
    int buttonIndex = 0;
    engine::Text* onText = nullptr;
    engine::Text* offText = nullptr;
    engine::GameObject* lockPic = nullptr;

    bool onTrigger = false;
    bool onLock = false;
    engine::Color colorGray = kGray;
    engine::Color colorOff{1, 1, 1, 1};
    engine::Color colorOn{1, 1, 1, 1};
    CanvasSetting* canvasSetting = nullptr;

    // Links the switch to its screen and takes the label colours of the current scheme.
    void setParent(CanvasSetting* _canvasSetting);
    // The click: ignored while locked.
    void changeButton();
    void setTrigger(bool _set);
    // The labels and state of setTrigger without telling the screen: for showing a value that
    // must not be written back.
    void showTrigger(bool _set);
    void changeLock(bool _set);

    void reportState(engine::Json& state) const override;
};
