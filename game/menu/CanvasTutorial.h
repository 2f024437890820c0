// CanvasTutorial.h -- holds the text element of the tutorial canvas for whoever fills it.
#pragma once
#include "engine/scene/Component.h"

namespace engine {
class Text;
}

class CanvasTutorial : public engine::Component {
public:
    engine::Text* tutorialText = nullptr;  // set in the scene; rich text
};
