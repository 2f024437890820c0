// Renderer.cpp -- world drawing: collect what the camera sees, sort by depth, copy the textures.
#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

CameraView cameraView(const Camera* camera) {
    CameraView v;
    if (!camera) return v;
    Vec3 p = camera->gameObject().worldPosition();
    v.position = p.xy();
    v.z = p.z;
    v.halfHeight = camera->halfHeight > 0 ? camera->halfHeight : 5.f;
    v.background = camera->background;
    return v;
}

static float pixelsPerUnit(const CameraView& v, const Viewport& vp) { return float(vp.windowHeight) / (2 * v.halfHeight); }

float windowPixelsPerWorldUnit(const Camera* camera, const Viewport& viewport) {
    return pixelsPerUnit(cameraView(camera), viewport);
}

Vec2 worldToWindow(const Camera* camera, const Viewport& viewport, Vec2 world) {
    CameraView v = cameraView(camera);
    float k = pixelsPerUnit(v, viewport);
    return {float(viewport.windowWidth) / 2 + (world.x - v.position.x) * k,
            float(viewport.windowHeight) / 2 - (world.y - v.position.y) * k};
}

Vec2 windowToWorld(const Camera* camera, const Viewport& viewport, Vec2 windowPx) {
    CameraView v = cameraView(camera);
    float k = pixelsPerUnit(v, viewport);
    if (k <= 0) return v.position;
    return {v.position.x + (windowPx.x - float(viewport.windowWidth) / 2) / k,
            v.position.y - (windowPx.y - float(viewport.windowHeight) / 2) / k};
}

void Renderer::drawWorld(const Scene& scene, SDL_Renderer* r, const Viewport& viewport) {
    lastDrawCount_ = 0;
    if (!r) return;
    const Camera* camera = scene.mainCamera();
    CameraView view = cameraView(camera);
    SDL_SetRenderDrawColor(r, view.background.r8(), view.background.g8(), view.background.b8(), view.background.a8());
    SDL_RenderClear(r);

    items_.clear();
    for (auto& o : scene.objects()) {
        if (o->pendingDestroy() || !o->activeInHierarchy()) continue;
        const auto& comps = o->components();
        // Most objects have no renderer; find one before working out the world position.
        bool any = false;
        for (auto& c : comps)
            if (c->enabled && dynamic_cast<const SpriteRenderer*>(c.get())) any = true;
        if (!any) continue;
        float z = o->worldPosition().z;
        if (z < view.z) continue;
        for (auto& c : comps) {
            auto* sr = dynamic_cast<const SpriteRenderer*>(c.get());
            if (sr && sr->enabled && sr->sprite) items_.push_back({sr, z, sr->sortingOrder});
        }
    }
    // Objects come in creation order, so a stable sort keeps it among equals.
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.z != b.z) return a.z > b.z;
        return a.sortingOrder < b.sortingOrder;
    });

    const float k = pixelsPerUnit(view, viewport);
    const float cx = float(viewport.windowWidth) / 2, cy = float(viewport.windowHeight) / 2;
    for (const Item& it : items_) {
        const SpriteRenderer& sr = *it.sprite;
        Rect b = sr.worldBounds();
        // Whole-pixel edges, each rounded on its own, so that touching tiles share an edge exactly.
        int x0 = int(std::floor(cx + (b.x - view.position.x) * k + 0.5f));
        int x1 = int(std::floor(cx + (b.x + b.w - view.position.x) * k + 0.5f));
        int y0 = int(std::floor(cy - (b.y + b.h - view.position.y) * k + 0.5f));
        int y1 = int(std::floor(cy - (b.y - view.position.y) * k + 0.5f));
        if (x1 <= x0 || y1 <= y0) continue;
        if (x1 <= 0 || y1 <= 0 || x0 >= viewport.windowWidth || y0 >= viewport.windowHeight) continue;
        SDL_Texture* tex = sr.sprite->texture(r);
        if (!tex) continue;
        SDL_SetTextureColorMod(tex, sr.color.r8(), sr.color.g8(), sr.color.b8());
        SDL_SetTextureAlphaMod(tex, sr.color.a8());
        Vec3 s = sr.gameObject().worldScale();
        int flip = SDL_FLIP_NONE;
        if (s.x < 0) flip |= SDL_FLIP_HORIZONTAL;
        if (s.y < 0) flip |= SDL_FLIP_VERTICAL;
        SDL_Rect dst{x0, y0, x1 - x0, y1 - y0};
        SDL_RenderCopyEx(r, tex, nullptr, &dst, 0, nullptr, SDL_RendererFlip(flip));
        ++lastDrawCount_;
    }
}

}  // namespace engine
