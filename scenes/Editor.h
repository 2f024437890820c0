// Editor.h -- the level editor scene "007_Editor".
#pragma once
namespace engine {
class Scene;
}

namespace scenes {
void buildEditor(engine::Scene& scene);
}  // namespace scenes
