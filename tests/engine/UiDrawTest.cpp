// Screen UI drawn by the software renderer into a small surface: order, visibility, tints, text,
// raw images and the focus frame, checked a pixel or a few at a time.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/services/Image.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace {

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Rgb& c) { return os << "(" << c.r << "," << c.g << "," << c.b << ")"; }

// A 640 x 360 window: half a canvas unit per pixel.
struct UiDrawFixture : ::testing::Test {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 640, 360, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    Viewport viewport = Viewport::forWindow(640, 360);
    std::unique_ptr<Scene> scene = std::make_unique<Scene>("draw");
    UISystem ui;

    ~UiDrawFixture() override {
        scene.reset();  // textures go before their renderer
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }

    Canvas& canvas(const std::string& name, int sortOrder = 0) {
        auto& c = scene->createObject(name).addComponent<Canvas>();
        c.sortOrder = sortOrder;
        return c;
    }
    // Canvas units, top-left origin.
    GameObject& element(const std::string& name, GameObject& parent, Rect r) {
        auto& o = scene->createObject(name, &parent);
        o.addComponent<UIElement>().place({0, 1}, {r.x, -r.y}, {r.w, r.h});
        return o;
    }
    UIImage& fill(const std::string& name, GameObject& parent, Rect r, Color c) {
        auto& img = element(name, parent, r).addComponent<UIImage>();
        img.color = c;
        return img;
    }
    void render() {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        ui.draw(*scene, renderer, viewport);
    }
    // At a canvas point.
    Rgb at(float cx, float cy) {
        SDL_Rect px{int(cx * viewport.canvasScale), int(cy * viewport.canvasScale), 1, 1};
        uint32_t v = 0;
        SDL_RenderReadPixels(renderer, &px, SDL_PIXELFORMAT_ARGB8888, &v, 4);
        return {int((v >> 16) & 0xFF), int((v >> 8) & 0xFF), int(v & 0xFF)};
    }
    // Pixels in a canvas rect that match a test.
    template <class F>
    int count(Rect r, F match) {
        int n = 0;
        for (float y = r.y; y < r.y + r.h; y += 1 / viewport.canvasScale)
            for (float x = r.x; x < r.x + r.w; x += 1 / viewport.canvasScale)
                if (match(at(x, y))) ++n;
        return n;
    }
};

const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

TEST_F(UiDrawFixture, CanvasesDrawBySortOrderAndHiddenOnesNotAtAll) {
    auto& top = canvas("Top", 2);
    auto& bottom = canvas("Bottom", 1);
    fill("Green", top.gameObject(), {100, 100, 200, 200}, kGreen);
    fill("Red", bottom.gameObject(), {0, 0, 400, 400}, kRed);
    // Children after their parent, later siblings over earlier ones.
    auto& parent = element("Panel", bottom.gameObject(), {500, 0, 300, 300});
    parent.addComponent<UIImage>().color = kBlue;
    fill("Child", parent, {0, 0, 100, 100}, kGreen);
    render();
    EXPECT_EQ(at(150, 150), (Rgb{0, 255, 0}));
    EXPECT_EQ(at(50, 50), (Rgb{255, 0, 0}));
    EXPECT_EQ(at(550, 50), (Rgb{0, 255, 0}));
    EXPECT_EQ(at(700, 200), (Rgb{0, 0, 255}));
    EXPECT_EQ(at(450, 50), (Rgb{0, 0, 0}));

    top.shown = false;
    parent.setActive(false);
    render();
    EXPECT_EQ(at(150, 150), (Rgb{255, 0, 0}));
    EXPECT_EQ(at(550, 50), (Rgb{0, 0, 0}));
}

TEST_F(UiDrawFixture, ButtonTintFollowsItsState) {
    auto& c = canvas("Menu");
    auto& img = fill("Play", c.gameObject(), {0, 0, 200, 200}, {1, 1, 1, 1});
    auto& b = img.gameObject().addComponent<Button>();
    b.pressedColor = {0.5f, 0.5f, 0.5f, 1};
    b.disabledColor = {1, 0, 0, 1};
    render();
    EXPECT_EQ(at(100, 100), (Rgb{255, 255, 255}));

    Input input;
    input.touchEvent(Touch::Phase::Began, 1, {100, 100});
    ui.processInput(*scene, input, viewport);
    render();
    EXPECT_EQ(at(100, 100), (Rgb{128, 128, 128}));
    // The image's own colour is not changed: the tint is applied in drawing.
    EXPECT_EQ(img.color, (Color{1, 1, 1, 1}));

    b.interactable = false;
    render();
    EXPECT_EQ(at(100, 100), (Rgb{255, 0, 0}));
}

