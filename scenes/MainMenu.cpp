// MainMenu.cpp -- the main menu scene "001_MainMenu": the hub with its twelve canvas slots, the
// level choice and the continue screen with previews, and the small windows.
//
// Screens that show without the backdrop (new game, continue, story, news, loading) bring their own
// full-screen background. Colours follow the scheme through one SetColorElement: titles in the text
// colour, backgrounds in the background colour, the main buttons in the treasure colour and the
// robot in the robot colour. The brick rows take the brick colour directly: there are more bricks
// than the floor group has slots.
#include "scenes/MainMenu.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Clock.h"
#include "engine/core/Json.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Scene.h"
#include "engine/services/Http.h"  // GetFile, made here, holds requests
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UIImage.h"
#include "game/Balance.h"
#include "game/levels/CreateScreen.h"
#include "game/loadsave/LoadSaveLine.h"
#include "game/editor/LevelSetSwitch.h"
#include "game/menu/AttractMode.h"
#include "game/menu/CanvasContinueGame.h"
#include "game/menu/CanvasExit.h"
#include "game/menu/CanvasNewGame.h"
#include "game/menu/CanvasUpdate.h"
#include "game/menu/MainMenuHub.h"
#include "game/menu/MenuRunner.h"
#include "game/menu/news/CanvasNews.h"
#include "game/menu/news/GetFile.h"
#include "game/tools/SceneTexts.h"
#include "game/tools/SetColorElement.h"
#include "game/tools/SoundManager.h"
#include "scenes/GameOverCanvases.h"
#include "scenes/StartupUi.h"

namespace {

using namespace engine;
namespace ui = startup_ui;

// Sort orders: the backdrop below everything, the loading canvas above everything.
constexpr int kBackdropOrder = 0;
constexpr int kScreenOrder = 2;
constexpr int kWindowOrder = 6;
constexpr int kLoadingOrder = 20;

const Color kCaptionDark = Color::fromRgba(0x1a1420ff);
const Color kCaptionLight = Color::fromRgba(0xffffffff);
const Color kPanel = Color::fromRgba(0x000000a0);
const Color kSecondary = Color::fromRgba(0xffffff30);
const Color kFrame = Color::fromRgba(0xffffff60);

// Flashes the tutorial button while its animator's "onflash" is on (until the tutorial was started
// once): it lights up in the treasure colour with a dark caption.
class MenuFlash : public Behaviour {
public:
    UIImage* image = nullptr;
    Text* caption = nullptr;
    void start() override {
        if (image) base_ = image->color;
        if (caption) baseCaption_ = caption->color;
    }
    void update() override {
        auto* anim = gameObject().getComponent<Animator>();
        if (!image || !anim) return;
        bool lit = false;
        if (anim->getBool("onflash")) {
            phase_ += engine::clock().deltaTime();
            lit = int(phase_ / kHalfPeriod) % 2 == 0;
        }
        image->color = lit ? SetColorElement::schemeColor(Balance::arrColor_1) : base_;
        if (caption) caption->color = lit ? kCaptionDark : baseCaption_;
    }

    void reportState(Json& state) const override {
        auto* anim = gameObject().getComponent<Animator>();
        state["flashing"] = anim && anim->getBool("onflash");
    }

private:
    static constexpr float kHalfPeriod = 0.5f;
    Color base_{1, 1, 1, 1}, baseCaption_{1, 1, 1, 1};
    float phase_ = 0;
};

// Every screen image under `obj` in one colour (for bricks beyond the colour groups' slots).
void tintImages(GameObject& obj, Color c) {
    if (auto* img = obj.getComponent<UIImage>()) img->color = c;
    for (auto* ch : obj.children()) tintImages(*ch, c);
}

// The story is longer than a screen: it is shown a page of whole paragraphs at a time. textStory
// holds the whole text (the menu writes it); the page text shows the current part.
class StoryPager : public Behaviour {
public:
    Text* source = nullptr;
    Text* pageText = nullptr;
    Text* pageNumber = nullptr;
    GameObject* prevButton = nullptr;
    GameObject* nextButton = nullptr;

