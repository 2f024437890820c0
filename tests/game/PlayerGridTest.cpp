// The shared grid rules: code classes, the border rule, cells of positions and cell centres.
#include <gtest/gtest.h>

#include "game/actors/GridCell.h"

namespace {

TEST(PlayerGrid, SolidAndSupportingClasses) {
    struct Case {
        int code;
        bool solid, supporting;
    };
    for (Case c : {Case{0, false, false}, Case{1, true, true}, Case{2, false, true}, Case{3, true, true},
                   Case{4, false, false}, Case{6, false, true}}) {
        EXPECT_EQ(grid::isSolid(c.code), c.solid) << c.code;
        EXPECT_EQ(grid::isSupporting(c.code), c.supporting) << c.code;
    }
}

TEST(PlayerGrid, BorderRuleOutsideTheField) {
    struct Case {
        int m, n, leftEdge;
        int expected;  // -1: inside, the grid answers
    };
    const Case cases[] = {
        {0, 0, grid::kRunnerLeftEdge, -1},  {31, 21, grid::kOthersLeftEdge, -1},
        {0, 5, grid::kOthersLeftEdge, -1},  // column 0 inside the field reads the grid for everyone
        {-1, 5, grid::kRunnerLeftEdge, 3},  {32, 5, grid::kRunnerLeftEdge, 3},
        {5, 22, grid::kRunnerLeftEdge, 3},  {5, -1, grid::kRunnerLeftEdge, 0},  // the open sky
        {31, -1, grid::kOthersLeftEdge, 0}, {32, -1, grid::kRunnerLeftEdge, 3},
        {0, -1, grid::kRunnerLeftEdge, 0},  {0, -1, grid::kOthersLeftEdge, 3},  // above column 0
        {-1, -1, grid::kRunnerLeftEdge, 3},
    };
    for (const Case& c : cases) {
        auto out = grid::outsideCode(c.m, c.n, c.leftEdge);
        if (c.expected < 0)
            EXPECT_FALSE(out.has_value()) << c.m << "," << c.n;
        else
            EXPECT_EQ(out.value_or(-1), c.expected) << c.m << "," << c.n << " edge " << c.leftEdge;
    }
}

TEST(PlayerGrid, CellOfPositionTruncatesAndRoundsTiesToEven) {
    const float sb = 0.5f, shift = 0.25f;
    // Centre of (3, 4) and back.
    engine::Vec2 c = grid::cellCentre(3, 4, sb, shift);
    grid::Cell a = grid::cellOf(c, sb, shift);
    EXPECT_EQ(a.m, 3);
    EXPECT_EQ(a.n, 4);
    EXPECT_FLOAT_EQ(a.dX, 0.5f);
    EXPECT_FLOAT_EQ(a.dY, 0.5f);
    // Just left of and above the field: still column 0 / row 0, with a negative offset.
    grid::Cell b = grid::cellOf({-16 * sb - 0.1f * sb, 11 * sb + shift + 0.2f * sb}, sb, shift);
    EXPECT_EQ(b.m, 0);
    EXPECT_EQ(b.n, 0);
    EXPECT_NEAR(b.dX, -0.1f, 1e-3f);
    EXPECT_NEAR(b.dY, -0.2f, 1e-3f);
    // Offsets keep three decimals; an exact half of the last digit goes to the even one.
    EXPECT_FLOAT_EQ(grid::roundOffset(0.4996f), 0.5f);
    EXPECT_FLOAT_EQ(grid::roundOffset(0.0625f), 0.062f);
    EXPECT_FLOAT_EQ(grid::roundOffset(0.1875f), 0.188f);
}

TEST(PlayerGrid, ReadCellAppliesTheBorderRule) {
    int g[34][24] = {};
    g[0][0] = 1;
    g[31][21] = 4;
    EXPECT_EQ(grid::readCell(g, 0, 0, grid::kOthersLeftEdge), 1);
    EXPECT_EQ(grid::readCell(g, 31, 21, grid::kRunnerLeftEdge), 4);
    EXPECT_EQ(grid::readCell(g, 32, 21, grid::kRunnerLeftEdge), 3);
    int area[3][3];
    grid::fillArea(area, g, 0, 0, grid::kRunnerLeftEdge);
    // Row above: left of the field 3, sky 0; own row: wall, own cell, right neighbour.
    EXPECT_EQ(area[0][0], 3);
    EXPECT_EQ(area[0][1], 0);
    EXPECT_EQ(area[1][0], 3);
    EXPECT_EQ(area[1][1], 1);
    EXPECT_EQ(area[2][1], 0);
}

}  // namespace
