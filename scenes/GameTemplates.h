// GameTemplates.h -- the level builder's templates (terrain, chest, exit piece, runner, robots) and
// the sprite names of the play screens' UI art, for both skins.
#pragma once
#include <string>

namespace engine {
class Scene;
}
class CreateLevel;

namespace scenes {

// Registers block_1, block_1_m, block_2, block_3, block_4, block_6, block_6_up, block_7, block_10,
// block_fon, myPlayer, myPlayer_m, myEnemy and myEnemy_m in the scene and points the builder's
// template fields at them. Call it while building "003_Game", before the builder's start.
void addGameTemplates(engine::Scene& scene, CreateLevel& builder);
// Only the templates, for scenes without a level builder (tests, previews).
void addGameTemplates(engine::Scene& scene);

// UI art of the current skin (Balance::numSkin): "skin1/ui/<name>" or "skin2/ui/<name>".
// Names: "pause", "button", "button_down", "fire_left", "fire_right", "bigfire", "arrow_left",
// "arrow_right", "arrow_up", "arrow_down", "joy_base", "joy_handle", "panel", "life", "chest",
// "bigfire_icon".
std::string uiSprite(const std::string& name);
// The same for a given skin (1 or 2).
std::string uiSprite(int skin, const std::string& name);

}  // namespace scenes
