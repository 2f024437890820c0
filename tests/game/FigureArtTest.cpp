// The runner's, robots' and chests' shipped art as the game draws it: big enough to fill a cell,
// each animation state with its own frames, and an edge that stands out from the back wall of every
// colour scheme (WCAG contrast ratio of relative luminances) once the scheme's tint is applied.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/SpriteLibrary.h"
#include "engine/services/Resources.h"
#include "game/Balance.h"

namespace {

// Below this an outline blurs into the wall behind it; 3:1 is WCAG's floor for graphics. No dark
// line reaches it on these walls, hence the light rim; and the grey and green schemes' robot tints
// keep even white art under it, hence the robot's rim keeps its own colour.
constexpr double kMinEdgeContrast = 3.0;
constexpr int kOpaque = 128;  // alpha at which a pixel counts as part of the figure

struct Rgb {
    double r, g, b;  // 0..1, sRGB
};

double linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double luminance(Rgb c) { return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b); }
double contrast(Rgb a, Rgb b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgb rgbOf(uint32_t c) { return {(c >> 24) / 255.0, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0}; }
int alphaOf(uint32_t c) { return int(c & 0xFF); }
Rgb times(Rgb c, engine::Color k) { return {c.r * k.r, c.g * k.g, c.b * k.b}; }
Rgb over(Rgb top, double a, Rgb under) {
    return {top.r * a + under.r * (1 - a), top.g * a + under.g * (1 - a), top.b * a + under.b * (1 - a)};
}

const std::vector<std::string> kRunnerStates = {"stand", "start", "run",     "climb", "ladder", "hang",
                                                "chain", "fall",  "bigfire", "pit",   "win",    "death"};
const std::vector<std::string> kRobotStates = {"stand", "pause", "run",  "climb", "ladder", "hang",
                                               "chain", "fall",  "hole", "out",   "win",    "death"};

class FigureArt : public ::testing::Test {
protected:
    std::unique_ptr<engine::Resources> resources;
    std::unique_ptr<engine::SpriteLibrary> library;

    void SetUp() override {
        Balance::resetToDefaults();
        resources = std::make_unique<engine::Resources>(engine::Resources::defaultRoot());
        library = std::make_unique<engine::SpriteLibrary>(*resources);
        std::string error;
        ASSERT_TRUE(library->loadAll(error)) << error;
    }
    void TearDown() override { Balance::resetToDefaults(); }

    std::vector<engine::SpriteRef> sheet(int skin, const std::string& name) {
        const std::string full = "skin" + std::to_string(skin) + "/" + name;
        EXPECT_TRUE(library->has(full)) << full;
        return library->frames(full);
    }

    // The darkest and the brightest pixel of the back wall as a scheme tints it.
    std::pair<Rgb, Rgb> wall(int skin, int scheme) {
        const auto frame = sheet(skin, "background/whole").front();
        const engine::Color tint = Balance::arrColor_6[size_t(scheme)];
        Rgb dark{1, 1, 1}, light{0, 0, 0};
        for (uint32_t c : frame->rgba) {
            const Rgb p = times(rgbOf(c), tint);
            if (luminance(p) < luminance(dark)) dark = p;
            if (luminance(p) > luminance(light)) light = p;
        }
        return {dark, light};
    }

    // The lowest contrast between the figure's outermost pixels, drawn over the wall with the tint,
    // and the wall. Pixels on the frame's border are cut by the cell (feet on the floor), not edge.
    // A frame with no fully opaque pixel is fading out and left out.
    double worstEdge(const engine::Sprite& f, engine::Color tint, Rgb wallColour) {
        if (std::none_of(f.rgba.begin(), f.rgba.end(), [](uint32_t c) { return alphaOf(c) == 255; })) return 99;
        auto a = [&](int x, int y) { return alphaOf(f.rgba[size_t(y * f.width + x)]); };
        double worst = 99;
        for (int y = 1; y + 1 < f.height; ++y)
            for (int x = 1; x + 1 < f.width; ++x) {
                if (a(x, y) < kOpaque) continue;
                if (a(x - 1, y) >= kOpaque && a(x + 1, y) >= kOpaque && a(x, y - 1) >= kOpaque &&
                    a(x, y + 1) >= kOpaque)
                    continue;
                const size_t i = size_t(y * f.width + x);
                const bool fixed = f.fixedPart && alphaOf(f.fixedPart->rgba[i]) > 0;
                const Rgb own = fixed ? rgbOf(f.rgba[i]) : times(rgbOf(f.rgba[i]), tint);
                worst = std::min(worst, contrast(over(own, a(x, y) / 255.0, wallColour), wallColour));
            }
        return worst;
    }
};

TEST_F(FigureArt, RunnerAndRobotEdgesStandOutFromTheWallInEverySchemeAndState) {
    const engine::Color white{1, 1, 1, 1};
    for (int skin : {1, 2})
        for (int scheme = 0; scheme < 6; ++scheme) {
            const auto [dark, light] = wall(skin, scheme);
            struct Figure {
                std::string file;
                const std::vector<std::string>* states;
                engine::Color tint;
            };
            for (const Figure& fig : {Figure{"runner", &kRunnerStates, white},
                                      Figure{"robot", &kRobotStates, Balance::arrColor_2[size_t(scheme)]}})
                for (const auto& state : *fig.states) {
                    double worst = 99;
                    for (const auto& f : sheet(skin, fig.file + "/" + state))
                        worst = std::min({worst, worstEdge(*f, fig.tint, dark), worstEdge(*f, fig.tint, light)});
                    EXPECT_GE(worst, kMinEdgeContrast)
                        << "skin " << skin << ", scheme " << scheme << ": " << fig.file << "/" << state;
                }
        }
}

TEST_F(FigureArt, FiguresAndChestsFillMostOfTheirCell) {
    struct Case {
        const char* sheet;
        double minWidth, minHeight;  // of the opaque part, as fractions of the cell
    };
    // Standing figures are narrower than tall; a chest is a broad box.
    for (const Case& c : {Case{"runner/stand", 0.6, 0.85}, Case{"robot/stand", 0.6, 0.85},
                          Case{"robot/pause", 0.6, 0.85}, Case{"chest/whole", 0.75, 0.75}})
        for (int skin : {1, 2}) {
            const auto& f = *sheet(skin, c.sheet).front();
            int x0 = f.width, x1 = -1, y0 = f.height, y1 = -1;
            for (int y = 0; y < f.height; ++y)
                for (int x = 0; x < f.width; ++x)
                    if (alphaOf(f.rgba[size_t(y * f.width + x)]) >= kOpaque) {
                        x0 = std::min(x0, x), x1 = std::max(x1, x);
                        y0 = std::min(y0, y), y1 = std::max(y1, y);
                    }
            EXPECT_GE(double(x1 - x0 + 1) / f.width, c.minWidth) << "skin " << skin << " " << c.sheet;
            EXPECT_GE(double(y1 - y0 + 1) / f.height, c.minHeight) << "skin " << skin << " " << c.sheet;
        }
}

TEST_F(FigureArt, EveryAnimationStateHasItsOwnFrames) {
    for (int skin : {1, 2})
        for (const auto& [file, states] :
             {std::pair{std::string("runner"), &kRunnerStates}, std::pair{std::string("robot"), &kRobotStates}})
            for (size_t i = 0; i < states->size(); ++i)
                for (size_t j = i + 1; j < states->size(); ++j) {
                    const auto a = sheet(skin, file + "/" + (*states)[i]), b = sheet(skin, file + "/" + (*states)[j]);
                    const bool same =
                        a.size() == b.size() &&
                        std::equal(a.begin(), a.end(), b.begin(), [](auto& p, auto& q) { return p->rgba == q->rgba; });
                    EXPECT_FALSE(same) << "skin " << skin << " " << file << ": " << (*states)[i] << " and "
                                       << (*states)[j];
                }
}

}  // namespace
