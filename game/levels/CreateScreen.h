// CreateScreen.h -- level preview pictures: one tile per cell, tinted by the colour scheme, scaled
// down to 512 x 352. The menu keeps them in Balance::arrTextureLevel.
//
// Each tile is scaled to the preview's cell size once per tile set and colour scheme, exactly as
// scaling the whole full-size picture would scale it; a picture is then row copies of those cells.
// Tile sizes whose scaling would mix neighbouring cells draw the whole picture and scale it.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Image;
}

class CreateScreen : public engine::Behaviour {
public:
    static constexpr int kPreviewWidth = 512;
    static constexpr int kPreviewHeight = 352;

    // Tile images, set in the scene: square, all of one size. Skin 1, then skin 2 ("_m").
    engine::SpriteRef block_1, block_2, block_3, block_4, block_5, block_6, block_8, block_9;
    engine::SpriteRef block_1_m, block_2_m, block_3_m, block_4_m, block_5_m, block_6_m, block_8_m, block_9_m;
    int numWidth = 32;
    int numHeight = 22;

    // Slots 0 and 7 stay empty.
    std::array<engine::SpriteRef, 10> arrBlock{};

    void awake() override;

    // Fills arrBlock for the current skin (awake does this; tests call it again after a change).
    void fillBlocks();
    // A 512 x 352 picture of level _numlevel; black outside 1..maxLevel.
    std::shared_ptr<engine::Image> setLevel(int _numlevel);
    // The cached picture of level `index`, drawn into the cache when its slot is empty; null for an
    // index outside the cache.
    std::shared_ptr<engine::Image> cachedLevel(int index);

    // Every channel times the colour's channel; alpha included.
    static void changeColor(std::vector<uint32_t>& _pix, engine::Color newColor);
    static std::shared_ptr<engine::Image> ResizeBill(const engine::Image& source, int newWidth, int newHeight);
    // Nothing to release here: a full-size picture is freed with its last reference.
    static void ClearMemory() {}

    // The picture drawn whole at full size and scaled, as for tile sizes the cells cannot serve;
    // what setLevel draws must not differ from it in any pixel.
    std::shared_ptr<engine::Image> drawWhole(int level, int t);

    // Pictures drawn since creation (tests check that paging redraws nothing).
    int drawnCount() const { return drawn_; }

private:
    // What the blocks at the preview's cell size were made from.
    struct PreviewKey {
        int tileSize = 0;
        int scheme = -1;
        std::array<engine::SpriteRef, 10> tiles{};
        std::array<engine::Color, 3> tints{};
        bool operator==(const PreviewKey&) const = default;
    };
    struct CellTaps {
        std::vector<int> acrossFirst, acrossSecond;
        std::vector<double> acrossWeight;
        std::vector<int> downFirst, downSecond;
        std::vector<double> downWeight;
    };
    // A cell code's tile, tinted, over the empty tile: t x t colours, rows from the top.
    bool tintedBlock(int code, int t, int scheme, std::vector<engine::Color>& block) const;
    // Calls cellAt(column, row, code drawn) for every cell of the level that draws a tile.
    void forEachCell(int level, const std::function<void(int k, int i, int code)>& cellAt) const;
    int drawn_ = 0;
    PreviewKey cellsKey_;
    CellTaps taps_;
    std::array<std::vector<uint8_t>, 10> cells_;  // by cell code: preview-size RGB, rows from the bottom
};
