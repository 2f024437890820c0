// LevelPreviewCanvas.h -- what the new-game and continue canvases share: the previews of a level
// and its two neighbours, the level and lives texts, the way back to the main menu and its guard.
#pragma once
#include <array>
#include <string>

#include "engine/scene/Behaviour.h"
#include "game/menu/EscapeGuard.h"

namespace engine {
class RawImage;
class Text;
}  // namespace engine
class MainMenuHub;
class CreateScreen;

class LevelPreviewCanvas : public engine::Behaviour {
public:
    static constexpr float kEscapeGuard = 1.0f;

    // Set in the scene; the CreateScreen sits on the same object.
    engine::RawImage* screen_left_raw = nullptr;
    engine::RawImage* screen_center_raw = nullptr;
    engine::RawImage* screen_right_raw = nullptr;
    engine::Text* levelText = nullptr;
    engine::Text* livesText = nullptr;
    MainMenuHub* menuHub = nullptr;

    LevelPreviewCanvas();
    void awake() override;

    // Back to the main menu, unless the guard is up or the canvas hidden.
    void setCloseButton();

    // The decimal text of `res` with "0" in front until it has `num` characters; never cut.
    static std::string addSymbol(int res, int num);

protected:
    // Neighbours by offset from the level: -1 left, 0 centre, 1 right.
    using PreviewOrder = std::array<int, 3>;
    // Each preview the cache lacks is drawn, in `order`, then shown.
    void showPreviews(int level, PreviewOrder order);
    void showLevelText(int level);
    // Once a frame: true on the frame the canvas became shown. Escape or the pad's back button with
    // the guard clear leaves for the main menu; `left` then tells the caller to do nothing more.
    bool watchCanvas(bool& left);

    CreateScreen* screen_ = nullptr;

private:
    bool guardClear() const;
    EscapeGuard guard_;
};