    void update() override {
        if (!source || source->text == paged_) return;
        paged_ = source->text;
        pages_.clear();
        std::string page;
        size_t start = 0;
        while (start <= paged_.size()) {
            size_t end = paged_.find("\n\n", start);
            std::string para = paged_.substr(start, end == std::string::npos ? std::string::npos : end - start);
            if (!page.empty() && textLength(page) + textLength(para) > kPageChars) {
                pages_.push_back(page);
                page.clear();
            }
            page += (page.empty() ? "" : "\n\n") + para;
            if (end == std::string::npos) break;
            start = end + 2;
        }
        if (!page.empty()) pages_.push_back(page);
        show(0);
    }
    void turn(int delta) { show(current_ + delta); }
    void reportState(Json& state) const override {
        state["page"] = current_;
        state["pages"] = int(pages_.size());
    }

private:
    // About a screen of text at the story's font size, in characters.
    static constexpr size_t kPageChars = 820;
    void show(int page) {
        int count = int(pages_.size());
        current_ = std::clamp(page, 0, std::max(0, count - 1));
        if (pageText) pageText->text = count ? pages_[size_t(current_)] : "";
        if (pageNumber) pageNumber->text = std::to_string(current_ + 1) + " / " + std::to_string(std::max(1, count));
        if (prevButton) prevButton->setActive(current_ > 0);
        if (nextButton) nextButton->setActive(current_ + 1 < count);
    }
    std::string paged_;
    std::vector<std::string> pages_;
    int current_ = 0;
};

// The first sprite that exists of the names given, else the last name (which must exist).
SpriteRef firstSprite(std::initializer_list<const char*> names) {
    const char* last = nullptr;
    for (const char* n : names) {
        last = n;
        if (sprites().has(n)) return sprites().get(n);
    }
    return sprites().get(last);
}

void setTiles(CreateScreen& cs) {
    cs.block_1 = firstSprite({"skin1/brick/whole", "skin1/brick"});
    cs.block_2 = firstSprite({"skin1/ladder/whole", "skin1/ladder"});
    cs.block_3 = firstSprite({"skin1/concrete/whole", "skin1/concrete"});
    cs.block_4 = firstSprite({"skin1/chain/whole", "skin1/chain"});
    cs.block_5 = firstSprite({"skin1/chest/whole", "menu/figures/chest"});
    // The game tints its background tile; previews are not tinted there, so they use a dark tile.
    cs.block_6 = firstSprite({"menu/figures/empty"});
    cs.block_8 = firstSprite({"skin1/robot/stand", "skin1/robot", "menu/figures/robot"});
    cs.block_9 = firstSprite({"skin1/runner/stand", "skin1/runner", "menu/figures/runner1"});
    cs.block_1_m = firstSprite({"skin2/brick/whole", "skin2/brick", "skin1/brick/whole"});
    cs.block_2_m = firstSprite({"skin2/ladder/whole", "skin2/ladder", "skin1/ladder/whole"});
    cs.block_3_m = firstSprite({"skin2/concrete/whole", "skin2/concrete", "skin1/concrete/whole"});
    cs.block_4_m = firstSprite({"skin2/chain/whole", "skin2/chain", "skin1/chain/whole"});
    cs.block_5_m = firstSprite({"skin2/chest/whole", "skin2/chest", "menu/figures/chest"});
    cs.block_6_m = firstSprite({"menu/figures/empty2"});
    cs.block_8_m = firstSprite({"skin2/robot/stand", "skin2/robot", "menu/figures/robot"});
    cs.block_9_m = firstSprite({"skin2/runner/stand", "skin2/runner", "menu/figures/runner2"});
}

struct Builder {
    Scene& scene;
    SetColorElement& colors;

