// TextTutorial.h -- marks the object that shows the tutorial page; the game controller sets its
// text and visibility.
#pragma once
#include <string>

#include "engine/scene/Behaviour.h"

namespace engine {
class Text;
}

class TextTutorial : public engine::Behaviour {
public:
    engine::Text* text = nullptr;  // set in the scene
    void setText(const std::string& page);
};
