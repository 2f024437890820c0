// FxSprite.cpp -- short-lived effect sprites and the helpers every effect shares.
#include "game/actors/effects/FxSprite.h"

#include <algorithm>
#include <cstdint>

#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/core/Clock.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/Balance.h"

namespace fx {

namespace {
// A skin number other than 2 counts as skin 1, the same rule frames() applies to its folder.
const char* skinPrefix() { return Balance::numSkin == 2 ? "skin2_" : "skin1_"; }
}  // namespace

bool drawable() { return engine::services().sprites != nullptr; }

std::vector<engine::SpriteRef> frames(const std::string& sheet) {
    if (!drawable()) return {};
    return engine::sprites().frames(std::string(Balance::numSkin == 2 ? "effects/skin2/" : "effects/skin1/") + sheet);
}

// A block size of zero or less becomes 1, so sprites keep a visible scale and their drift still
// moves them.
float cellSize() { return Balance::sizeBlock > 0 ? Balance::sizeBlock : 1.f; }

engine::SpriteRenderer& makeSpriteObject(engine::Scene& scene, const std::string& name, engine::Vec3 worldPosition,
                                         engine::SpriteRef sprite, int sortingOrder, bool mirrored) {
    engine::GameObject& o = scene.createObject(name);
    const float s = cellSize();
    o.localScale = {mirrored ? -s : s, s, 1};
    o.localPosition = worldPosition;
    auto& r = o.addComponent<engine::SpriteRenderer>();
    r.sprite = std::move(sprite);
    r.sortingOrder = sortingOrder;
    return r;
}

void playClip(const std::string& name) {
    if (!Balance::onSound || !engine::services().audio) return;
    engine::audio().play(skinPrefix() + name);
}

// Argument order matters, since each integer is folded in turn into v with wrapping unsigned
// arithmetic. Dropping the low 8 bits leaves 24, which a float holds exactly, so the largest
// result is (2^24 - 1) / 2^24 and 1 is never reached.
float hash01(int a, int b, int c) {
    uint32_t v = 2166136261u;
    for (int k : {a, b, c}) v = (v ^ uint32_t(k)) * 16777619u;
    v ^= v >> 13;
    v *= 0x5bd1e995u;
    v ^= v >> 15;
    return float(v >> 8) / float(1u << 24);
}

void FxSprite::start() { startScale_ = gameObject().localScale; }

void FxSprite::update() {
    auto* r = gameObject().getComponent<engine::SpriteRenderer>();
    const float dt = engine::clock().deltaTime();
    t_ += dt;
    // While the delay runs the sprite neither moves nor ages; life, frames and fade count from its
    // end.
    if (t_ < delay) {
        if (r) r->enabled = false;
        return;
    }
    const float t = t_ - delay;
    if (t >= life || !r) {
        scene().destroy(&gameObject());
        return;
    }
    r->enabled = true;
    if (!frames.empty()) {
        size_t k = size_t(t / std::max(frameTime, 1e-3f));
        // With three frames of 0.05 s, t = 0.17 gives k = 3: looping wraps to frame 0, otherwise
        // frame 2 holds.
        k = loop ? k % frames.size() : std::min(k, frames.size() - 1);
        r->sprite = frames[k];
    }
    const float cell = cellSize();
    engine::Vec3 p = gameObject().localPosition;
    velocity.y -= gravity * dt;
    p.x += velocity.x * cell * dt;
    p.y += velocity.y * cell * dt;
    gameObject().localPosition = p;
    if (growth != 0) {
        // Worked out from the start scale, so growth does not compound and a mirrored negative x
        // survives: growth 2 at t = 0.25 gives 1.5 times.
        const float k = 1 + growth * t;
        gameObject().localScale = {startScale_.x * k, startScale_.y * k, startScale_.z};
    }
    const float f = t / life;
    // With fadeFrom 0.6, f = 0.8 gives 1 - 0.2 / 0.4 = 0.5. The floor on the divisor covers a
    // fadeFrom of 1.
    float a = f <= fadeFrom ? 1.f : 1.f - (f - fadeFrom) / std::max(1.f - fadeFrom, 1e-3f);
    r->color = {tint.r, tint.g, tint.b, tint.a * std::clamp(a, 0.f, 1.f)};
}

FxSprite& spawn(engine::Scene& scene, const std::string& sheet, engine::Vec3 worldPosition, int sortingOrder,
                bool mirrored) {
    auto all = frames(sheet);
    // The first frame is handed over here, before the list is moved into the FxSprite below.
    auto& r = makeSpriteObject(scene, "fx_" + sheet, worldPosition, all.empty() ? nullptr : all.front(), sortingOrder,
                               mirrored);
    r.enabled = false;  // shown from its first update, once its delay has passed
    auto& f = r.gameObject().addComponent<FxSprite>();
    f.frames = std::move(all);
    return f;
}

}  // namespace fx
