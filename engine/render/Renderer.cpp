// Renderer.cpp -- world drawing: collect what the camera sees, sort by depth, copy the textures.
#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_map>

#include "engine/render/Camera.h"
#include "engine/render/Draw.h"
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

// The world is letterboxed with the reference canvas: a window of another shape shows the same view
// (and the canvas's bands stay off it) with bars of background colour, never a cropped level.
static float pixelsPerUnit(const CameraView& v, const Viewport& vp) {
    return vp.canvasScale * kCanvasHeight / (2 * v.halfHeight);
}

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

Renderer::Renderer() {
    const char* direct = std::getenv("BRICKFIRE_DRAW_DIRECT");
    useStaticLayer = !(direct && direct[0] == '1');
}

Renderer::~Renderer() {
    destroyOwnedTexture(this, layer_);
    destroyOwnedTexture(this, base_);
}

bool Renderer::Placed::sameLook(const Placed& o) const {
    return owner == o.owner && sprite == o.sprite && rect.x == o.rect.x && rect.y == o.rect.y && rect.w == o.rect.w &&
           rect.h == o.rect.h && color == o.color && z == o.z && sortingOrder == o.sortingOrder && flip == o.flip;
}

bool Renderer::place(const SpriteRenderer& sr, float z, const CameraView& view, const Viewport& viewport,
                     Placed& out) const {
    const float k = pixelsPerUnit(view, viewport);
    const float cx = float(viewport.windowWidth) / 2, cy = float(viewport.windowHeight) / 2;
    Rect b = sr.worldBounds();
    // Whole-pixel edges, each rounded on its own, so that touching tiles share an edge exactly.
    int x0 = int(std::floor(cx + (b.x - view.position.x) * k + 0.5f));
    int x1 = int(std::floor(cx + (b.x + b.w - view.position.x) * k + 0.5f));
    int y0 = int(std::floor(cy - (b.y + b.h - view.position.y) * k + 0.5f));
    int y1 = int(std::floor(cy - (b.y - view.position.y) * k + 0.5f));
    if (x1 <= x0 || y1 <= y0) return false;
    if (x1 <= 0 || y1 <= 0 || x0 >= viewport.windowWidth || y0 >= viewport.windowHeight) return false;
    Vec3 s = sr.gameObject().worldScale();
    int flip = SDL_FLIP_NONE;
    if (s.x < 0) flip |= SDL_FLIP_HORIZONTAL;
    if (s.y < 0) flip |= SDL_FLIP_VERTICAL;
    out.owner = &sr;
    out.sprite = sr.sprite;
    out.rect = {x0, y0, x1 - x0, y1 - y0};
    out.color =
        uint32_t(sr.color.r8()) << 24 | uint32_t(sr.color.g8()) << 16 | uint32_t(sr.color.b8()) << 8 | sr.color.a8();
    out.z = z;
    out.sortingOrder = sr.sortingOrder;
    out.flip = flip;
    return true;
}

void Renderer::drawPlaced(SDL_Renderer* r, const Placed& p) {
    draw::Rgba8 mod{uint8_t(p.color >> 24), uint8_t(p.color >> 16), uint8_t(p.color >> 8), uint8_t(p.color)};
    SDL_FRect dst{float(p.rect.x), float(p.rect.y), float(p.rect.w), float(p.rect.h)};
    const Sprite& s = *p.sprite;
    if (s.fixedPart && s.tintedPart && (p.color | 0xFFu) != 0xFFFFFFFFu) {
        // The two parts share no pixel, so their order does not matter; the fade still applies to both.
        SDL_Texture* tinted = s.tintedPart->texture(r);
        SDL_Texture* fixed = s.fixedPart->texture(r);
        if (tinted) draw::copy(r, tinted, nullptr, dst, mod, SDL_BLENDMODE_BLEND, SDL_RendererFlip(p.flip));
        if (fixed)
            draw::copy(r, fixed, nullptr, dst, {255, 255, 255, mod.a}, SDL_BLENDMODE_BLEND, SDL_RendererFlip(p.flip));
        return;
    }
    SDL_Texture* tex = s.texture(r);
    if (!tex) return;
    draw::copy(r, tex, nullptr, dst, mod, SDL_BLENDMODE_BLEND, SDL_RendererFlip(p.flip));
}

