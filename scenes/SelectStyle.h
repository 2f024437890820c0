// SelectStyle.h -- the style scene "000_SelectStyle": the first choice of skin.
#pragma once
namespace engine {
class Scene;
}

namespace scenes {
void buildSelectStyle(engine::Scene& scene);
}  // namespace scenes
