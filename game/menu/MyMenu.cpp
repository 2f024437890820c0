// MyMenu.cpp -- the main menu's controller.
#include "game/menu/MyMenu.h"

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

MyMenu::MyMenu() {
    bind("startPause", [this] { startPause(); });
    bind("setScenePause", [this] { setScenePause(); });
    bind("setQuit", [this] { setQuit(); });
    bind("resetPausaEscape", [this] { guard_.reset(); });
}

void MyMenu::start() {
    // In Slot order.
    arrCanvas = {canvasLoad, canvasMainMenu, canvasNewGame, canvasContinue, canvasGameOver, canvasUpdate,
                 canvasLocalRating, canvasNews, canvasLor, canvasExit, canvasPol, nullptr};
    showOnly({kSlotLoad});
    Balance::onTest = false;
    // A user set stays in play through its game over and top ten; the continue screen and the
    // next visit are the shipped set's.
    if (!Balance::onGameOver && !Balance::onWinner) LevelSetInPlay::useShipped();
    // The level's objects went with the game scene; nothing may keep pointing at them.
    Balance::arrayLevelObject = Balance::ObjectGrid{};
    Balance::myPlayer = nullptr;
    Balance::myPlayerStat = nullptr;
    Balance::setStart();
    syncContinueButton();
    if (Balance::arrTextureLevel.empty()) Balance::arrTextureLevel.resize(size_t(Balance::maxLevel + 5));
    if (loadText) loadText->text = menuText("LOADING");
    onTutorialButton();
    // With startDES the options asked for the special video: the news screen takes over from here.
    if (!Balance::startDES) invoke("startPause", kFirstScreenDelay);
}

