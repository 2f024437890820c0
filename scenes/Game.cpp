// Game.cpp -- the game scene "003_Game": camera, level builder, controller, sound, input
// dispatchers and the canvases of one attempt at a level.
//
// Screen plan on the 1280 x 720 reference canvas: the level fills the view from the top edge down
// (about 980 x 673 at the default play-field size), leaving a strip at the bottom for the status
// line and a margin on each side. The on-screen controls sit over the lower corners; the pause
// control sits in the upper right margin. Canvases, back to front: status line, play overlay,
// controls, pause window, loading screen.
#include "scenes/Game.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <utility>

#include "engine/Engine.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/OnScreenJoystick.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UIImage.h"
#include "game/Balance.h"
#include "game/GameLogic.h"
#include "game/Playback.h"
#include "game/PlayerInput.h"
#include "game/actors/InfoLine.h"
#include "game/actors/TextTutorial.h"
#include "game/control/JoystickDispatcher.h"
#include "game/control/KeyControl.h"
#include "game/control/TouchControlsShow.h"
#include "game/control/TouchDispatcher.h"
#include "game/control/custom/DefaultControl.h"
#include "game/control/custom/GameCustomControl.h"
#include "game/control/custom/GameJoystick.h"
#include "game/levels/CreateLevel.h"
#include "game/loadsave/LoadSaveLine.h"
#include "game/tools/Analytics.h"
#include "game/tools/SceneTexts.h"
#include "game/tools/SoundManager.h"
#include "scenes/CanvasAdWindow.h"
#include "scenes/GameTemplates.h"

namespace {

using engine::Canvas;
using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::Text;
using engine::TextAnchor;
using engine::UIElement;
using engine::UIImage;
using engine::Vec2;

constexpr float kCameraHalfHeight = 5;  // world units: the level builder scales the level to it

// Draw order of the root canvases.
constexpr int kOrderStatus = 10, kOrderGame = 20, kOrderControls = 30, kOrderPopup = 40, kOrderPlayback = 45,
              kOrderLoad = 50;

// Anchors on the reference canvas.
constexpr Vec2 kBottomLeft{0, 0}, kBottomRight{1, 0}, kTopRight{1, 1}, kTop{0.5f, 1}, kBottom{0.5f, 0},
    kCentre{0.5f, 0.5f};

// ---------------------------------------------------------------------------------------------
// Colours

int scheme() { return std::clamp(Balance::colorScheme, 0, 5); }
Color fromTable(const Balance::ColorTable& t) { return t[size_t(scheme())]; }
Color textColour() { return fromTable(Balance::arrColor_5); }
Color backgroundColour() { return fromTable(Balance::arrColor_6); }

Color scaled(Color c, float k, float alpha = 1) { return {c.r * k, c.g * k, c.b * k, alpha}; }
Color withAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }
Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

const Color kWhite{1, 1, 1, 1};
const Color kPanelInk = Color::fromRgba(0x0b0d14ff);
const Color kGrey = Color::fromRgba(0x8a8f9cff);
const Color kGreen = Color::fromRgba(0x3fb96bff);
const Color kAmber = Color::fromRgba(0xe0a030ff);
const Color kRed = Color::fromRgba(0xd9534aff);
const Color kBlue = Color::fromRgba(0x3f7fd9ff);

// ---------------------------------------------------------------------------------------------
// Building blocks

// The UI art of the current skin, or nothing when the art has no such sprite.
engine::SpriteRef uiArt(const std::string& name) {
    const std::string full = scenes::uiSprite(name);
    if (!engine::services().sprites || !engine::sprites().has(full)) return nullptr;
    return engine::sprites().get(full);
}

GameObject& rootCanvas(Scene& scene, const std::string& name, int order) {
    GameObject& obj = scene.createObject(name);
    obj.addComponent<Canvas>().sortOrder = order;
    return obj;
}

