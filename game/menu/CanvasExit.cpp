// CanvasExit.cpp -- the exit question.
#include "game/menu/CanvasExit.h"

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UISystem.h"
#include "game/menu/MainMenuHub.h"

// Runs the menu's exit question and passes the answer to MainMenuHub. Each frame update feeds the
// guard and hands the focused control to followFocus, which tints YES. NO and the close button
// share setCloseButton, which acts only while the canvas is shown and the guard is not paused.
CanvasExit::CanvasExit() {
    bind("resetEscapeGuard", [this] { guard_.reset(); });
}

void CanvasExit::awake() {
    if (yesButton) return;
    if (engine::GameObject* yes = gameObject().findChild("ButtonExitYes"))
        yesButton = yes->getComponent<engine::Button>();
}

// Escape does nothing here; the guard only keeps a late tap of the opening press from answering.
void CanvasExit::update() {
    guard_.watch(*this, EscapeGuard::ownCanvasShown(*this), kEscapeGuard);
    // Without a UI service there is no focus to ask for; null then leaves YES at full colour.
    engine::Scene* scene = engine::services().ui ? engine::currentScene() : nullptr;
    followFocus(scene ? engine::ui().focused(*scene) : nullptr);
}

void CanvasExit::followFocus(const engine::Selectable* focused) {
    if (!yesButton) return;
    yesButton->normalColor = focused && focused != yesButton ? kUnchosen : engine::Color{1, 1, 1, 1};
}

void CanvasExit::setCloseButton() {
    if (!guard_.paused() && EscapeGuard::ownCanvasShown(*this) && menuHub) menuHub->setExittoMainMenu();
}

void CanvasExit::setNo() { setCloseButton(); }

void CanvasExit::setYes() {
    if (menuHub) menuHub->setQuitApp();
}
