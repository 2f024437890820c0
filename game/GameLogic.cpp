// GameLogic.cpp -- the game scene controller.
#include "game/GameLogic.h"

#include <SDL.h>

#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/core/Clock.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/services/Analytics.h"
#include "engine/services/Device.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/Balance.h"
#include "game/Playback.h"
#include "game/actors/Cast.h"
#include "game/actors/InfoLine.h"
#include "game/actors/TextTutorial.h"
#include "game/control/TouchDispatcher.h"
#include "game/control/custom/GameCustomControl.h"
#include "game/loadsave/CrpData.h"
#include "game/loadsave/LoadSaveLine.h"
#include "game/tools/CanvasSwitcher.h"
#include "game/tools/SoundManager.h"

namespace {

// Slots of the canvas switcher, in the order the scene hands them over.
enum Slot { kLoad = 0, kGame, kControlDefault, kControlCustom, kControlJoystick, kPopupGame, kSlotCount = 10 };

// The long wait spans the level build; endLevelBuildPause asks for the short kEscapeGuard wait
// once play is ready.
constexpr float kEscapeGuardAtStart = 4.0f;
constexpr float kEscapeGuard = 0.5f;
constexpr float kBuildToPlay = 0.5f;
constexpr float kPlayToSave = 0.5f;
// Shared by a death, a restart from the pause window and leaving for the menu, so all three last
// equally long.
constexpr float kDeathToRestart = 3.0f;
constexpr float kWinToNextSkin1 = 1.0f;
constexpr float kWinToNextSkin2 = 3.5f;
// Below this the runner has not jumped but stepped; world units.
constexpr float kJump = 0.05f;
// A camera this close to 0 counts as back in the middle.
constexpr float kCameraHome = 0.05f;
// moveCamera writes this depth together with x, so a depth set elsewhere is lost on the next
// camera move.
constexpr float kCameraZ = -10;
constexpr float kBackgroundZ = 5;
constexpr int kDeathSound = 6;

// soundManager is null by default; without one the game plays on silently.
void playSound(int slot) {
    if (Balance::soundManager) Balance::soundManager->setSound(slot);
}

void setTimeScale(float s) {
    if (engine::services().clock) engine::clock().setTimeScale(s);
}

void setShown(engine::Canvas* c, bool on) {
    if (c) c->enabled = on;
}

}  // namespace

// The strings must match those passed to invoke and isInvoking below. They are plain text, so the
// compiler will not notice a method renamed in one place and not the other.
GameLogic::GameLogic() {
    bind("resetEscapeGuard", [this] { resetEscapeGuard(); });
    bind("endLevelBuildPause", [this] { endLevelBuildPause(); });
    bind("setStartSave", [this] { setStartSave(); });
    bind("restartAfterDeath", [this] { restartAfterDeath(); });
    bind("deathInTest", [this] { deathInTest(); });
    bind("nextLevel", [this] { nextLevel(); });
    bind("gotoMenu", [this] { gotoMenu(); });
}

// Prepares the scene before the level is built: canvases, speeds, running time and a closed Escape
// guard. Slots past kPopupGame stay null. The switcher has to be filled before showOnly is called
// at the end.
void GameLogic::awake() {
    cm = &gameObject().addComponent<CanvasSwitcher>();
    cm->arrCanvas.assign(kSlotCount, nullptr);
    cm->arrCanvas[kLoad] = canvasLoad;
    cm->arrCanvas[kGame] = canvasGame;
    cm->arrCanvas[kControlDefault] = canvasControlDefault;
    cm->arrCanvas[kControlCustom] = canvasControlCustom;
    cm->arrCanvas[kControlJoystick] = canvasControlJoystick;
    cm->arrCanvas[kPopupGame] = canvasPopupGame;

    // Both branches write all three values, because Balance outlives the scene and would otherwise
    // keep the speeds of the mode used before.
    if (Balance::onSlowMode) {
        Balance::theRobotSpeed = Balance::theRobotSpeedLow;
        Balance::slowFactor = 1.35f;
        Balance::thePlayerSpeed = Balance::thePlayerSpeedLow;
    } else {
        Balance::theRobotSpeed = Balance::theRobotSpeedNormal;
        Balance::slowFactor = 1.1f;
        Balance::thePlayerSpeed = Balance::thePlayerSpeedNormal;
    }
    // Worked out from the base time, not from the last result, so reloading the scene does not
    // compound the factor. With the default base of 6 seconds, a hole stays open 6 * 1.35 = 8.1
    // seconds in slow mode and 6 * 1.1 = 6.6 otherwise.
    Balance::holeOpenTime = Balance::holeOpenTimeBase * Balance::slowFactor;

    // A scene left while the pause window froze time must not start frozen.
    setTimeScale(kPlayTimeScale);
    showOnly(kLoad);

    pauseEscape = true;
    isDead = false;
    invoke("resetEscapeGuard", kEscapeGuardAtStart);
    Balance::checkUpdate = true;
}

