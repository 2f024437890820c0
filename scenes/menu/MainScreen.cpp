// MainScreen.cpp -- the main menu "CanvasMainMenu": the title, NEW GAME, CONTINUE, TUTORIAL, the
// row of the other scenes, the news button, and the runner, the robot and a chest as figures.
#include "engine/Engine.h"
#include "engine/core/Clock.h"
#include "engine/core/Json.h"
#include "engine/render/Animator.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UIImage.h"
#include "game/Balance.h"
#include "game/menu/CanvasNewGame.h"
#include "game/menu/MainMenuHub.h"
#include "game/menu/MenuRunner.h"
#include "game/tools/SceneTexts.h"
#include "game/tools/SetColorElement.h"
#include "scenes/menu/Parts.h"

namespace scenes::menu {

using namespace engine;
using kit::firstSprite;
using kit::kCentre;

namespace {

// Flashes the tutorial button while its animator's "onflash" is on (until the tutorial was started
// once): it lights up in the treasure colour with a dark caption.
class MenuFlash : public Behaviour {
public:
    UIImage* image = nullptr;
    Text* caption = nullptr;
    // Keeps the colours the button was built with, to return to between flashes; image and caption
    // must therefore be set before start runs, as addFlash does.
    void start() override {
        if (image) base_ = image->color;
        if (caption) baseCaption_ = caption->color;
    }
    void update() override {
        // Looked up every frame, so it does not matter whether the animator or this behaviour was
        // added first.
        auto* anim = gameObject().getComponent<Animator>();
        if (!image || !anim) return;
        bool lit = false;
        if (anim->getBool("onflash")) {
            phase_ += engine::clock().deltaTime();
            // Lit in the even half periods: a phase of 0.3 gives int(0.6) = 0, lit; 0.7 gives 1,
            // unlit; 1.1 gives 2, lit again. One full blink takes a second.
            lit = int(phase_ / kHalfPeriod) % 2 == 0;
        }
        // Written every frame, so the button returns to its own colour as soon as the flag goes
        // off, and a colour set on the image from elsewhere does not last. The lit colour is read
        // afresh and so follows the scheme.
        image->color = lit ? SetColorElement::schemeColor(Balance::arrColor_1) : base_;
        if (caption) caption->color = lit ? kit::kCaptionDark : baseCaption_;
    }

