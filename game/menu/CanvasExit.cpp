// CanvasExit.cpp -- the exit question.
#include "game/menu/CanvasExit.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/menu/MyMenu.h"

CanvasExit::CanvasExit() { bind("resetPausaEscape", [this] { resetPausaEscape(); }); }

void CanvasExit::update() {
    // Escape does nothing here; the guard only keeps a late tap of the opening press from answering.
    auto* own = gameObject().getComponent<engine::Canvas>();
    if (!own || !own->enabled) {
        onCanvas = false;
    } else if (!onCanvas) {
        onCanvas = true;
        pauseEscape = true;
        invoke("resetPausaEscape", kEscapeGuard);
    }
}

void CanvasExit::resetPausaEscape() { pauseEscape = false; }

void CanvasExit::setCloseButton() {
    auto* own = gameObject().getComponent<engine::Canvas>();
    if (!pauseEscape && own && own->enabled && myMenu) myMenu->setExittoMainMenu();
}

void CanvasExit::setNo() { setCloseButton(); }

void CanvasExit::setYes() {
    if (myMenu) myMenu->setQuitApp();
}