TEST_F(UiDrawFixture, TextDrawsItsRunsInTheirColoursInsideItsRect) {
    auto& c = canvas("Help");
    auto& t = element("Help", c.gameObject(), {100, 100, 1000, 200}).addComponent<Text>();
    t.text = "<color=#FFFF00>EASY MODE</color>: Robots run slower";
    t.fontSize = 60;
    render();
    auto yellow = [](Rgb p) { return p.r > 200 && p.g > 200 && p.b < 60; };
    auto white = [](Rgb p) { return p.r > 200 && p.g > 200 && p.b > 200; };
    int yellowLeft = count({100, 100, 330, 80}, yellow);
    EXPECT_GT(yellowLeft, 50);
    EXPECT_GT(count({600, 100, 500, 80}, white), 50);
    EXPECT_EQ(count({600, 100, 500, 80}, yellow), 0);
    EXPECT_EQ(count({0, 0, 1280, 95}, [](Rgb p) { return p.r + p.g + p.b > 0; }), 0);

    // Centred at the bottom, the ink moves down into the lower half of the rect.
    t.text = "MIDDLE";
    t.alignment = TextAnchor::LowerCenter;
    render();
    auto lit = [](Rgb p) { return p.r + p.g + p.b > 300; };
    EXPECT_EQ(count({100, 100, 1000, 80}, lit), 0);
    EXPECT_GT(count({400, 220, 400, 80}, lit), 50);
    EXPECT_EQ(count({100, 200, 250, 100}, lit), 0);
}

TEST_F(UiDrawFixture, RawImageShowsItsBottomRowAtTheBottomAndFollowsChanges) {
    auto& c = canvas("News");
    auto image = std::make_shared<Image>(2, 2);
    image->setPixel(0, 0, kRed);  // bottom-left
    image->setPixel(1, 1, kBlue);  // top-right
    auto& raw = element("Picture", c.gameObject(), {0, 0, 400, 400}).addComponent<RawImage>();
    raw.image = image;
    render();
    EXPECT_EQ(at(20, 380), (Rgb{255, 0, 0}));
    EXPECT_EQ(at(380, 20), (Rgb{0, 0, 255}));

    image->setPixel(0, 0, kGreen);
    render();
    EXPECT_EQ(at(20, 380), (Rgb{0, 255, 0}));

    // A new image in place of the old one is shown even when it looks the same to a cache.
    auto other = std::make_shared<Image>(2, 2);
    other->fill({1, 1, 1, 1});
    raw.image = other;
    image.reset();
    render();
    EXPECT_EQ(at(20, 380), (Rgb{255, 255, 255}));
}

TEST_F(UiDrawFixture, FocusDrawsTheControlLargerInsideAThickWhiteFrameAndLeavesItsBoxes) {
    auto& c = canvas("Menu");
    auto& img = fill("Play", c.gameObject(), {200, 200, 200, 100}, kBlue);
    auto& b = img.gameObject().addComponent<Button>();
    fill("PlayIcon", img.gameObject(), {150, 0, 50, 100}, kRed);  // its right quarter
    render();
    EXPECT_EQ(at(196, 250), (Rgb{0, 0, 0}));
    EXPECT_EQ(at(405, 250), (Rgb{0, 0, 0}));
    ui.setFocus(*scene, &b);
    render();
    // Scaled about its centre (300, 250): the edge moves from x 200 to 192, its child along.
    EXPECT_EQ(at(196, 250), (Rgb{0, 0, 245}));  // highlighted tint
    EXPECT_EQ(at(405, 250), (Rgb{255, 0, 0}));
    // Outward from there: a dark edge, the white band (at its narrowest with no clock), a dark edge.
    EXPECT_EQ(at(191, 250), (Rgb{16, 16, 28}));
    EXPECT_EQ(at(187, 250), (Rgb{255, 255, 255}));
    EXPECT_EQ(at(187, 190), (Rgb{255, 255, 255}));
    EXPECT_EQ(at(183, 250), (Rgb{16, 16, 28}));
    EXPECT_EQ(at(176, 250), (Rgb{0, 0, 0}));
    // Only the drawing grew: layout and hit boxes are those of the unfocused control.
    Rect r = img.gameObject().getComponent<UIElement>()->rectInCanvas();
    EXPECT_EQ(r.x, 200);
    EXPECT_EQ(r.w, 200);
    EXPECT_EQ(ui.hitTest(*scene, {196, 250}), nullptr);
    EXPECT_EQ(ui.hitTest(*scene, {204, 250}), &b);
}

TEST(FocusLook, TheFrameBreathesWithoutEverThinningBelowItsWidth) {
    float least = 1e9f, most = 0;
    for (int i = 0; i <= 120; ++i) {
        auto look = UISystem::focusLook(i * UISystem::kFocusPeriod / 60);
        EXPECT_EQ(look.scale, UISystem::kFocusScale);
        least = std::min(least, look.frameWidth);
        most = std::max(most, look.frameWidth);
    }
    EXPECT_GT(UISystem::kFocusScale, 1.f);
    EXPECT_NEAR(least, UISystem::kFocusFrameWidth, 1e-3);
    EXPECT_NEAR(most, UISystem::kFocusFrameWidth + UISystem::kFocusFramePulse, 1e-3);
    // Periodic, and not a switch: half a period later it has moved partway.
    EXPECT_NEAR(UISystem::focusLook(0.3).frameWidth, UISystem::focusLook(0.3 + UISystem::kFocusPeriod).frameWidth,
                1e-3);
    const float quarter = UISystem::focusLook(UISystem::kFocusPeriod / 4).frameWidth;
    EXPECT_GT(quarter, least + 0.5f);
    EXPECT_LT(quarter, most - 0.5f);
}

}  // namespace
