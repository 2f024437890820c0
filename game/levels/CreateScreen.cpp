// CreateScreen.cpp -- level preview pictures.
#include "game/levels/CreateScreen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/services/Image.h"
#include "game/Balance.h"
#include "game/levels/CellCode.h"
#include "game/levels/LevelString.h"

namespace {

engine::Color unpack(uint32_t rgba) {
    return {float((rgba >> 24) & 0xFF) / 255.f, float((rgba >> 16) & 0xFF) / 255.f, float((rgba >> 8) & 0xFF) / 255.f,
            float(rgba & 0xFF) / 255.f};
}

uint32_t pack(engine::Color c) {
    auto ch = [](float v) { return uint32_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    return ch(c.r) << 24 | ch(c.g) << 16 | ch(c.b) << 8 | ch(c.a);
}

// Tile slot of arrBlock and tint table (-1: none) for each cell code, in code order.
struct TileRule {
    int slot;
    int table;
};
constexpr TileRule kRules[cell::Highest + 1] = {
    {6, -1},  // 0 empty
    {1, 0},   // 1 brick
    {2, -1},  // 2 ladder
    {3, 0},   // 3 concrete
    {4, -1},  // 4 chain
    {5, 1},   // 5 chest
    {1, 0},   // 6 trap brick: looks like a brick
    {6, -1},  // 7 hidden exit piece: looks empty
    {8, 2},   // 8 robot
    {9, -1},  // 9 runner
};

}  // namespace

void CreateScreen::awake() { fillBlocks(); }

void CreateScreen::fillBlocks() {
    bool first = Balance::numSkin == 1;
    arrBlock = {};
    arrBlock[1] = first ? block_1 : block_1_m;
    arrBlock[2] = first ? block_2 : block_2_m;
    arrBlock[3] = first ? block_3 : block_3_m;
    arrBlock[4] = first ? block_4 : block_4_m;
    arrBlock[5] = first ? block_5 : block_5_m;
    arrBlock[6] = first ? block_6 : block_6_m;
    arrBlock[8] = first ? block_8 : block_8_m;
    arrBlock[9] = first ? block_9 : block_9_m;
}

void CreateScreen::changeColor(std::vector<uint32_t>& _pix, engine::Color newColor) {
    for (auto& p : _pix) {
        engine::Color c = unpack(p);
        p = pack({c.r * newColor.r, c.g * newColor.g, c.b * newColor.b, c.a * newColor.a});
    }
}

std::shared_ptr<engine::Image> CreateScreen::ResizeBill(const engine::Image& source, int newWidth, int newHeight) {
    if (source.width() == newWidth && source.height() == newHeight) return std::make_shared<engine::Image>(source);
    return std::make_shared<engine::Image>(source.scaledBilinear(newWidth, newHeight));
}

std::shared_ptr<engine::Image> CreateScreen::setLevel(int _numlevel) {
    ++drawn_;
    // Every tile has the size of the skin-1 brick.
    int t = block_1 ? block_1->width : (arrBlock[1] ? arrBlock[1]->width : 16);
    if (t <= 0) t = 16;
    engine::Image image(numWidth * t, numHeight * t);

    int level = _numlevel;
    if (level >= 1 && level <= Balance::maxLevel && size_t(level) < Balance::levelsArray.size()) {
        auto fields = LevelString::split(LevelString::clean(Balance::levelsArray[size_t(level)]));
        int scheme = std::clamp(Balance::colorSheme, 0, 5);
        const Balance::ColorTable* tables[3] = {&Balance::arrColor_0, &Balance::arrColor_1, &Balance::arrColor_2};
        int robots = 0;
        // Each cell code's block, tinted and laid over the empty tile, is made once per picture.
        std::array<std::vector<engine::Color>, cell::Highest + 1> blocks;
        auto blockFor = [&](int code) -> const std::vector<engine::Color>* {
            auto& block = blocks[size_t(code)];
            if (!block.empty()) return &block;
            TileRule rule = kRules[code];
            const engine::SpriteRef& tile = arrBlock[size_t(rule.slot)];
            if (!tile || tile->width < t || tile->height < t) return nullptr;
            std::vector<uint32_t> pix(size_t(t) * size_t(t));
            for (int r = 0; r < t; ++r)
                for (int c = 0; c < t; ++c) pix[size_t(r * t + c)] = tile->rgba[size_t(r * tile->width + c)];
            if (rule.table >= 0) changeColor(pix, (*tables[rule.table])[size_t(scheme)]);
            const engine::SpriteRef& empty = arrBlock[6];
            block.resize(pix.size());
            for (int r = 0; r < t; ++r)
                for (int c = 0; c < t; ++c) {
                    engine::Color px = unpack(pix[size_t(r * t + c)]);
                    // The picture has no alpha: see-through parts of a tile show the empty tile.
                    if (px.a < 1 && empty && empty->width >= t && empty->height >= t) {
                        engine::Color e = unpack(empty->rgba[size_t(r * empty->width + c)]);
                        px = {px.r * px.a + e.r * (1 - px.a), px.g * px.a + e.g * (1 - px.a),
                              px.b * px.a + e.b * (1 - px.a), 1};
                    }
                    px.a = 1;
                    block[size_t(r * t + c)] = px;
                }
            return &block;
        };
        for (int i = 0; i < numHeight; ++i) {
            for (int k = 0; k < numWidth; ++k) {
                size_t at = size_t(i * numWidth + k);
                if (at >= fields.size()) continue;
                auto code = LevelString::parseCode(fields[at]);
                if (!code || *code < 0 || *code > cell::Highest) continue;
                int drawn = *code;
                if (drawn == cell::RobotStart) {
                    // The level builder's rule: no robots without the AI, fewer in easy mode.
                    bool place = Balance::onAI && !(Balance::onSlowMode && robots >= Balance::numrobotMax);
                    if (place) ++robots;
                    else drawn = cell::Empty;
                }
                const auto* block = blockFor(drawn);
                if (!block) continue;
                // The image's origin is its lower-left corner, the tile's its top-left: row 0 of
                // the level lands at the top.
                int baseY = (numHeight - 1 - i) * t;
                for (int r = 0; r < t; ++r)
                    for (int c = 0; c < t; ++c)
                        image.setPixel(k * t + c, baseY + (t - 1 - r), (*block)[size_t(r * t + c)]);
            }
        }
        ClearMemory();
    } else {
        image.fill({0, 0, 0, 1});
    }
    return ResizeBill(image, kPreviewWidth, kPreviewHeight);
}

std::shared_ptr<engine::Image> CreateScreen::cachedLevel(int index) {
    auto& cache = Balance::arrTextureLevel;
    if (index < 0 || size_t(index) >= cache.size()) return setLevel(index);
    if (!cache[size_t(index)]) cache[size_t(index)] = setLevel(index);
    return cache[size_t(index)];
}