// An element whose centre sits `position` away from the anchor point (canvas units, y up).
GameObject& element(Scene& scene, const std::string& name, GameObject& parent, Vec2 anchor, Vec2 position, Vec2 size,
                    bool catchesTouches = false) {
    GameObject& obj = scene.createObject(name, &parent);
    auto& e = obj.addComponent<UIElement>();
    e.place(anchor, position, size);
    e.pivot = kCentre;
    e.raycastTarget = catchesTouches;
    return obj;
}

UIImage& fill(GameObject& obj, Color c) {
    auto& img = obj.addComponent<UIImage>();
    img.color = c;
    return img;
}

// A sprite of the UI art tinted by `c`; a plain fill of `fallback` when the art lacks it.
UIImage& art(GameObject& obj, const std::string& name, Color c, Color fallback, bool keepAspect = true) {
    auto& img = obj.addComponent<UIImage>();
    img.sprite = uiArt(name);
    img.color = img.sprite ? c : fallback;
    img.preserveAspect = keepAspect;
    return img;
}

Text& label(GameObject& obj, const std::string& s, float size, Color c, TextAnchor align, bool bold = true) {
    auto& t = obj.addComponent<Text>();
    t.text = s;
    t.fontSize = size;
    t.color = c;
    t.alignment = align;
    t.bold = bold;
    return t;
}

Text& labelIn(Scene& scene, const std::string& name, GameObject& parent, Vec2 anchor, Vec2 position, Vec2 size,
              const std::string& s, float fontSize, Color c, TextAnchor align, bool bold = true) {
    GameObject& obj = element(scene, name, parent, anchor, position, size);
    return label(obj, s, fontSize, c, align, bold);
}

// A thin frame drawn as four strips inside the parent's rect.
void frame(Scene& scene, GameObject& parent, Vec2 size, float width, Color c) {
    element(scene, "frameTop", parent, kTop, {0, -width / 2}, {size.x, width}).addComponent<UIImage>().color = c;
    element(scene, "frameBottom", parent, kBottom, {0, width / 2}, {size.x, width}).addComponent<UIImage>().color = c;
    element(scene, "frameLeft", parent, {0, 0.5f}, {width / 2, 0}, {width, size.y}).addComponent<UIImage>().color = c;
    element(scene, "frameRight", parent, {1, 0.5f}, {-width / 2, 0}, {width, size.y}).addComponent<UIImage>().color = c;
}

void playClick() {
    if (Balance::soundManager) Balance::soundManager->setClick();
}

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
// Scene-only behaviours

// Shows the "get ready" banner while the level waits for its first input.
class StartBanner : public engine::Behaviour {
public:
    GameObject* banner = nullptr;
    void update() override {
        if (banner) banner->setActive(Balance::pauseStart);
    }
};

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

// An on-screen button's disc shows its pressed art while a finger holds it.
class PressLook : public engine::Behaviour {
public:
    engine::Selectable* control = nullptr;
    UIImage* disc = nullptr;
    engine::SpriteRef up, down;
    void update() override {
        if (control && disc && up && down) disc->sprite = control->isPressed() ? down : up;
    }
};

// The loading screen names the level about to be played.
class LoadingTitle : public engine::Behaviour {
public:
    Text* title = nullptr;
    Text* detail = nullptr;
    void awake() override {
        if (title) {
            title->text = Balance::onTutorial ? gameText("TUTORIAL") + " " + std::to_string(Balance::tutorialNumPage) +
                                                    " / " + std::to_string(Balance::tutorialNumMax)
                                              : gameText("LEVEL") + " " + InfoLine::addSymbol(Balance::numLevel, 3);
        }
        if (detail) {
            detail->text = Balance::onTest       ? gameText("TEST_GAME")
                           : Balance::onTutorial ? gameText("LEARN")
                                                 : gameText("LIVES") + " " + InfoLine::addSymbol(Balance::numLives, 2);
        }
    }
};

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

// ---------------------------------------------------------------------------------------------
// Canvases

