// GridCell.h -- the pure parts of moving on the level grid, shared by the runner and the robots:
// code classes, the border rule, the cell of a world position and the centre of a cell.
#pragma once
#include <optional>

#include "engine/core/Math.h"
#include "game/levels/CellCode.h"

namespace grid {

constexpr int kColumns = 32;  // m = 0..31, left to right
constexpr int kRows = 22;  // n = 0..21, top to bottom

// Brick or concrete: bodies cannot enter it. The bit tests rely on the values of the cell codes.
constexpr bool isSolid(int code) { return (code | 2) == 3; }
// Everything but empty and chain holds a body standing on it.
constexpr bool isSupporting(int code) { return (code & ~4) != 0; }
static_assert(isSolid(cell::Brick) && isSolid(cell::Concrete) && !isSolid(cell::Ladder) && !isSolid(cell::Chain));
static_assert(!isSupporting(cell::Empty) && !isSupporting(cell::Chain) && isSupporting(cell::Ladder));

// The first column that counts as inside on the left: the runner's level-grid reader uses 0;
// the robots', the bricks' and every trap-grid reader use 1, which walls off the cell above
// column 0.
constexpr int kRunnerLeftEdge = 0;
constexpr int kOthersLeftEdge = 1;

// Border rule: the code read outside the field, or nothing when (m, n) is inside. The sky above
// the top row is open (0) except beyond the left edge or the right of column 31.
std::optional<int> outsideCode(int m, int n, int leftEdge);

// The level-grid code at (m, n) with the border rule; Grid is indexed [m][n].
template <class Grid>
int readCell(const Grid& g, int m, int n, int leftEdge) {
    if (auto out = outsideCode(m, n, leftEdge)) return *out;
    return g[m][n];
}

// Fills a 3 x 3 neighbourhood: area[r][c] = code of cell (m - 1 + c, n - 1 + r).
template <class Grid>
void fillArea(int (&area)[3][3], const Grid& g, int m, int n, int leftEdge) {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) area[r][c] = readCell(g, m - 1 + c, n - 1 + r, leftEdge);
}

// Offset inside a cell, rounded to 3 decimals with ties to even: 0 at the left / top edge,
// 1 at the right / bottom edge, 0.5 on the centre line.
float roundOffset(float offset);

struct Cell {
    int m = 0, n = 0;
    float dX = 0, dY = 0;
};
// The cell of a world position; m and n truncate toward zero, so a point just outside the
// left or top edge still lands in column 0 or row 0 with a negative offset.
Cell cellOf(engine::Vec2 world, float sizeBlock, float gridOffsetY);

// World centre of a cell, and the centre lines on their own.
float columnCentreX(int m, float sizeBlock);
float rowCentreY(int n, float sizeBlock, float gridOffsetY);
inline engine::Vec2 cellCentre(int m, int n, float sizeBlock, float gridOffsetY) {
    return {columnCentreX(m, sizeBlock), rowCentreY(n, sizeBlock, gridOffsetY)};
}

// The four moves, one frame's step along each (world units, up positive).
inline const engine::Vec3 kUp{0, 1, 0};
inline const engine::Vec3 kDown{0, -1, 0};
inline const engine::Vec3 kLeft{-1, 0, 0};
inline const engine::Vec3 kRight{1, 0, 0};

// Unit vectors compared the way a move is matched: squared distance below 1e-10.
inline bool sameDirection(engine::Vec3 a, engine::Vec3 b) { return (a - b).sqrLength() < 1e-10f; }

}  // namespace grid
