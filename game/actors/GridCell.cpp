// GridCell.cpp -- cell geometry and the border rule of the level grid.
#include "game/actors/GridCell.h"

#include <cmath>

namespace grid {

std::optional<int> outsideCode(int m, int n, int leftEdge) {
    if (m >= 0 && m < kColumns && n >= 0 && n < kRows) return std::nullopt;
    if (m < leftEdge) return cell::Concrete;
    if (n >= 0) return cell::Concrete;  // right of or below the field
    return m < kColumns ? cell::Empty : cell::Concrete;
}

float roundOffset(float offset) {
    // nearbyint rounds half to even in the default rounding mode.
    return float(std::nearbyint(double(offset) * 1000.0) / 1000.0);
}

Cell cellOf(engine::Vec2 world, float sizeBlock, float gridOffsetY) {
    Cell c;
    if (sizeBlock <= 0) return c;
    float xc = (world.x + 16.f * sizeBlock) / sizeBlock;
    float yc = (11.f * sizeBlock - world.y + gridOffsetY) / sizeBlock;
    c.m = int(xc);
    c.n = int(yc);
    c.dX = roundOffset(xc - float(c.m));
    c.dY = roundOffset(yc - float(c.n));
    return c;
}

float columnCentreX(int m, float sizeBlock) { return float(m - 16) * sizeBlock + sizeBlock / 2; }

float rowCentreY(int n, float sizeBlock, float gridOffsetY) {
    return float(11 - n) * sizeBlock - sizeBlock / 2 + gridOffsetY;
}

}  // namespace grid
