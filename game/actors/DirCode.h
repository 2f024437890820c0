// DirCode.h -- the four direction codes of a robot's steering, also the side the runner fires to.
// Four-entry arrays (open ways, weights, turn preference) are indexed by them.
#pragma once

namespace dirCode {

constexpr int Up = 0;  // movement (0, +1)
constexpr int Right = 1;  // (+1, 0)
constexpr int Down = 2;  // (0, -1)
constexpr int Left = 3;  // (-1, 0)

// The code of the way back: Up and Down, Right and Left are two apart.
constexpr int opposite(int code) { return (code + 2) % 4; }

}  // namespace dirCode
