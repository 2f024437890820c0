// GameScenes.cpp -- the game's scenes by name.
#include "engine/scene/Scene.h"
#include "scenes/Scenes.h"

void registerGameScenes(engine::SceneManager& scenes) { (void)scenes; }
