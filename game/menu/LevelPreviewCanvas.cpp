// LevelPreviewCanvas.cpp -- previews, level text and the way back shared by the game-start canvases.
#include "game/menu/LevelPreviewCanvas.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/levels/CreateScreen.h"
#include "game/menu/MainMenuHub.h"
#include "game/tools/SceneTexts.h"
#include "game/tools/zeroPadded.h"

// Gives the game-start canvases their previews, padded texts and guarded way back to the menu.
// awake finds the CreateScreen that showPreviews draws from, and a derived update calls
// watchCanvas once a frame, which raises the guard on opening and otherwise polls the back key.
LevelPreviewCanvas::LevelPreviewCanvas() {
    bind("resetEscapeGuard", [this] { guard_.reset(); });
}

void LevelPreviewCanvas::awake() { screen_ = gameObject().getComponent<CreateScreen>(); }

std::string LevelPreviewCanvas::addSymbol(int res, int num) { return zeroPadded(res, num); }

void LevelPreviewCanvas::showPreviews(int level, PreviewOrder order) {
    if (!screen_) return;
    for (int offset : order) {
        engine::RawImage* raw = offset < 0 ? screen_left_raw : offset > 0 ? screen_right_raw : screen_center_raw;
        // Level 5 with order {-1, 0, 1} fetches 4, 5 and 6 for left, centre and right.
        auto picture = screen_->cachedLevel(level + offset);
        if (raw) raw->image = picture;
    }
}

void LevelPreviewCanvas::showLevelText(int level) {
    if (levelText) levelText->text = menuText("LEVEL") + " " + addSymbol(level, 3);
}

// Reads the canvas live, whereas clear() knows only its state at the last watch.
bool LevelPreviewCanvas::guardClear() const { return !guard_.paused() && EscapeGuard::ownCanvasShown(*this); }

bool LevelPreviewCanvas::watchCanvas(bool& left) {
    bool opened = guard_.watch(*this, EscapeGuard::ownCanvasShown(*this), kEscapeGuard);
    left = false;
    // The opening frame ends here, so a key still held from the previous screen cannot leave at
    // once.
    if (opened) return true;
    if (guardClear() && EscapeGuard::backHeld() && menuHub) {
        menuHub->setExittoMainMenu();
        left = true;
    }
    return false;
}

void LevelPreviewCanvas::setCloseButton() {
    if (guardClear() && menuHub) menuHub->setExittoMainMenu();
}