// A scaled draw that is clipped picks its source pixels differently, so a region is redrawn with
// whole sprites only: it grows until every member it touches lies inside it, the base (the first,
// large member, kept in its own texture) is copied back into it, and the members are drawn again.
// False when the region grew too large to be worth it.
bool Renderer::redrawLayerRect(SDL_Renderer* r, SDL_Rect rect) {
    const size_t from = base_ ? 1 : 0;
    for (bool grew = true; grew;) {
        grew = false;
        for (size_t i = from; i < layerMembers_.size(); ++i) {
            const SDL_Rect& m = layerMembers_[i].rect;
            if (!SDL_HasIntersection(&m, &rect)) continue;
            SDL_Rect u;
            SDL_UnionRect(&rect, &m, &u);
            if (!SDL_RectEquals(&u, &rect)) {
                rect = u;
                grew = true;
            }
        }
        if (int64_t(rect.w) * rect.h * 8 > int64_t(layerKey_.width) * layerKey_.height) return false;
    }
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, layerBackground_.r, layerBackground_.g, layerBackground_.b, layerBackground_.a);
    SDL_RenderFillRect(r, &rect);
    if (base_) copyBase(r, &rect);
    for (size_t i = from; i < layerMembers_.size(); ++i) {
        if (!SDL_HasIntersection(&layerMembers_[i].rect, &rect)) continue;
        drawPlaced(r, layerMembers_[i]);
        ++lastLayerRedraws_;
    }
    return true;
}

SDL_Texture* Renderer::makeTarget(SDL_Renderer* r, int w, int h) {
    // The window's own pixel format, so that drawing into the layer blends exactly as drawing into
    // the window would.
    Uint32 format = SDL_PIXELFORMAT_RGBA32;
    if (SDL_Window* win = SDL_RenderGetWindow(r)) {
        SDL_RendererInfo info;
        Uint32 wf = SDL_GetWindowPixelFormat(win);
        if (SDL_GetRendererInfo(r, &info) == 0 && !(info.flags & SDL_RENDERER_SOFTWARE) && info.num_texture_formats > 0)
            format = info.texture_formats[0];
        else if (wf != SDL_PIXELFORMAT_UNKNOWN)
            format = wf;
    }
    SDL_Texture* t = SDL_CreateTexture(r, format, SDL_TEXTUREACCESS_TARGET, w, h);
    if (t) registerTexture(t, this, r);
    return t;
}

// Brings the layer up to date with placed_ (moved into layerMembers_). False when the renderer
// cannot draw into a texture.
bool Renderer::updateLayer(SDL_Renderer* r, const LayerKey& key, Color background) {
    if ((!ownsTexture(this, layer_) || !(key == layerKey_)) && !remakeLayer(r, key, background)) return false;
    // Members in the same order with the same looks: nothing to redraw (the usual frame).
    if (!layerMembers_.empty() && layerHoldsPlaced()) return true;

    bool full = findDirtyRegions();
    layerMembers_.swap(placed_);

    SDL_Texture* screen = SDL_GetRenderTarget(r);
    if (!full) {
        SDL_SetRenderTarget(r, layer_);
        for (const SDL_Rect& d : dirty_)
            if (!redrawLayerRect(r, d)) full = true;
    }
    if (full) redrawWholeLayer(r, key);
    SDL_SetRenderTarget(r, screen);
    noteTextureContentChange();
    return true;
}

// A new, empty layer for another camera, window size or renderer.
bool Renderer::remakeLayer(SDL_Renderer* r, const LayerKey& key, Color background) {
    destroyOwnedTexture(this, layer_);
    destroyOwnedTexture(this, base_);
    layer_ = base_ = nullptr;
    layerMembers_.clear();
    if (!SDL_RenderTargetSupported(r)) return false;
    layer_ = makeTarget(r, key.width, key.height);
    if (!layer_) return false;
    layerKey_ = key;
    layerBackground_ = draw::rgba8(background);
    return true;
}

bool Renderer::layerHoldsPlaced() const {
    if (layerMembers_.size() != placed_.size()) return false;
    for (size_t i = 0; i < placed_.size(); ++i)
        if (!placed_[i].sameLook(layerMembers_[i])) return false;
    return true;
}

// Fills dirty_ with the regions where placed_ differs from the layer; true when the whole layer
// must be drawn again instead.
bool Renderer::findDirtyRegions() {
    dirty_.clear();
    if (layerMembers_.empty() || placed_.empty() || !base_ != !isBase(placed_.front()) ||
        (base_ && !placed_.front().sameLook(layerMembers_.front())))
        return true;
    // Match members by their renderer: a changed, new or gone member dirties where it was and is.
    std::unordered_map<const SpriteRenderer*, const Placed*> before;
    before.reserve(layerMembers_.size());
    for (const Placed& p : layerMembers_) before[p.owner] = &p;
    for (const Placed& p : placed_) {
        auto it = before.find(p.owner);
        if (it == before.end()) {
            dirty_.push_back(p.rect);
            continue;
        }
        if (!p.sameLook(*it->second)) {
            dirty_.push_back(p.rect);
            dirty_.push_back(it->second->rect);
        }
        before.erase(it);
    }
    for (auto& [owner, p] : before) dirty_.push_back(p->rect);
    // Past a few dozen regions one full redraw costs less than many small ones.
    return dirty_.size() > 48;
}

