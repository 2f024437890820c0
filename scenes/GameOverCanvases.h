// GameOverCanvases.h -- the game-over canvas and the local top-ten canvas, built into the scene that
// shows them (the main menu; the top ten also in the options scene).
#pragma once
namespace engine {
class Behaviour;
class Canvas;
class Scene;
}  // namespace engine
class MainMenuHub;
class CanvasGameOver;
class CanvasLocalRating;

namespace scenes {

// Both canvases start hidden and are drawn with this sort order, above a backdrop of a lower one.
inline constexpr int kGameOverSortOrder = 5;

struct GameOverCanvases {
    engine::Canvas* canvasGameOver = nullptr;  // object "CanvasGameOver"
    engine::Canvas* canvasLocalRating = nullptr;  // object "CanvasLocalRating"
    CanvasGameOver* gameOver = nullptr;
    CanvasLocalRating* localRating = nullptr;
};

// The main menu's pair, wired to `menu` (which may be null in tests). Put the two canvases into
// the menu's slots 4 and 6.
GameOverCanvases addGameOverCanvases(engine::Scene& scene, MainMenuHub* menu);
// The top ten alone, as the options scene shows it; `canvasOptions` gets "setOptions" on leaving.
CanvasLocalRating* addLocalRatingCanvas(engine::Scene& scene, MainMenuHub* menu, engine::Behaviour* canvasOptions);

}  // namespace scenes