// Before awake has created the switcher, this does nothing.
void GameLogic::showOnly(int slot) {
    if (cm) cm->showOnly({slot});
}

void GameLogic::CanvasLoad() { showOnly(kLoad); }

void GameLogic::resetEscapeGuard() { pauseEscape = false; }

// ---------------------------------------------------------------------------------------------
// Start of an attempt

void GameLogic::endLevelBuild() {
    // Play does not begin here: the rest of the set-up waits in endLevelBuildPause, half a second
    // of game time later.
    invoke("endLevelBuildPause", kBuildToPlay);
    // A recording played back is not a game: no start event, no continue point.
    if (Balance::onAnalytics && !Playback::playing()) sendStartEvent();
}

// Without an analytics service nothing is sent; without a device the event still goes out, with
// "English" and "0*0" in place of the real language and screen size.
void GameLogic::sendStartEvent() {
    if (!engine::services().analytics) return;
    const engine::Device* device = engine::services().device;
    const std::string language = device ? device->systemLanguage : "English";
    const std::string screen =
        device ? std::to_string(device->screenWidth) + "*" + std::to_string(device->screenHeight) : "0*0";
    engine::Analytics& a = engine::analytics();
    a.recordEvent("E001_StartGame", {
                                        {"E001_version", Balance::nVer + " " + Balance::nBuild},
                                        {"E001_turotial", Balance::onTutorial},
                                        {"E001_numLevel", std::to_string(Balance::numLevel)},
                                        {"E001_NumSkin", std::to_string(Balance::numSkin)},
                                        {"E001_ColorSheme", std::to_string(Balance::colorScheme)},
                                        {"E001_language", language},
                                        {"E001_platform", std::string(SDL_GetPlatform())},
                                        {"E001_screen", screen},
                                        {"E001_namestore", Balance::storeName},
                                    });
    a.flush();
}

// Turns a built level into a playable one: starts touch input, places the camera, picks the
// controls, sets up the tutorial page and schedules the progress save.
void GameLogic::endLevelBuildPause() {
    if (touchDispatcher) touchDispatcher->startSystem();

    // A runner who starts outside the follow zone begins with the camera already on him.
    if (engine::GameObject* runnerObject = runner()) {
        // The camera moves by as much as the runner stands outside the zone. With the left border
        // at -4.459876 and the runner at -6, it goes to -1.540124. That shift is also the previous
        // x for the first followStep, which sees a jump of -4.459876 and adds it to
        // shiftDeltaLeft; from a delta of 0, the camera then continues at x + 4.459876, the same
        // place.
        const float x = runnerObject->worldPosition().x;
        if (x < Balance::leftPosition) {
            moveCamera(x - Balance::leftPosition);
            cameraShiftLeft = x - Balance::leftPosition;
        }
        if (x > Balance::rightPosition) {
            moveCamera(x - Balance::rightPosition);
            cameraShiftRight = x - Balance::rightPosition;
        }
    }
    // These are working copies that followSide shifts during play. The Balance values stay as they
    // are, as the borders to return to.
    rightPosition = Balance::rightPosition;
    leftPosition = Balance::leftPosition;

    int control;
    // The joystick wins over a stored layout; an empty controlLine means the default buttons.
    if (Balance::joystickOn)
        control = kControlJoystick;
    else if (Balance::controlLine.empty())
        control = kControlDefault;
    else
        control = kControlCustom;
    if (control == kControlCustom && gameCustomControl) gameCustomControl->setControlLine(Balance::controlLine);
    if (cm) cm->showOnly({kGame, control});

    if (textTutorial) textTutorial->setActive(Balance::onTutorial);
    Balance::onBigFire = true;
    if (Balance::onTutorial) {
        // Pages are indexed by numLevel itself, so level 1 shows entry 1, not entry 0. A number
        // outside the list gives an empty page instead of reading past its end.
        const auto& pages = Balance::textTutorial;
        const std::string page =
            Balance::numLevel >= 0 && size_t(Balance::numLevel) < pages.size() ? pages[size_t(Balance::numLevel)] : "";
        if (textTutorial) {
            if (auto* t = textTutorial->getComponent<TextTutorial>())
                t->setText(page);
            else if (auto* text = textTutorial->getComponentInChildren<engine::Text>())
                text->text = page;
        }
        // Tutorial pages 1 to 5 are played without the big fire; from page 6 on it is enabled with
        // five shots, whatever was left before.
        if (Balance::tutorialNumPage <= 5) {
            Balance::numBigFire = 0;
            Balance::onBigFire = false;
        } else {
            Balance::onBigFire = true;
            Balance::numBigFire = 5;
        }
    }

    if (infoLine) infoLine->setShow(true);
    // A user set's level numbers are not the shipped set's: they make no progress to save; nor does a
    // recording played back.
    if (!Balance::onTest && !Balance::onTutorial && Balance::levelSetName.empty() && !Playback::playing())
        invoke("setStartSave", kPlayToSave);

    if (wall) wall->localPosition = {0, 0, kBackgroundZ};
    invoke("resetEscapeGuard", kEscapeGuard);
}

