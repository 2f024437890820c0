// GameTemplates.cpp -- the objects the level builder copies: terrain, chest, exit piece, runner and
// robots of both skins, with their sprites, animations, colliders, tags and behaviours.
//
// Sizes: every terrain sprite is one world unit square (16 px at 16 ppu in skin 1, 24 px at 24 ppu
// in skin 2), so the builder's scale makes one unit one cell; bodies are drawn in the same cell and
// their colliders are in those local units. Draw order, back to front: background, terrain, exit,
// chests, robots, runner, the front of trap bricks (a body falling through is seen inside it).
#include "scenes/GameTemplates.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/Balance.h"
#include "game/actors/AnimParams.h"
#include "game/actors/Block_Skin.h"
#include "game/actors/Brick.h"
#include "game/actors/Chest.h"
#include "game/actors/Robot.h"
#include "game/actors/RobotBrain.h"
#include "game/actors/Runner.h"
#include "game/actors/WinObjects.h"
#include "game/levels/CreateLevel.h"
#include "game/tools/SetColorBlock.h"

namespace {

using engine::Animator;
using engine::AnimatorController;
using engine::AnimatorControllerRef;
using engine::BoxCollider;
using engine::GameObject;
using engine::Scene;
using engine::SpriteRef;
using engine::SpriteRenderer;

// Colour tables (Balance::arrColorAll rows) of the tinted elements.
constexpr int kTintBricks = 0;
constexpr int kTintTreasure = 1;
constexpr int kTintRobots = 2;
constexpr int kTintBackground = 6;

enum Layer : int {
    kLayerBackground = -100,
    kLayerTerrain = 0,
    kLayerExit = 1,
    kLayerChest = 5,
    kLayerRobot = 15,
    kLayerRunner = 20,
    kLayerTrapFront = 30,
};

// Collider sizes in cells. The runner's and robots' are narrower than a cell so that touching
// means overlapping by a fair part, and tall enough that a robot standing below is found by the
// runner's foot box (half a cell below his centre).
constexpr engine::Vec2 kBodyCollider{0.5f, 0.9f};
constexpr engine::Vec2 kRobotCollider{0.6f, 0.9f};
constexpr engine::Vec2 kChestCollider{0.7f, 0.7f};
constexpr engine::Vec2 kHoleCollider{1.0f, 1.0f};
// The robot's check point, in front of it (cells); the runner's own is moved there at creation.
constexpr float kRobotCheckPointAhead = 0.8f;

std::string skinFolder(int skin) { return skin == 2 ? "skin2/" : "skin1/"; }

SpriteRef sprite(int skin, const std::string& name) { return engine::sprites().get(skinFolder(skin) + name); }
std::vector<SpriteRef> frames(int skin, const std::string& sheet) {
    return engine::sprites().frames(skinFolder(skin) + sheet);
}
int currentSkin() { return Balance::numSkin == 2 ? 2 : 1; }

// A brick's animator knows only "inHole", which is also false in the two frames between a burn
// and the start of the opening look. This tells the closing look apart: a hole that has been seen
// open and is not yet closed.
class BrickHoleLook : public engine::Behaviour {
public:
    void update() override {
        if (!brick || !animator) return;
        bool closing = false;
        if (brick->holeShutting) {
            sawOpen_ = false;
        } else {
            const bool open = animator->getBool(animParam::inHole);
            if (open) sawOpen_ = true;
            closing = sawOpen_ && !open;
        }
        // Nothing else writes the parameter: a whole brick need not write it every step.
        if (written_ && closing == closing_) return;
        animator->setBool(animParam::holeClosing, closing);
        written_ = true;
        closing_ = closing;
    }
    Brick* brick = nullptr;
    Animator* animator = nullptr;

private:
    bool sawOpen_ = false;
    bool written_ = false, closing_ = false;  // what was last set as "holeClosing"
};

// The robots' behaviour gains its child references with the robots' own work; wire them as soon
// as the fields exist.
template <class R>
void wireBody(R& body, GameObject* skin, GameObject* checkPoint) {
    if constexpr (requires { body.skinObject = skin; }) body.skinObject = skin;
    if constexpr (requires { body.checkPoint = checkPoint; }) body.checkPoint = checkPoint;
}

struct Controllers {
    AnimatorControllerRef brick, runner, robot, chest, exit;
};

AnimatorControllerRef brickController(int skin) {
    auto c = std::make_shared<AnimatorController>();
    // The hole opens fast: robots can fall in from the first frame.
    c->addState("open").whenBool("inHole", true).play(frames(skin, "brick/open"), skin == 2 ? 0.05f : 0.06f, false);
    // Exactly the half second between the closing look's start and the close.
    auto closing = frames(skin, "brick/close");
    c->addState("close").whenBool("holeClosing", true).play(closing, 0.5f / float(closing.size()), false);
    c->addState("whole").play({sprite(skin, "brick/whole")}, 1.f);
    return c;
}

// Seconds per frame that play one whole cycle of a sheet in `cycleSeconds`, whatever its length.
float perFrame(const std::vector<SpriteRef>& sheet, float cycleSeconds) {
    return cycleSeconds / float(sheet.empty() ? 1 : sheet.size());
}

// Walk, climb and hand-over-hand cycles, matched to the bodies' speeds: about two steps a cell.
constexpr float kRunnerRunCycle = 0.32f, kRunnerClimbCycle = 0.4f, kRunnerChainCycle = 0.36f;
constexpr float kRobotRunCycle = 0.4f, kRobotClimbCycle = 0.48f, kRobotChainCycle = 0.44f;

AnimatorControllerRef runnerController(int skin) {
    const std::string p = "runner/";
    auto c = std::make_shared<AnimatorController>();
    auto& death = c->addState("death").whenBool("onDeath", true).play(frames(skin, p + "death"), 0.12f, false);
    death.endEvent = "setDeathNew";
    c->addState("win").whenBool("onWin", true).play(frames(skin, p + "win"), 0.12f);
    c->addState("start").whenBool("pausedPose", true).play(frames(skin, p + "start"), 0.4f);
    c->addState("bigfire").whenBool("onBigFire", true).play(frames(skin, p + "bigfire"), 0.07f);
    c->addState("fall").whenBool("onFly", true).play(frames(skin, p + "fall"), 0.1f);
    auto chain = frames(skin, p + "chain"), climbing = frames(skin, p + "climb"), running = frames(skin, p + "run");
    auto& chainMove = c->addState("chainMove")
                          .whenBool("onChain", true)
                          .whenAbove("speed", 0.01f)
                          .play(chain, perFrame(chain, kRunnerChainCycle));
    chainMove.speedParameter = "speedXjoy";
    c->addState("hang").whenBool("onChain", true).play(frames(skin, p + "hang"), 0.6f);
    auto& climb = c->addState("climb")
                      .whenBool("onLadder", true)
                      .whenAbove("speedV", 0.01f)
                      .play(climbing, perFrame(climbing, kRunnerClimbCycle));
    climb.speedParameter = "speedYjoy";
    auto& run = c->addState("run").whenAbove("speed", 0.01f).play(running, perFrame(running, kRunnerRunCycle));
    run.speedParameter = "speedXjoy";
    c->addState("ladder").whenBool("onLadder", true).play(frames(skin, p + "ladder"), 1.f);
    c->addState("pit").whenBool("inHole", true).play(frames(skin, p + "pit"), 0.35f);
    c->addState("stand").play(frames(skin, p + "stand"), 0.5f);
    return c;
}

AnimatorControllerRef robotController(int skin) {
    const std::string p = "robot/";
    auto c = std::make_shared<AnimatorController>();
    // The respawn comes 1.5 s after death; the last frame (gone) holds until then.
    c->addState("death").whenBool("onDeath", true).play(frames(skin, p + "death"), 0.12f, false);
    c->addState("win").whenBool("onWin", true).play(frames(skin, p + "win"), 0.14f);
    c->addState("out").whenBool("offHole", true).play(frames(skin, p + "out"), 0.08f);
    c->addState("hole").whenBool("inHole", true).play(frames(skin, p + "hole"), 0.16f);
    c->addState("pause").whenBool("pausedPose", true).play(frames(skin, p + "pause"), 0.3f);
    c->addState("fall").whenBool("onFly", true).play(frames(skin, p + "fall"), 0.1f);
    auto chain = frames(skin, p + "chain"), climbing = frames(skin, p + "climb"), running = frames(skin, p + "run");
    c->addState("chainMove")
        .whenBool("onChain", true)
        .whenAbove("speed", 0.01f)
        .play(chain, perFrame(chain, kRobotChainCycle));
    c->addState("hang").whenBool("onChain", true).play(frames(skin, p + "hang"), 0.6f);
    c->addState("climb")
        .whenBool("onLadder", true)
        .whenAbove("speedV", 0.01f)
        .play(climbing, perFrame(climbing, kRobotClimbCycle));
    c->addState("run").whenAbove("speed", 0.01f).play(running, perFrame(running, kRobotRunCycle));
    c->addState("ladder").whenBool("onLadder", true).play(frames(skin, p + "ladder"), 1.f);
    c->addState("stand").play(frames(skin, p + "stand"), 0.45f);
    return c;
}

// A still sprite most of the time and a short glint now and then: the first frame of `sheet`
// held for `holdFrames`, then the others.
AnimatorControllerRef glintController(int skin, const std::string& sheet, int holdFrames, float frameTime) {
    auto all = frames(skin, sheet);
    std::vector<SpriteRef> seq(size_t(holdFrames), all.front());
    seq.insert(seq.end(), all.begin() + 1, all.end());
    auto c = std::make_shared<AnimatorController>();
    c->addState("shine").play(std::move(seq), frameTime);
    return c;
}

Controllers makeControllers(int skin) {
    Controllers c;
    c.brick = brickController(skin);
    c.runner = runnerController(skin);
    c.robot = robotController(skin);
    c.chest = glintController(skin, "chest/shine", 24, 0.09f);
    c.exit = glintController(skin, "exit/shine", 1, 0.12f);
    return c;
}

SpriteRenderer& addSprite(GameObject& o, const SpriteRef& s, int layer) {
    auto& r = o.addComponent<SpriteRenderer>();
    r.sprite = s;
    r.sortingOrder = layer;
    return r;
}

// A block shared by both skins: it starts with the current skin's sprite, and carries the skin
// switch with both, as every such block does.
GameObject& sharedBlock(Scene& s, const std::string& name, const std::string& spriteName, int layer, int tint) {
    GameObject& o = s.createObject(name);
    SpriteRef one = sprite(1, spriteName), two = sprite(2, spriteName);
    addSprite(o, currentSkin() == 2 ? two : one, layer);
    auto& skin = o.addComponent<Block_Skin>();
    skin.skin_1 = one;
    skin.skin_2 = two;
    if (tint >= 0) o.addComponent<SetColorBlock>(tint);
    return o;
}

GameObject* makeBrick(Scene& s, const std::string& name, int skin, const AnimatorControllerRef& controller) {
    GameObject& o = s.createObject(name);
    o.tag = "block_1";
    addSprite(o, sprite(skin, "brick/whole"), kLayerTerrain);
    o.addComponent<SetColorBlock>(kTintBricks);
    auto& animator = o.addComponent<Animator>();
    animator.controller = controller;
    o.addComponent<BoxCollider>(kHoleCollider);
    auto& brick = o.addComponent<Brick>();
    auto& look = o.addComponent<BrickHoleLook>();
    look.brick = &brick;
    look.animator = &animator;
    return &o;
}

// A body: the root with its tag and collider, a "skinObject" child with the sprite and animator, and a
// "checkPoint" child. The behaviours come after, by kind.
struct Body {
    GameObject* root = nullptr;
    GameObject* look = nullptr;
    GameObject* checkPoint = nullptr;
};
Body makeBody(Scene& s, const std::string& name, const char* tag, engine::Vec2 collider, const SpriteRef& start,
              int layer, int tint, const AnimatorControllerRef& controller) {
    Body b;
    b.root = &s.createObject(name);
    b.root->tag = tag;
    b.root->addComponent<BoxCollider>(collider);
    b.look = &s.createObject("skinObject", b.root);
    addSprite(*b.look, start, layer);
    if (tint >= 0) b.look->addComponent<SetColorBlock>(tint);
    b.look->addComponent<Animator>().controller = controller;
    b.checkPoint = &s.createObject("checkPoint", b.root);
    return b;
}

GameObject* makeRunner(Scene& s, const std::string& name, int skin, const AnimatorControllerRef& controller) {
    Body b = makeBody(s, name, "runner", kBodyCollider, sprite(skin, "runner/start"), kLayerRunner, -1, controller);
    wireBody(b.root->addComponent<Runner>(), b.look, b.checkPoint);
    return b.root;
}

GameObject* makeRobot(Scene& s, const std::string& name, int skin, const AnimatorControllerRef& controller) {
    Body b =
        makeBody(s, name, "enemy", kRobotCollider, sprite(skin, "robot/pause"), kLayerRobot, kTintRobots, controller);
    b.checkPoint->localPosition = {kRobotCheckPointAhead, 0, 0};
    // The steering first: the robot looks it up at its own creation.
    b.root->addComponent<RobotBrain>();
    wireBody(b.root->addComponent<Robot>(), b.look, b.checkPoint);
    return b.root;
}

}  // namespace

