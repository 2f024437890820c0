// Block_Skin.cpp -- a block's or an image's look for the chosen skin and colour scheme.
#include "game/actors/Block_Skin.h"

#include "engine/Engine.h"
#include "engine/core/Clock.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIImage.h"
#include "game/Balance.h"

Block_Skin::Block_Skin() {
    bind("startPause", [this] { startPause(); });
}

void Block_Skin::awake() { invoke("startPause", engine::clock().deltaTime()); }

void Block_Skin::startPause() {
    const bool second = Balance::numSkin == 2;
    if (auto* r = gameObject().getComponent<engine::SpriteRenderer>()) r->sprite = second ? skin_2 : skin_1;
    if (auto* image = gameObject().getComponent<engine::UIImage>()) {
        image->sprite = second ? skin_2 : skin_1;
        // A row or scheme outside the tables leaves the template's colour.
        const int row = numColor, scheme = Balance::colorScheme;
        if (row >= 0 && row < int(Balance::arrColorAll.size()) && scheme >= 0 && scheme < 6)
            image->color = Balance::arrColorAll[size_t(row)][size_t(scheme)];
    }
}
