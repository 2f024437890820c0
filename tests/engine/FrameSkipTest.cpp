// Skipping still frames: a world and a canvas drawn through the frame recorder as the window draws
// them; a frame that looks like the last one is not drawn, any change that shows is.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Clock.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Draw.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/services/Image.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace {

constexpr uint32_t kPoison = 0xFF00FFFF;  // written over the window between frames

SpriteRef solid(uint32_t rgba) {
    auto s = std::make_shared<Sprite>();
    s->name = "solid";
    s->width = s->height = 16;
    s->rgba.assign(16 * 16, rgba);
    return s;
}

// A 320 x 180 window (a quarter canvas unit per pixel): a level of blocks in the cached layer, one
// actor, and a canvas with a panel, a text and a raw image.
class FrameSkip : public ::testing::Test {
protected:
    Clock clock;
    SceneManager scenes;
    std::unique_ptr<Platform> platform = makeHeadlessPlatform();
    Renderer renderer;
    UISystem ui;
    draw::FrameRecorder frames;
    SpriteRenderer* block = nullptr;
    GameObject* actor = nullptr;
    UIImage* panel = nullptr;
    Text* label = nullptr;
    std::shared_ptr<Image> picture = std::make_shared<Image>(4, 4);

    void SetUp() override {
        services().clock = &clock;
        services().scenes = &scenes;
        PlatformConfig pc;
        pc.width = 320;
        pc.height = 180;
        std::string error;
        ASSERT_TRUE(platform->init(pc, error)) << error;
        scenes.registerScene("t", [](Scene&) {});
        scenes.load("t");
        scenes.applyPendingLoad();
        Scene& s = *scenes.current();
        GameObject& cam = s.createObject("Main Camera");
        cam.localPosition = {0, 0, -10};
        cam.addComponent<Camera>().halfHeight = 5.625f;  // 16 px a unit
        for (int m = -4; m < 4; ++m) {
            auto& b = s.createObject("block").addComponent<SpriteRenderer>();
            b.gameObject().localPosition = {float(m) + 0.5f, -3.5f, 0};
            b.sprite = solid(0xA05020FF);
            b.staticLayer = true;
            if (!block) block = &b;
        }
        actor = &s.createObject("actor");
        actor->localPosition = {0.5f, 0.5f, -1};
        actor->addComponent<SpriteRenderer>().sprite = solid(0x2040E0FF);

        GameObject& canvas = s.createObject("Canvas");
        canvas.addComponent<Canvas>();
        auto place = [&](const std::string& name, Rect r) -> GameObject& {
            auto& o = s.createObject(name, &canvas);
            o.addComponent<UIElement>().place({0, 1}, {r.x, -r.y}, {r.w, r.h});
            return o;
        };
        panel = &place("panel", {40, 40, 200, 80}).addComponent<UIImage>();
        panel->color = {0.2f, 0.8f, 0.2f, 1};
        label = &place("label", {40, 600, 400, 80}).addComponent<Text>();
        label->text = "AB";
        place("picture", {1000, 40, 160, 160}).addComponent<RawImage>().image = picture;
    }
    void TearDown() override {
        scenes.unloadCurrent();
        platform->shutdown();
        services() = Services{};
    }

    // One window frame; before it the window is poisoned, so a frame not drawn leaves the poison.
    bool frame() {
        SDL_Renderer* r = platform->renderer();
        SDL_SetRenderDrawColor(r, 0xFF, 0x00, 0xFF, 0xFF);
        SDL_RenderClear(r);
        frames.begin(r);
        renderer.drawWorld(*scenes.current(), r, platform->viewport());
        ui.draw(*scenes.current(), r, platform->viewport());
        return frames.finish(false);
    }
    uint32_t at(int x, int y) {
        SDL_Rect px{x, y, 1, 1};
        uint32_t v = 0;
        SDL_RenderReadPixels(platform->renderer(), &px, SDL_PIXELFORMAT_RGBA8888, &v, 4);
        return v;
    }
};

TEST_F(FrameSkip, AStillFrameIsNotDrawnAgainUntilForcedOrInvalidated) {
    ASSERT_TRUE(frame());  // the first frame always draws
    EXPECT_EQ(at(168, 88), 0x2040E0FFu);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(frame()) << "still frame " << i;
        EXPECT_EQ(at(168, 88), kPoison) << "a skipped frame touched the window";
    }

    // A shot draws whatever it kept.
    frames.begin(platform->renderer());
    renderer.drawWorld(*scenes.current(), platform->renderer(), platform->viewport());
    ui.draw(*scenes.current(), platform->renderer(), platform->viewport());
    EXPECT_TRUE(frames.finish(true));
    EXPECT_EQ(at(168, 88), 0x2040E0FFu);

    frames.invalidate();
    EXPECT_TRUE(frame());
    EXPECT_FALSE(frame());
    draw::invalidate();  // the window was exposed
    EXPECT_TRUE(frame());
    EXPECT_EQ(at(168, 88), 0x2040E0FFu);
    EXPECT_FALSE(frame());
}

TEST_F(FrameSkip, EveryChangeThatShowsIsDrawnOnceThenTheFrameIsStillAgain) {
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const std::vector<Case> cases = {
        {"the actor moves", [&] { actor->localPosition.x += 1; }},
        {"the actor's sprite changes", [&] { actor->getComponent<SpriteRenderer>()->sprite = solid(0xE0E020FF); }},
        {"a panel blinks off", [&] { panel->enabled = false; }},
        {"a panel blinks on", [&] { panel->enabled = true; }},
        {"a panel fades", [&] { panel->color.a = 0.5f; }},
        {"a block's colour changes in the layer",
         [&] {
             block->color = {1, 1, 1, 0.5f};
         }},
        // Same size and place: only the remade texture tells the frames apart, perhaps at the same address.
        {"a text says something else", [&] { label->text = "BA"; }},
        {"a text's colour changes",
         [&] {
             label->color = {1, 0, 0, 1};
         }},
        {"a raw image gets new pixels",
         [&] {
             picture->setPixel(1, 1, Color{1, 0, 0, 1});
         }},
    };
    ASSERT_TRUE(frame());
    for (const auto& c : cases) {
        c.change();
        EXPECT_TRUE(frame()) << c.what;
        EXPECT_FALSE(frame()) << c.what << ", the frame after";
    }
}

TEST_F(FrameSkip, AMovedActorIsDrawnWhereItIsNow) {
    ASSERT_TRUE(frame());
    actor->localPosition.x += 2;  // 32 px to the right
    ASSERT_TRUE(frame());
    EXPECT_EQ(at(200, 88), 0x2040E0FFu);
    EXPECT_EQ(at(168, 88), 0x000000FFu) << "the old place shows the background";
}

}  // namespace