GameObject& buildLoading(Scene& scene) {
    GameObject& canvas = rootCanvas(scene, "CanvasLoad", kOrderLoad);
    GameObject& back = element(scene, "LoadBack", canvas, kCentre, {0, 0}, {1280, 720}, true);
    back.getComponent<UIElement>()->stretch();
    fill(back, scaled(backgroundColour(), 0.35f));

    GameObject& band = element(scene, "LoadBand", canvas, kCentre, {0, 10}, {1280, 220});
    fill(band, withAlpha(kPanelInk, 0.55f));
    element(scene, "LoadLineTop", band, kTop, {0, 0}, {1280, 3}).addComponent<UIImage>().color =
        withAlpha(textColour(), 0.8f);
    element(scene, "LoadLineBottom", band, kBottom, {0, 0}, {1280, 3}).addComponent<UIImage>().color =
        withAlpha(textColour(), 0.8f);

    labelIn(scene, "LoadGameName", canvas, kCentre, {0, 170}, {900, 60}, gameText("GAME_NAME"), 40,
            withAlpha(kWhite, 0.55f), TextAnchor::MiddleCenter);
    Text& title =
        labelIn(scene, "LoadTitle", band, kCentre, {0, 30}, {1000, 90}, "", 76, textColour(), TextAnchor::MiddleCenter);
    Text& detail = labelIn(scene, "LoadDetail", band, kCentre, {0, -55}, {1000, 50}, "", 32, kWhite,
                           TextAnchor::MiddleCenter, false);
    labelIn(scene, "LoadText", canvas, kBottom, {0, 90}, {900, 40}, gameText("LOADING"), 26, withAlpha(kWhite, 0.6f),
            TextAnchor::MiddleCenter);
    auto& t = canvas.addComponent<LoadingTitle>();
    t.title = &title;
    t.detail = &detail;
    return canvas;
}

// The status line: score, level, lives and BigFire in the strip below the level.
InfoLine& buildStatusLine(Scene& scene) {
    GameObject& canvas = rootCanvas(scene, "InfoLine", kOrderStatus);
    const Vec2 barSize{700, 44};
    GameObject& bar = element(scene, "StatusBar", canvas, kBottom, {0, barSize.y / 2 + 1}, barSize);
    fill(bar, withAlpha(kPanelInk, 0.82f));
    element(scene, "StatusAccent", bar, kTop, {0, -1}, {barSize.x, 2}).addComponent<UIImage>().color =
        withAlpha(textColour(), 0.7f);

    const Color ink = textColour();
    const Color dim = withAlpha(kWhite, 0.6f);
    // Four groups side by side: label or icon, then the value.
    labelIn(scene, "scoreLabel", bar, {0, 0.5f}, {70, 0}, {110, 40}, gameText("SCORE"), 18, dim,
            TextAnchor::MiddleRight);
    Text& score =
        labelIn(scene, "scoreText", bar, {0, 0.5f}, {205, 0}, {150, 40}, "0000000", 30, ink, TextAnchor::MiddleLeft);
    labelIn(scene, "levelLabel", bar, {0, 0.5f}, {345, 0}, {90, 40}, gameText("LEVEL"), 18, dim,
            TextAnchor::MiddleRight);
    Text& level =
        labelIn(scene, "levelText", bar, {0, 0.5f}, {430, 0}, {70, 40}, "000", 30, ink, TextAnchor::MiddleLeft);

    GameObject& lifeIcon = element(scene, "livesIcon", bar, {0, 0.5f}, {500, 0}, {30, 30});
    art(lifeIcon, "life", kWhite, kRed);
    Text& lives =
        labelIn(scene, "livesText", bar, {0, 0.5f}, {552, 0}, {60, 40}, "00", 30, ink, TextAnchor::MiddleLeft);

    GameObject& fireIcon = element(scene, "bigfIcon", bar, {0, 0.5f}, {605, 0}, {30, 30});
    art(fireIcon, "bigfire_icon", kWhite, kAmber);
    Text& bigf =
        labelIn(scene, "bigfText", bar, {0, 0.5f}, {655, 0}, {56, 40}, "00", 30, kAmber, TextAnchor::MiddleLeft);
    // Lends only its colour: BigFire unavailable.
    Text& gray =
        labelIn(scene, "bigfTextGray", bar, {0, 0.5f}, {655, 0}, {56, 40}, "00", 30, kGrey, TextAnchor::MiddleLeft);
    gray.gameObject().setActive(false);

    auto& info = canvas.addComponent<InfoLine>();
    info.scoreText = &score;
    info.livesText = &lives;
    info.levelText = &level;
    info.bigfText = &bigf;
    info.bigfTextGray = &gray;
    return info;
}

