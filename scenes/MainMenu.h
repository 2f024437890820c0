// MainMenu.h -- the main menu scene "001_MainMenu" and its canvases.
#pragma once
namespace engine {
class Scene;
}

namespace scenes {
void buildMainMenu(engine::Scene& scene);
}
