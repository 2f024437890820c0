// FxSprite.h -- one short-lived effect sprite (an ember, a sparkle, a digit): it plays its frames,
// drifts, fades and removes its object. Effects only look at the game; nothing reads them back.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
class Scene;
class SpriteRenderer;
}  // namespace engine

namespace fx {

// Draw order of the effects among the level's layers (terrain 0, chests 5, robots 15, runner 20,
// trap fronts 30).
enum Layer : int {
    kLayerUnderBodies = 3,  // flames over a brick: bodies in the hole stay in front
    kLayerBehindRunner = 19,
    kLayerOverBodies = 25,
    kLayerTop = 40,
};

// Whether effects can be drawn at all (a scene made by a test may have no sprite library).
bool drawable();
// The effect frames of the current skin: "effects/skin1/<sheet>" or "effects/skin2/<sheet>".
std::vector<engine::SpriteRef> frames(const std::string& sheet);
// World units per cell (one sprite unit is one cell).
float cellSize();
// A root object at worldPosition drawing `sprite` one cell a unit; x scale negative mirrors it.
engine::SpriteRenderer& makeSpriteObject(engine::Scene& scene, const std::string& name, engine::Vec3 worldPosition,
                                         engine::SpriteRef sprite, int sortingOrder, bool mirrored = false);
// Plays a clip of the current skin ("skin1_<name>" or "skin2_<name>") when sound is on.
void playClip(const std::string& name);
// A fixed pseudo-random value in [0, 1) for the integers given, so effects look the same every run
// without touching the game's random series.
float hash01(int a, int b = 0, int c = 0);

class FxSprite : public engine::Behaviour {
public:
    std::vector<engine::SpriteRef> frames;
    float frameTime = 0.05f;  // seconds a frame; the last frame holds when not looping
    bool loop = false;
    float life = 0.5f;  // seconds, then the object goes
    float delay = 0;  // seconds hidden before it starts
    engine::Vec2 velocity{};  // cells a second
    float gravity = 0;  // cells a second squared, downward
    float fadeFrom = 0.6f;  // share of the life after which it fades out
    float growth = 0;  // scale added each second, as a share of the start scale
    engine::Color tint{1, 1, 1, 1};

    void start() override;
    void update() override;

private:
    float t_ = 0;
    engine::Vec3 startScale_{1, 1, 1};
};

// A root object with an FxSprite playing `sheet` at worldPosition.
FxSprite& spawn(engine::Scene& scene, const std::string& sheet, engine::Vec3 worldPosition, int sortingOrder,
                bool mirrored = false);

}  // namespace fx
