// LevelQuirks.h -- the rules two shipped levels lay on their robots, in one place.
//
// Levels 75 and 109 are built round a shaft that buried robots come back down, and their robots
// follow rules no other level has. A robot asks here whether one holds; the level is the number in
// play (Balance::numLevel), whichever set is being played, as it always was.
#pragma once
#include <optional>

namespace levelQuirks {

// A cell a robot is held in when it lands there: for `seconds` it counts as in a hole, and the
// cell reads as concrete (walked over like a caught robot).
struct LandingHold {
    int m, n;
    float seconds;
};

// Level 75, "Robot lift": column 30 is a lift shaft for robots. One that drops to the shaft's foot
// (30, 20) is held there half a second, the cell sealed like a hole, before it walks out into the
// corridor beside the two chests there; that half second is the runner's chance to take them.
std::optional<LandingHold> landingHold(int level, int m, int n);

// Levels 75 and 109, "Right shaft": a robot that would come back near the runner comes back in the
// rightmost open column instead, at the top of the level's right-hand shaft, so the shaft is where
// every robot buried there returns. The column is chosen after the usual draws, which still happen.
bool respawnsInRightShaft(int level);

}  // namespace levelQuirks
