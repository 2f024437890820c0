// PadGlyphs.h -- pad buttons named as the pad in hand labels them: A / B / X / Y on Xbox-style
// pads, Cross / Circle / Square / Triangle on PlayStation ones, and on Nintendo ones the labels of
// their swapped layout (B at the bottom, A on the right). The game binds buttons by where they
// sit, so only the names change.
//
// Texts name buttons by place: {south} {east} {west} {north} and {back} (the pause button); the
// names are the captions of the texts' [pad buttons] section, in the language shown.
#pragma once
#include <SDL.h>

#include <string>

#include "engine/scene/Behaviour.h"

namespace engine {
class Text;
}

enum class PadFamily { Xbox, PlayStation, Nintendo };
PadFamily padFamily(SDL_GameControllerType type);

// The type of the pad in use; unknown (Xbox's names) with none, or with no input service.
SDL_GameControllerType padInUse();

// The text with its place names filled in for a pad of this type.
std::string withPadLabels(const std::string& text, SDL_GameControllerType type);

// Keeps a label's text in step with the pad in use: a pad plugged in while the window shows
// renames its buttons at once.
class PadLabelText : public engine::Behaviour {
public:
    engine::Text* text = nullptr;
    std::string pattern;  // with place names

    void start() override;
    void update() override;

private:
    void fill();
    SDL_GameControllerType shownFor_ = SDL_CONTROLLER_TYPE_UNKNOWN;
    bool filled_ = false;
};