    Text& title(GameObject& parent, const std::string& name, const std::string& text, Vec2 pos, float size = 72) {
        auto& t = ui::label(scene, parent, name, text, {0.5f, 1}, pos, {1100, size * 1.3f}, size);
        SetColorElement::add(colors.arrObjtext, &t.gameObject());
        return t;
    }
    Text& text(GameObject& parent, const std::string& name, const std::string& s, Vec2 anchor, Vec2 pos, Vec2 size,
               float fontSize, bool themed = true, TextAnchor align = TextAnchor::MiddleCenter) {
        auto& t = ui::label(scene, parent, name, s, anchor, pos, size, fontSize, align);
        if (themed) SetColorElement::add(colors.arrObjtext, &t.gameObject());
        return t;
    }
    void background(GameObject& canvas, const std::string& name) {
        auto& img = ui::fill(scene, canvas, name, Color{0.2f, 0.1f, 0.1f, 1});
        img.gameObject().getComponent<UIElement>()->raycastTarget = false;
        SetColorElement::add(colors.backgroundObjects, &img.gameObject());
    }
    // A row of square bricks of the chosen skin in the scheme's brick colour, centred on `pos`.
    void bricks(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, float tile, int count) {
        auto& row = scene.createObject(name, &parent);
        row.addComponent<UIElement>().place(anchor, pos, {tile * float(count), tile}).raycastTarget = false;
        SpriteRef brick = Balance::numSkin == 1 ? firstSprite({"skin1/brick/whole", "menu/figures/empty"})
                                                : firstSprite({"skin2/brick/whole", "skin1/brick/whole"});
        Color tint = SetColorElement::schemeColor(Balance::arrColor_0);
        for (int i = 0; i < count; ++i) {
            auto& b = scene.createObject(name + "_" + std::to_string(i), &row);
            auto& e = b.addComponent<UIElement>().place({0, 0.5f}, {tile * float(i), 0}, {tile, tile});
            e.raycastTarget = false;
            auto& img = b.addComponent<UIImage>();
            img.sprite = brick;
            img.color = tint;
        }
    }
    // The main action: treasure-coloured with dark text.
    Button& primary(GameObject& parent, const std::string& name, const std::string& caption, Vec2 anchor, Vec2 pos,
                    Vec2 size, float fontSize = 44) {
        auto& b = ui::button(scene, parent, name, caption, anchor, pos, size, {1, 1, 1, 1}, fontSize);
        SetColorElement::add(colors.chestObjects, &b.gameObject());
        captionOf(b).color = kCaptionDark;
        return b;
    }
    Button& secondary(GameObject& parent, const std::string& name, const std::string& caption, Vec2 anchor, Vec2 pos,
                      Vec2 size, float fontSize = 38) {
        auto& b = ui::button(scene, parent, name, caption, anchor, pos, size, kSecondary, fontSize);
        captionOf(b).color = kCaptionLight;
        ui::frame(scene, b.gameObject(), name + "Frame", 3, kFrame);
        return b;
    }
    static Text& captionOf(Button& b) {
        return *b.gameObject().findChild(b.gameObject().name + "Text")->getComponent<Text>();
    }
    GameObject& image(GameObject& parent, const std::string& name, SpriteRef sprite, Vec2 anchor, Vec2 pos, Vec2 size) {
        auto& obj = scene.createObject(name, &parent);
        obj.addComponent<UIElement>().place(anchor, pos, size).raycastTarget = false;
        auto& img = obj.addComponent<UIImage>();
        img.sprite = std::move(sprite);
        img.preserveAspect = true;
        return obj;
    }
    RawImage& preview(GameObject& parent, const std::string& name, Vec2 pos, Vec2 size, float dim) {
        auto& obj = scene.createObject(name, &parent);
        obj.addComponent<UIElement>().place({0.5f, 0.5f}, pos, size).raycastTarget = false;
        auto& raw = obj.addComponent<RawImage>();
        raw.color = {dim, dim, dim, 1};
        ui::frame(scene, obj, name + "Frame", 4, dim < 1 ? kFrame : Color{1, 1, 1, 0.9f});
        return raw;
    }
    // A dark window in the middle of the screen, framed in the brick colour.
    GameObject& window(GameObject& canvas, const std::string& name, Vec2 size) {
        auto& p = ui::panel(scene, canvas, name, {0.5f, 0.5f}, {0, 0}, size, Color::fromRgba(0x0c0a12e8));
        auto& f = ui::frame(scene, p.gameObject(), name + "Frame", 6, {1, 1, 1, 1});
        tintImages(f, SetColorElement::schemeColor(Balance::arrColor_0));
        return p.gameObject();
    }
};

Canvas& canvasOf(GameObject& obj) { return *obj.getComponent<Canvas>(); }

// Backdrop: under the main menu, game over, update, top ten and exit.
GameObject& buildBackdrop(Builder& b) {
    auto& pol = ui::canvas(b.scene, "CanvasBackdrop", kBackdropOrder);
    b.background(pol, "BackdropBackground");
    b.bricks(pol, "BackdropBricksTop", {0.5f, 1}, {0, -20}, 40, 32);
    b.bricks(pol, "BackdropBricksBottom", {0.5f, 0}, {0, 20}, 40, 32);
    return pol;
}

// The main menu's canvas and its buttons; they are wired once every screen exists.
struct MainScreen {
    GameObject& obj;
    MainMenuHub& menu;
    Button& newGame;
    Button& cont;
    Button& tutorial;
    Button& options;
    Button& controls;
    Button& editor;
    Button& story;
    Button& exit;
    Button& news;
};

// The runner on a little brick pedestal with a chest, the robot after him on the other side.
void addFigures(Builder& b, GameObject& mainObj) {
    auto& figures = b.scene.createObject("MenuRunner", &mainObj);
    figures.addComponent<UIElement>().place({0.5f, 0.5f}, {-450, -30}, {240, 240}).raycastTarget = false;
    auto& runner = figures.addComponent<MenuRunner>();
    runner.skin_gm = &b.image(figures, "RunnerSkin1", firstSprite({"skin1/runner/stand", "menu/figures/runner1"}),
                              {0.5f, 0.5f}, {0, 0}, {224, 224});
    runner.skin_md = &b.image(figures, "RunnerSkin2", firstSprite({"skin2/runner/stand", "menu/figures/runner2"}),
                              {0.5f, 0.5f}, {0, 0}, {224, 224});
    b.bricks(mainObj, "RunnerPedestal", {0.5f, 0.5f}, {-450, -166}, 48, 6);
    auto& chest = b.image(mainObj, "MenuChest", firstSprite({"skin1/chest/whole", "menu/figures/chest"}),
                          {0.5f, 0.5f}, {-340, -114}, {56, 56});
    SetColorElement::add(b.colors.chestObjects, &chest);
    auto& robot = b.image(mainObj, "MenuRobot",
                          Balance::numSkin == 1 ? firstSprite({"skin1/robot/stand", "menu/figures/robot"})
                                                : firstSprite({"skin2/robot/stand", "menu/figures/robot"}),
                          {0.5f, 0.5f}, {450, -30},
                          {224, 224});
    SetColorElement::add(b.colors.arrObjRob, &robot);
    b.bricks(mainObj, "RobotPedestal", {0.5f, 0.5f}, {450, -166}, 48, 6);
}

// Main menu; MainMenuHub sits on it, so its Escape test watches this canvas.
MainScreen buildMainScreen(Builder& b) {
    auto& mainObj = ui::canvas(b.scene, "CanvasMainMenu", kScreenOrder);
    auto& menu = mainObj.addComponent<MainMenuHub>();
    auto& shadow = ui::label(b.scene, mainObj, "MainTitleShadow", menuText("TITLE"), {0.5f, 1}, {7, -99}, {1100, 135}, 104);
    shadow.color = Color::fromRgba(0x00000070);
    b.title(mainObj, "MainTitle", menuText("TITLE"), {0, -92}, 104).bold = true;
    b.text(mainObj, "MainSubtitle", menuText("SUBTITLE"), {0.5f, 1}, {0, -196}, {900, 40}, 28)
        .bold = false;

    auto& newGame = b.primary(mainObj, "ButtonNewGame", menuText("NEW_GAME"), {0.5f, 0.5f}, {0, 78}, {460, 88}, 46);
    auto& cont = b.primary(mainObj, "ButtonContinue", menuText("CONTINUE"), {0.5f, 0.5f}, {0, -22}, {460, 88}, 46);
    auto& tutorial = b.secondary(mainObj, "ButtonTutorial", menuText("TUTORIAL"), {0.5f, 0.5f}, {0, -122}, {460, 88}, 42);
    const float rowY = -248, rowW = 216, rowH = 80, rowStep = 232;
    auto rowButton = [&](const char* name, const std::string& caption, float slot) -> Button& {
        // Long captions (Russian "НАСТРОЙКИ", "УПРАВЛЕНИЕ") get a smaller font, so they stay inside
        // the button: five of them share the row.
        const int font = textLength(caption) > 8 ? 27 : 32;
        return b.secondary(mainObj, name, caption, {0.5f, 0.5f}, {slot * rowStep, rowY}, {rowW, rowH}, font);
    };
    auto& options = rowButton("ButtonOptions", menuText("OPTIONS"), -2);
    auto& controls = rowButton("ButtonControls", menuText("CONTROLS"), -1);
    auto& editor = rowButton("ButtonEditor", menuText("EDITOR"), 0);
    auto& story = rowButton("ButtonStory", menuText("STORY"), 1);
    auto& exitBtn = rowButton("ButtonExit", menuText("EXIT"), 2);
    // Treasure-coloured, so its blinking shows; hidden until the feed has news for this device.
    auto& news = b.primary(mainObj, "ButtonNews", menuText("NEWS"), {1, 1}, {-130, -150}, {200, 80}, 34);
    news.gameObject().setActive(false);

    // The tutorial button flashes through its animator's "onflash".
    tutorial.gameObject().addComponent<Animator>();
    auto& flash = tutorial.gameObject().addComponent<MenuFlash>();
    flash.image = tutorial.gameObject().getComponent<UIImage>();
    flash.caption = &Builder::captionOf(tutorial);

    addFigures(b, mainObj);
    b.text(mainObj, "MainVersion", menuText("VERSION") + " " + Balance::nVer, {1, 1}, {-120, -62}, {220, 28}, 20, false).color = {
        1, 1, 1, 0.55f};
    return {mainObj, menu, newGame, cont, tutorial, options, controls, editor, story, exitBtn, news};
}

// A level arrow: a press steps once and starts the hold count; the release ends the repeat.
Button& levelArrow(Builder& b, GameObject& ngObj, CanvasNewGame& ng, const std::string& name, const char* sprite,
                   float x, bool forward) {
    auto& obj = b.scene.createObject(name, &ngObj);
    obj.addComponent<UIElement>().place({0.5f, 0.5f}, {x, 56}, {96, 128});
    auto& img = obj.addComponent<UIImage>();
    img.sprite = sprites().get(sprite);
    img.preserveAspect = true;
    auto& btn = obj.addComponent<Button>();
    btn.onPress = [&ng, forward] {
        if (forward) ng.framePlus();
        else ng.frameMinus();
        ng.startCount();
    };
    btn.onRelease = [&ng] { ng.stopCount(); };
    return btn;
}

// New game: the level choice.
CanvasNewGame& buildNewGame(Builder& b, MainMenuHub& menu) {
    auto& ngObj = ui::canvas(b.scene, "CanvasNewGame", kScreenOrder);
    b.background(ngObj, "NewGameBackground");
    auto& ngScreen = ngObj.addComponent<CreateScreen>();
    setTiles(ngScreen);
    auto& ng = ngObj.addComponent<CanvasNewGame>();
    b.title(ngObj, "NewGameTitle", menuText("NEW_GAME"), {0, -50}, 60).bold = true;
    ng.screen_center_raw = &b.preview(ngObj, "ScreenCenter", {0, 56}, {512, 352}, 1);
    ng.screen_left_raw = &b.preview(ngObj, "ScreenLeft", {-486, 56}, {224, 154}, 0.5f);
    ng.screen_right_raw = &b.preview(ngObj, "ScreenRight", {486, 56}, {224, 154}, 0.5f);
    {
        auto& lock = b.scene.createObject("lockCenter", &ng.screen_center_raw->gameObject());
        lock.addComponent<UIElement>().stretch().raycastTarget = false;
        lock.addComponent<UIImage>().color = Color::fromRgba(0x000000a8);
        b.image(lock, "lockIcon", firstSprite({"menu/figures/lock"}), {0.5f, 0.5f}, {0, 20}, {150, 150});
        b.text(lock, "lockText", menuText("LOCKED"), {0.5f, 0.5f}, {0, -90}, {400, 50}, 40, false);
        ng.lockCenter = &lock;
    }
    auto& arrowLeft = levelArrow(b, ngObj, ng, "levelArrowLeft", "menu/figures/arrow_left", -318, false);
    auto& arrowRight = levelArrow(b, ngObj, ng, "levelArrowRight", "menu/figures/arrow_right", 318, true);
    ng.levelArrowLeft = &arrowLeft.gameObject();
    ng.levelArrowRight = &arrowRight.gameObject();
    ng.levelText = &b.text(ngObj, "NewGameLevel", menuText("LEVEL") + " 001", {0.5f, 0.5f}, {-140, -152}, {320, 56}, 44);
    ng.livesText = &b.text(ngObj, "NewGameLives", menuText("LIVES") + " 05", {0.5f, 0.5f}, {160, -152}, {280, 56}, 44);
    ng.startButton = &b.primary(ngObj, "ButtonStart", menuText("START"), {0.5f, 0}, {0, 66}, {380, 96}, 50);
    ng.startButton->onClick = [&ng] { ng.startGame(); };
    b.secondary(ngObj, "ButtonStartTutorial", menuText("TUTORIAL"), {0.5f, 0}, {420, 66}, {280, 88}, 38).onClick = [&ng] {
        ng.startTutorial();
    };
    auto& ngBack = b.secondary(ngObj, "ButtonNewGameBack", menuText("BACK"), {0.5f, 0}, {-420, 66}, {280, 88}, 38);
    ngBack.onClick = [&ng] { ng.setCloseButton(); };
    ng.menuHub = &menu;
    // The level set: the shipped one or a set of the player's, above the picker.
    auto& setBtn = b.secondary(ngObj, "ButtonLevelSet", menuText("SET_SHIPPED"), {1, 1}, {-150, -50}, {264, 56}, 24);
    auto& setSwitch = ngObj.addComponent<LevelSetSwitch>();
    setSwitch.button = &setBtn;
    setSwitch.caption = &Builder::captionOf(setBtn);
    setSwitch.newGame = &ng;
    setBtn.onClick = [&setSwitch] { setSwitch.step(1); };
    ui::focusOnShow(ngObj, {ng.startButton, &arrowRight, &arrowLeft, &ngBack});
    return ng;
}

// Continue: the game that was left.
GameObject& buildContinue(Builder& b, MainMenuHub& menu) {
    auto& cgObj = ui::canvas(b.scene, "CanvasContinue", kScreenOrder);
    b.background(cgObj, "ContinueBackground");
    auto& cgScreen = cgObj.addComponent<CreateScreen>();
    setTiles(cgScreen);
    auto& cg = cgObj.addComponent<CanvasContinueGame>();
    b.title(cgObj, "ContinueTitle", menuText("CONTINUE"), {0, -50}, 60).bold = true;
    cg.screen_center_raw = &b.preview(cgObj, "ContinueCenter", {0, 56}, {512, 352}, 1);
    cg.screen_left_raw = &b.preview(cgObj, "ContinueLeft", {-450, 56}, {260, 179}, 0.5f);
    cg.screen_right_raw = &b.preview(cgObj, "ContinueRight", {450, 56}, {260, 179}, 0.5f);
    cg.levelText = &b.text(cgObj, "ContinueLevel", menuText("LEVEL") + " 001", {0.5f, 0.5f}, {-140, -152}, {320, 56}, 44);
    cg.livesText = &b.text(cgObj, "ContinueLives", menuText("LIVES") + " 05", {0.5f, 0.5f}, {160, -152}, {280, 56}, 44);
    auto& cgPlay = b.primary(cgObj, "ButtonContinueGo", menuText("PLAY"), {0.5f, 0}, {0, 66}, {380, 96}, 50);
    cgPlay.onClick = [&cg] { cg.setStartContinue(); };
    b.secondary(cgObj, "ButtonContinueBack", menuText("BACK"), {0.5f, 0}, {-420, 66}, {280, 88}, 38).onClick = [&cg] {
        cg.setCloseButton();
    };
    cg.menuHub = &menu;
    ui::focusOnShow(cgObj, {&cgPlay});
    return cgObj;
}

// News: a picture of the feed (or the progress of a video), a press on it offers the link and
// the way back over a shade. Alarms open here by themselves.
CanvasNews& buildNews(Builder& b, MainMenuHub& menu) {
    auto& newsObj = ui::canvas(b.scene, "CanvasNews", kScreenOrder);
    b.background(newsObj, "NewsBackground");
    auto& news = newsObj.addComponent<CanvasNews>();
    b.title(newsObj, "NewsTitle", menuText("NEWS"), {0, -40}, 56).bold = true;
    news.textLoad = &b.text(newsObj, "textLoad", menuText("LOADING_CONTENT"), {0.5f, 0.5f}, {0, 0}, {900, 60}, 36);

    auto& screen = b.scene.createObject("screenObject", &newsObj);
    // Between the title and the back button.
    screen.addComponent<UIElement>().place({0.5f, 0.5f}, {0, 2}, {854, 480});
    screen.addComponent<RawImage>();
    auto& press = screen.addComponent<Button>();
    press.onClick = [&news] { news.setPress(); };
    news.screenObject = &screen;

    auto& fon = ui::fill(b.scene, newsObj, "fonClose", kPanel);
    news.fonClose = &fon.gameObject();
    auto& link = b.primary(newsObj, "buttonLink", menuText("OPEN_LINK"), {0.5f, 0.5f}, {-190, 0}, {340, 96}, 40);
    link.onClick = [&news] { news.setButtonClick(); };
    news.buttonLink = &link.gameObject();
    auto& close = b.secondary(newsObj, "buttonClose", menuText("CLOSE"), {0.5f, 0.5f}, {190, 0}, {340, 96}, 40);
    close.onClick = [&news] { news.setCloseButton(); };
    news.buttonClose = &close.gameObject();

    // Always there: an entry without a picture, or one still loading, is left with it.
    auto& back = b.secondary(newsObj, "ButtonNewsBack", menuText("BACK"), {0, 0}, {130, 44}, {200, 64}, 30);
    back.onClick = [&news] { news.setCloseButton(); };
    ui::focusOnShow(newsObj, {&press, &back});
    news.canvasMainMenu = &menu;
    menu.canvasNewsObj = &news;
    return news;
}

// Update notice.
GameObject& buildUpdate(Builder& b, MainMenuHub& menu) {
    auto& updObj = ui::canvas(b.scene, "CanvasUpdate", kWindowOrder);
    auto& updWin = b.window(updObj, "UpdateWindow", {820, 440});
    auto& upd = updObj.addComponent<CanvasUpdate>();
    b.text(updWin, "UpdateTitle", menuText("NEW_VERSION"), {0.5f, 1}, {0, -60}, {760, 70}, 52).bold = true;
    upd.text2 = &b.text(updWin, "UpdateCurrent", "", {0.5f, 0.5f}, {0, 40}, {760, 44}, 32, false);
    upd.text3 = &b.text(updWin, "UpdateNew", "", {0.5f, 0.5f}, {0, -10}, {760, 44}, 32, false);
    auto& updGo = b.primary(updWin, "ButtonUpdate", menuText("UPDATE"), {0.5f, 0}, {-170, 56}, {300, 92}, 40);
    updGo.onClick = [&upd] { upd.setButtonClick(); };
    auto& updLater = b.secondary(updWin, "ButtonUpdateLater", menuText("LATER"), {0.5f, 0}, {170, 56}, {300, 92}, 38);
    updLater.onClick = [&menu] { menu.setExittoMainMenu(); };
    ui::focusOnShow(updObj, {&updGo, &updLater});
    ui::backOnEscape(updObj, [&menu] { menu.setExittoMainMenu(); });
    return updObj;
}

// A canvas and the text the menu writes into it.
struct TextScreen {
    GameObject& obj;
    Text& text;
};

// Story, a page at a time; textStory is the whole story, which the menu writes.
TextScreen buildStory(Builder& b, MainMenuHub& menu) {
    auto& lorObj = ui::canvas(b.scene, "CanvasStory", kScreenOrder);
    b.background(lorObj, "StoryBackground");
    b.title(lorObj, "StoryTitle", menuText("STORY"), {0, -44}, 56).bold = true;
    ui::panel(b.scene, lorObj, "StoryPanel", {0.5f, 0.5f}, {0, 6}, {1160, 456}, kPanel);
    auto& lorText = b.text(lorObj, "textStory", "", {0.5f, 0.5f}, {0, 6}, {1110, 430}, 24, false, TextAnchor::UpperLeft);
    lorText.enabled = false;  // the whole story: the pager shows it in parts
    auto& lorPage =
        b.text(lorObj, "StoryPage", "", {0.5f, 0.5f}, {0, 6}, {1110, 430}, 25, false, TextAnchor::UpperLeft);
    lorPage.bold = false;
    auto& pager = lorObj.addComponent<StoryPager>();
    pager.source = &lorText;
    pager.pageText = &lorPage;
    pager.pageNumber = &b.text(lorObj, "StoryPageNumber", "1 / 1", {0.5f, 0}, {0, 150}, {200, 30}, 22, false);
    auto& prev = b.secondary(lorObj, "ButtonStoryPrev", menuText("PREVIOUS"), {0.5f, 0}, {-400, 36}, {260, 84}, 34);
    auto& next = b.primary(lorObj, "ButtonStoryNext", menuText("NEXT"), {0.5f, 0}, {400, 36}, {260, 84}, 38);
    prev.onClick = [&pager] { pager.turn(-1); };
    next.onClick = [&pager] { pager.turn(1); };
    pager.prevButton = &prev.gameObject();
    pager.nextButton = &next.gameObject();
    auto& lorBack = b.secondary(lorObj, "ButtonStoryBack", menuText("MENU"), {0.5f, 0}, {0, 36}, {260, 84}, 38);
    lorBack.onClick = [&menu] { menu.setExittoMainMenu(); };
    ui::focusOnShow(lorObj, {&next, &lorBack});
    ui::backOnEscape(lorObj, [&menu] { menu.setExittoMainMenu(); });
    return {lorObj, lorText};
}

// Exit question.
GameObject& buildExitQuestion(Builder& b, MainMenuHub& menu) {
    auto& exitObj = ui::canvas(b.scene, "CanvasExit", kWindowOrder);
    auto& exitWin = b.window(exitObj, "ExitWindow", {720, 380});
    auto& exitQ = exitObj.addComponent<CanvasExit>();
    exitQ.menuHub = &menu;
    b.text(exitWin, "ExitQuestion", menuText("EXIT_QUESTION"), {0.5f, 1}, {0, -90}, {680, 80}, 52).bold = true;
    b.primary(exitWin, "ButtonExitYes", menuText("YES"), {0.5f, 0}, {-150, 56}, {260, 96}, 46).onClick = [&exitQ] {
        exitQ.setYes();
    };
    auto& exitNo = b.secondary(exitWin, "ButtonExitNo", menuText("NO"), {0.5f, 0}, {150, 56}, {260, 96}, 46);
    exitNo.onClick = [&exitQ] { exitQ.setNo(); };
    // Steering with keys or a pad, the question opens on the answer that keeps the game running.
    ui::focusOnShow(exitObj, {&exitNo});
    return exitObj;
}

// The saved-files notice: a window over the menu, closed with its button, Escape or the pad's back.
TextScreen buildNotice(Builder& b, MainMenuHub& menu) {
    auto& noticeObj = ui::canvas(b.scene, "CanvasNotice", kWindowOrder);
    // The shade takes the touches meant for the menu below.
    ui::fill(b.scene, noticeObj, "NoticeShade", kPanel);
    auto& win = b.window(noticeObj, "NoticeWindow", {980, 460});
    auto& text = b.text(win, "NoticeText", "", {0.5f, 1}, {0, -170}, {900, 300}, 26, false, TextAnchor::UpperLeft);
    auto& ok = b.primary(win, "ButtonNoticeOk", menuText("OK"), {0.5f, 0}, {0, 56}, {260, 88}, 44);
    ok.onClick = [&menu] { menu.closeNotice(); };
    // Focused for everyone: the window is in the way of the menu until it is closed.
    ui::focusOnShow(noticeObj, {&ok}, true);
    ui::backOnEscape(noticeObj, [&menu] { menu.closeNotice(); }, 0.5f);
    return {noticeObj, text};
}

// Loading: above everything, drawn before any scene switch.
TextScreen buildLoading(Builder& b) {
    auto& loadObj = ui::canvas(b.scene, "CanvasLoad", kLoadingOrder);
    b.background(loadObj, "LoadBackground");
    auto& loadText = b.text(loadObj, "loadText", menuText("LOADING"), {0.5f, 0.5f}, {0, 0}, {900, 80}, 56);
    return {loadObj, loadText};
}

}  // namespace

