// Scenes.h -- every scene of the program, each built in code by its own file.
#pragma once
namespace engine {
class Scene;
}

namespace scenes {
void buildDemo(engine::Scene& scene);  // the engine's demonstration: a moving sprite and a click counter
}