// openLevel only rises here: at 6, starting level 7 makes it 7, while going back to level 3 leaves
// it at 6. With unlockLevels on it stays put, so the option does not turn into earned progress.
void GameLogic::setStartSave() {
    if (Balance::openLevel < Balance::numLevel && !Balance::unlockLevels) Balance::openLevel = Balance::numLevel;
    saveVar();
}

// The continue fields are copied first, because saveVarString builds its record from the fields as
// they stand at that moment.
void GameLogic::saveVar() {
    Balance::numLivesContinue = Balance::numLives;
    Balance::numScoreContinue = Balance::numScore;
    Balance::numLevelContinue = Balance::numLevel;
    if (loadSave) loadSave->saveData("var148.dgm", CrpData::encrypt(Balance::saveVarString()));
}

// ---------------------------------------------------------------------------------------------
// Pause and Escape

bool GameLogic::escapeChoice() {
    // The order matters: pauseStart and setPause are both true by default, so testing setPause
    // first would let Escape start a level that is still waiting, instead of leaving it.
    if (Balance::onTest) {
        engine::scenes().load(Balance::testReturnScene);
    } else if (Balance::pauseStart) {
        // Nothing has moved yet: leaving costs no life.
        toMainMenu();
    } else if (Balance::setPause) {
        offPausedPose();
    } else {
        onPausedPose();
    }
    return true;
}

void GameLogic::update() {
    // onPausedPose sets setPause, so a pad that stays lost does not reopen the window on later
    // frames.
    if (!engine::services().input) return;
    // A pad pulled out mid-level leaves its player without controls: the level waits for him. A
    // test game has nothing to lose, and a level not yet started or already ending keeps its course.
    if (engine::input().padLost() && !Balance::onTest && !Balance::setPause && !Balance::offAnimation) onPausedPose();
    // This reads the held state, not the moment of pressing. Without pauseEscape, a key kept down
    // would open and close the pause window on alternate frames.
    const bool held = engine::input().escapeHeld() || engine::input().cancelHeld();
    if (!held || pauseEscape || Balance::offAnimation) return;
    // When Escape leaves the scene no timer is asked for, so the guard stays shut and a held key
    // cannot request the same load again.
    const bool toggles = !Balance::onTest && !Balance::pauseStart;
    escapeChoice();
    // Counts game time: asked for while the pause window opens, it runs only once play resumes.
    if (toggles) invoke("resetEscapeGuard", kEscapeGuard);
    pauseEscape = true;
}

// Obeys the same guard as the Escape key but does not shut it, unlike update.
void GameLogic::setCloseButton() {
    if (pauseEscape || Balance::offAnimation) return;
    escapeChoice();
}

// The fire flag is cleared so that a button held while the window opens does not count as still
// pressed after play resumes.
void GameLogic::onPausedPose() {
    setShown(canvasPopupGame, true);
    Balance::setPause = true;
    Balance::pressFireButtonDown = false;
    setTimeScale(kPausedTimeScale);
}

void GameLogic::offPausedPose() {
    setTimeScale(kPlayTimeScale);
    setShown(canvasPopupGame, false);
    Balance::setPause = false;
}

// ---------------------------------------------------------------------------------------------
// Restart, death, next level, leaving

void GameLogic::restart() {
    // Time has to run again first: the restart timer counts game time and would not elapse while
    // the pause holds it. offAnimation then blocks Escape, the close button and the lost-pad pause
    // until the scene changes.
    setTimeScale(kPlayTimeScale);
    Balance::offAnimation = true;
    setShown(canvasPopupGame, false);
    // The restart has already been carried out, so neither the sound nor a second timer is wanted.
    if (isDead) return;
    playSound(kDeathSound);
    invoke("restartAfterDeath", kDeathToRestart);
}

