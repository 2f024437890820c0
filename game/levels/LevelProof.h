// LevelProof.h -- whether the route planner finishes a level from its start with robots off: the
// level editor's proof. The planner's model is the autopilot's (walking, climbing, falling, burns
// and BigFire on the grid, with the times holes close), so a proven level is one the autopilot can
// be expected to finish in the game.
#pragma once
#include <string_view>

#include "game/levels/LevelString.h"

class LevelProof {
public:
    static bool finishable(const LevelString::Cells& cells);
    // The same for a level string; false for one that does not read.
    static bool finishable(std::string_view level);
};
