// Game.h -- the game scene "003_Game": one attempt at a level.
#pragma once
namespace engine {
class Scene;
}

namespace scenes {
void buildGame(engine::Scene& scene);
}
