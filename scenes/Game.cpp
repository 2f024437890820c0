// Game.cpp -- the game scene "003_Game": camera, level builder, controller, sound and input
// dispatchers, and the canvases of one attempt at a level (scenes/game/, in the order made here).
#include "scenes/Game.h"

#include <array>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/Balance.h"
#include "game/GameLogic.h"
#include "game/Playback.h"
#include "game/PlayerInput.h"
#include "game/control/KeyControl.h"
#include "game/control/TouchControlsShow.h"
#include "game/control/TouchDispatcher.h"
#include "game/control/custom/GameCustomControl.h"
#include "game/levels/CreateLevel.h"
#include "game/loadsave/LoadSaveLine.h"
#include "game/tools/Analytics.h"
#include "game/tools/SoundManager.h"
#include "scenes/CanvasAdWindow.h"
#include "scenes/GameTemplates.h"
#include "scenes/game/Parts.h"

namespace {

using engine::Canvas;
using engine::Color;
using engine::GameObject;
using engine::Scene;
using scenes::game::backgroundColour;
using scenes::game::scaled;
using scenes::game::textColour;
using scenes::game::withAlpha;

constexpr float kCameraHalfHeight = 5;  // world units: the level builder scales the level to it

// ---------------------------------------------------------------------------------------------
// A backdrop sprite made in code: a vertical gradient, light at the top, tinted by the scene.

engine::SpriteRef gradientSprite() {
    auto s = std::make_shared<engine::Sprite>();
    s->name = "game/backdrop";
    s->width = 1;
    s->height = 64;
    s->pixelsPerUnit = 1;
    s->rgba.resize(64);
    for (int i = 0; i < 64; ++i) {
        const float t = float(i) / 63.f;
        const int v = int(255.f * (1.0f - 0.55f * t));
        s->rgba[size_t(i)] = uint32_t(v) << 24 | uint32_t(v) << 16 | uint32_t(v) << 8 | 0xffu;
    }
    return s;
}

// ---------------------------------------------------------------------------------------------
// The play field's edge

engine::SpriteRef whitePixel() {
    auto s = std::make_shared<engine::Sprite>();
    s->name = "game/pixel";
    s->width = s->height = 1;
    s->pixelsPerUnit = 1;
    s->rgba = {0xffffffffu};
    return s;
}

// A thin lit edge around the play field, placed once the level has been laid out; it belongs to
// the level's root, so it moves with the level and goes with it.
class LevelFrame : public engine::Behaviour {
public:
    Color colour;
    void update() override {
        if (placed_) return;
        GameObject* back = scene().find("backGround");
        auto* sr = back ? back->getComponent<engine::SpriteRenderer>() : nullptr;
        if (!sr) return;
        placed_ = true;
        const engine::Rect r = sr->worldBounds();
        const float w = 0.05f;  // world units, about 3 pixels at the default size
        const engine::SpriteRef pixel = whitePixel();
        auto edge = [&](const char* name, float x, float y, float sx, float sy) {
            GameObject& e = scene().createObject(name, &gameObject());
            e.setWorldPosition({x, y, 0.5f});
            e.localScale = {sx, sy, 1};
            auto& line = e.addComponent<engine::SpriteRenderer>();
            line.sprite = pixel;
            line.color = colour;
            line.staticLayer = true;  // drawn with the terrain, never again while the level lasts
        };
        edge("frameLeft", r.x - w / 2, r.y + r.h / 2, w, r.h + 2 * w);
        edge("frameRight", r.x + r.w + w / 2, r.y + r.h / 2, w, r.h + 2 * w);
        edge("frameBottom", r.x + r.w / 2, r.y - w / 2, r.w + 2 * w, w);
    }

private:
    bool placed_ = false;
};

// The camera, and behind everything a soft gradient in the scheme's background colour.
GameObject& buildCameraAndWall(Scene& scene) {
    GameObject& cam = scene.createObject("Main Camera");
    cam.localPosition = {0, 0, -10};
    auto& camera = cam.addComponent<engine::Camera>();
    camera.halfHeight = kCameraHalfHeight;
    camera.background = scaled(backgroundColour(), 0.3f);

    GameObject& wall = scene.createObject("wall");
    wall.localPosition = {0, 0, 5};
    auto& wallSprite = wall.addComponent<engine::SpriteRenderer>();
    wallSprite.sprite = gradientSprite();
    wallSprite.color = scaled(backgroundColour(), 0.75f);
    wallSprite.sortingOrder = -100;
    // The first of the layer's members: without it every sprite behind the actors is drawn each frame.
    wallSprite.staticLayer = true;
    wall.localScale = {kCameraHalfHeight * 8, kCameraHalfHeight * 2 / 64.f, 1};
    return wall;
}

// ---------------------------------------------------------------------------------------------
// Sound slots

struct SlotClip {
    int slot;
    const char* name;
};
// Slot numbers are what callers pass: 1 click, 2 chest, 3 burn, 4 last chest, 5 level won,
// 6 death, 8 refused burn; the others are spare clips that nothing plays yet.
constexpr std::array<SlotClip, 20> kSlotClips{{
    {1, "click"},   {2, "chest"},  {3, "burn"},     {4, "lastchest"},  {5, "won"},       {6, "death"},   {7, "trapped"},
    {8, "refused"}, {9, "charge"}, {10, "respawn"}, {11, "extralife"}, {12, "gameover"}, {13, "winner"}, {14, "pause"},
    {15, "resume"}, {16, "tick"},  {17, "fall"},    {18, "step"},      {19, "open"},     {20, "close"},
}};

void buildSound(Scene& scene) {
    GameObject& obj = scene.createObject("SoundManager");
    scenes::setGameSounds(obj.addComponent<SoundManager>());
}

}  // namespace

