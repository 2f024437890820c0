// MainMenuHub.cpp -- the main menu's controller.
#include "game/menu/MainMenuHub.h"

#include "engine/Engine.h"
#include "engine/app/App.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/render/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/Balance.h"
#include "game/editor/LevelSetInPlay.h"
#include "game/loadsave/CrpData.h"
#include "game/loadsave/LoadSaveLine.h"
#include "game/loadsave/SaveNotice.h"
#include "game/menu/CanvasAd.h"
#include "game/menu/SaveRating.h"
#include "game/menu/news/CanvasNews.h"
#include "game/tools/SceneTexts.h"

namespace {
bool isShown(const engine::Canvas* c) { return c && c->enabled; }
}  // namespace

MainMenuHub::MainMenuHub() {
    bind("startPause", [this] { startPause(); });
    bind("setScenePause", [this] { setScenePause(); });
    bind("setQuit", [this] { setQuit(); });
    bind("resetEscapeGuard", [this] { guard_.reset(); });
}

void MainMenuHub::start() {
    // In Slot order.
    arrCanvas = {canvasLoad,        canvasMainMenu, canvasNewGame, canvasContinue, canvasGameOver, canvasUpdate,
                 canvasLocalRating, canvasNews,     canvasStory,   canvasExit,     canvasBackdrop, nullptr};
    showOnly({kSlotLoad});
    Balance::onTest = false;
    // A user set stays in play through its game over and top ten; the continue screen and the
    // next visit are the shipped set's.
    if (!Balance::onGameOver && !Balance::onWinner) LevelSetInPlay::useShipped();
    // The level's objects went with the game scene; nothing may keep pointing at them.
    Balance::arrayLevelObject = Balance::ObjectGrid{};
    Balance::runnerObject = nullptr;
    Balance::runnerActor = nullptr;
    Balance::setStart();
    syncContinueButton();
    if (Balance::arrTextureLevel.empty()) Balance::arrTextureLevel.resize(size_t(Balance::maxLevel + 5));
    if (loadText) loadText->text = menuText("LOADING");
    onTutorialButton();
    // With startDES the options asked for the special video: the news screen takes over from here.
    if (!Balance::startDES) invoke("startPause", kFirstScreenDelay);
}

void MainMenuHub::update() {
    guard_.watch(*this, EscapeGuard::ownCanvasShown(*this), kEscapeGuard);
    // A frame after the menu: the menu's own first focus is given by then, and the notice takes it.
    const bool menuShown = slotShown(kSlotMainMenu);
    if (menuShown && menuShownBefore_ && !isShown(canvasNotice)) showNotice();
    menuShownBefore_ = menuShown;
    // Escape belongs to the notice while it is up; closing it sets the guard.
    if (isShown(canvasNotice)) return;
    // A level test, not a press: the guard is what keeps one long press from running on. The pad's
    // back button counts with Escape, so every screen can be left from a gamepad.
    if (guard_.clear() && EscapeGuard::backHeld()) setExit();
}

void MainMenuHub::showNotice() {
    if (!canvasNotice || !SaveNotice::pending()) return;
    if (textNotice) textNotice->text = SaveNotice::text();
    canvasNotice->enabled = true;
}

void MainMenuHub::closeNotice() {
    SaveNotice::dismiss();
    if (canvasNotice) canvasNotice->enabled = false;
    guard_.hold(*this, kEscapeGuard);
}

void MainMenuHub::startPause() {
    if (loadText) loadText->text = menuText("LOADING");
    if (textStory && Balance::textTutorial.size() > 8) textStory->text = Balance::textTutorial[8];

    if (Balance::onGameOver && Balance::preGameOver)
        setGameOverCanvas();
    else if (Balance::onGameOver)
        showOverBackdrop(kSlotMainMenu);
    else if (Balance::onWinner)
        showOverBackdrop(kSlotGameOver);
    else if (Balance::nVer != Balance::newVersion && !Balance::newVersion.empty() && Balance::checkUpdate)
        setUpdate();
    else if (Balance::onAlarm)
        setNewsCanvas();
    else
        showOverBackdrop(kSlotMainMenu);
}

void MainMenuHub::setMainMenu() { showOverBackdrop(kSlotMainMenu); }

void MainMenuHub::setExittoMainMenu() {
    showOverBackdrop(kSlotMainMenu);
    syncContinueButton();
    Balance::preGameOver = false;
    Balance::onAlarm = false;
}

void MainMenuHub::setNewGame() { showOnly({kSlotNewGame}); }
void MainMenuHub::setContGame() { showOnly({kSlotContinue}); }
void MainMenuHub::setGameOverCanvas() { showOverBackdrop(kSlotGameOver); }
void MainMenuHub::setPreGameOver(bool) { setGameOverCanvas(); }