namespace scenes {

void buildMainMenu(Scene& scene) {
    auto& colorsObj = scene.createObject("SetColorElement");
    auto& colors = colorsObj.addComponent<SetColorElement>();
    Builder b{scene, colors};
    auto& loadSaveObj = scene.createObject("LoadSave");
    auto& loadSave = loadSaveObj.addComponent<LoadSaveLine>();
    // Pictures and videos of the news come through it.
    scene.createObject("GetFile").addComponent<GetFile>();

    // Creation order is drawing order within a sort order, and the order behaviours run in.
    GameObject& pol = buildBackdrop(b);
    MainScreen main = buildMainScreen(b);
    MainMenuHub& menu = main.menu;
    CanvasNewGame& ng = buildNewGame(b, menu);
    GameObject& cgObj = buildContinue(b, menu);
    // Game over and the top ten: built by their own builder, wired to this menu.
    auto over = scenes::addGameOverCanvases(scene, &menu);
    CanvasNews& news = buildNews(b, menu);
    GameObject& newsObj = news.gameObject();
    GameObject& updObj = buildUpdate(b, menu);
    news.canvasUpdate = updObj.getComponent<CanvasUpdate>();
    news.buttonNews = &main.news.gameObject();
    TextScreen story = buildStory(b, menu);
    GameObject& exitObj = buildExitQuestion(b, menu);
    TextScreen notice = buildNotice(b, menu);
    TextScreen loading = buildLoading(b);
    GameObject& ngObj = ng.gameObject();

    menu.canvasLoad = &canvasOf(loading.obj);
    menu.canvasMainMenu = &canvasOf(main.obj);
    menu.canvasNewGame = &canvasOf(ngObj);
    menu.canvasContinue = &canvasOf(cgObj);
    menu.canvasGameOver = over.canvasGameOver;
    menu.canvasLocalRating = over.canvasLocalRating;
    menu.canvasNews = &canvasOf(newsObj);
    menu.canvasUpdate = &canvasOf(updObj);
    menu.canvasStory = &canvasOf(story.obj);
    menu.canvasExit = &canvasOf(exitObj);
    menu.canvasBackdrop = &canvasOf(pol);
    menu.loadSave = &loadSave;
    menu.buttonContinue = &main.cont;
    menu.loadText = &loading.text;
    menu.buttonTutorial = &main.tutorial.gameObject();
    menu.textStory = &story.text;
    menu.canvasNotice = &canvasOf(notice.obj);
    menu.textNotice = &notice.text;

    main.newGame.onClick = [&menu] { menu.setNewGame(); };
    main.cont.onClick = [&menu] { menu.setContGame(); };
    main.tutorial.onClick = [&ng] { ng.startTutorial(); };
    main.options.onClick = [&menu] { menu.setOptions(); };
    main.controls.onClick = [&menu] { menu.setControl(); };
    main.editor.onClick = [&menu] { menu.setEditor(); };
    main.story.onClick = [&menu] { menu.setStory(); };
    main.exit.onClick = [&menu] { menu.setExit(); };
    main.news.onClick = [&menu] { menu.setNewsCanvasButton(); };
    ui::focusOnShow(main.obj, {&main.newGame, &main.cont, &main.tutorial});

    // Nothing but the loading canvas until the menu decides.
    for (auto* c : {&canvasOf(pol), &canvasOf(main.obj), &canvasOf(ngObj), &canvasOf(cgObj), &canvasOf(newsObj),
                    &canvasOf(updObj), &canvasOf(story.obj), &canvasOf(exitObj), &canvasOf(notice.obj)})
        c->enabled = false;
    // Left alone for a while, the menu plays a demo level.
    scene.createObject("AttractMode").addComponent<AttractMode>().menu = &menu;
    SoundManager::addClicks(scene);
}

void setPreviewTiles(CreateScreen& screen) { setTiles(screen); }

}  // namespace scenes
