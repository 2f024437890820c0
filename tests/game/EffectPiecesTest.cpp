// A sprite cut into pieces for the death effect: put back at their offsets the pieces give the
// sprite again, pixel for pixel, whatever the pivot and however the size divides.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Sprite.h"
#include "game/actors/effects/Effects.h"

namespace {

engine::Sprite pattern(int w, int h, engine::Vec2 pivot) {
    engine::Sprite s;
    s.name = "test";
    s.width = w;
    s.height = h;
    s.pixelsPerUnit = 8;
    s.pivot = pivot;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            // A clear left column and otherwise a different colour at every pixel.
            s.rgba.push_back(x == 0 ? 0u : (uint32_t(x) << 24 | uint32_t(y) << 16 | 0xFFu));
    return s;
}

TEST(EffectPieces, PiecesPutBackAtTheirOffsetsGiveTheSprite) {
    struct Case {
        int w, h, side;
        engine::Vec2 pivot;
    };
    for (Case c : {Case{6, 4, 2, {0.5f, 0.5f}}, Case{7, 5, 3, {0.5f, 0.f}}, Case{5, 9, 4, {0.2f, 0.9f}}}) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " by " << c.side);
        const engine::Sprite s = pattern(c.w, c.h, c.pivot);
        std::vector<uint32_t> back(s.rgba.size(), 0);
        for (const fx::Piece& p : fx::cutIntoPieces(s, c.side)) {
            ASSERT_LE(p.sprite->width, c.side);
            ASSERT_LE(p.sprite->height, c.side);
            // The piece's top-left pixel in the sprite, from its middle's offset to the pivot.
            const float midX = p.offset.x * s.pixelsPerUnit + s.pivot.x * float(s.width);
            const float midYUp = p.offset.y * s.pixelsPerUnit + s.pivot.y * float(s.height);
            const int x0 = int(midX - 0.5f * float(p.sprite->width) + 0.5f);
            const int y0 = int(float(s.height) - midYUp - 0.5f * float(p.sprite->height) + 0.5f);
            for (int y = 0; y < p.sprite->height; ++y)
                for (int x = 0; x < p.sprite->width; ++x) {
                    ASSERT_GE(x0 + x, 0);
                    ASSERT_LT(x0 + x, s.width);
                    ASSERT_GE(y0 + y, 0);
                    ASSERT_LT(y0 + y, s.height);
                    back[size_t((y0 + y) * s.width + x0 + x)] = p.sprite->rgba[size_t(y * p.sprite->width + x)];
                }
        }
        EXPECT_EQ(back, s.rgba);
    }
}

TEST(EffectPieces, FullyClearSquaresAreLeftOutAndTheSilhouetteKeepsTheShape) {
    const engine::Sprite s = pattern(4, 2, {0.5f, 0.5f});
    // With side 1 the clear left column gives no pieces: 3 of 4 columns, 2 rows.
    EXPECT_EQ(fx::cutIntoPieces(s, 1).size(), 6u);
    engine::SpriteRef white = fx::silhouette(s);
    ASSERT_EQ(white->rgba.size(), s.rgba.size());
    for (size_t i = 0; i < s.rgba.size(); ++i) EXPECT_EQ(white->rgba[i], 0xFFFFFF00u | (s.rgba[i] & 0xFFu));
    EXPECT_EQ(white->pivot, s.pivot);
}

}  // namespace
