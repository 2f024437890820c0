// GameScenes.cpp -- the game's scenes by name.
#include "engine/scene/Scene.h"
#include "scenes/Controls.h"
#include "scenes/Editor.h"
#include "scenes/Game.h"
#include "scenes/MainMenu.h"
#include "scenes/Options.h"
#include "scenes/Scenes.h"
#include "scenes/SelectStyle.h"
#include "scenes/Startup.h"
#include "scenes/Video.h"

// Ties scene names to the functions that fill those scenes: the builders are passed on, not called
// here, so listing a scene creates none of its objects.
void registerGameScenes(engine::SceneManager& scenes) {
    // This name comes from a shared constant; the others are literals, so renaming one means
    // changing every place that spells it out.
    scenes.registerScene(scenes::kStartupScene, scenes::buildStartup);
    scenes.registerScene("000_SelectStyle", scenes::buildSelectStyle);
    scenes.registerScene("001_MainMenu", scenes::buildMainMenu);
    scenes.registerScene("002_Options", scenes::buildOptions);
    scenes.registerScene("003_Game", scenes::buildGame);
    scenes.registerScene("004_Video", scenes::buildVideo);
    scenes.registerScene("005_Controls", scenes::buildControls);
    scenes.registerScene("007_Editor", scenes::buildEditor);
}
