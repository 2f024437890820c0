// ScenePhases.h -- one frame of a scene in the frame loop's order, for the tests that drive a scene
// by hand: updates, delayed calls, step routines, then what was destroyed goes.
#pragma once
#include "engine/core/Clock.h"
#include "engine/scene/Scene.h"

inline void runScenePhases(engine::Scene& s) {
    s.updatePhase();
    s.delayedCallPhase();
    s.routinePhase();
    s.endOfFrame();
}

// Advances the clock by dt, then runs the phases.
inline void runSceneFrame(engine::Clock& clock, engine::Scene& s, double dt) {
    clock.advance(dt);
    runScenePhases(s);
}
