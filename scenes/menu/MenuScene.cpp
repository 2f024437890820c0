// MenuScene.cpp -- the main menu scene "001_MainMenu": the hub with its twelve canvas slots, the
// level choice and the continue screen with previews, and the small windows; each screen has its
// own file here, the game-over and top-ten canvases theirs (scenes/GameOverCanvases.cpp).
#include "engine/scene/Scene.h"
#include "engine/services/Http.h"  // GetFile, made here, holds requests
#include "engine/ui/Selectable.h"
#include "engine/ui/Canvas.h"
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
    news.news.canvasUpdate = &update.update;
    news.news.buttonNews = &main.news.gameObject();
    StoryScreen story = buildStory(b);
    wire(story, menu);
    ExitWindow exit = buildExitQuestion(b);
    wire(exit, menu);
    NoticeWindow notice = buildNotice(b);
    wire(notice, menu);
    kit::LoadingCanvas loading = b.loading(menuText("LOADING"), {"CanvasLoad", "LoadBackground", "loadText"});

    menu.canvasLoad = &canvasOf(loading.obj);
    menu.canvasMainMenu = &canvasOf(main.obj);
    menu.canvasNewGame = &canvasOf(newGame.obj);
    menu.canvasContinue = &canvasOf(cont.obj);
    menu.canvasGameOver = over.canvasGameOver;
    menu.canvasLocalRating = over.canvasLocalRating;
    menu.canvasNews = &canvasOf(news.obj);
    menu.canvasUpdate = &canvasOf(update.obj);
    menu.canvasStory = &canvasOf(story.obj);
    menu.canvasExit = &canvasOf(exit.obj);
    menu.canvasBackdrop = &canvasOf(backdrop);
    menu.canvasNotice = &canvasOf(notice.obj);
    menu.loadSave = &loadSave;
    menu.loadText = &loading.text;
    wire(main, newGame.newGame);

    // Nothing but the loading canvas until the menu decides.
    for (GameObject* c : {&backdrop, &main.obj, &newGame.obj, &cont.obj, &news.obj, &update.obj, &story.obj, &exit.obj,
                          &notice.obj})
        canvasOf(*c).enabled = false;
    // Left alone for a while, the menu plays a demo level.
    scene.createObject("AttractMode").addComponent<AttractMode>().menu = &menu;
    SoundManager::addClicks(scene);
}

void setPreviewTiles(CreateScreen& screen) { menu::setTiles(screen); }

}  // namespace scenes
