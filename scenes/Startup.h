// Startup.h -- the start-up scene "Loading": the loading screen and the loader chain.
#pragma once
namespace engine {
class Scene;
}

namespace scenes {
inline constexpr const char* kStartupScene = "Loading";
void buildStartup(engine::Scene& scene);
}  // namespace scenes
