// Effects.cpp -- burn flames, chest sparkle and points, and the runner's watcher with the BigFire
// charge and blast, the death and the exit ladder growing in.
#include "game/actors/effects/Effects.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/core/Clock.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/Balance.h"
#include "game/actors/AnimParams.h"
#include "game/actors/Brick.h"
#include "game/actors/Cast.h"
#include "game/actors/Runner.h"
#include "game/actors/effects/FxSprite.h"
#include "game/levels/CreateLevel.h"

using engine::Vec2;
using engine::Vec3;

namespace fx {

namespace {

// Turns moments of play into short-lived sprite objects that remove themselves when done.
// brickBurnt and chestTaken are one-shot calls, while RunnerFx polls the runner and Balance each
// frame and starts an effect when a value has changed since the frame before. Effects that need
// more than drifting sprites get a behaviour of their own (BurnFx, DeathFx, ExitFx), filled in by
// the code that creates it. Where drawable() is false the one-shot calls return early and
// attachRunner adds no watcher, so the watcher makes no such check itself.
constexpr float kTau = 6.2831853f;

// The runner's death: the picture holds this long (flashing and shaking), then breaks apart. The
// game's own death timing (1.3 s, then the controller) goes on underneath.
constexpr float kDeathFreezeSeconds = 0.4f;
// Shorter than the freeze, so the last 0.12 s show the shaking picture without white.
constexpr float kDeathFlashSeconds = 0.28f;
// BigFire: the blast burns one cell every 0.2 s, starting with the cell ahead.
constexpr float kBlastCellSeconds = 0.2f;
// The exit ladder grows from its lowest piece up, one piece each step.
constexpr float kExitStepSeconds = 0.05f;
// Longer than a step, so neighbouring pieces fade in together: at 0.1 s the lowest is at 0.83 of
// its alpha, the next at 0.42 and the third at 0.
constexpr float kExitFadeSeconds = 0.12f;

float dt() { return engine::clock().deltaTime(); }

// Flames over one burning brick, frame for frame with the brick's own opening.
class BurnFx : public engine::Behaviour {
public:
    // Null counts as an opening that never comes: the flames stay hidden and go after 0.5 s.
    engine::Animator* brickAnimator = nullptr;
    std::vector<engine::SpriteRef> flames;

    // After the animators, so the flames show the very frame the brick shows.
    BurnFx() { executionOrder = 10001; }

    void update() override {
        auto* r = gameObject().getComponent<engine::SpriteRenderer>();
        t_ += dt();
        const bool opening = brickAnimator && brickAnimator->currentState() == "open";
        if (!opening || flames.empty() || !r) {
            // The opening starts a couple of steps after the burn; one that never comes (the
            // level ended) or is over lets the flames go.
            if (seenOpening_ || t_ > 0.5f) scene().destroy(&gameObject());
            if (r) r->enabled = false;
            return;
        }
        seenOpening_ = true;
        // A negative frame number would wrap to a huge size_t.
        const size_t k = size_t(std::max(0, brickAnimator->currentFrame()));
        // The last flame frame is timed apart, as the animator may rest in "open". With 4 flames,
        // brick frame 3 gives 3 + 1 >= 4, and the object goes once just over 0.12 s have added up.
        if (k + 1 >= flames.size()) {
            lastHeld_ += dt();
            if (lastHeld_ > 0.12f) scene().destroy(&gameObject());
        }
        r->sprite = flames[std::min(k, flames.size() - 1)];
        r->enabled = true;
    }

private:
    float t_ = 0;
    float lastHeld_ = 0;
    bool seenOpening_ = false;
};

// The frozen, flashing picture of the runner at his death; then his pieces fly apart.
class DeathFx : public engine::Behaviour {
public:
    // A separate object that this behaviour must destroy; set to null afterwards so that onDestroy
    // does not do it again.
    engine::SpriteRenderer* white = nullptr;  // his silhouette, for the flashes
    engine::SpriteRef picture;
    // Scale and origin are copies taken at the death, so later movement of the runner does not
    // shift the picture or its pieces.
    Vec3 scale{1, 1, 1};
    Vec3 origin{};

