// Options.h -- the options scene "002_Options": game settings, skin, colour scheme, frame rate,
// the local top ten and the credits.
#pragma once
namespace engine {
class Scene;
}

namespace scenes {
void buildOptions(engine::Scene& scene);
}