struct PlayOverlay {
    GameObject* canvas = nullptr;
    GameObject* tutorial = nullptr;
};

PlayOverlay buildPlayOverlay(Scene& scene, GameLogic& logic) {
    PlayOverlay out;
    GameObject& canvas = rootCanvas(scene, "CanvasGame", kOrderGame);
    out.canvas = &canvas;

    // Pause: the Escape choice, in the upper right margin beside the level.
    GameObject& pause = element(scene, "ButtonPause", canvas, kTopRight, {-76, -76}, {104, 104}, true);
    fill(pause, Color{0, 0, 0, 0});
    GameObject& pauseDisc = element(scene, "PauseDisc", pause, kCentre, {0, 0}, {96, 96});
    art(pauseDisc, "button", withAlpha(kWhite, 0.85f), withAlpha(kPanelInk, 0.7f));
    GameObject& pauseIcon = element(scene, "PauseIcon", pause, kCentre, {0, 0}, {52, 52});
    if (uiArt("pause")) {
        art(pauseIcon, "pause", kWhite, kWhite);
    } else {
        element(scene, "PauseBarL", pauseIcon, kCentre, {-10, 0}, {12, 44}).addComponent<UIImage>().color = kWhite;
        element(scene, "PauseBarR", pauseIcon, kCentre, {10, 0}, {12, 44}).addComponent<UIImage>().color = kWhite;
    }
    auto& pauseButton = pause.addComponent<engine::Button>();
    pauseButton.focusable = false;
    pauseButton.onClick = [&logic] {
        playClick();
        logic.setCloseButton();
    };

    // The tutorial page, over the top rows of the level.
    GameObject& tut = element(scene, "textTutorial", canvas, kTop, {0, -62}, {960, 116});
    fill(tut, withAlpha(kPanelInk, 0.62f));
    element(scene, "TutorialAccent", tut, {0, 0.5f}, {3, 0}, {6, 116}).addComponent<UIImage>().color = textColour();
    Text& page =
        labelIn(scene, "TutorialText", tut, kCentre, {6, 0}, {920, 104}, "", 21, kWhite, TextAnchor::MiddleLeft, false);
    tut.addComponent<TextTutorial>().text = &page;
    tut.setActive(false);
    out.tutorial = &tut;

    // "Get ready" while the level waits for its first input.
    GameObject& holder = scene.createObject("StartBannerHolder", &canvas);
    GameObject& banner = element(scene, "StartBanner", holder, kCentre, {0, 20}, {440, 92});
    fill(banner, withAlpha(kPanelInk, 0.6f));
    labelIn(scene, "StartTitle", banner, kCentre, {0, 16}, {420, 48}, gameText("GET_READY"), 38, textColour(),
            TextAnchor::MiddleCenter);
    labelIn(scene, "StartHint", banner, kCentre, {0, -24}, {420, 30}, gameText("START_HINT"), 21,
            withAlpha(kWhite, 0.8f), TextAnchor::MiddleCenter, false);
    holder.addComponent<StartBanner>().banner = &banner;
    return out;
}

// One on-screen button: the visible disc and symbol, and the touch box that takes the finger.
struct ButtonLook {
    float backgroundAlpha = 0.2f;
    float symbolAlpha = 0.4f;
    float scale = 1;
};

