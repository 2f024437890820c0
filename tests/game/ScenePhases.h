// ScenePhases.h -- one frame of a scene for the tests that drive a scene by hand.
#pragma once
#include "engine/core/Clock.h"
#include "engine/scene/Scene.h"

// Advances the clock by dt, then runs the scene's frame phases.
inline void runSceneFrame(engine::Clock& clock, engine::Scene& s, double dt) {
    clock.advance(dt);
    s.runFrame();
}
