// Images shown larger or smaller than their sprite, drawn by the software renderer: the same pixels
// as a scaled copy of the sprite straight into the window, whatever the size, tint and see-through
// pixels, and still right after the renderer that held their scaled copies went.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Draw.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UIImage.h"

using namespace engine;

namespace {

constexpr int kW = 320, kH = 200;

enum class Alpha { Soft, ClearOrOpaque, Opaque };

// Alphas side by side: every kind (soft edges), only clear and opaque (pixel art), or opaque only.
SpriteRef mixedSprite(int w, int h, Alpha kind) {
    auto s = std::make_shared<Sprite>();
    s->name = "mixed";
    s->width = w;
    s->height = h;
    static const uint8_t alphas[] = {0, 1, 77, 128, 200, 254, 255};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t rgb = (uint32_t(x * 37 + y * 11) & 0xFF) << 24 | (uint32_t(x * 5 + y * 91) & 0xFF) << 16 |
                           (uint32_t(x * y * 13) & 0xFF) << 8;
            const uint8_t a = alphas[(x + 2 * y) % 7];
            s->rgba.push_back(rgb | (kind == Alpha::Opaque ? 0xFFu : kind == Alpha::Soft ? a : a < 128 ? 0u : 0xFFu));
        }
    return s;
}

struct Window {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ~Window() {
        releaseRendererTextures(renderer);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    // A busy background, so that blending shows in every channel.
    void paintBackground() {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        for (int y = 0; y < kH; y += 10)
            for (int x = 0; x < kW; x += 10) {
                SDL_SetRenderDrawColor(renderer, uint8_t(x * 3), uint8_t(y * 5), uint8_t((x + y) * 7), 255);
                SDL_Rect r{x, y, 10, 10};
                SDL_RenderFillRect(renderer, &r);
            }
    }
    std::vector<uint32_t> pixels() {
        std::vector<uint32_t> px(size_t(kW) * kH);
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), kW * 4);
        return px;
    }
    // A scaled copy of the sprite's own texture, as images were drawn before.
    std::vector<uint32_t> reference(const Sprite& s, const Rect& dst, Color c) {
        paintBackground();
        SDL_Texture* t = s.texture(renderer);
        SDL_SetTextureColorMod(t, c.r8(), c.g8(), c.b8());
        SDL_SetTextureAlphaMod(t, c.a8());
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_FRect d{dst.x, dst.y, dst.w, dst.h};
        SDL_RenderCopyF(renderer, t, nullptr, &d);
        return pixels();
    }
    std::vector<uint32_t> image(const UIImage& img, const Rect& dst) {
        paintBackground();
        img.draw(renderer, dst, {1, 1, 1, 1});
        return pixels();
    }
};

int differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return n;
}

TEST(UiScaledImage, ThePixelsOfAScaledCopyAtEverySizeTintAndAlpha) {
    struct Case {
        const char* what;
        int spriteW, spriteH;
        Rect dst;
        Color color;
        Alpha alpha;
    };
    const Color white{1, 1, 1, 1};
    const std::vector<Case> cases = {
        {"grown a whole number of times", 24, 24, {10, 20, 48, 48}, white, Alpha::ClearOrOpaque},
        {"grown unevenly", 24, 24, {3, 7, 40, 40}, white, Alpha::ClearOrOpaque},
        {"stretched, odd sizes", 17, 9, {0, 0, 113, 61}, white, Alpha::ClearOrOpaque},
        {"shrunk", 64, 48, {30, 30, 37, 29}, white, Alpha::ClearOrOpaque},
        {"the whole window", 20, 12, {0, 0, float(kW), float(kH)}, white, Alpha::ClearOrOpaque},
        {"tinted", 24, 24, {50, 40, 90, 90}, {0.5f, 0.8f, 1, 1}, Alpha::ClearOrOpaque},
        {"faded", 24, 24, {50, 40, 90, 90}, {0.5f, 0.8f, 1, 0.4f}, Alpha::ClearOrOpaque},
        {"soft edges", 24, 24, {50, 40, 90, 90}, white, Alpha::Soft},
        {"soft edges, tinted and faded", 24, 24, {50, 40, 90, 90}, {0.5f, 0.8f, 1, 0.4f}, Alpha::Soft},
        {"opaque", 24, 24, {50, 40, 90, 90}, white, Alpha::Opaque},
        {"opaque, tinted", 24, 24, {5, 5, 70, 45}, {0.3f, 1, 0.6f, 1}, Alpha::Opaque},
        {"opaque, faded", 24, 24, {5, 5, 70, 45}, {1, 1, 1, 0.5f}, Alpha::Opaque},
        {"between whole pixels", 24, 24, {10.5f, 20.25f, 47.5f, 40}, white, Alpha::ClearOrOpaque},
        {"reaching past the edge", 24, 24, {290, 180, 60, 60}, white, Alpha::ClearOrOpaque},
    };
    Window w;
    for (const auto& c : cases) {
        UIImage img;
        img.sprite = mixedSprite(c.spriteW, c.spriteH, c.alpha);
        img.color = c.color;
        auto want = w.reference(*img.sprite, c.dst, c.color);
        // Twice: the second draw uses the scaled copy kept by the first.
        EXPECT_EQ(differing(w.image(img, c.dst), want), 0) << c.what;
        EXPECT_EQ(differing(w.image(img, c.dst), want), 0) << c.what << ", drawn again";
    }
}

TEST(UiScaledImage, ANewSpriteOrSizeIsNotMistakenForTheOldOne) {
    Window w;
    UIImage img;
    img.sprite = mixedSprite(24, 24, Alpha::ClearOrOpaque);
    const Rect at{10, 10, 60, 60};
    EXPECT_EQ(differing(w.image(img, at), w.reference(*img.sprite, at, {1, 1, 1, 1})), 0);
    img.sprite = mixedSprite(24, 24, Alpha::Opaque);  // may come back at the old one's address
    EXPECT_EQ(differing(w.image(img, at), w.reference(*img.sprite, at, {1, 1, 1, 1})), 0);
    const Rect bigger{10, 10, 61, 60};
    EXPECT_EQ(differing(w.image(img, bigger), w.reference(*img.sprite, bigger, {1, 1, 1, 1})), 0);
}

TEST(UiScaledImage, ARendererThatWentTakesItsCopiesAlong) {
    UIImage img;
    img.sprite = mixedSprite(24, 24, Alpha::ClearOrOpaque);
    const Rect at{10, 10, 60, 60};
    for (int i = 0; i < 3; ++i) {
        Window w;  // very likely at the same address as the one before
        EXPECT_EQ(differing(w.image(img, at), w.reference(*img.sprite, at, {1, 1, 1, 1})), 0) << "window " << i;
    }
}

}  // namespace