    void update() override {
        t_ += dt();
        auto* frozen = gameObject().getComponent<engine::SpriteRenderer>();
        if (t_ < kDeathFreezeSeconds) {
            // A shake that dies down, and white flashes at 8 a second.
            const float side =
                (int(t_ / 0.034f) % 2 ? 1.f : -1.f) * 0.035f * cellSize() * (1 - t_ / kDeathFreezeSeconds);
            // Measured from the fixed origin, so the shakes do not add up. At 0.1 s, int(0.1 /
            // 0.034) = 2 is even, giving -0.035 * 0.75 = -0.026 cells.
            gameObject().localPosition = {origin.x + side, origin.y, origin.z};
            if (white) {
                white->gameObject().localPosition = gameObject().localPosition;
                // White shows in the even 0.06 s slots: 0 to 0.06, 0.12 to 0.18, and 0.24 until
                // the limit at 0.28.
                white->enabled = t_ < kDeathFlashSeconds && int(t_ / 0.06f) % 2 == 0;
            }
            return;
        }
        if (!broken_) {
            broken_ = true;
            if (frozen) frozen->enabled = false;
            if (white) {
                scene().destroy(&white->gameObject());
                white = nullptr;
            }
            breakApart();
        }
        // The pieces are objects of their own and live less than 1.2 s, so this hidden one
        // outlasts them.
        if (t_ > kDeathFreezeSeconds + 1.4f) scene().destroy(&gameObject());
    }

    void onDestroy() override {
        // Covers removal before the break-up, when the silhouette would otherwise be left on
        // screen.
        if (white && !scene().unloading()) scene().destroy(&white->gameObject());
    }

private:
    void breakApart() {
        if (!picture) return;
        // A sixth of the shorter side, at least 2 pixels: a 32 x 32 picture is cut into squares of
        // 5, with strips of 2 left at the right and bottom.
        const int side = std::max(2, std::min(picture->width, picture->height) / 6);
        int i = 0;
        for (Piece& piece : cutIntoPieces(*picture, side)) {
            // A negative x scale mirrors the piece's place as well as its picture, so a mirrored
            // runner breaks up where he is seen.
            const Vec2 off{piece.offset.x * scale.x, piece.offset.y * scale.y};
            auto& r = makeSpriteObject(scene(), "fx_piece", {origin.x + off.x, origin.y + off.y, origin.z},
                                       piece.sprite, kLayerOverBodies);
            r.gameObject().localScale = scale;
            // His pieces come out in his own colours even when the bricks darkened him.
            r.color = {1, 1, 1, 1};
            auto& f = r.gameObject().addComponent<FxSprite>();
            f.frames = {piece.sprite};
            // Outward from his middle, a little up, then falling.
            float len = std::sqrt(off.x * off.x + off.y * off.y);
            // A piece at the very middle has no outward direction; a hashed angle replaces the
            // division by zero.
            Vec2 dir = len > 1e-4f ? Vec2{off.x / len, off.y / len}
                                   : Vec2{std::cos(kTau * hash01(i, 3)), std::sin(kTau * hash01(i, 3))};
            const float speed = 1.4f + 2.2f * hash01(i, 5);
            f.velocity = {dir.x * speed, dir.y * speed + 2.6f};
            f.gravity = 11;
            f.life = 0.8f + 0.4f * hash01(i, 9);
            f.fadeFrom = 0.55f;
            ++i;
        }
        for (int k = 0; k < 8; ++k) {
            auto& s = spawn(scene(), "spark", origin, kLayerOverBodies);
            const float a = kTau * (k + hash01(k, 11)) / 8;
            s.velocity = {3.2f * std::cos(a), 3.2f * std::sin(a) + 1};
            s.gravity = 6;
            s.life = 0.45f;
            s.frameTime = 0.11f;
        }
        auto& ring = spawn(scene(), "ring", origin, kLayerOverBodies);
        ring.frameTime = 0.06f;
        ring.life = 0.3f;
    }

    float t_ = 0;
    bool broken_ = false;
};

// The exit ladder fading in from the bottom, a light running up it.
class ExitFx : public engine::Behaviour {
public:
    struct Rung {
        // Used unchecked on each update, so the piece must stay alive until the ladder has grown.
        engine::SpriteRenderer* renderer;
        // The colour before startExit cleared its alpha; the fade is scaled from it and ends
        // exactly on it.
        engine::Color colour;
        Vec3 position;
    };
    std::vector<Rung> rungs;  // lowest first

