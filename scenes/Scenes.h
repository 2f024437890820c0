// Scenes.h -- every scene of the program, each built in code by its own file.
#pragma once
namespace engine {
class Scene;
class SceneManager;
}  // namespace engine

namespace scenes {
void buildDemo(engine::Scene& scene);  // the engine's demonstration: a moving sprite and a click counter
}  // namespace scenes

// Registers the game's own scenes ("003_Game", ...) that exist in this build.
void registerGameScenes(engine::SceneManager& scenes);
