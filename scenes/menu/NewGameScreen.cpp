// NewGameScreen.cpp -- new game "CanvasNewGame": the level choice, three previews with arrows, the
// level set switch, START, TUTORIAL and BACK.
#include "engine/Engine.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UIImage.h"
#include "game/editor/LevelSetSwitch.h"
#include "game/levels/CreateScreen.h"
#include "game/menu/CanvasNewGame.h"
#include "game/tools/SceneTexts.h"
#include "scenes/menu/Parts.h"

namespace scenes::menu {

using namespace engine;
using kit::kBottom;
using kit::kCentre;

namespace {

// The shade over the centre preview while its level is locked.
GameObject& lockShade(kit::Builder& b, RawImage& centre) {
    // The shade is a child of the centre preview and stretched over it, so it needs no size of its
    // own and goes wherever that picture goes.
    auto& lock = b.scene.createObject("lockCenter", &centre.gameObject());
    lock.addComponent<UIElement>().stretch().raycastTarget = false;
    // The last byte is the alpha: 0xa8 is 168 of 255, so about a third of the locked level still
    // shows through.
    lock.addComponent<UIImage>().color = Color::fromRgba(0x000000a8);
    b.image(lock, "lockIcon", kit::firstSprite({"menu/figures/lock"}), kCentre, {0, 20}, {150, 150});
    b.plainText(lock, "lockText", menuText("LOCKED"), kCentre, {0, -90}, {400, 50}, 40);
    return lock;
}

// A level arrow: a press steps once and starts the hold count; the release ends the repeat.
Button& levelArrow(kit::Builder& b, GameObject& canvas, const std::string& name, const char* sprite, float x) {
    auto& obj = b.scene.createObject(name, &canvas);
    // With x at 318 and a width of 96 the arrow spans 270 to 366, inside the gap between the
    // centre preview's edge at 256 and the side preview's at 374. Moving or resizing either
    // preview means checking these numbers again.
    obj.addComponent<UIElement>().place(kCentre, {x, 56}, {96, 128});
    auto& img = obj.addComponent<UIImage>();
    img.sprite = sprites().get(sprite);
    img.preserveAspect = true;
    return obj.addComponent<Button>();
}

// `forward` is captured by value because the parameter is gone by the time the button is pressed;
// `ng` is a scene component, so a reference to it is enough.
void wireArrow(Button& arrow, CanvasNewGame& ng, bool forward) {
    arrow.onPress = [&ng, forward] {
        if (forward)
            ng.framePlus();
        else
            ng.frameMinus();
        // The step is made before the count starts, so a short tap still moves one level.
        ng.startCount();
    };
    arrow.onRelease = [&ng] { ng.stopCount(); };
}

}  // namespace

NewGameScreen buildNewGame(kit::Builder& b) {
    GameObject& obj = b.canvas("CanvasNewGame", kit::kOrderScreen);
    b.background(obj, "NewGameBackground");
    // CreateScreen is added before CanvasNewGame, and behaviours run in the order they are
    // created; keep the two in this order.
    setTiles(obj.addComponent<CreateScreen>());
    auto& ng = obj.addComponent<CanvasNewGame>();
    title(b, obj, "NewGameTitle", menuText("NEW_GAME"), {0, -50}, 60).bold = true;
    // All three previews keep one shape: 512 / 352 and 224 / 154 are both about 1.45. The side
    // ones get half brightness, which also picks the duller frame in preview().
    RawImage& centre = preview(b, obj, "ScreenCenter", {0, 56}, {512, 352}, 1);
    RawImage& left = preview(b, obj, "ScreenLeft", {-486, 56}, {224, 154}, 0.5f);
    RawImage& right = preview(b, obj, "ScreenRight", {486, 56}, {224, 154}, 0.5f);
    GameObject& lock = lockShade(b, centre);
    Button& arrowLeft = levelArrow(b, obj, "levelArrowLeft", "menu/figures/arrow_left", -318);
    Button& arrowRight = levelArrow(b, obj, "levelArrowRight", "menu/figures/arrow_right", 318);
    Text& level = b.text(obj, "NewGameLevel", menuText("LEVEL") + " 001", kCentre, {-140, -152}, {320, 56}, 44);
    Text& lives = b.text(obj, "NewGameLives", menuText("LIVES") + " 05", kCentre, {160, -152}, {280, 56}, 44);
    auto& start = b.primary(obj, "ButtonStart", menuText("START"), kBottom, {0, 66}, {380, 96}, 50);
    auto& tutorial = b.secondary(obj, "ButtonStartTutorial", menuText("TUTORIAL"), kBottom, {420, 66}, {280, 88}, 38);
    auto& back = b.secondary(obj, "ButtonNewGameBack", menuText("BACK"), kBottom, {-420, 66}, {280, 88}, 38);
    // The level set: the shipped one or a set of the player's, above the picker.
    auto& levelSet =
        b.secondary(obj, "ButtonLevelSet", menuText("SET_SHIPPED"), kit::kTopRight, {-150, -50}, {264, 56}, 24);
    auto& setSwitch = obj.addComponent<LevelSetSwitch>();
    // The values fill NewGameScreen by position, so they must follow the order of its fields. Two
    // buttons swapped here would still compile and then get each other's actions in wire().
    return {obj,      ng,       {centre, left, right, level, lives}, lock, arrowLeft, arrowRight, start, tutorial, back,
            levelSet, setSwitch};
}

// The struct is a local of the scene builder and is gone once the scene is built. The handlers
// therefore capture the components it refers to, never `s` itself.
void wire(NewGameScreen& s, MainMenuHub& menu) {
    CanvasNewGame& ng = s.newGame;
    // This picks the LevelPicker overload, which hands over the previews, both text lines and the
    // menu.
    wire(s.picker, ng, menu);
    ng.lockCenter = &s.lock;
    ng.levelArrowLeft = &s.arrowLeft.gameObject();
    ng.levelArrowRight = &s.arrowRight.gameObject();
    wireArrow(s.arrowLeft, ng, false);
    wireArrow(s.arrowRight, ng, true);
    ng.startButton = &s.start;
    s.start.onClick = [&ng] { ng.startGame(); };
    s.tutorial.onClick = [&ng] { ng.startTutorial(); };
    s.back.onClick = [&ng] { ng.setCloseButton(); };
    LevelSetSwitch& setSwitch = s.setSwitch;
    setSwitch.button = &s.levelSet;
    setSwitch.caption = &kit::captionOf(s.levelSet);
    setSwitch.newGame = &ng;
    s.levelSet.onClick = [&setSwitch] { setSwitch.step(1); };
    kit::ui::focusOnShow(s.obj, {&s.start, &s.arrowRight, &s.arrowLeft, &s.back});
}

}  // namespace scenes::menu
