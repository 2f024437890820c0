// A level preview made from tiles scaled once per tile set equals, pixel for pixel, the whole
// full-size picture scaled down.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/services/Image.h"
#include "game/Balance.h"
#include "game/levels/CreateScreen.h"

namespace {

// Tiles with detail in every pixel and see-through parts, so a sample taken from the wrong pixel shows.
engine::SpriteRef patterned(int size, int seed) {
    auto s = std::make_shared<engine::Sprite>();
    s->width = s->height = size;
    for (int i = 0; i < size * size; ++i) {
        uint32_t v = uint32_t(i * 2654435761u + uint32_t(seed) * 40503u);
        s->rgba.push_back((v & 0xFFFFFF00u) | ((i + seed) % 5 == 0 ? 0x40u : 0xFFu));
    }
    return s;
}

TEST(PreviewCells, EqualTheWholePictureScaledDown) {
    std::string level;
    for (int i = 0; i < 704; ++i) level += std::to_string((i * 7 + i / 32) % 10) + ";";
    for (int size : {16, 24, 32, 20}) {
        for (int scheme : {0, 4}) {
            Balance::resetToDefaults();
            Balance::levelsArray = {"", level};
            Balance::maxLevel = 1;
            Balance::colorScheme = scheme;
            Balance::onAI = true;
            CreateScreen screen;
            int seed = 1;
            for (auto* slot : {&screen.block_1, &screen.block_2, &screen.block_3, &screen.block_4, &screen.block_5,
                               &screen.block_6, &screen.block_8, &screen.block_9})
                *slot = patterned(size, seed++);
            screen.fillBlocks();
            auto cells = screen.setLevel(1), whole = screen.drawWhole(1, size);
            ASSERT_EQ(cells->width(), CreateScreen::kPreviewWidth);
            ASSERT_EQ(cells->height(), CreateScreen::kPreviewHeight);
            EXPECT_TRUE(cells->rgb() == whole->rgb()) << size << " px tiles, scheme " << scheme;
        }
    }
    Balance::resetToDefaults();
}

}  // namespace