    void update() override {
        t_ += dt();
        for (size_t i = 0; i < rungs.size(); ++i) {
            Rung& r = rungs[i];
            const float from = float(i) * kExitStepSeconds;
            const float a = std::clamp((t_ - from) / kExitFadeSeconds, 0.f, 1.f);
            r.renderer->color = {r.colour.r, r.colour.g, r.colour.b, r.colour.a * a};
            // lit_ counts the rungs already lit. A long frame may pass several start times at
            // once, and each rung still gets a single glow.
            if (i >= lit_ && t_ >= from) {
                lit_ = i + 1;
                auto& glow = spawn(scene(), "grow", r.position, kLayerOverBodies);
                glow.frameTime = 0.06f;
                glow.life = 0.26f;
                glow.fadeFrom = 0.4f;
                // Stars on alternate rungs, changing sides: rungs 0 and 4 to the right, 2 and 6 to
                // the left.
                if (i % 2 == 0) {
                    const float side = (i % 4 == 0 ? 0.45f : -0.45f) * cellSize();
                    auto& star =
                        spawn(scene(), "star", {r.position.x + side, r.position.y, r.position.z}, kLayerOverBodies);
                    star.frameTime = 0.08f;
                    star.life = 0.32f;
                }
            }
        }
        // Five rungs end at 0.37 s; the last one starts at 0.2 s and is full at 0.32 s, so no fade
        // is cut short.
        if (t_ >= float(rungs.size()) * kExitStepSeconds + kExitFadeSeconds) {
            for (Rung& r : rungs) r.renderer->color = r.colour;
            scene().destroy(&gameObject());
        }
    }

private:
    float t_ = 0;
    size_t lit_ = 0;
};

}  // namespace

// ---- brick, chest ----------------------------------------------------------------------------------

void brickBurnt(Brick& brick) {
    if (!drawable()) return;
    engine::Scene& scene = brick.scene();
    const Vec3 p = brick.gameObject().worldPosition();
    const float cell = cellSize();
    auto flames = frames("flame");
    auto& r = makeSpriteObject(scene, "fx_burn", {p.x, p.y - 0.5f * cell, p.z},
                               flames.empty() ? nullptr : flames.front(), kLayerUnderBodies);
    r.enabled = false;
    auto& burn = r.gameObject().addComponent<BurnFx>();
    burn.brickAnimator = brick.gameObject().getComponent<engine::Animator>();
    burn.flames = std::move(flames);
    for (int i = 0; i < 5; ++i) {
        // One hash sets place, drift and life together, so embers fly away from the middle: h = 0
        // starts 0.4 cells left and drifts left at 1.2, while h = 0.5 rises straight up.
        const float h = hash01(brick.m, brick.n, i);
        auto& s = spawn(scene, "spark", {p.x + (h - 0.5f) * 0.8f * cell, p.y + 0.3f * cell, p.z}, kLayerOverBodies);
        s.velocity = {(h - 0.5f) * 2.4f, 2.2f + 1.8f * hash01(i, brick.m, brick.n)};
        s.gravity = 7;
        s.life = 0.4f + 0.25f * h;
        s.frameTime = s.life / 4;
        s.delay = 0.03f * float(i);
    }
}

void chestTaken(engine::Scene& scene, Vec3 p, int points) {
    if (!drawable()) return;
    auto& ring = spawn(scene, "ring", p, kLayerOverBodies);
    ring.frameTime = 0.06f;
    ring.life = 0.3f;
    for (int i = 0; i < 6; ++i) {
        const float a = kTau * (float(i) + 0.25f) / 6;
        auto& star = spawn(scene, "star", p, kLayerOverBodies);
        star.velocity = {2.4f * std::cos(a), 2.4f * std::sin(a) + 0.4f};
        star.gravity = 1.5f;
        star.life = 0.55f;
        star.frameTime = 0.1f;
        star.loop = true;
        star.fadeFrom = 0.5f;
    }
    if (points <= 0) return;
    auto digits = frames("digits");
    // Indices 0 to 9 are the digits and 10 is the plus sign; a shorter sheet shows no points
    // instead of being read past its end.
    if (digits.size() < 11) return;
    std::string text = "+" + std::to_string(points);
    auto glyph = [&](char c) { return digits[c == '+' ? 10 : size_t(c - '0')]; };
    // Neighbouring digits share their outline column.
    const float cell = cellSize();
    float width = 0;
    // The total width is needed first to centre the text. Two glyphs 8 pixels wide at 16 pixels a
    // unit count 7 each, 14 / 16 = 0.875 units together.
    for (char c : text) width += float(glyph(c)->width - 1) / glyph(c)->pixelsPerUnit;
    float x = p.x - 0.5f * width * cell;
    for (char c : text) {
        const engine::SpriteRef& g = glyph(c);
        const float w = float(g->width - 1) / g->pixelsPerUnit * cell;
        auto& r = makeSpriteObject(scene, "fx_points", {x + 0.5f * w, p.y + 0.45f * cell, p.z}, g, kLayerTop);
        r.enabled = false;
        auto& f = r.gameObject().addComponent<FxSprite>();
        f.frames = {g};
        f.velocity = {0, 1.5f};
        f.gravity = 1.4f;  // slows as it rises
        f.life = 0.95f;
        f.fadeFrom = 0.55f;
        x += w;
    }
}

void attachRunner(Runner& runner) {
    if (drawable()) runner.gameObject().addComponent<RunnerFx>().runner = &runner;
}

// ---- the runner's watcher --------------------------------------------------------------------------

void RunnerFx::start() {
    // Starting from the real count keeps a level that begins with no chests from setting off the
    // exit effect.
    lastChest_ = Balance::chestsLeft;
    auraFrames_ = frames("aura");
}

float RunnerFx::chargeLevel() const {
    if (!runner || !runner->animator || runner->onBigFire || runner->isDead) return 0;
    if (!runner->animator->getBool(animParam::onBigFire)) return 0;
    // The runner's own thresholds: the brace at 20 calls, the blast at 50 (at 60 steps a second).
    const double step = dt();
    if (step <= 0) return 0;
    // Thresholds scale with the frame length: a step of 0.015 s gives 20 and 50, so 35 calls are
    // half a charge; at 1/60 s they are 18 and 45.
    const double brace = std::nearbyint(0.015 / step * 20), blast = std::nearbyint(0.015 / step * 50);
    // A very long step rounds both thresholds to 0, and the floor of 1 keeps the divisor above
    // zero.
    return std::clamp(float((runner->bigFireCount - brace) / std::max(1.0, blast - brace)), 0.f, 1.f);
}

void RunnerFx::update() {
    if (!runner) return;
    // Runs before the blast test, so the glow is gone in the frame the blast begins.
    updateCharge();
    // Storing the value after the test makes this a test for a change: a held BigFire starts one
    // blast, and another needs a frame with onBigFire false in between.
    if (runner->onBigFire && !wasBigFire_) startBlast();
    wasBigFire_ = runner->onBigFire;
    if (runner->isDead && !wasDead_) startDeath();
    wasDead_ = runner->isDead;
    if (Balance::chestsLeft <= 0 && lastChest_ > 0) startExit();
    lastChest_ = Balance::chestsLeft;
}

void RunnerFx::onDestroy() {
    // The aura is a root object, not the runner's child, so it has to be removed by hand.
    if (aura_ && !scene().unloading()) scene().destroy(&aura_->gameObject());
    aura_ = nullptr;
}

void RunnerFx::updateCharge() {
    // A pause also drops the glow; if the charge is still on afterwards, a new aura starts with
    // its time and ember count at 0 and plays the clip again.
    const bool charging = runner->animator && runner->animator->getBool(animParam::onBigFire) && !runner->onBigFire &&
                          !runner->isDead && !Balance::setPause;
    if (!charging) {
        if (aura_) scene().destroy(&aura_->gameObject());
        aura_ = nullptr;
        return;
    }
    const Vec3 p = runner->gameObject().worldPosition();
    if (!aura_) {
        if (auraFrames_.empty()) return;
        aura_ = &makeSpriteObject(scene(), "fx_charge", p, auraFrames_.front(), kLayerBehindRunner);
        chargeTime_ = 0;
        chargeSparks_ = 0;
        playClip("fx_charge");
    }
    chargeTime_ += dt();
    const float level = chargeLevel();
    // A flicker between neighbouring glow frames keeps it alive while it builds.
    const int flicker = int(chargeTime_ / 0.05f) % 2;
    // The - 2 leaves room for the flicker. With 6 frames, level 0.5 gives int(2.5) = 2 and
    // alternates frames 2 and 3; level 1 alternates 4 and 5.
    const size_t k = std::min(auraFrames_.size() - 1, size_t(level * float(auraFrames_.size() - 2) + 0.5f) + flicker);
    aura_->sprite = auraFrames_[k];
    const float s = cellSize() * (1 + 0.06f * std::sin(chargeTime_ * 40));
    aura_->gameObject().localPosition = p;
    aura_->gameObject().localScale = {s, s, 1};
    // Embers drawn in from a ring around him, faster as the charge grows.
    const float every = 0.07f - 0.035f * level;
    const float cell = cellSize();
    // Releases the embers due by now, several after a long frame. At 0.22 s the total due is 3 at
    // level 0 and 6 at full charge; one aura stops at 200.
    while (chargeTime_ >= float(chargeSparks_ + 1) * every && chargeSparks_ < 200) {
        const float a = kTau * hash01(chargeSparks_, 17);
        const Vec2 dir{std::cos(a), std::sin(a)};
        auto& sp =
            spawn(scene(), "spark", {p.x + dir.x * 1.1f * cell, p.y + dir.y * 1.1f * cell, p.z}, kLayerOverBodies);
        // 4.4 cells a second for 0.22 s covers 0.97 of the 1.1 cells, so an ember dies just short
        // of him.
        sp.velocity = {-dir.x * 4.4f, -dir.y * 4.4f};
        sp.life = 0.22f;
        sp.frameTime = 0.055f;
        sp.fadeFrom = 0.8f;
        ++chargeSparks_;
    }
}

void RunnerFx::startBlast() {
    const Vec3 p = runner->gameObject().worldPosition();
    const float cell = cellSize();
    const float dir = runner->getFlip() ? 1.f : -1.f;
    auto& muzzle = spawn(scene(), "ring", {p.x + dir * 0.5f * cell, p.y - 0.3f * cell, p.z}, kLayerOverBodies);
    muzzle.frameTime = 0.05f;
    muzzle.life = 0.25f;
    // The front runs along the brick row below him at the pace the cells burn.
    const int cells = std::max(0, Balance::numBoom) + 1;
    const Vec3 row{p.x, p.y - cell, p.z};
    auto& front = spawn(scene(), "blast", {row.x + dir * 0.6f * cell, row.y, row.z}, kLayerOverBodies, dir < 0);
    front.loop = true;
    front.frameTime = 0.05f;
    // 1 / 0.2 gives 5 cells a second, one cell for each burn step.
    front.velocity = {dir / kBlastCellSeconds, 0};
    front.life = float(cells) * kBlastCellSeconds + 0.08f;
    front.fadeFrom = 0.75f;
    for (int k = 1; k <= cells; ++k) {
        auto& puff =
            spawn(scene(), "smoke", {row.x + dir * float(k) * cell, row.y + 0.35f * cell, row.z}, kLayerOverBodies);
        // Smoke rises as the front comes by: puff 3 waits 0.46 s, when the front, begun 0.6 cells
        // ahead, has reached 2.9 cells.
        puff.delay = float(k - 1) * kBlastCellSeconds + 0.06f;
        puff.velocity = {0, 0.7f};
        puff.life = 0.5f;
        puff.frameTime = 0.125f;
        puff.growth = 1.2f;
        puff.fadeFrom = 0.3f;
    }
    playClip("fx_blast");
}

void RunnerFx::startDeath() {
    engine::GameObject* skin = runner->skinObject ? runner->skinObject : &runner->gameObject();
    auto* look = skin->getComponent<engine::SpriteRenderer>();
    // With nothing to copy there is no death picture, and the renderer is left as it is.
    if (!look || !look->sprite) return;
    const Vec3 p = skin->worldPosition();
    auto& frozen = makeSpriteObject(scene(), "fx_death", p, look->sprite, kLayerOverBodies);
    frozen.gameObject().localScale = skin->worldScale();
    frozen.color = look->color;
    auto& white = makeSpriteObject(scene(), "fx_death_flash", p, silhouette(*look->sprite), kLayerOverBodies + 1);
    white.gameObject().localScale = skin->worldScale();
    white.color = {1, 1, 1, 0.9f};
    auto& death = frozen.gameObject().addComponent<DeathFx>();
    death.white = &white;
    death.picture = look->sprite;
    death.scale = skin->worldScale();
    death.origin = p;
    // Only the picture stops: the runner's animation and timers go on unseen.
    look->enabled = false;
    // One layer below the frozen picture, so the flash bursts behind him.
    auto& flash = spawn(scene(), "flash", p, kLayerOverBodies - 1);
    flash.frameTime = 0.06f;
    flash.life = 0.2f;
    flash.fadeFrom = 0.5f;
}

void RunnerFx::startExit() {
    // The exit ladder's pieces are the level builder's, which the runner's cast names.
    const CreateLevel* level = runner->cast ? runner->cast->level : nullptr;
    if (!level) return;
    std::vector<ExitFx::Rung> rungs;
    for (engine::GameObject* piece : level->winObject) {
        auto* r = piece ? piece->getComponent<engine::SpriteRenderer>() : nullptr;
        // Takes pieces already shown, so their setVisible must run before this check. The chest
        // count has been seen to drop by then, and a missed start is not tried again.
        if (!r || !r->enabled) continue;
        rungs.push_back({r, r->color, piece->worldPosition()});
    }
    if (rungs.empty()) return;
    // ExitFx starts the rungs by index, so the order must run upward; pieces of equal height keep
    // the builder's order.
    std::stable_sort(rungs.begin(), rungs.end(),
                     [](const ExitFx::Rung& a, const ExitFx::Rung& b) { return a.position.y < b.position.y; });
    // Cleared here so the ladder is not seen whole before ExitFx first updates; the rungs keep the
    // old alpha.
    for (auto& r : rungs) r.renderer->color = {r.colour.r, r.colour.g, r.colour.b, 0};
    engine::GameObject& o = scene().createObject("fx_exit");
    o.addComponent<ExitFx>().rungs = std::move(rungs);
    playClip("fx_exit");
}

// ---- sprite surgery --------------------------------------------------------------------------------

std::vector<Piece> cutIntoPieces(const engine::Sprite& sprite, int side) {
    std::vector<Piece> out;
    // A side of 0 would leave the loops below standing still.
    if (side <= 0 || sprite.width <= 0 || sprite.height <= 0) return out;
    const float ppu = sprite.pixelsPerUnit > 0 ? sprite.pixelsPerUnit : 16.f;
    for (int by = 0; by < sprite.height; by += side) {
        for (int bx = 0; bx < sprite.width; bx += side) {
            // Edge squares are cut to fit: a width of 20 with side 6 gives 6, 6, 6 and 2.
            const int w = std::min(side, sprite.width - bx), h = std::min(side, sprite.height - by);
            auto piece = std::make_shared<engine::Sprite>();
            piece->name = sprite.name + "/piece";
            piece->width = w;
            piece->height = h;
            piece->pixelsPerUnit = ppu;
            piece->rgba.resize(size_t(w) * size_t(h));
            bool any = false;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const uint32_t c = sprite.rgba[size_t(by + y) * size_t(sprite.width) + size_t(bx + x)];
                    piece->rgba[size_t(y) * size_t(w) + size_t(x)] = c;
                    // The lowest byte of a pixel is its alpha.
                    any = any || (c & 0xFF) != 0;
                }
            if (!any) continue;
            // The piece's middle, from the sprite's pivot, y up.
            const float cx = float(bx) + 0.5f * float(w) - sprite.pivot.x * float(sprite.width);
            // Rows run downward but y points up, hence height - by. In a 16 x 16 sprite with its
            // pivot at 0.5, the top left square of side 4 gets cx = 2 - 8 = -6 and cy = 16 - 2 - 8
            // = 6.
            const float cy = float(sprite.height - by) - 0.5f * float(h) - sprite.pivot.y * float(sprite.height);
            out.push_back({std::move(piece), {cx / ppu, cy / ppu}});
        }
    }
    return out;
}

engine::SpriteRef silhouette(const engine::Sprite& sprite) {
    auto s = std::make_shared<engine::Sprite>();
    s->name = sprite.name + "/white";
    s->width = sprite.width;
    s->height = sprite.height;
    s->pixelsPerUnit = sprite.pixelsPerUnit;
    // The same pivot and pixel scale lay the silhouette exactly over the original.
    s->pivot = sprite.pivot;
    s->rgba.reserve(sprite.rgba.size());
    // Sets the three colour bytes and keeps the alpha: 0x33669980 becomes 0xFFFFFF80.
    for (uint32_t c : sprite.rgba) s->rgba.push_back(0xFFFFFF00u | (c & 0xFFu));
    return s;
}

}  // namespace fx
