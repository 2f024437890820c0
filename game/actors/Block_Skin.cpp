// Block_Skin.cpp -- a block's or an image's look for the chosen skin and colour scheme.
#include "game/actors/Block_Skin.h"

#include "engine/Engine.h"
#include "engine/core/Clock.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/Balance.h"

Block_Skin::Block_Skin() { bind("startPause", [this] { startPause(); }); }

void Block_Skin::awake() { invoke("startPause", engine::clock().deltaTime()); }

void Block_Skin::startPause() {
    const bool second = Balance::numSkin == 2;
    if (auto* r = gameObject().getComponent<engine::SpriteRenderer>()) r->sprite = second ? skin_2 : skin_1;
}