// Leaving a level in progress costs a life, which gotoMenu takes after the delay; escapeChoice
// calls toMainMenu directly when the level has not started.
void GameLogic::toMenu() {
    setTimeScale(kPlayTimeScale);
    Balance::offAnimation = true;
    setShown(canvasPopupGame, false);
    playSound(kDeathSound);
    invoke("gotoMenu", kDeathToRestart);
}

void GameLogic::gotoMenu() {
    // The last life going from 1 to 0 either refills to numLivesMax under lives99 or ends the
    // game. onGameOver must be set before toMainMenu, which reads it to decide the lives kept for
    // continuing.
    Balance::numLives -= 1;
    if (Balance::numLives < 1) {
        if (Balance::lives99) {
            Balance::numLives = Balance::numLivesMax;
        } else {
            engine::Log::info("gameOverWindow");
            Balance::onGameOver = true;
        }
    }
    toMainMenu();
}

// setPause halts play at once, while the restart follows after the delay.
void GameLogic::setDeath() {
    Balance::setPause = true;
    if (!Balance::onTest && !Balance::onTutorial && !Playback::playing()) {
        // The count belongs to one level: two deaths on level 3 give 2, and a death on level 4
        // then starts again at 1.
        if (Balance::deathsOnLevel != Balance::numLevel) Balance::deathCount = 0;
        Balance::deathsOnLevel = Balance::numLevel;
        Balance::deathCount += 1;
    }
    invoke(Balance::onTest ? "deathInTest" : "restartAfterDeath", kDeathToRestart);
}

void GameLogic::restartAfterDeath() {
    // A death and a restart from the pause window can both have a timer pending. The flag lets the
    // first one through, so one attempt costs at most one life.
    if (isDead) return;
    isDead = true;
    if (Playback::playing()) {
        Playback::finish();
        return;
    }
    Balance::offAnimation = true;
    // Tutorial deaths are free and go straight to the reload.
    if (!Balance::onTutorial) {
        Balance::numLives -= 1;
        if (Balance::numLives < 1) {
            if (Balance::lives99) {
                Balance::numLives = Balance::numLivesMax;
            } else {
                Balance::preGameOver = true;
                Balance::onGameOver = true;
                toMainMenu();
                return;
            }
        }
    }
    // Reset comes before the load, so the new scene is built from a fresh attempt. The game-over
    // path returns earlier and skips it.
    Balance::setReset();
    engine::scenes().load("003_Game");
}

void GameLogic::setNextLevel() {
    // The delay depends on the skin in use: 3.5 seconds for skin 2, one second for the others.
    const float delay = Balance::numSkin == 2 ? kWinToNextSkin2 : kWinToNextSkin1;
    // A won test game ends like a lost one, through deathInTest, with no score added.
    if (Balance::onTest) {
        invoke("deathInTest", delay);
        return;
    }
    // The level bonus counts at once, not when the next level loads.
    Balance::numScore += Balance::numScoreLevel;
    invoke("nextLevel", delay);
}

// Even with no delay the call goes through invoke, so it takes the same named route as the timed
// ones.
void GameLogic::closeAdcanvas() { invoke(adNextLevel ? "nextLevel" : "restartAfterDeath", 0); }

void GameLogic::nextLevel() {
    if (Playback::playing()) {
        Playback::finish();
        return;
    }
    Balance::numLevel += 1;
    if (Balance::onTutorial) {
        Balance::tutorialNumPage += 1;
        // With the default of 7 pages, finishing page 7 makes the counter 8 and ends the tutorial.
        // numLevel goes back to 1 so that the tutorial's numbering does not carry over into the
        // main game.
        if (Balance::tutorialNumPage > Balance::tutorialNumMax) {
            if (Balance::onAnalytics && engine::services().analytics) {
                engine::analytics().recordEvent("E001_StartGame", {{"E001_turotial_OK", true}});
                engine::analytics().flush();
            }
            Balance::numLevel = 1;
            toMainMenu();
            return;
        }
    } else {
        // After the last level, 150 by default, numLevel would be 151; it is put back to 150 so
        // that it stays within the set, and onWinner tells toMainMenu that the game is finished.
        if (Balance::numLevel > Balance::maxLevel) {
            Balance::numLevel = Balance::maxLevel;
            Balance::onWinner = true;
            toMainMenu();
            return;
        }
        // Each level won in the main game gives a life, up to numLivesMaxNorm. The tutorial branch
        // above gives none.
        if (Balance::numLives < Balance::numLivesMaxNorm) Balance::numLives += 1;
        if (level) level->setActive(false);
        showOnly(kLoad);
    }
    Balance::setReset();
    engine::scenes().load("003_Game");
}

