// StyleBlock.cpp -- a skin tile of the style and options screens.
#include "game/menu/options/StyleBlock.h"

#include "engine/scene/GameObject.h"
#include "game/Balance.h"

void StyleBlock::update() {
    if (!chosenFrame) return;
    bool chosen = numSkin == Balance::numSkin;
    if (chosenFrame->activeSelf() != chosen) chosenFrame->setActive(chosen);
}

void StyleBlock::setStyle(int _num) { Balance::numSkin = _num; }
