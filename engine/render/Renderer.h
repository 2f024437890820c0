// Renderer.h -- draws the world of a scene through its main camera, and maps world <-> window.
//
// Window pixels have their origin at the top-left, y down; world units have y up. The camera's
// halfHeight maps to half the window height and the window's aspect sets the visible width.
// A scene without a camera is seen as if by a default one at (0, 0, -10) with halfHeight 5.
#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Viewport.h"

struct SDL_Renderer;

namespace engine {

class Camera;
class Scene;
class SpriteRenderer;

// What a camera (or the default one, for null) looks at.
struct CameraView {
    Vec2 position{0, 0};  // world units, the centre of the view
    float z = -10;        // objects with a smaller world z are not seen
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
    int lastDrawCount() const { return lastDrawCount_; }

private:
    struct Item {
        const SpriteRenderer* sprite;
        float z;
        int sortingOrder;
    };
    std::vector<Item> items_;  // kept between frames to spare the allocation
    int lastDrawCount_ = 0;
};

// Frees every sprite texture made on this renderer; platforms call it before destroying one.
void releaseRendererTextures(SDL_Renderer* renderer);
size_t liveSpriteTextureCount();

}  // namespace engine