engine::Button& controlButton(Scene& scene, const std::string& name, GameObject& parent, Vec2 anchor, Vec2 position,
                              Vec2 boxPosition, Vec2 boxSize, const std::string& symbol, const ButtonLook& look,
                              Color symbolTint = kWhite) {
    constexpr float kDisc = 140;
    GameObject& button = element(scene, name, parent, anchor, position, {kDisc, kDisc});
    button.getComponent<UIElement>()->scale = {look.scale, look.scale};
    art(button, "button", withAlpha(kWhite, look.backgroundAlpha), withAlpha(kWhite, look.backgroundAlpha));
    GameObject& sym = element(scene, "symbol", button, kCentre, {0, 0}, {kDisc * 0.55f, kDisc * 0.55f});
    art(sym, symbol, withAlpha(symbolTint, look.symbolAlpha), withAlpha(symbolTint, look.symbolAlpha));
    GameObject& box = element(scene, "box", button, kCentre, boxPosition, boxSize, true);
    fill(box, Color{1, 1, 1, 0});
    auto& b = button.addComponent<engine::Button>();
    b.focusable = false;
    b.pressedColor = Color{0.7f, 0.7f, 0.7f, 1};
    auto& pressLook = button.addComponent<PressLook>();
    pressLook.control = &b;
    pressLook.disc = button.getComponent<UIImage>();
    pressLook.up = uiArt("button");
    pressLook.down = uiArt("button_down");
    return b;
}

// Direction buttons: held flags; fire buttons: a shot on press, BigFire while held.
void bindDirection(engine::Button& b, TouchDispatcher& touch, void (TouchDispatcher::*set)(bool)) {
    b.onPress = [&touch, set] { (touch.*set)(true); };
    b.onRelease = [&touch, set] { (touch.*set)(false); };
}
void bindFire(engine::Button& b, TouchDispatcher& touch, void (TouchDispatcher::*fire)()) {
    b.onPress = [&touch, fire] {
        (touch.*fire)();
        touch.setBigFireOn();
    };
    b.onRelease = [&touch] { touch.setBigFireOff(); };
}

// The six buttons at the default layout: left and right at the lower left corner, the others at
// the lower right.
GameObject& buildButtonCanvas(Scene& scene, const std::string& name, TouchDispatcher& touch) {
    GameObject& canvas = rootCanvas(scene, name, kOrderControls);
    const ControlLine layout = DefaultControl::layout();
    ButtonLook look;
    look.backgroundAlpha = layout.backgroundAlpha;
    look.symbolAlpha = layout.symbolAlpha;
    look.scale = layout.scale;

    struct Place {
        const char* name;
        ControlLine::Button index;
        const char* symbol;
    };
    const Place places[] = {
        {"but_left", ControlLine::Left, "arrow_left"},   {"but_right", ControlLine::Right, "arrow_right"},
        {"but_down", ControlLine::Down, "arrow_down"},   {"but_up", ControlLine::Up, "arrow_up"},
        {"but_fire1", ControlLine::Fire1, "fire_right"}, {"but_fire2", ControlLine::Fire2, "fire_left"},
    };
    engine::Button* buttons[ControlLine::kButtonCount] = {};
    for (const Place& s : places) {
        const auto& b = layout.buttons[size_t(s.index)];
        const Vec2 anchor = s.index == ControlLine::Left || s.index == ControlLine::Right ? kBottomLeft : kBottomRight;
        const bool fire = s.index == ControlLine::Fire1 || s.index == ControlLine::Fire2;
        buttons[s.index] = &controlButton(scene, s.name, canvas, anchor, b.position, b.boxPosition, b.boxSize, s.symbol,
                                          look, fire ? kAmber : kWhite);
    }
    bindDirection(*buttons[ControlLine::Left], touch, &TouchDispatcher::setLeftTouch);
    bindDirection(*buttons[ControlLine::Right], touch, &TouchDispatcher::setRightTouch);
    bindDirection(*buttons[ControlLine::Down], touch, &TouchDispatcher::setDownTouch);
    bindDirection(*buttons[ControlLine::Up], touch, &TouchDispatcher::setUpTouch);
    bindFire(*buttons[ControlLine::Fire1], touch, &TouchDispatcher::setFire1);
    bindFire(*buttons[ControlLine::Fire2], touch, &TouchDispatcher::setFire2);
    return canvas;
}

