// CellCode.h -- the codes of a level string and of the grids laid out from it.
#pragma once

namespace cell {

// What play reads in the level grid. Empty also stands for an open hole, a trap brick, a chest's
// cell and a hidden exit piece; play writes Concrete over a caught or penned robot so the runner
// can walk over it.
constexpr int Empty = 0;
constexpr int Brick = 1;  // solid, can be burnt
constexpr int Ladder = 2;
constexpr int Concrete = 3;  // solid, cannot be burnt; also the answer outside the field
constexpr int Chain = 4;  // hung from, hand over hand

// Codes only a level string holds: the builder places an object and leaves Empty in the level
// grid. A trap brick stays Trap in the trap grid, which holds nothing else but Empty.
constexpr int Chest = 5;
constexpr int Trap = 6;
constexpr int ExitPiece = 7;  // part of the exit ladder, a Ladder once every chest is taken
constexpr int RobotStart = 8;
constexpr int RunnerStart = 9;
constexpr int Highest = RunnerStart;

// The runner and robot cells are matched on the field's text, so " 9" is no runner.
constexpr char RobotStartText[] = "8";
constexpr char RunnerStartText[] = "9";

}  // namespace cell