namespace scenes {

void setGameSounds(SoundManager& sound) {
    for (const SlotClip& c : kSlotClips) {
        sound.sounds[size_t(c.slot - 1)] = std::string("skin1_") + c.name;
        sound.sounds[size_t(c.slot + 19)] = std::string("skin2_") + c.name;
    }
}

void buildGame(Scene& scene) {
    // The key dispatcher polls the action map; a scene opened directly still finds it.
    PlayerInput::ensureCreated();

    GameObject& wall = buildCameraAndWall(scene);

    GameObject& level = scene.createObject("Level");
    level.addComponent<LevelFrame>().colour = withAlpha(textColour(), 0.45f);

    buildSound(scene);

    GameObject& logicObj = scene.createObject("GameLogic");
    auto& logic = logicObj.addComponent<GameLogic>();
    auto& loadSave = logicObj.addComponent<LoadSaveLine>();
    auto& playback = logicObj.addComponent<Playback>();
    scene.createObject("Analytics").addComponent<Analytics>();

    GameObject& builderObj = scene.createObject("CreateLevel");
    auto& builder = builderObj.addComponent<CreateLevel>();
    builder.parentLevels = &level;
    // The builder's cast names the controller to the actors it makes; the controller reads the
    // runner from it.
    builder.cast.logic = &logic;
    logic.cast = &builder.cast;
    addGameTemplates(scene, builder);

    GameObject& control = scene.createObject("Control");
    auto& touch = control.addComponent<TouchDispatcher>();
    touch.cast = &builder.cast;
    control.addComponent<KeyControl>();

    GameObject& load = game::buildLoading(scene);
    InfoLine& info = game::buildStatusLine(scene);
    game::PlayOverlay overlay = game::buildPlayOverlay(scene, logic);
    GameObject& buttons = game::buildButtonCanvas(scene, "CanvasControlDefault", touch);
    GameCustomControl& custom = game::buildCustomButtonCanvas(scene, touch);
    GameObject& joy = game::buildJoystickCanvas(scene, touch);
    GameObject& popup = game::buildPauseWindow(scene, logic);
    playback.canvasBanner = game::buildPlaybackBanner(scene).getComponent<Canvas>();
    control.addComponent<TouchControlsShow>().controls = {
        buttons.getComponent<Canvas>(), custom.gameObject().getComponent<Canvas>(), joy.getComponent<Canvas>()};

    logic.canvasLoad = load.getComponent<Canvas>();
    logic.canvasGame = overlay.canvas->getComponent<Canvas>();
    logic.canvasControlDefault = buttons.getComponent<Canvas>();
    logic.canvasControlCustom = custom.gameObject().getComponent<Canvas>();
    logic.gameCustomControl = &custom;
    logic.canvasControlJoystick = joy.getComponent<Canvas>();
    logic.canvasPopupGame = popup.getComponent<Canvas>();
    logic.infoLine = &info;
    logic.textTutorial = overlay.tutorial;
    logic.touchDispatcher = &touch;
    logic.level = &level;
    logic.wall = &wall;
    logic.loadSave = &loadSave;
    logic.adNextLevel = true;
    addCanvasAd(scene, logic);
}

}  // namespace scenes
