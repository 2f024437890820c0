// EscapeGuard.h -- the guard that lets a held Escape (or the pad's back button) act once per screen.
// It is set on the frame the screen's canvas shows and after each action, and cleared by the
// owner's delayed call "resetEscapeGuard", which the owner binds to reset().
#pragma once
#include "engine/scene/Behaviour.h"

class EscapeGuard {
public:
    // Once a frame, with whether the owner's canvas is shown. True on the frame it became shown:
    // the guard is then set and cleared `delaySeconds` later.
    bool watch(engine::Behaviour& owner, bool shown, float delaySeconds);
    // Set again after an action, cleared `delaySeconds` later.
    void hold(engine::Behaviour& owner, float delaySeconds);
    void reset() { pauseEscape = false; }

    bool paused() const { return pauseEscape; }
    // The guard is clear and the canvas was shown at the last watch.
    bool clear() const { return onCanvas && !pauseEscape; }
    // Escape, the system Back key or the pad's back button, held (a level, not a press).
    static bool backHeld();
    // The canvas on the owner's own object is enabled (false without one).
    static bool ownCanvasShown(const engine::Behaviour& owner);

    bool onCanvas = false;
    bool pauseEscape = false;
};
