// Level preview pictures: size, tile choice, scheme tints, the robot rule and the preview cache.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/services/Image.h"
#include "game/Balance.h"
#include "game/levels/CreateScreen.h"
#include "game/menu/CanvasNewGame.h"

namespace {

using engine::Color;

// A square tile of one colour.
engine::SpriteRef tile(uint32_t rgba, int size = 16) {
    auto s = std::make_shared<engine::Sprite>();
    s->width = s->height = size;
    // One packed colour per pixel, so a tile of size 16 holds 256 equal entries.
    s->rgba.assign(size_t(size * size), rgba);
    return s;
}

// A level string of 704 codes, all empty but for the cells given (column m, row n, code).
struct Cell {
    int m, n, code;
};
std::string levelString(const std::vector<Cell>& cells) {
    std::vector<int> codes(704, 0);
    // Cells are stored row by row, 32 to a row and 22 rows in all: column 3 of row 20 is entry
    // 643. If a cell is listed twice, the later code wins.
    for (auto& c : cells) codes[size_t(c.n * 32 + c.m)] = c.code;
    std::string s;
    for (int c : codes) s += std::to_string(c) + ";";
    return s;
}

// Gives a CreateScreen plain one-colour tiles, so a single pixel tells which tile and tint a cell
// got. The settings in Balance are static and outlive a test, so they are reset both before and
// after each one.
class MenuPreview : public ::testing::Test {
protected:
    CreateScreen screen;

    void SetUp() override {
        Balance::resetToDefaults();
        // Distinct light tiles so every cell shows which tile it got; the tinted ones white.
        screen.block_1 = tile(0xFFFFFFFF);  // brick and trap
        screen.block_2 = tile(0x806040FF);  // ladder
        screen.block_3 = tile(0xC0C0C0FF);  // concrete
        screen.block_4 = tile(0x404080FF);  // chain
        screen.block_5 = tile(0xFFFFFFFF);  // chest
        screen.block_6 = tile(0x101018FF);  // empty
        screen.block_8 = tile(0xFFFFFFFF);  // robot
        screen.block_9 = tile(0x20E020FF);  // runner
        // The second set of tiles, used for skin 2. Its empty tile is pure black where the first
        // set has a dark blue, and the skin test relies on that difference.
        screen.block_1_m = tile(0x808080FF);
        screen.block_2_m = tile(0x806040FF);
        screen.block_3_m = tile(0xC0C0C0FF);
        screen.block_4_m = tile(0x404080FF);
        screen.block_5_m = tile(0x808080FF);
        screen.block_6_m = tile(0x000000FF);
        screen.block_8_m = tile(0x808080FF);
        screen.block_9_m = tile(0x20E020FF);
        Balance::numSkin = 1;
        // Has to come after the tiles and the skin are set; a test that changes either one calls
        // it again.
        screen.fillBlocks();
    }
    void TearDown() override { Balance::resetToDefaults(); }

