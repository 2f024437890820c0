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
// block_fon, runnerObject, runnerObject_m, robotTemplate and robotTemplate_m in the scene and points the builder's
// template fields at them. Call it while building "003_Game", before the builder's start.
void addGameTemplates(engine::Scene& scene, CreateLevel& builder);
// Only the templates, for scenes without a level builder (tests, previews).
void addGameTemplates(engine::Scene& scene);

// UI art of the current skin (Balance::numSkin): "skin1/ui/<name>" or "skin2/ui/<name>".
//   discs:   "button", "button_down" (pressed), "pause" (a whole small button), "joy_base", "joy_handle"
//   symbols, drawn alone to lie over "button" with their own transparency: "arrow_left",
//            "arrow_right", "arrow_up", "arrow_down", "fire_left", "fire_right", "bigfire"
//   window:  "panel" (3:2 frame of the pause window)
//   icons:   "life", "chest", "bigfire_icon", "icon_play", "icon_restart", "icon_menu"
std::string uiSprite(const std::string& name);
// The same for a given skin (1 or 2).
std::string uiSprite(int skin, const std::string& name);

}  // namespace scenes
