// Effects.h -- the game's feedback: flames on a burning brick, the BigFire charge and blast, the
// runner's death, a chest taken and the exit ladder growing in.
//
// Every effect is drawn from what the simulation already says (a brick's animator, the runner's
// fields, Balance) and writes nothing any rule reads: effects have no collider, no tag and no
// random draw, so a replay plays the same with them. They exist only while they play; the actors
// start them with one call at the moment something happens, and the runner's watcher reads a
// handful of his fields each frame.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
class Scene;
class SpriteRenderer;
}  // namespace engine
class Brick;
class Runner;

namespace fx {

// A hole was opened in the brick: flames eat it down, embers fly up.
void brickBurnt(Brick& brick);
// A chest at worldPosition was taken and earned `points` (0: none shown).
void chestTaken(engine::Scene& scene, engine::Vec3 worldPosition, int points);
// Gives the runner his watcher (RunnerFx).
void attachRunner(Runner& runner);

// The runner's effects, on the runner's own object: the BigFire glow while he charges, the blast
// when it goes off, his death, and the exit ladder growing in once the last chest is taken.
class RunnerFx : public engine::Behaviour {
public:
    Runner* runner = nullptr;

    void start() override;
    void update() override;
    void onDestroy() override;

    // The share of the BigFire charge built up, 0..1 (0 when he is not charging).
    float chargeLevel() const;

private:
    void updateCharge();
    void startBlast();
    void startDeath();
    void startExit();

    engine::SpriteRenderer* aura_ = nullptr;
    std::vector<engine::SpriteRef> auraFrames_;
    float chargeTime_ = 0;
    int chargeSparks_ = 0;
    bool wasBigFire_ = false;
    bool wasDead_ = false;
    int lastChest_ = 0;
};

// One square of a sprite cut apart: centred on its own middle, which lies `offset` (sprite units,
// from the sprite's pivot) away.
struct Piece {
    engine::SpriteRef sprite;
    engine::Vec2 offset;
};
// Cuts a sprite into squares of `side` pixels; fully clear squares are left out.
std::vector<Piece> cutIntoPieces(const engine::Sprite& sprite, int side);
// The sprite's shape in white, its alpha kept.
engine::SpriteRef silhouette(const engine::Sprite& sprite);

}  // namespace fx