    void reportState(Json& state) const override {
        auto* anim = gameObject().getComponent<Animator>();
        state["flashing"] = anim && anim->getBool("onflash");
    }

private:
    static constexpr float kHalfPeriod = 0.5f;
    // White stands in when there is no image or caption to read from.
    Color base_{1, 1, 1, 1}, baseCaption_{1, 1, 1, 1};
    float phase_ = 0;
};

// The runner on a little brick pedestal with a chest, the robot after him on the other side.
void addFigures(kit::Builder& b, GameObject& mainObj) {
    auto& figures = b.scene.createObject("MenuRunner", &mainObj);
    figures.addComponent<UIElement>().place(kCentre, {-450, -30}, {240, 240}).raycastTarget = false;
    auto& runner = figures.addComponent<MenuRunner>();
    // Both skins' runners are built at the same spot and handed to MenuRunner. firstSprite prefers
    // the skin's own art and falls back on the menu's picture.
    runner.skin_gm = &b.image(figures, "RunnerSkin1", firstSprite({"skin1/runner/stand", "menu/figures/runner1"}),
                              kCentre, {0, 0}, {224, 224})
                          .gameObject();
    runner.skin_md = &b.image(figures, "RunnerSkin2", firstSprite({"skin2/runner/stand", "menu/figures/runner2"}),
                              kCentre, {0, 0}, {224, 224})
                          .gameObject();
    // Six bricks of 48 make 288 units, from -594 to -306. Their top is at -166 + 24 = -142,
    // exactly the feet of the runner: -30 - 112. Move one and the other must follow.
    b.brickTiles(mainObj, "RunnerPedestal", kCentre, {-450, -166}, 48, 6);
    // Stands on the same pedestal: its bottom is -114 - 28 = -142, and its right edge, -312, is
    // just within the last brick.
    auto& chest = b.image(mainObj, "MenuChest", firstSprite({"skin1/chest/whole", "menu/figures/chest"}), kCentre,
                          {-340, -114}, {56, 56});
    SetColorElement::add(b.colors.chestObjects, &chest.gameObject());
    // Only one robot is built, its skin chosen here once, whereas the runner has an object for
    // each skin. A skin number other than 1 takes the second skin's art.
    auto& robot = b.image(mainObj, "MenuRobot",
                          Balance::numSkin == 1 ? firstSprite({"skin1/robot/stand", "menu/figures/robot"})
                                                : firstSprite({"skin2/robot/stand", "menu/figures/robot"}),
                          kCentre, {450, -30}, {224, 224});
    SetColorElement::add(b.colors.arrObjRob, &robot.gameObject());
    b.brickTiles(mainObj, "RobotPedestal", kCentre, {450, -166}, 48, 6);
}

// The tutorial button flashes through its animator's "onflash".
void addFlash(Button& tutorial) {
    tutorial.gameObject().addComponent<Animator>();
    auto& flash = tutorial.gameObject().addComponent<MenuFlash>();
    flash.image = tutorial.gameObject().getComponent<UIImage>();
    // Relies on the caption child that ui::button makes, so the button must come from the kit.
    flash.caption = &kit::captionOf(tutorial);
}

}  // namespace

MainScreen buildMainScreen(kit::Builder& b) {
    GameObject& obj = b.canvas("CanvasMainMenu", kit::kOrderScreen);
    auto& menu = obj.addComponent<MainMenuHub>();
    // The shadow is the title's text moved 7 right and 7 down, and is created first so that the
    // title lies over it. Being a plain text, it keeps its dark colour rather than the scheme's;
    // change its place and font together with the title's.
    b.plainText(obj, "MainTitleShadow", menuText("TITLE"), kit::kTop, {7, -99}, {1100, 135}, 104).color =
        Color::fromRgba(0x00000070);
    title(b, obj, "MainTitle", menuText("TITLE"), {0, -92}, 104).bold = true;
    b.text(obj, "MainSubtitle", menuText("SUBTITLE"), kit::kTop, {0, -196}, {900, 40}, 28).bold = false;

    // The three main buttons step down by 100 units; at 88 high that leaves gaps of 12.
    auto& newGame = b.primary(obj, "ButtonNewGame", menuText("NEW_GAME"), kCentre, {0, 78}, {460, 88}, 46);
    auto& cont = b.primary(obj, "ButtonContinue", menuText("CONTINUE"), kCentre, {0, -22}, {460, 88}, 46);
    auto& tutorial = b.secondary(obj, "ButtonTutorial", menuText("TUTORIAL"), kCentre, {0, -122}, {460, 88}, 42);
    // A step of 232 for buttons 216 wide leaves gaps of 16. Slots -2 to 2 put the centres from
    // -464 to 464, so the row spans 1144 units.
    const float rowY = -248, rowW = 216, rowH = 80, rowStep = 232;
    auto rowButton = [&](const char* name, const std::string& caption, float slot) -> Button& {
        // Long captions (Russian "НАСТРОЙКИ", "УПРАВЛЕНИЕ") get a smaller font, so they stay inside
        // the button: five of them share the row.
        const int font = textLength(caption) > 8 ? 27 : 32;
        // The size is passed explicitly, so the style's secondary font plays no part: nine letters
        // get 27, eight get 32.
        return b.secondary(obj, name, caption, kCentre, {slot * rowStep, rowY}, {rowW, rowH}, font);
    };
    auto& options = rowButton("ButtonOptions", menuText("OPTIONS"), -2);
    auto& controls = rowButton("ButtonControls", menuText("CONTROLS"), -1);
    auto& editor = rowButton("ButtonEditor", menuText("EDITOR"), 0);
    auto& story = rowButton("ButtonStory", menuText("STORY"), 1);
    auto& exit = rowButton("ButtonExit", menuText("EXIT"), 2);
    // Treasure-coloured, so its blinking shows; hidden until the feed has news for this device.
    auto& news = b.primary(obj, "ButtonNews", menuText("NEWS"), kit::kTopRight, {-130, -150}, {200, 80}, 34);
    news.gameObject().setActive(false);
    addFlash(tutorial);

    addFigures(b, obj);
    b.plainText(obj, "MainVersion", menuText("VERSION") + " " + Balance::nVer, kit::kTopRight, {-120, -62}, {220, 28},
                20)
        .color = {1, 1, 1, 0.55f};
    // Filled by position: the buttons share one type, so two swapped here would still compile and
    // simply do each other's work.
    return {obj, menu, newGame, cont, tutorial, options, controls, editor, story, exit, news};
}

// Needs the new-game canvas as well as the menu, because TUTORIAL starts through it; the other
// buttons go to the hub.
void wire(MainScreen& s, CanvasNewGame& newGame) {
    MainMenuHub& menu = s.menu;
    // The hub gets the continue button itself but only the game object of the tutorial button.
    menu.buttonContinue = &s.cont;
    menu.buttonTutorial = &s.tutorial.gameObject();
    s.newGame.onClick = [&menu] { menu.setNewGame(); };
    s.cont.onClick = [&menu] { menu.setContGame(); };
    s.tutorial.onClick = [&newGame] { newGame.startTutorial(); };
    s.options.onClick = [&menu] { menu.setOptions(); };
    s.controls.onClick = [&menu] { menu.setControl(); };
    s.editor.onClick = [&menu] { menu.setEditor(); };
    s.story.onClick = [&menu] { menu.setStory(); };
    s.exit.onClick = [&menu] { menu.setExit(); };
    s.news.onClick = [&menu] { menu.setNewsCanvasButton(); };
    // In order of preference: if NEW GAME cannot be used the focus falls to CONTINUE, then to
    // TUTORIAL. The lower row and the news button are never the first focus.
    kit::ui::focusOnShow(s.obj, {&s.newGame, &s.cont, &s.tutorial});
}

}  // namespace scenes::menu
