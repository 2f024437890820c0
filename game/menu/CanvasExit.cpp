// CanvasExit.cpp -- the exit question.
#include "game/menu/CanvasExit.h"

#include "game/menu/MyMenu.h"

CanvasExit::CanvasExit() { bind("resetPausaEscape", [this] { guard_.reset(); }); }

// Escape does nothing here; the guard only keeps a late tap of the opening press from answering.
void CanvasExit::update() { guard_.watch(*this, EscapeGuard::ownCanvasShown(*this), kEscapeGuard); }

void CanvasExit::setCloseButton() {
    if (!guard_.paused() && EscapeGuard::ownCanvasShown(*this) && myMenu) myMenu->setExittoMainMenu();
}

void CanvasExit::setNo() { setCloseButton(); }

void CanvasExit::setYes() {
    if (myMenu) myMenu->setQuitApp();
}