void GameLogic::deathInTest() { engine::scenes().load(Balance::testReturnScene); }

void GameLogic::toMainMenu() {
    showOnly(kLoad);
    // The deaths counted towards the way through belong to this game only.
    Balance::deathsOnLevel = 0;
    Balance::deathCount = 0;
    if (level) level->setActive(false);
    // The continue point is taken from the shipped set alone. A game won or lost keeps 0 lives in
    // it. This must run before onTutorial is cleared below, or tutorial values would overwrite the
    // player's real progress.
    if (!Balance::onTutorial && Balance::levelSetName.empty()) {
        Balance::numLivesContinue = Balance::onGameOver || Balance::onWinner ? 0 : Balance::numLives;
        Balance::numScoreContinue = Balance::numScore;
        Balance::numLevelContinue = Balance::numLevel;
    }
    Balance::onTutorial = false;
    engine::scenes().load("001_MainMenu");
}

// ---------------------------------------------------------------------------------------------
// Camera follow

engine::GameObject* GameLogic::runner() const { return cast ? cast->runnerObject : nullptr; }

// y is forced to 0 as well, so the camera follows sideways only.
void GameLogic::moveCamera(float x) {
    if (engine::Camera* cam = scene().mainCamera()) cam->gameObject().localPosition = {x, 0, kCameraZ};
}

// Without a camera the result is 0, which followSide takes as being back in the middle.
float GameLogic::cameraX() const {
    const engine::Camera* cam = scene().mainCamera();
    return cam ? cam->gameObject().localPosition.x : 0;
}

bool GameLogic::followStep(float x, float& delta, float& previousX) {
    const bool jump = std::fabs(x - previousX) > kJump;
    if (jump)
        delta += x - previousX;
    else
        moveCamera(x - delta);
    previousX = x;
    return jump;
}

// On first crossing the right border of 4.459876, say at 4.48 with previousX and delta at 0, the
// step counts as a jump, so delta and border become 4.48. At 4.50 the camera is at 0.02. Once the
// runner is back inside and the camera is near 0, the border returns to zoneBorder; until then the
// shifted one holds.
void GameLogic::followSide(float x, bool beyond, float& border, float& delta, float& previousX, float zoneBorder) {
    if (beyond) {
        if (followStep(x, delta, previousX)) border = delta;
    } else if (std::fabs(cameraX()) < kCameraHome) {
        border = zoneBorder;
    }
}

void GameLogic::setScreenMove() {
    const engine::GameObject* runnerObject = runner();
    if (!runnerObject) return;
    const float x = runnerObject->worldPosition().x;

    if (Balance::leftPosition == 0) {
        // No zone: the camera keeps the runner where he stood.
        followStep(x, shiftDeltaLeft, cameraShiftLeft);
        return;
    }
    // Each side has its own delta and previous x, so following on the left does not disturb what
    // the right side remembers. The borders are passed by reference because followSide moves them.
    followSide(x, x < leftPosition, leftPosition, shiftDeltaLeft, cameraShiftLeft, Balance::leftPosition);
    followSide(x, x > rightPosition, rightPosition, shiftDeltaRight, cameraShiftRight, Balance::rightPosition);
}

void GameLogic::reportState(engine::Json& state) const {
    state["pauseEscape"] = pauseEscape;
    state["isDead"] = isDead;
    state["leftPosition"] = leftPosition;
    state["rightPosition"] = rightPosition;
    state["shiftDeltaLeft"] = shiftDeltaLeft;
    state["shiftDeltaRight"] = shiftDeltaRight;
    // Death in a test game waits under another name, so both are checked. The flag is also true
    // after a won test level, which uses deathInTest too.
    state["restartPending"] = isInvoking("restartAfterDeath") || isInvoking("deathInTest");
    state["nextLevelPending"] = isInvoking("nextLevel");
    state["menuPending"] = isInvoking("gotoMenu");
    // Without a clock the report gives normal speed and time 0 instead of failing.
    state["timeScale"] = engine::services().clock ? engine::clock().timeScale() : 1.0f;
    state["gameTime"] = engine::services().clock ? engine::clock().time() : 0.0;
}
