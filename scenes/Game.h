// Game.h -- the game scene "003_Game": one attempt at a level.
#pragma once
class SoundManager;
namespace engine {
class Scene;
}

namespace scenes {
void buildGame(engine::Scene& scene);
// Fills the forty clip slots of the game's sound player: skin 1 in 1..20, skin 2 in 21..40.
void setGameSounds(SoundManager& sound);
}  // namespace scenes