// The same buttons, laid out anew by the saved line once the level has been built.
GameCustomControl& buildCustomButtonCanvas(Scene& scene, TouchDispatcher& touch) {
    GameObject& canvas = buildButtonCanvas(scene, "CanvasControlCustom", touch);
    auto& custom = canvas.addComponent<GameCustomControl>();
    auto button = [&canvas](const char* name) { return canvas.findChild(name); };
    custom.but_left = button("but_left");
    custom.but_right = button("but_right");
    custom.but_down = button("but_down");
    custom.but_up = button("but_up");
    custom.but_fire1 = button("but_fire1");
    custom.but_fire2 = button("but_fire2");
    return custom;
}

// One on-screen joystick: its touch area, the base and the handle. The area grows from the lower
// left corner, so any scale keeps it in that corner.
engine::OnScreenJoystick& joystick(Scene& scene, const std::string& name, GameObject& parent, engine::JoystickKind kind,
                                   TouchDispatcher& touch) {
    // The adaptive stick's base comes to the finger anywhere in this area.
    const Vec2 area{420, 380};
    GameObject& obj = element(scene, name, parent, kBottomLeft, {0, 0}, area, true);
    obj.getComponent<UIElement>()->pivot = kBottomLeft;
    fill(obj, Color{1, 1, 1, 0});
    GameObject& base = element(scene, "joyBase", obj, kCentre, {-40, -30}, {180, 180});
    art(base, "joy_base", withAlpha(kWhite, 0.45f), withAlpha(kWhite, 0.14f));
    GameObject& handle = element(scene, "joyHandle", base, kCentre, {0, 0}, {86, 86});
    art(handle, "joy_handle", withAlpha(kWhite, 0.8f), withAlpha(kWhite, 0.45f));

    auto& stick = obj.addComponent<engine::OnScreenJoystick>();
    stick.kind = kind;
    stick.background = base.getComponent<UIElement>();
    stick.handle = handle.getComponent<UIElement>();
    stick.handleRange = 1;
    stick.deadZone = 0.1f;
    auto& dispatcher = obj.addComponent<JoystickDispatcher>();
    dispatcher.touchDispatcher = &touch;
    if (kind == engine::JoystickKind::Fixed)
        dispatcher.fixedJoystick = &stick;
    else
        dispatcher.floatingJoystick = &stick;
    return stick;
}

// The joystick layout: both sticks and both fire groups, of which GameJoystick shows the ones the
// joystick line asks for, at its scales. The fire groups grow from the lower right corner.
GameObject& buildJoystickCanvas(Scene& scene, TouchDispatcher& touch) {
    GameObject& canvas = rootCanvas(scene, "CanvasControlJoystick", kOrderControls);
    auto& layout = canvas.addComponent<GameJoystick>();
    layout.fixedJoystickObject =
        &joystick(scene, "fixedJoystickObject", canvas, engine::JoystickKind::Fixed, touch).gameObject();
    layout.floatingJoystickObject =
        &joystick(scene, "floatingJoystickObject", canvas, engine::JoystickKind::Adaptive, touch).gameObject();
    layout.fixedJoystickObject->setActive(false);

    ButtonLook look;
    look.backgroundAlpha = 0.28f;
    look.symbolAlpha = 0.75f;
    const Vec2 groupSize{400, 200};

    GameObject& one = element(scene, "buttonone", canvas, kBottomRight, {0, 0}, groupSize);
    one.getComponent<UIElement>()->pivot = kBottomRight;
    bindFire(controlButton(scene, "but_fire", one, kCentre, {90, -10}, {0, 0}, {170, 170}, "bigfire", look, kAmber),
             touch, &TouchDispatcher::setFire1);
    one.setActive(false);

    GameObject& two = element(scene, "buttontwo", canvas, kBottomRight, {0, 0}, groupSize);
    two.getComponent<UIElement>()->pivot = kBottomRight;
    bindFire(
        controlButton(scene, "but_fireRight", two, kCentre, {110, -10}, {5, 0}, {160, 170}, "fire_right", look, kAmber),
        touch, &TouchDispatcher::setFire1);
    bindFire(
        controlButton(scene, "but_fireLeft", two, kCentre, {-50, -10}, {-5, 0}, {160, 170}, "fire_left", look, kAmber),
        touch, &TouchDispatcher::setFire2);
    layout.buttonone = &one;
    layout.buttontwo = &two;
    return canvas;
}

