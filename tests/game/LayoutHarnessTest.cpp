// The game scene keeps its bands at every window shape: the level whole inside the window, the
// status line below its last row, the pause control beside it, never over a cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/services/Image.h"
#include "tests/game/GameRun.h"

using namespace testing_support;

namespace {

struct Box {
    double left = 0, top = 0, right = 0, bottom = 0;
    bool overlaps(const Box& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
};

Box boxOf(const engine::Json& o) {
    const engine::Json& r = o["rect"];
    return {r[0].asNumber(), r[1].asNumber(), r[0].asNumber() + r[2].asNumber(), r[1].asNumber() + r[3].asNumber()};
}

// Rounding of the cell sizes to pixels.
constexpr double kSlack = 0.5;

}  // namespace

TEST(LayoutHarness, LevelStatusLineAndPauseKeepTheirBandsAtEveryShape) {
    // 16:9, 16:10, 4:3, 21:9 and a tall phone held sideways (20:9).
    for (auto [w, h] : {std::pair{1280, 720}, {1280, 800}, {1024, 768}, {2560, 1080}, {2400, 1080}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        GameRun r;
        r.result = runHeadless(r.dir,
                               {"--scene", "003_Game", "--set", "numLevel=3", "--set", "onAI=False", "--screen",
                                std::to_string(w) + "x" + std::to_string(h)},
                               "at 2 dump d.json\n");
        ASSERT_EQ(r.result.exitStatus, 0) << r.result.output;
        engine::Json d = r.dump("d.json");
        ASSERT_TRUE(d.isObject()) << r.result.output;

        Box level{1e9, 1e9, -1e9, -1e9};
        int cells = 0;
        for (auto& o : d["objects"].items()) {
            if (o["name"].asString().rfind("block_", 0) != 0 || !o["rect"].isArray()) continue;
            Box b = boxOf(o);
            level = {std::min(level.left, b.left), std::min(level.top, b.top), std::max(level.right, b.right),
                     std::max(level.bottom, b.bottom)};
            ++cells;
        }
        ASSERT_GT(cells, 32) << "no level cells in the dump";
        EXPECT_GE(level.left, -kSlack);
        EXPECT_GE(level.top, -kSlack);
        EXPECT_LE(level.right, w + kSlack);
        EXPECT_LE(level.bottom, h + kSlack);

        const engine::Json* bar = findObject(d, "StatusBar");
        const engine::Json* pause = findObject(d, "ButtonPause");
        ASSERT_TRUE(bar && (*bar)["rect"].isArray() && pause && (*pause)["rect"].isArray());
        Box status = boxOf(*bar), button = boxOf(*pause);
        EXPECT_GE(status.top, level.bottom - kSlack) << "the status line covers the level's last row";
        EXPECT_LE(status.bottom, h + kSlack);
        EXPECT_FALSE(button.overlaps(level)) << "the pause control covers level cells";
    }
}

TEST(LayoutHarness, EveryScenesBarsAreBlack) {
    // A 4:3 window has bars above and below the canvas, a 21:9 one on its sides.
    for (auto [w, h] : {std::pair{1024, 768}, {2560, 1080}})
        for (const char* scene : {"000_SelectStyle", "001_MainMenu", "003_Game"}) {
            SCOPED_TRACE(std::string(scene) + " " + std::to_string(w) + "x" + std::to_string(h));
            GameRun r;
            r.result = runHeadless(r.dir, {"--scene", scene, "--screen", std::to_string(w) + "x" + std::to_string(h)},
                                   "at 2 shot s.png\n");
            ASSERT_EQ(r.result.exitStatus, 0) << r.result.output;
            std::string bytes = readText(r.dir / "s.png");
            auto img = engine::Image::decode(std::vector<uint8_t>(bytes.begin(), bytes.end()));
            ASSERT_TRUE(img.has_value());
            // Image rows run from the bottom; a corner and a middle point of each bar.
            for (auto [x, y] : {std::pair{2, 2}, {w - 3, h - 3}, {w < 2 * h ? w / 2 : 2, w < 2 * h ? 2 : h / 2}}) {
                engine::Color c = img->pixel(x, h - 1 - y);
                EXPECT_TRUE(c.r8() == 0 && c.g8() == 0 && c.b8() == 0) << "at " << x << ", " << y;
            }
        }
}
