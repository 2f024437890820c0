// GameScenes.cpp -- the game's scenes by name.
#include "engine/scene/Scene.h"
#include "scenes/Game.h"
#include "scenes/Scenes.h"

void registerGameScenes(engine::SceneManager& scenes) { scenes.registerScene("003_Game", scenes::buildGame); }