engine::Button& popupButton(Scene& scene, const std::string& name, GameObject& parent, float y, const std::string& text,
                            const std::string& note, const std::string& icon, Color colour) {
    const Vec2 size{440, 78};
    GameObject& obj = element(scene, name, parent, kCentre, {0, y}, size, true);
    fill(obj, colour);
    element(scene, "shine", obj, kTop, {0, -3}, {size.x, 6}).addComponent<UIImage>().color = Color{1, 1, 1, 0.22f};
    element(scene, "shade", obj, kBottom, {0, 3}, {size.x, 6}).addComponent<UIImage>().color = Color{0, 0, 0, 0.28f};
    GameObject& iconObj = element(scene, "icon", obj, {0, 0.5f}, {44, 0}, {40, 40});
    art(iconObj, icon, kWhite, Color{0, 0, 0, 0});
    if (note.empty()) {
        labelIn(scene, "label", obj, kCentre, {18, 0}, {360, 60}, text, 32, kWhite, TextAnchor::MiddleCenter);
    } else {
        labelIn(scene, "label", obj, kCentre, {18, 11}, {360, 40}, text, 30, kWhite, TextAnchor::MiddleCenter);
        labelIn(scene, "note", obj, kCentre, {18, -21}, {360, 24}, note, 17, withAlpha(kWhite, 0.85f),
                TextAnchor::MiddleCenter, false);
    }
    auto& b = obj.addComponent<engine::Button>();
    b.highlightedColor = Color{1, 1, 1, 1};
    b.pressedColor = Color{0.8f, 0.8f, 0.8f, 1};
    return b;
}

