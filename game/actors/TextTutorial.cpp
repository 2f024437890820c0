// TextTutorial.cpp -- the tutorial page's text object.
#include "game/actors/TextTutorial.h"

#include "engine/ui/Text.h"

void TextTutorial::setText(const std::string& page) {
    if (text) text->text = page;
}