    void setLevels(std::vector<std::string> levels) {
        // Entry 0 is a placeholder so that levels count from 1. Two levels give an array of three
        // and a maxLevel of 2.
        Balance::levelsArray = {""};
        for (auto& l : levels) Balance::levelsArray.push_back(l);
        Balance::maxLevel = int(Balance::levelsArray.size()) - 1;
    }
    // The colour at the centre of cell (m, n); with 16-pixel tiles the picture is not scaled.
    static Color cellColour(const engine::Image& img, int m, int n) { return img.pixel(m * 16 + 8, (21 - n) * 16 + 8); }
    // Colours pass through 8 bits per channel, where one step is about 0.004, so a tolerance of
    // 0.01 absorbs rounding. Alpha is not compared.
    static void expectColour(Color got, Color want, const std::string& what) {
        EXPECT_NEAR(got.r, want.r, 0.01f) << what;
        EXPECT_NEAR(got.g, want.g, 0.01f) << what;
        EXPECT_NEAR(got.b, want.b, 0.01f) << what;
    }
};

TEST_F(MenuPreview, PicturesAre512By352AndBlackOutsideTheSet) {
    // With a single level in the set, 0 and 2 lie just outside it on either side and must give a
    // black picture, not a null one.
    setLevels({levelString({{3, 20, 9}, {5, 21, 1}})});
    for (int level : {0, 1, 2}) {
        auto img = screen.setLevel(level);
        ASSERT_TRUE(img);
        EXPECT_EQ(img->width(), 512) << level;
        EXPECT_EQ(img->height(), 352) << level;
        if (level != 1) expectColour(img->pixel(256, 176), {0, 0, 0, 1}, "level " + std::to_string(level));
    }
    // Larger tiles are drawn at full size first and then scaled down.
    screen.block_1 = tile(0xFFFFFFFF, 20);
    screen.block_9 = tile(0x20E020FF, 20);
    screen.fillBlocks();
    // With 20-pixel tiles the full drawing is 640 by 440, which is scaled by 0.8 to the same 512
    // by 352.
    auto img = screen.setLevel(1);
    EXPECT_EQ(img->width(), 512);
    EXPECT_EQ(img->height(), 352);
}

TEST_F(MenuPreview, CellsTakeTheirTileAndRowZeroIsAtTheTop) {
    // Picture rows count from the bottom, level rows from the top: the centre of cell (0, 0) is at
    // pixel (8, 344) and that of (31, 21) at (504, 8).
    setLevels({levelString({{0, 0, 2}, {1, 0, 3}, {2, 0, 4}, {3, 20, 9}, {31, 21, 1}})});
    auto img = screen.setLevel(1);
    expectColour(cellColour(*img, 0, 0), Color::fromRgba(0x806040FF), "ladder at the top left");
    expectColour(cellColour(*img, 2, 0), Color::fromRgba(0x404080FF), "chain");
    expectColour(cellColour(*img, 3, 20), Color::fromRgba(0x20E020FF), "runner");
    expectColour(cellColour(*img, 10, 10), Color::fromRgba(0x101018FF), "empty cell");
    // The concrete and the brick are tinted with the brick colour of scheme 0.
    Color brick = Balance::arrColor_0[0];
    // The brick tile is white, so after tinting it shows the brick colour itself. The concrete
    // tile is grey, so its expected colour is the product of the two, channel by channel.
    expectColour(cellColour(*img, 31, 21), brick, "brick at the bottom right");
    Color concrete = Color::fromRgba(0xC0C0C0FF);
    expectColour(cellColour(*img, 1, 0), {concrete.r * brick.r, concrete.g * brick.g, concrete.b * brick.b, 1},
                 "concrete");
}

TEST_F(MenuPreview, TrapsLookLikeBricksAndHiddenExitsLikeEmptyCells) {
    setLevels({levelString({{4, 10, 1}, {5, 10, 6}, {6, 10, 0}, {7, 10, 7}, {3, 20, 9}})});
    auto img = screen.setLevel(1);
    // Compares all 256 pixels of the cell, not just the centre, since any visible difference would
    // give the trap or the exit away. ASSERT ends the test at the first mismatch instead of
    // reporting hundreds.
    for (int dy = 0; dy < 16; ++dy)
        for (int dx = 0; dx < 16; ++dx) {
            int y = (21 - 10) * 16 + dy;
            ASSERT_EQ(img->pixel(5 * 16 + dx, y), img->pixel(4 * 16 + dx, y)) << "trap pixel " << dx << "," << dy;
            ASSERT_EQ(img->pixel(7 * 16 + dx, y), img->pixel(6 * 16 + dx, y)) << "exit pixel " << dx << "," << dy;
        }
}

TEST_F(MenuPreview, ChestsAndRobotsTakeTheSchemeColours) {
    setLevels({levelString({{2, 5, 5}, {8, 5, 8}, {3, 20, 9}})});
    struct Case {
        int scheme;
        const char* what;
    };
    for (Case c : {Case{0, "scheme 0: yellow chest"}, Case{1, "scheme 1: near white chest"}, Case{3, "scheme 3"}}) {
        // The scheme is read when the picture is drawn, so no new fillBlocks call is needed. Chest
        // and robot tiles are white, which makes the tint come out unchanged.
        Balance::colorScheme = c.scheme;
        auto img = screen.setLevel(1);
        expectColour(cellColour(*img, 2, 5), Balance::arrColor_1[size_t(c.scheme)], c.what);
        expectColour(cellColour(*img, 8, 5), Balance::arrColor_2[size_t(c.scheme)], c.what);
    }
}

TEST_F(MenuPreview, RobotsFollowTheBuildersRule) {
    setLevels({levelString({{1, 20, 8}, {3, 20, 8}, {5, 20, 8}, {7, 20, 8}, {10, 20, 9}})});
    // Draws a new picture on each call, bypassing the cache, so that a changed setting takes
    // effect at once.
    auto robotsDrawn = [&] {
        auto img = screen.setLevel(1);
        int n = 0;
        for (int m : {1, 3, 5, 7})
            if (cellColour(*img, m, 20) == Balance::arrColor_2[0]) ++n;
        return n;
    };
    EXPECT_EQ(robotsDrawn(), 4);
    Balance::onSlowMode = true;  // easy mode: numrobotMax (2) in reading order
    EXPECT_EQ(robotsDrawn(), 2);
    auto img = screen.setLevel(1);
    // In reading order the robots in columns 1 and 3 are placed, so the one in column 5 is the
    // first to be left out.
    expectColour(cellColour(*img, 5, 20), Color::fromRgba(0x101018FF), "robot not placed: empty tile");
    // Easy mode is switched off first, so the count of 0 is due to onAI alone.
    Balance::onSlowMode = false;
    Balance::onAI = false;
    EXPECT_EQ(robotsDrawn(), 0);
}

TEST_F(MenuPreview, TheCacheDrawsEachLevelOnceUntilItIsEmptied) {
    setLevels({levelString({{2, 5, 5}, {3, 20, 9}}), levelString({{3, 20, 9}})});
    // Makes room for the pictures before the first lookup; with two levels this gives seven empty
    // entries.
    Balance::arrTextureLevel.resize(size_t(Balance::maxLevel + 5));
    for (int i = 0; i < 3; ++i)
        for (int index : {0, 1, 2}) screen.cachedLevel(index);
    // Nine lookups lead to three drawings. The black picture for index 0 is cached like the
    // others.
    EXPECT_EQ(screen.drawnCount(), 3);
    EXPECT_EQ(screen.cachedLevel(1), Balance::arrTextureLevel[1]);

    // A scheme change empties the cache; the next look draws in the new colours.
    Color before = cellColour(*screen.cachedLevel(1), 2, 5);
    Balance::colorScheme = 4;
    // Resizing alone would keep the old pictures, so the array is cleared first.
    Balance::arrTextureLevel.clear();
    Balance::arrTextureLevel.resize(size_t(Balance::maxLevel + 5));
    Color after = cellColour(*screen.cachedLevel(1), 2, 5);
    // Only level 1 was looked up after the change, so the count goes from 3 to 4; the other levels
    // are not redrawn in advance.
    EXPECT_EQ(screen.drawnCount(), 4);
    EXPECT_NE(before, after);
    expectColour(after, Balance::arrColor_1[4], "chest in scheme 4");
}

TEST_F(MenuPreview, SkinTwoUsesItsOwnTiles) {
    setLevels({levelString({{3, 20, 9}, {6, 10, 0}})});
    Balance::numSkin = 2;
    screen.fillBlocks();
    auto img = screen.setLevel(1);
    expectColour(cellColour(*img, 6, 10), {0, 0, 0, 1}, "skin-2 empty tile");
}

TEST(MenuAddSymbol, PadsWithZerosAndNeverCuts) {
    struct Case {
        int value, width;
        const char* want;
    };
    // The width is a minimum: 7 at width 3 is padded to 007, while 1234 at width 3 keeps its four
    // digits. Zero counts as one digit and becomes 00 at width 2.
    for (Case c : {Case{7, 3, "007"}, Case{1234, 3, "1234"}, Case{0, 2, "00"}, Case{5, 2, "05"}, Case{99, 2, "99"}})
        EXPECT_EQ(CanvasNewGame::addSymbol(c.value, c.width), c.want) << c.value << "/" << c.width;
}

}  // namespace
