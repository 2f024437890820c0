// BlockFit.h -- sizing and placing the blocks of a level on the screen, shared by the game's level
// builder and the controls editor's preview level.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

struct BlockFit {
    float scale = 1;  // of the block, x and y
    float pitch = 0;  // cell pitch in world units
};

// Scales a block so that 22 rows of its sprite fill the view's height times `factor`. With `set`
// the pitch becomes Balance::sizeBlock and the level's vertical offset Balance::gridOffsetY.
// Null, and the block untouched, when it has no sprite to measure.
std::optional<BlockFit> fitBlockToScreen(engine::GameObject& block, const engine::Scene& scene, float factor, bool set);

// The local position of cell (m, n) for a pitch: the level centred, raised by Balance::gridOffsetY.
engine::Vec3 cellPosition(float pitch, int m, int n);

// The background over all 32 x 22 cells, from `tmpl`, sized by `resize` as one block first;
// named "backGround". Null when the template is missing.
engine::GameObject* placeBackground(engine::Scene& scene, const std::string& tmpl, engine::GameObject* parent,
                                    const std::function<void(engine::GameObject&)>& resize);
