// CreateScreen.cpp -- level preview pictures.
#include "game/levels/CreateScreen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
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
    {1, 0},  // 1 brick
    {2, -1},  // 2 ladder
    {3, 0},  // 3 concrete
    {4, -1},  // 4 chain
    {5, 1},  // 5 chest
    {1, 0},  // 6 trap brick: looks like a brick
    {6, -1},  // 7 hidden exit piece: looks empty
    {8, 2},  // 8 robot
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

namespace {

// One axis of the bilinear scaling of a full-size picture (cells of `from` pixels) down to the
// preview (cells of `to` pixels): for each preview pixel of a cell, the two source pixels within the
// cell and the weight of the second, computed as Image::scaledBilinear computes them for the whole
// picture. Empty when some sample would reach into a neighbouring cell: then only the whole
// picture scales the same.
struct Taps {
    std::vector<int> first;
    std::vector<int> second;
    std::vector<double> weight;
};
Taps cellTaps(int from, int to, int cells) {
    Taps taps;
    const int full = from * cells, small = to * cells;
    const double s = double(full) / small;
    for (int cell = 0; cell < cells; ++cell)
        for (int j = 0; j < to; ++j) {
            double f = std::clamp((cell * to + j + 0.5) * s - 0.5, 0.0, double(full - 1));
            int a = int(f), b = std::min(a + 1, full - 1);
            double w = f - a;
            int la = a - cell * from, lb = b - cell * from;
            if (la < 0 || la >= from || (w > 0 && (lb < 0 || lb >= from))) return {};
            if (cell == 0) {
                taps.first.push_back(la);
                taps.second.push_back(std::min(lb, from - 1));
                taps.weight.push_back(w);
            } else if (taps.first[size_t(j)] != la || taps.weight[size_t(j)] != w) {
                return {};
            }
        }
    return taps;
}

}  // namespace

std::shared_ptr<engine::Image> CreateScreen::setLevel(int _numlevel) {
    ++drawn_;
    int level = _numlevel;
    if (!(level >= 1 && level <= Balance::maxLevel && size_t(level) < Balance::levelsArray.size())) {
        engine::Image black(kPreviewWidth, kPreviewHeight);
        black.fill({0, 0, 0, 1});
        return std::make_shared<engine::Image>(std::move(black));
    }
    // Every tile has the size of the skin-1 brick.
    int t = block_1 ? block_1->width : (arrBlock[1] ? arrBlock[1]->width : 16);
    if (t <= 0) t = 16;
    const int cw = kPreviewWidth / numWidth, ch = kPreviewHeight / numHeight;
    if (cw * numWidth != kPreviewWidth || ch * numHeight != kPreviewHeight) return drawWhole(level, t);
    const int scheme = std::clamp(Balance::colorScheme, 0, 5);
    const Balance::ColorTable* tables[3] = {&Balance::arrColor_0, &Balance::arrColor_1, &Balance::arrColor_2};
    PreviewKey key{t, scheme, arrBlock, {}};
    for (int i = 0; i < 3; ++i) key.tints[size_t(i)] = (*tables[i])[size_t(scheme)];
    if (!(key == cellsKey_)) {
        Taps across = cellTaps(t, cw, numWidth), down = cellTaps(t, ch, numHeight);
        if (across.first.empty() || down.first.empty()) return drawWhole(level, t);
        cellsKey_ = key;
        for (auto& c : cells_) c.clear();
        taps_ = {std::move(across.first), std::move(across.second), std::move(across.weight),
                 std::move(down.first),   std::move(down.second),   std::move(down.weight)};
    }

    // Each code's block at the preview's cell size, made once per tile set and scheme: the
    // full-size block as the whole picture would hold it, then scaled exactly as the whole would be.
    auto cellFor = [&](int code) -> const std::vector<uint8_t>* {
        auto& cell = cells_[size_t(code)];
        if (!cell.empty()) return &cell;
        std::vector<engine::Color> block;
        if (!tintedBlock(code, t, scheme, block)) return nullptr;
        // Rows from the bottom, as in the picture.
        std::vector<uint8_t> full(size_t(t) * size_t(t) * 3);
        for (int y = 0; y < t; ++y)
            for (int x = 0; x < t; ++x) {
                const engine::Color& c = block[size_t((t - 1 - y) * t + x)];
                uint8_t* p = &full[(size_t(y) * size_t(t) + size_t(x)) * 3];
                p[0] = c.r8();
                p[1] = c.g8();
                p[2] = c.b8();
            }
        cell.resize(size_t(cw) * size_t(ch) * 3);
        for (int y = 0; y < ch; ++y) {
            const int y0 = taps_.downFirst[size_t(y)], y1 = taps_.downSecond[size_t(y)];
            const double ty = taps_.downWeight[size_t(y)];
            for (int x = 0; x < cw; ++x) {
                const int x0 = taps_.acrossFirst[size_t(x)], x1 = taps_.acrossSecond[size_t(x)];
                const double tx = taps_.acrossWeight[size_t(x)];
                const uint8_t* a = &full[(size_t(y0) * size_t(t) + size_t(x0)) * 3];
                const uint8_t* b = &full[(size_t(y0) * size_t(t) + size_t(x1)) * 3];
                const uint8_t* c = &full[(size_t(y1) * size_t(t) + size_t(x0)) * 3];
                const uint8_t* d = &full[(size_t(y1) * size_t(t) + size_t(x1)) * 3];
                uint8_t* o = &cell[(size_t(y) * size_t(cw) + size_t(x)) * 3];
                for (int k = 0; k < 3; ++k) {
                    double top = a[k] + (b[k] - a[k]) * tx;
                    double bottom = c[k] + (d[k] - c[k]) * tx;
                    o[k] = uint8_t(std::lround(top + (bottom - top) * ty));
                }
            }
        }
        return &cell;
    };

    std::vector<uint8_t> rgb(size_t(kPreviewWidth) * size_t(kPreviewHeight) * 3, 0);
    forEachCell(level, [&](int k, int i, int drawn) {
        const auto* cell = cellFor(drawn);
        if (!cell) return;
        const int baseY = (numHeight - 1 - i) * ch;  // row 0 of the level lands at the top
        for (int y = 0; y < ch; ++y)
            std::memcpy(&rgb[(size_t(baseY + y) * size_t(kPreviewWidth) + size_t(k * cw)) * 3],
                        &(*cell)[size_t(y) * size_t(cw) * 3], size_t(cw) * 3);
    });
    return std::make_shared<engine::Image>(kPreviewWidth, kPreviewHeight, std::move(rgb));
}

