// CanvasAdWindow.h -- the between-level window of the game scene: after the first finished level of a
// new game it shows once, with a help picture of the controls, and can be closed at once.
#pragma once
namespace engine {
class Scene;
}
class CanvasAd;
class GameLogic;

namespace scenes {

// Builds the window (hidden, above the play canvases) and its trigger into the game scene. The
// trigger holds back the controller's "nextLevel" while the window is open; closing it goes on to
// the next level (GameLogic::adNextLevel stays true).
CanvasAd* addCanvasAd(engine::Scene& scene, GameLogic& gameLogic);

}  // namespace scenes