namespace scenes {

std::string uiSprite(int skin, const std::string& name) { return skinFolder(skin) + "ui/" + name; }
std::string uiSprite(const std::string& name) { return uiSprite(currentSkin(), name); }

void addGameTemplates(Scene& scene) {
    // Built once per scene and shared by every copy.
    auto one = std::make_shared<Controllers>(makeControllers(1));
    auto two = std::make_shared<Controllers>(makeControllers(2));
    auto forSkin = [one, two] { return currentSkin() == 2 ? two : one; };

    scene.addTemplate("block_1", [one](Scene& s) { return makeBrick(s, "block_1", 1, one->brick); });
    scene.addTemplate("block_1_m", [two](Scene& s) { return makeBrick(s, "block_1_m", 2, two->brick); });

    scene.addTemplate("block_2",
                      [](Scene& s) { return &sharedBlock(s, "block_2", "ladder/whole", kLayerTerrain, -1); });
    scene.addTemplate(
        "block_3", [](Scene& s) { return &sharedBlock(s, "block_3", "concrete/whole", kLayerTerrain, kTintBricks); });
    scene.addTemplate("block_4", [](Scene& s) { return &sharedBlock(s, "block_4", "chain/whole", kLayerTerrain, -1); });
    scene.addTemplate("block_6",
                      [](Scene& s) { return &sharedBlock(s, "block_6", "trap/back", kLayerTerrain, kTintBricks); });
    scene.addTemplate("block_6_up", [](Scene& s) {
        return &sharedBlock(s, "block_6_up", "trap/front", kLayerTrapFront, kTintBricks);
    });
    scene.addTemplate("block_7", [forSkin](Scene& s) {
        GameObject& o = sharedBlock(s, "block_7", "exit/whole", kLayerExit, -1);
        o.addComponent<Animator>().controller = forSkin()->exit;
        o.addComponent<WinObjects>();
        return &o;
    });
    scene.addTemplate("block_10", [forSkin](Scene& s) {
        GameObject& o = sharedBlock(s, "block_10", "chest/whole", kLayerChest, kTintTreasure);
        o.tag = "chest";
        o.addComponent<Animator>().controller = forSkin()->chest;
        o.addComponent<BoxCollider>(kChestCollider);
        o.addComponent<Chest>();
        return &o;
    });
    scene.addTemplate("block_fon", [](Scene& s) {
        return &sharedBlock(s, "block_fon", "background/whole", kLayerBackground, kTintBackground);
    });

    scene.addTemplate("runnerObject", [one](Scene& s) { return makeRunner(s, "runnerObject", 1, one->runner); });
    scene.addTemplate("runnerObject_m", [two](Scene& s) { return makeRunner(s, "runnerObject_m", 2, two->runner); });
    scene.addTemplate("robotTemplate", [one](Scene& s) { return makeRobot(s, "robotTemplate", 1, one->robot); });
    scene.addTemplate("robotTemplate_m", [two](Scene& s) { return makeRobot(s, "robotTemplate_m", 2, two->robot); });
}

void addGameTemplates(Scene& scene, CreateLevel& builder) {
    addGameTemplates(scene);
    builder.block_1 = "block_1";
    builder.block_1_m = "block_1_m";
    builder.block_2 = "block_2";
    builder.block_3 = "block_3";
    builder.block_4 = "block_4";
    builder.block_6 = "block_6";
    builder.block_6_up = "block_6_up";
    builder.block_7 = "block_7";
    builder.block_10 = "block_10";
    builder.block_fon = "block_fon";
    builder.runnerObject = "runnerObject";
    builder.runnerObject_m = "runnerObject_m";
    builder.robotTemplate = "robotTemplate";
    builder.robotTemplate_m = "robotTemplate_m";
}

}  // namespace scenes