bool CreateScreen::tintedBlock(int code, int t, int scheme, std::vector<engine::Color>& block) const {
    const Balance::ColorTable* tables[3] = {&Balance::arrColor_0, &Balance::arrColor_1, &Balance::arrColor_2};
    TileRule rule = kRules[code];
    const engine::SpriteRef& tile = arrBlock[size_t(rule.slot)];
    if (!tile || tile->width < t || tile->height < t) return false;
    std::vector<uint32_t> pix(size_t(t) * size_t(t));
    // Art drawn at a whole multiple of the tile size (the smooth skin's figures) is averaged down to
    // it; other tiles give their top-left corner.
    const int k = tile->width == tile->height && tile->width % t == 0 ? tile->width / t : 1;
    for (int r = 0; r < t; ++r)
        for (int c = 0; c < t; ++c) {
            if (k == 1) {
                pix[size_t(r * t + c)] = tile->rgba[size_t(r * tile->width + c)];
                continue;
            }
            double sum[4] = {0, 0, 0, 0};
            for (int y = r * k; y < (r + 1) * k; ++y)
                for (int x = c * k; x < (c + 1) * k; ++x) {
                    engine::Color px = unpack(tile->rgba[size_t(y * tile->width + x)]);
                    sum[0] += px.r * px.a;
                    sum[1] += px.g * px.a;
                    sum[2] += px.b * px.a;
                    sum[3] += px.a;
                }
            const double a = sum[3];
            pix[size_t(r * t + c)] =
                a > 0 ? pack({float(sum[0] / a), float(sum[1] / a), float(sum[2] / a), float(a / (k * k))}) : 0u;
        }
    if (rule.table >= 0) changeColor(pix, (*tables[rule.table])[size_t(scheme)]);
    const engine::SpriteRef& empty = arrBlock[6];
    block.resize(pix.size());
    for (int r = 0; r < t; ++r)
        for (int c = 0; c < t; ++c) {
            engine::Color px = unpack(pix[size_t(r * t + c)]);
            // The picture has no alpha: see-through parts of a tile show the empty tile.
            if (px.a < 1 && empty && empty->width >= t && empty->height >= t) {
                engine::Color e = unpack(empty->rgba[size_t(r * empty->width + c)]);
                px = {px.r * px.a + e.r * (1 - px.a), px.g * px.a + e.g * (1 - px.a), px.b * px.a + e.b * (1 - px.a),
                      1};
            }
            px.a = 1;
            block[size_t(r * t + c)] = px;
        }
    return true;
}

void CreateScreen::forEachCell(int level, const std::function<void(int k, int i, int code)>& cellAt) const {
    auto fields = LevelString::split(LevelString::clean(Balance::levelsArray[size_t(level)]));
    int robots = 0;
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
                if (place)
                    ++robots;
                else
                    drawn = cell::Empty;
            }
            cellAt(k, i, drawn);
        }
    }
}

// The whole picture at full size, scaled down: for tile sizes whose scaling mixes neighbouring cells.
std::shared_ptr<engine::Image> CreateScreen::drawWhole(int level, int t) {
    engine::Image image(numWidth * t, numHeight * t);
    const int scheme = std::clamp(Balance::colorScheme, 0, 5);
    std::array<std::vector<engine::Color>, cell::Highest + 1> blocks;
    std::array<bool, cell::Highest + 1> tried{};
    forEachCell(level, [&](int k, int i, int drawn) {
        auto& block = blocks[size_t(drawn)];
        if (!tried[size_t(drawn)]) {
            tried[size_t(drawn)] = true;
            tintedBlock(drawn, t, scheme, block);
        }
        if (block.empty()) return;
        // The image's origin is its lower-left corner, the tile's its top-left.
        int baseY = (numHeight - 1 - i) * t;
        for (int r = 0; r < t; ++r)
            for (int c = 0; c < t; ++c) image.setPixel(k * t + c, baseY + (t - 1 - r), block[size_t(r * t + c)]);
    });
    ClearMemory();
    return ResizeBill(image, kPreviewWidth, kPreviewHeight);
}

std::shared_ptr<engine::Image> CreateScreen::cachedLevel(int index) {
    auto& cache = Balance::arrTextureLevel;
    if (index < 0 || size_t(index) >= cache.size()) return setLevel(index);
    if (!cache[size_t(index)]) cache[size_t(index)] = setLevel(index);
    return cache[size_t(index)];
}
