// MainMenu.h -- the main menu scene "001_MainMenu" and its canvases.
#pragma once
namespace engine {
class Scene;
}
class CreateScreen;

namespace scenes {
void buildMainMenu(engine::Scene& scene);
// The level preview's tiles of both skins, as the menu's level pickers use them.
void setPreviewTiles(CreateScreen& screen);
}  // namespace scenes
