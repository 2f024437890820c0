// CanvasCredits.cpp -- the credits screen.
#include "game/menu/options/CanvasCredits.h"

#include "game/menu/options/OptionsCanvas.h"

// Returns from the credits to the options list by the back key or the close button. Both check
// guard_ first and end in back(), which holds it again; an open help blocks only the key.
CanvasCredits::CanvasCredits() {
    bind("resetEscapeGuard", [this] { guard_.reset(); });
}

void CanvasCredits::update() {
    guard_.onCanvas = EscapeGuard::ownCanvasShown(*this);
    if (EscapeGuard::backHeld() && guard_.clear() && !(canvasOptions && canvasOptions->helpOpen())) back();
}

void CanvasCredits::setCloseButton() {
    if (guard_.paused()) return;
    back();
}

void CanvasCredits::back() {
    if (canvasOptions) canvasOptions->setGeneralCanvas();
    guard_.hold(*this, kEscapeGuard);
}
