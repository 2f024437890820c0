// The level drawn through the renderer's cached layer looks exactly as when every sprite is drawn
// straight into the window: shots of one run compared pixel by pixel with those of the other.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/services/Image.h"
#include "tests/game/GameRun.h"

using namespace testing_support;

namespace {

const std::string kLevels = std::string(BRICKFIRE_TEST_DATA) + "/render/render_levels.xml";

// A burn beside the runner, the hole open, then closed; the chest taken, so the exit shows.
const std::string kScript =
    "at 1.3 key down z\n"
    "at 1.34 key up z\n"
    "at 1.9 shot open.png\n"
    "at 8.2 shot closed.png\n"
    "at 8.3 key down right\n"
    "at 8.6 key up right\n"
    "at 9.4 dump d.json\n"
    "at 9.5 shot exit.png\n";

GameRun run(bool direct, int skin) {
    if (direct) setenv("BRICKFIRE_DRAW_DIRECT", "1", 1);
    GameRun r;
    r.result = runHeadless(r.dir,
                           {"--scene", "003_Game", "--levels", kLevels, "--tutorial", kLevels, "--screen", "1280x720",
                            "--set", "numLevel=1", "--set", "onAI=True", "--set", "numSkin=" + std::to_string(skin),
                            "--set", "colorScheme=" + std::to_string(skin == 1 ? 0 : 3)},
                           kScript);
    unsetenv("BRICKFIRE_DRAW_DIRECT");
    return r;
}

engine::Image shot(const GameRun& r, const std::string& name) {
    const std::string png = readText(r.dir / name);
    auto image = engine::Image::decode(std::vector<uint8_t>(png.begin(), png.end()));
    return image ? *image : engine::Image();
}

TEST(DrawCacheHarness, LayerCacheChangesNoPixel) {
    for (int skin : {1, 2}) {
        GameRun cached = run(false, skin), direct = run(true, skin);
        ASSERT_EQ(cached.result.exitStatus, 0) << cached.result.output;
        ASSERT_EQ(direct.result.exitStatus, 0) << direct.result.output;
        // The run did what the shots are meant to show.
        EXPECT_EQ(cached.dump("d.json")["balance"]["chestsLeft"].asInt(), 0);
        for (const char* name : {"open.png", "closed.png", "exit.png"}) {
            engine::Image a = shot(cached, name), b = shot(direct, name);
            ASSERT_FALSE(a.empty()) << name;
            ASSERT_EQ(a.width(), b.width()) << name;
            ASSERT_EQ(a.height(), b.height()) << name;
            size_t differing = 0, first = 0;
            for (size_t i = 0; i < a.rgb().size(); ++i)
                if (a.rgb()[i] != b.rgb()[i] && differing++ == 0) first = i / 3;
            EXPECT_EQ(differing, 0u) << "skin " << skin << ", " << name << ": first at x " << first % 1280 << ", y "
                                     << 719 - first / 1280;
        }
    }
}

}  // namespace
