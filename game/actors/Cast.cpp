// Cast.cpp -- the cast's look-ups of its own sets.
#include "game/actors/Cast.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "game/actors/Brick.h"

// Looks things up in the level's shared sets: a brick by its cell, with the bounds checked before
// indexing, and a chest by its address alone.
Brick* Cast::brickAt(int m, int n) const {
    if (m < 0 || m >= int(terrain.size()) || n < 0 || n >= int(terrain[0].size())) return nullptr;
    engine::GameObject* o = terrain[size_t(m)][size_t(n)];
    return o ? o->getComponent<Brick>() : nullptr;
}

bool Cast::holdsChest(const engine::GameObject* chest) const {
    return chest && std::find(chests.begin(), chests.end(), chest) != chests.end();
}

// Removing a chest that is not listed changes nothing.
void Cast::removeChest(const engine::GameObject* chest) {
    chests.erase(std::remove(chests.begin(), chests.end(), chest), chests.end());
}
