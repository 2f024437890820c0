// LevelQuirks.cpp -- the rules of levels 75 and 109 (see LevelQuirks.h for why).
#include "game/levels/LevelQuirks.h"

namespace levelQuirks {

namespace {
constexpr int kRobotLift = 75;  // "Robot lift"
constexpr int kRightShaft = 109;  // "Right shaft"
}  // namespace

std::optional<LandingHold> landingHold(int level, int m, int n) {
    if (level == kRobotLift && m == 30 && n == 20) return LandingHold{30, 20, 0.5f};
    return std::nullopt;
}

bool respawnsInRightShaft(int level) { return level == kRobotLift || level == kRightShaft; }

}  // namespace levelQuirks