void MyMenu::update() {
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

void MyMenu::showNotice() {
    if (!canvasNotice || !SaveNotice::pending()) return;
    if (textNotice) textNotice->text = SaveNotice::text();
    canvasNotice->enabled = true;
}

void MyMenu::closeNotice() {
    SaveNotice::dismiss();
    if (canvasNotice) canvasNotice->enabled = false;
    guard_.hold(*this, kEscapeGuard);
}

void MyMenu::startPause() {
    if (loadText) loadText->text = menuText("LOADING");
    if (textLor && Balance::textTutorial.size() > 8) textLor->text = Balance::textTutorial[8];

    if (Balance::onGameOver && Balance::preGameOver) setGameOverCanvas();
    else if (Balance::onGameOver) showOverBackdrop(kSlotMainMenu);
    else if (Balance::onWinner) showOverBackdrop(kSlotGameOver);
    else if (Balance::nVer != Balance::newVersion && !Balance::newVersion.empty() && Balance::checkUpdate) setUpdate();
    else if (Balance::onAlarm) setNewsCanvas();
    else showOverBackdrop(kSlotMainMenu);
}

void MyMenu::setMainMenu() { showOverBackdrop(kSlotMainMenu); }

void MyMenu::setExittoMainMenu() {
    showOverBackdrop(kSlotMainMenu);
    syncContinueButton();
    Balance::preGameOver = false;
    Balance::onAlarm = false;
}

void MyMenu::setNewGame() { showOnly({kSlotNewGame}); }
void MyMenu::setContGame() { showOnly({kSlotContinue}); }
void MyMenu::setGameOverCanvas() { showOverBackdrop(kSlotGameOver); }
void MyMenu::setPreGameOver(bool) { setGameOverCanvas(); }

void MyMenu::setUpdate() {
    showOverBackdrop(kSlotUpdate);
    Balance::newVersion = "";
}

void MyMenu::setLocalrating() { showOverBackdrop(kSlotLocalRating); }
void MyMenu::setNewsCanvas() { showOnly({kSlotNews}); }

void MyMenu::setNewsCanvasButton() {
    setNewsCanvas();
    if (canvasNewsObj) canvasNewsObj->loadFirstNews();
}

void MyMenu::setLor() {
    showOnly({kSlotLor});
    Balance::newVersion = "";
}

void MyMenu::setExit() {
    showOverBackdrop(kSlotExit);
    SaveRating();
}

void MyMenu::setLoading() { showOnly({kSlotLoad}); }

void MyMenu::setQuitApp() {
    showOnly({kSlotLoad});
    saveVar();
    if (loadText) loadText->text = menuText("EXITING");
    invoke("setQuit", kQuitDelay);
}

void MyMenu::setStartNewGame() {
    Balance::numLives = Balance::lives99 ? Balance::numLivesMax : Balance::numLivesStart;
    Balance::numScore = 0;
    Balance::setReset();
    CanvasAd::resetFirstLevelWindow();
    setScene("003_Game");
}

void MyMenu::setStartContinueGame() {
    Balance::setReset();
    // The between-level window belongs to the first level of a new game only.
    (void)CanvasAd::takeFirstLevelWindow();
    setScene("003_Game");
}

void MyMenu::setOptions() { setScene("002_Options"); }
void MyMenu::setVideo() { setScene("004_Video"); }
void MyMenu::setControl() { setScene("005_Controls"); }
void MyMenu::setEditor() { setScene("007_Editor"); }
void MyMenu::setReloadScene() { setScene("001_MainMenu"); }

void MyMenu::selLoadText(const std::string& txt) {
    if (loadText) loadText->text = txt;
}

void MyMenu::onTutorialButton() {
    if (!buttonTutorial) return;
    buttonTutorial->setActive(true);
    if (auto* anim = buttonTutorial->getComponent<engine::Animator>()) {
        anim->setBool("onflash", true);
        // It flashes until the tutorial has been started once.
        if (Balance::isTutorial) anim->setBool("onflash", false);
    }
}

void MyMenu::saveVar() {
    if (loadSave) loadSave->saveData("var148.dgm", CrpData::encrypt(Balance::saveVarString()));
}

void MyMenu::SaveRating() {
    if (loadSave) ::SaveRating(*loadSave);
}

bool MyMenu::slotShown(int num) const {
    if (num < 0 || num >= kSlots) return false;
    return isShown(arrCanvas[size_t(num)]);
}

static_assert(MyMenu::kSlots <= MyMenu::kFlags, "every slot has a flag");

void MyMenu::setCanvas(const std::array<int, kFlags>& flags) {
    for (auto* c : arrCanvas)
        if (c) c->enabled = false;
    for (int i = 0; i < kSlots; ++i)
        if (flags[size_t(i)] == 1 && arrCanvas[size_t(i)]) arrCanvas[size_t(i)]->enabled = true;
}

void MyMenu::showOnly(std::initializer_list<int> slots) {
    std::array<int, kFlags> flags{};
    for (int slot : slots)
        if (slot >= 0 && slot < kFlags) flags[size_t(slot)] = 1;
    setCanvas(flags);
}

void MyMenu::setScene(const std::string& name) {
    // Only the loading canvas first, so it is drawn before the load starts.
    showOnly({kSlotLoad});
    sceneName = name;
    invoke("setScenePause", kSceneSwitchDelay);
}

void MyMenu::setScenePause() { engine::scenes().load(sceneName); }

void MyMenu::setQuit() {
    engine::Log::info("exit");
    engine::app().quit();
}

void MyMenu::syncContinueButton() {
    if (buttonContinue) buttonContinue->interactable = Balance::numLevelContinue > 0;
}

void MyMenu::reportState(engine::Json& state) const {
    engine::Json shown = engine::Json::array();
    for (int i = 0; i < kSlots; ++i)
        if (slotShown(i)) shown.push(engine::Json(i));
    state["shownSlots"] = std::move(shown);
    state["sceneName"] = sceneName;
    state["pauseEscape"] = guard_.paused();
    state["continueInteractable"] = buttonContinue && buttonContinue->interactable;
    state["noticeShown"] = isShown(canvasNotice);
}
