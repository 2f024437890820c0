// Controls.h -- the controls scene "005_Controls": the editor of the on-screen buttons, the
// joystick, the play-field size and the camera zone, over a preview of level 1.
#pragma once
namespace engine {
class Scene;
}

namespace scenes {
void buildControls(engine::Scene& scene);
}
