// MenuScene.cpp -- the main menu scene "001_MainMenu": the hub with its twelve canvas slots, the
// level choice and the continue screen with previews, and the small windows; each screen has its
// own file here, the game-over and top-ten canvases theirs (scenes/GameOverCanvases.cpp).
#include "engine/scene/Scene.h"
#include "engine/services/Http.h"  // GetFile, made here, holds requests
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "game/levels/CreateScreen.h"
#include "game/loadsave/LoadSaveLine.h"
#include "game/menu/AttractMode.h"
#include "game/menu/CanvasNewGame.h"
#include "game/menu/CanvasUpdate.h"
#include "game/menu/MainMenuHub.h"
#include "game/menu/news/CanvasNews.h"
#include "game/menu/news/GetFile.h"
#include "game/tools/SceneTexts.h"
#include "game/tools/SetColorElement.h"
#include "game/tools/SoundManager.h"
#include "scenes/GameOverCanvases.h"
#include "scenes/MainMenu.h"
#include "scenes/menu/Parts.h"

namespace scenes {

using namespace engine;
using namespace scenes::menu;
using kit::canvasOf;

namespace {

// Every screen of the menu, as built.
struct Screens {
    GameObject& backdrop;
    MainScreen& main;
    NewGameScreen& newGame;
    ContinueScreen& cont;
    GameOverCanvases& over;
    NewsScreen& news;
    UpdateWindow& update;
    StoryScreen& story;
    ExitWindow& exit;
    NoticeWindow& notice;
    kit::LoadingCanvas& loading;
};

// The hub's canvases; nothing but the loading canvas shows until the menu decides.
void wireHub(MainMenuHub& menu, Screens& s, LoadSaveLine& loadSave) {
    s.news.news.canvasUpdate = &s.update.update;
    s.news.news.buttonNews = &s.main.news.gameObject();
    menu.canvasLoad = &canvasOf(s.loading.obj);
    menu.canvasMainMenu = &canvasOf(s.main.obj);
    menu.canvasNewGame = &canvasOf(s.newGame.obj);
    menu.canvasContinue = &canvasOf(s.cont.obj);
    menu.canvasGameOver = s.over.canvasGameOver;
    menu.canvasLocalRating = s.over.canvasLocalRating;
    menu.canvasNews = &canvasOf(s.news.obj);
    menu.canvasUpdate = &canvasOf(s.update.obj);
    menu.canvasStory = &canvasOf(s.story.obj);
    menu.canvasExit = &canvasOf(s.exit.obj);
    menu.canvasBackdrop = &canvasOf(s.backdrop);
    menu.canvasNotice = &canvasOf(s.notice.obj);
    menu.loadSave = &loadSave;
    menu.loadText = &s.loading.text;
    for (GameObject* c : {&s.backdrop, &s.main.obj, &s.newGame.obj, &s.cont.obj, &s.news.obj, &s.update.obj,
                          &s.story.obj, &s.exit.obj, &s.notice.obj})
        canvasOf(*c).enabled = false;
}

}  // namespace

void buildMainMenu(Scene& scene) {
    auto& colors = scene.createObject("SetColorElement").addComponent<SetColorElement>();
    kit::Builder b{scene, colors, kit::kMenuStyle};
    auto& loadSave = scene.createObject("LoadSave").addComponent<LoadSaveLine>();
    // Pictures and videos of the news come through it.
    scene.createObject("GetFile").addComponent<GetFile>();

    // Creation order is drawing order within a sort order, and the order behaviours run in.
    GameObject& backdrop = b.backdrop("CanvasBackdrop", kit::BrickEdge::Tiles);
    MainScreen main = buildMainScreen(b);
    MainMenuHub& menu = main.menu;
    NewGameScreen newGame = buildNewGame(b);
    wire(newGame, menu);
    ContinueScreen cont = buildContinue(b);
    wire(cont, menu);
    // Game over and the top ten: built by their own builder, wired to this menu.
    GameOverCanvases over = addGameOverCanvases(scene, &menu);
    NewsScreen news = buildNews(b);
    wire(news, menu);
    UpdateWindow update = buildUpdate(b);
    wire(update, menu);
    StoryScreen story = buildStory(b);
    wire(story, menu);
    ExitWindow exit = buildExitQuestion(b);
    wire(exit, menu);
    NoticeWindow notice = buildNotice(b);
    wire(notice, menu);
    kit::LoadingCanvas loading = b.loading(menuText("LOADING"), {"CanvasLoad", "LoadBackground", "loadText"});

    Screens screens{backdrop, main, newGame, cont, over, news, update, story, exit, notice, loading};
    wireHub(menu, screens, loadSave);
    wire(main, newGame.newGame);
    // Left alone for a while, the menu plays a demo level.
    scene.createObject("AttractMode").addComponent<AttractMode>().menu = &menu;
    SoundManager::addClicks(scene);
}

void setPreviewTiles(CreateScreen& screen) { menu::setTiles(screen); }

}  // namespace scenes
