// AttractMode.cpp -- the idle timer of the main menu.
#include "game/menu/AttractMode.h"

#include "engine/Engine.h"
#include "engine/core/Clock.h"
#include "engine/core/Json.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "game/Playback.h"
#include "game/menu/MainMenuHub.h"

void AttractMode::update() {
    if (!menu || !engine::services().input || !engine::services().clock) return;
    const engine::Input& in = engine::input();
    // A finger resting on the screen or a stick held over counts as someone there.
    const bool someone = in.anyPressed() || in.touchCount() > 0 || in.leftStick().length() > 0.5f;
    // Only the main menu itself waits: another screen open, or a scene on its way, is the player's.
    const bool waiting = menu->slotShown(MainMenuHub::kSlotMainMenu) && menu->pendingScene().empty() &&
                         !(menu->canvasNotice && menu->canvasNotice->enabled);
    if (someone || !waiting) {
        idleSeconds_ = 0;
        return;
    }
    // Unscaled: nothing on the menu pauses time, but the idle wait is the player's, not the game's.
    idleSeconds_ += engine::clock().unscaledDeltaTime();
    if (idleSeconds_ >= kIdleSeconds) {
        idleSeconds_ = 0;
        Playback::startDemo();
    }
}

void AttractMode::reportState(engine::Json& state) const { state["idleSeconds"] = idleSeconds_; }