void MainMenuHub::setUpdate() {
    showOverBackdrop(kSlotUpdate);
    Balance::newVersion = "";
}

void MainMenuHub::setLocalrating() { showOverBackdrop(kSlotLocalRating); }
void MainMenuHub::setNewsCanvas() { showOnly({kSlotNews}); }

void MainMenuHub::setNewsCanvasButton() {
    setNewsCanvas();
    if (canvasNewsObj) canvasNewsObj->loadFirstNews();
}

void MainMenuHub::setStory() {
    showOnly({kSlotStory});
    Balance::newVersion = "";
}

void MainMenuHub::setExit() {
    showOverBackdrop(kSlotExit);
    SaveRating();
}

void MainMenuHub::setLoading() { showOnly({kSlotLoad}); }

void MainMenuHub::setQuitApp() {
    showOnly({kSlotLoad});
    saveVar();
    if (loadText) loadText->text = menuText("EXITING");
    invoke("setQuit", kQuitDelay);
}

void MainMenuHub::setStartNewGame() {
    Balance::numLives = Balance::lives99 ? Balance::numLivesMax : Balance::numLivesStart;
    Balance::numScore = 0;
    Balance::setReset();
    CanvasAd::resetFirstLevelWindow();
    setScene("003_Game");
}

void MainMenuHub::setStartContinueGame() {
    Balance::setReset();
    // The between-level window belongs to the first level of a new game only.
    (void)CanvasAd::takeFirstLevelWindow();
    setScene("003_Game");
}

void MainMenuHub::setOptions() { setScene("002_Options"); }
void MainMenuHub::setVideo() { setScene("004_Video"); }
void MainMenuHub::setControl() { setScene("005_Controls"); }
void MainMenuHub::setEditor() { setScene("007_Editor"); }
void MainMenuHub::setReloadScene() { setScene("001_MainMenu"); }

void MainMenuHub::selLoadText(const std::string& txt) {
    if (loadText) loadText->text = txt;
}

void MainMenuHub::onTutorialButton() {
    if (!buttonTutorial) return;
    buttonTutorial->setActive(true);
    if (auto* anim = buttonTutorial->getComponent<engine::Animator>()) {
        anim->setBool("onflash", true);
        // It flashes until the tutorial has been started once.
        if (Balance::isTutorial) anim->setBool("onflash", false);
    }
}

void MainMenuHub::saveVar() {
    if (loadSave) loadSave->saveData("var148.dgm", CrpData::encrypt(Balance::saveVarString()));
}

void MainMenuHub::SaveRating() {
    if (loadSave) ::SaveRating(*loadSave);
}

bool MainMenuHub::slotShown(int num) const {
    if (num < 0 || num >= kSlots) return false;
    return isShown(arrCanvas[size_t(num)]);
}

static_assert(MainMenuHub::kSlots <= MainMenuHub::kFlags, "every slot has a flag");

void MainMenuHub::setCanvas(const std::array<int, kFlags>& flags) {
    for (auto* c : arrCanvas)
        if (c) c->enabled = false;
    for (int i = 0; i < kSlots; ++i)
        if (flags[size_t(i)] == 1 && arrCanvas[size_t(i)]) arrCanvas[size_t(i)]->enabled = true;
}

void MainMenuHub::showOnly(std::initializer_list<int> slots) {
    std::array<int, kFlags> flags{};
    for (int slot : slots)
        if (slot >= 0 && slot < kFlags) flags[size_t(slot)] = 1;
    setCanvas(flags);
}

void MainMenuHub::setScene(const std::string& name) {
    // Only the loading canvas first, so it is drawn before the load starts.
    showOnly({kSlotLoad});
    sceneName = name;
    invoke("setScenePause", kSceneSwitchDelay);
}

void MainMenuHub::setScenePause() { engine::scenes().load(sceneName); }

void MainMenuHub::setQuit() {
    engine::Log::info("exit");
    engine::app().quit();
}

void MainMenuHub::syncContinueButton() {
    if (buttonContinue) buttonContinue->interactable = Balance::numLevelContinue > 0;
}

void MainMenuHub::reportState(engine::Json& state) const {
    engine::Json shown = engine::Json::array();
    for (int i = 0; i < kSlots; ++i)
        if (slotShown(i)) shown.push(engine::Json(i));
    state["shownSlots"] = std::move(shown);
    state["sceneName"] = sceneName;
    state["pauseEscape"] = guard_.paused();
    state["continueInteractable"] = buttonContinue && buttonContinue->interactable;
    state["noticeShown"] = isShown(canvasNotice);
}
