// EscapeGuard.cpp -- the once-per-screen Escape guard of the menu screens.
#include "game/menu/EscapeGuard.h"

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

// Turns the per-frame shown flag into a single opening signal and raises a pause that the owner's
// delayed call lowers again.
bool EscapeGuard::watch(engine::Behaviour& owner, bool shown, float delaySeconds) {
    if (!shown) {
        // Forgetting the showing makes the next one count as an opening; pauseEscape stays as it
        // was.
        onCanvas = false;
        return false;
    }
    if (onCanvas) return false;
    onCanvas = true;
    hold(owner, delaySeconds);
    return true;
}

void EscapeGuard::hold(engine::Behaviour& owner, float delaySeconds) {
    pauseEscape = true;
    owner.invoke("resetEscapeGuard", delaySeconds);
}

bool EscapeGuard::backHeld() { return engine::services().input && engine::input().cancelHeld(); }

bool EscapeGuard::ownCanvasShown(const engine::Behaviour& owner) {
    auto* c = owner.gameObject().getComponent<engine::Canvas>();
    return c && c->enabled;
}