// The base (a large first member) into its own texture, then every member into the layer.
void Renderer::redrawWholeLayer(SDL_Renderer* r, const LayerKey& key) {
    size_t from = 0;
    destroyOwnedTexture(this, base_);
    base_ = nullptr;
    if (isBase(layerMembers_.front()) && (base_ = makeTarget(r, key.width, key.height))) {
        SDL_SetRenderTarget(r, base_);
        SDL_SetRenderDrawColor(r, layerBackground_.r, layerBackground_.g, layerBackground_.b, layerBackground_.a);
        SDL_RenderClear(r);
        drawPlaced(r, layerMembers_.front());
        from = 1;
    }
    SDL_SetRenderTarget(r, layer_);
    if (base_) {
        copyBase(r, nullptr);
    } else {
        SDL_SetRenderDrawColor(r, layerBackground_.r, layerBackground_.g, layerBackground_.b, layerBackground_.a);
        SDL_RenderClear(r);
    }
    for (size_t i = from; i < layerMembers_.size(); ++i) drawPlaced(r, layerMembers_[i]);
    lastLayerRedraws_ += int(layerMembers_.size());
}

// The base's pixels, unblended, over that area of the target (null: all of it).
void Renderer::copyBase(SDL_Renderer* r, const SDL_Rect* area) {
    SDL_SetTextureBlendMode(base_, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(base_, 255, 255, 255);
    SDL_SetTextureAlphaMod(base_, 255);
    SDL_RenderCopy(r, base_, area, area);
}

bool Renderer::isBase(const Placed& p) const {
    // A member this large (a level's background) would make every region as large as itself.
    return int64_t(p.rect.w) * p.rect.h * 8 > int64_t(layerKey_.width) * layerKey_.height;
}

void Renderer::drawWorld(const Scene& scene, SDL_Renderer* r, const Viewport& viewport) {
    lastDrawCount_ = 0;
    lastLayerRedraws_ = 0;
    if (!r) return;
    const CameraView view = cameraView(scene.mainCamera());
    collectItems(scene, view);
    size_t first = placeLayerMembers(view, viewport);
    if (first > 0 && !drawLayer(r, view, viewport)) first = 0;
    if (first == 0) draw::clear(r, draw::rgba8(view.background));

    for (size_t i = first; i < items_.size(); ++i) {
        Placed p;
        if (!place(*items_[i].sprite, items_[i].z, view, viewport, p)) continue;
        drawPlaced(r, p);
        ++lastDrawCount_;
    }
}

// items_: every enabled sprite renderer in front of the camera, in drawing order.
void Renderer::collectItems(const Scene& scene, const CameraView& view) {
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
}

// The leading marked members, as they would be drawn, into placed_; how many items lead.
size_t Renderer::placeLayerMembers(const CameraView& view, const Viewport& viewport) {
    size_t first = 0;
    placed_.clear();
    if (!useStaticLayer) return 0;
    for (; first < items_.size() && items_[first].sprite->staticLayer; ++first) {
        Placed p;
        if (!place(*items_[first].sprite, items_[first].z, view, viewport, p)) continue;
        placed_.push_back(std::move(p));
    }
    return first;
}

// The layer, brought up to date, in place of the clear; false when there is no layer to draw.
bool Renderer::drawLayer(SDL_Renderer* r, const CameraView& view, const Viewport& viewport) {
    const draw::Rgba8 bg = draw::rgba8(view.background);
    LayerKey key{r,
                 viewport.windowWidth,
                 viewport.windowHeight,
                 view.position.x,
                 view.position.y,
                 view.halfHeight,
                 uint32_t(bg.r) << 24 | uint32_t(bg.g) << 16 | uint32_t(bg.b) << 8 | bg.a};
    if (!updateLayer(r, key, view.background)) return false;
    SDL_FRect all{0, 0, float(viewport.windowWidth), float(viewport.windowHeight)};
    draw::copy(r, layer_, nullptr, all, {}, SDL_BLENDMODE_NONE);
    ++lastDrawCount_;
    return true;
}

}  // namespace engine
