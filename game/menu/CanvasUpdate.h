// CanvasUpdate.h -- the update notice: the current and the new version, and the update page.
#pragma once
#include <string>

#include "engine/scene/Behaviour.h"

namespace engine {
class Text;
}

class CanvasUpdate : public engine::Behaviour {
public:
    engine::Text* text2 = nullptr;  // set in the scene
    engine::Text* text3 = nullptr;

    void awake() override;
    void setVersion(const std::string& ver);
    void setButtonClick();
};
