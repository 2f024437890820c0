// Renderer.h -- draws the world of a scene through its main camera, and maps world <-> window.
//
// Window pixels have their origin at the top-left, y down; world units have y up. The camera's
// halfHeight maps to half the window height and the window's aspect sets the visible width.
// A scene without a camera is seen as if by a default one at (0, 0, -10) with halfHeight 5.
//
// The static layer: sprite renderers marked staticLayer that come first in drawing order (a level's
// background and terrain) are drawn once into a texture of the window's size, which each frame then
// copies in place of the clear. Every frame the renderer compares what each member would draw
// (sprite, pixel rectangle, colour, depth) with what the layer holds and redraws only the
// regions that differ, so a hole opening redraws one cell. Members are drawn with the very calls a
// direct draw would make, whole and unclipped, so the layer holds exactly the pixels a direct draw
// would. A change of camera, window size or renderer redraws the whole layer. A marked renderer that
// comes after an unmarked one in drawing order is drawn each frame like any other.
#pragma once
#include <SDL_rect.h>
#include <cstddef>

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Draw.h"
#include "engine/render/Sprite.h"
#include "engine/render/Viewport.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Camera;
class Scene;
class SpriteRenderer;

// What a camera (or the default one, for null) looks at.
struct CameraView {
    Vec2 position{0, 0};  // world units, the centre of the view
    float z = -10;  // objects with a smaller world z are not seen
    float halfHeight = 5;
    Color background{0, 0, 0, 1};
};
CameraView cameraView(const Camera* camera);

// Window pixels per world unit.
float windowPixelsPerWorldUnit(const Camera* camera, const Viewport& viewport);
Vec2 worldToWindow(const Camera* camera, const Viewport& viewport, Vec2 world);
Vec2 windowToWorld(const Camera* camera, const Viewport& viewport, Vec2 windowPx);

class Renderer {
public:
    // Clears with the camera's background, then draws every enabled SpriteRenderer of an active
    // object in front of the camera: larger z first, then lower sortingOrder, then creation order.
    void drawWorld(const Scene& scene, SDL_Renderer* renderer, const Viewport& viewport);
    // Sprites copied to the window in the last drawWorld (the layer counts as one).
    int lastDrawCount() const { return lastDrawCount_; }
    // Layer members drawn into the layer in the last drawWorld (all of them on a full redraw).
    int lastLayerRedrawCount() const { return lastLayerRedraws_; }

    // Off, every sprite is drawn scaled straight into the window each frame, as a reference; the
    // environment variable BRICKFIRE_DRAW_DIRECT=1 starts it off (tests compare the two).
    bool useStaticLayer = true;

    Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    ~Renderer();

private:
    struct Item {
        const SpriteRenderer* sprite;
        float z;
        int sortingOrder;
    };
    // What one sprite puts on the window: compared to know whether the layer must change.
    struct Placed {
        const SpriteRenderer* owner;
        SpriteRef sprite;
        SDL_Rect rect;  // window pixels
        uint32_t color;
        float z;
        int sortingOrder;
        int flip;
        bool sameLook(const Placed& o) const;
    };
    struct LayerKey {
        SDL_Renderer* renderer = nullptr;
        int width = 0, height = 0;
        float x = 0, y = 0, halfHeight = 0;
        uint32_t background = 0;
        bool operator==(const LayerKey&) const = default;
    };

    void collectItems(const Scene& scene, const CameraView& view);
    size_t placeLayerMembers(const CameraView& view, const Viewport& viewport);
    bool drawLayer(SDL_Renderer* r, const CameraView& view, const Viewport& viewport);
    bool place(const SpriteRenderer& sr, float z, const CameraView& view, const Viewport& vp, Placed& out) const;
    void drawPlaced(SDL_Renderer* r, const Placed& p);
    bool updateLayer(SDL_Renderer* r, const LayerKey& key, Color background);
    bool remakeLayer(SDL_Renderer* r, const LayerKey& key, Color background);
    bool layerHoldsPlaced() const;
    bool findDirtyRegions();
    void redrawWholeLayer(SDL_Renderer* r, const LayerKey& key);
    void copyBase(SDL_Renderer* r, const SDL_Rect* area);
    bool redrawLayerRect(SDL_Renderer* r, SDL_Rect rect);
    bool isBase(const Placed& p) const;
    SDL_Texture* makeTarget(SDL_Renderer* r, int w, int h);

    std::vector<Item> items_;  // kept between frames to spare the allocation
    std::vector<Placed> placed_;
    std::vector<Placed> layerMembers_;  // what the layer holds
    std::vector<SDL_Rect> dirty_;
    SDL_Texture* layer_ = nullptr;
    SDL_Texture* base_ = nullptr;  // the layer's first member alone, when it is large
    draw::Rgba8 layerBackground_;
    LayerKey layerKey_;
    int lastDrawCount_ = 0;
    int lastLayerRedraws_ = 0;
};

// Frees every sprite texture made on this renderer; platforms call it before destroying one.
void releaseRendererTextures(SDL_Renderer* renderer);
size_t liveSpriteTextureCount();

}  // namespace engine
