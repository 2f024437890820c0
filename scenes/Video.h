// Video.h -- the video scene "004_Video": the downloaded video full height, its end buttons and the
// loading canvas.
#pragma once
namespace engine {
class Scene;
}

namespace scenes {
void buildVideo(engine::Scene& scene);
}