GameObject& buildPauseWindow(Scene& scene, GameLogic& logic) {
    GameObject& canvas = rootCanvas(scene, "CanvasPopupGame", kOrderPopup);
    // The dim layer takes every touch, so nothing under the window can be pressed.
    GameObject& dim = element(scene, "PopupDim", canvas, kCentre, {0, 0}, {1280, 720}, true);
    dim.getComponent<UIElement>()->stretch();
    fill(dim, Color{0, 0, 0, 0.62f});

    // After three deaths on this level the window offers to play the recorded way through it.
    const bool wayThrough = Playback::wayThroughOffered();
    // The panel art is drawn at 3 : 2; a fourth button makes it taller, and wider to match.
    const Vec2 size = wayThrough ? Vec2{765, 510} : Vec2{630, 420};
    // Button rows from the top, 92 canvas units apart.
    const float firstRow = wayThrough ? 97 : 52;
    constexpr float kRowStep = 92;
    GameObject& panel = element(scene, "PopupPanel", canvas, kCentre, {0, 0}, size, true);
    if (uiArt("panel")) {
        art(panel, "panel", kWhite, kWhite, false);
        GameObject& inner = element(scene, "PopupInner", panel, kCentre, {0, 0}, {size.x - 40, size.y - 40});
        fill(inner, withAlpha(mix(kPanelInk, backgroundColour(), 0.3f), 0.9f));
    } else {
        fill(panel, mix(kPanelInk, backgroundColour(), 0.35f));
        frame(scene, panel, size, 3, withAlpha(textColour(), 0.9f));
    }
    labelIn(scene, "PopupTitle", panel, kTop, {0, -62}, {560, 64}, gameText("PAUSED"), 52, textColour(),
            TextAnchor::MiddleCenter);
    const bool livesCount = !Balance::onTutorial && !Balance::onTest;
    float row = firstRow;
    popupButton(scene, "ButtonContinue", panel, row, gameText("CONTINUE"), "", "icon_play", kGreen).onClick = [&logic] {
        playClick();
        logic.offPausedPose();
    };
    if (wayThrough) {
        row -= kRowStep;
        popupButton(scene, "ButtonWayThrough", panel, row, gameText("WAY_THROUGH"), gameText("WAY_THROUGH_NOTE"),
                    "icon_play", kBlue)
            .onClick = [] {
            playClick();
            Playback::startWayThrough();
        };
    }
    row -= kRowStep;
    popupButton(scene, "ButtonRestart", panel, row, gameText("RESTART"), livesCount ? gameText("COSTS_LIFE") : "",
                "icon_restart", kAmber)
        .onClick = [&logic] {
        playClick();
        logic.restart();
    };
    row -= kRowStep;
    popupButton(scene, "ButtonMenu", panel, row, gameText("MAIN_MENU"), gameText("COSTS_LIFE"), "icon_menu", kRed)
        .onClick = [&logic] {
        playClick();
        logic.toMenu();
    };
    return canvas;
}

// The strip over the top of the play field while a recording plays: what it is and how to leave it.
GameObject& buildPlaybackBanner(Scene& scene) {
    GameObject& canvas = rootCanvas(scene, "CanvasPlayback", kOrderPlayback);
    const Vec2 size{1000, 50};
    GameObject& strip = element(scene, "PlaybackStrip", canvas, kTop, {0, -size.y / 2 - 6}, size);
    fill(strip, withAlpha(kPanelInk, 0.78f));
    frame(scene, strip, size, 2, withAlpha(textColour(), 0.8f));
    labelIn(scene, "PlaybackText", strip, kCentre, {0, 0}, {size.x - 24, size.y - 8},
            gameText(Balance::onDemo ? "DEMO_BANNER" : "WAY_THROUGH_BANNER"), 24, textColour(),
            TextAnchor::MiddleCenter);
    canvas.getComponent<Canvas>()->enabled = false;
    return canvas;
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

    GameObject& cam = scene.createObject("Main Camera");
    cam.localPosition = {0, 0, -10};
    auto& camera = cam.addComponent<engine::Camera>();
    camera.halfHeight = kCameraHalfHeight;
    camera.background = scaled(backgroundColour(), 0.3f);

    // Behind everything: a soft gradient in the scheme's background colour.
    GameObject& wall = scene.createObject("wall");
    wall.localPosition = {0, 0, 5};
    auto& wallSprite = wall.addComponent<engine::SpriteRenderer>();
    wallSprite.sprite = gradientSprite();
    wallSprite.color = scaled(backgroundColour(), 0.75f);
    wallSprite.sortingOrder = -100;
    // The first of the layer's members: without it every sprite behind the actors is drawn each frame.
    wallSprite.staticLayer = true;
    wall.localScale = {kCameraHalfHeight * 8, kCameraHalfHeight * 2 / 64.f, 1};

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

    GameObject& load = buildLoading(scene);
    InfoLine& info = buildStatusLine(scene);
    PlayOverlay overlay = buildPlayOverlay(scene, logic);
    GameObject& buttons = buildButtonCanvas(scene, "CanvasControlDefault", touch);
    GameCustomControl& custom = buildCustomButtonCanvas(scene, touch);
    GameObject& joy = buildJoystickCanvas(scene, touch);
    GameObject& popup = buildPauseWindow(scene, logic);
    playback.canvasBanner = buildPlaybackBanner(scene).getComponent<Canvas>();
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
