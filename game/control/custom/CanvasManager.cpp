// CanvasManager.cpp -- the controls scene's controller.
#include "game/control/custom/CanvasManager.h"

#include "engine/Engine.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISystem.h"
#include "game/Balance.h"
#include "game/control/custom/CustomControl.h"
#include "game/control/custom/CustomJoystick.h"
#include "game/control/custom/DefaultControl.h"
#include "game/control/custom/ScreenSize.h"
#include "game/levels/CreateTestLevel.h"
#include "game/loadsave/CrpData.h"
#include "game/loadsave/LoadSaveLine.h"
#include "game/menu/EscapeGuard.h"

namespace {
// writeControlFile() is the one place that uses this name, so a saved layout and the cleared line
// of setDefault() go to the same file.
constexpr const char* kControlFile = "control148.dgm";
}

// invoke() finds these callbacks by name, so the strings must match the ones passed in update(),
// setStart() and startTestControl().
CanvasManager::CanvasManager() {
    bind("resetEscapeGuard", [this] { pauseEscape = false; });
    bind("startTestControlPause", [] { engine::scenes().load("003_Game"); });
}

// arrCanvas must follow the order of the Screen enum, because shown() and setCanvas() use the enum
// values as indices, and it must be filled before the first showOnly(). Until then every entry is
// null and shown() answers false.
void CanvasManager::start() {
    Balance::onTest = true;
    Balance::testReturnScene = "005_Controls";
    arrCanvas = {canvasLoad,   canvasManager,  DefaultControl, CustomControl,
                 CustomScreen, CanvasJoystick, canvasBackdrop, canvasFPS};
    showOnly({kLoad});
    setcolorBut();
}

// An index outside 0 to 7 and a canvas not set in the scene both count as not shown.
bool CanvasManager::shown(int screen) const {
    if (screen < 0 || screen >= kScreens) return false;
    auto* c = arrCanvas[size_t(screen)];
    return c && c->enabled;
}

void CanvasManager::setCanvas(const std::array<int, kScreens>& flags) {
    for (auto* c : arrCanvas)
        if (c) c->enabled = false;
    for (int i = 0; i < kScreens; ++i)
        if (flags[size_t(i)] == 1 && arrCanvas[size_t(i)]) arrCanvas[size_t(i)]->enabled = true;
}

// Turns a list of screens into one flag per canvas: {kManager, kBackdrop} sets flags 1 and 6, and
// the other six canvases go off. Repeated entries do no harm, and entries out of range are
// dropped.
void CanvasManager::showOnly(std::initializer_list<int> screens) {
    std::array<int, kScreens> flags{};
    for (int s : screens)
        if (s >= 0 && s < kScreens) flags[size_t(s)] = 1;
    setCanvas(flags);
}

void CanvasManager::update() {
    // On the load screen Escape is ignored, so it cannot interrupt a scene change that is already
    // under way.
    if (pauseEscape || !EscapeGuard::backHeld() || shown(kLoad)) return;
    // An open help pop-up takes this Escape for itself.
    for (auto* c : arrCanvas)
        if (c && c->enabled)
            if (auto* help = scene().find(c->gameObject().name + "HelpWindow"); help && help->activeInHierarchy())
                return;
    // The key is read as held, not as newly pressed. Without the half-second lock that follows,
    // one long press in an editor would step to the main screen and on the next frame out to the
    // menu.
    stepBack();
    pauseEscape = true;
    invoke("resetEscapeGuard", kEscapeLock);
}

void CanvasManager::stepBack() {
    if (shown(kManager))
        exitToMenu();
    else
        exitEditcontrol();
}

// Shares the way back with Escape, but neither checks nor sets pauseEscape.
void CanvasManager::setCloseButton() { stepBack(); }

// Only repaints from Balance::joystickOn, so it has to be called again after each change of that
// flag.
void CanvasManager::setcolorBut() {
    auto paint = [](engine::UIImage* img, bool chosen) {
        if (!img) return;
        const float v = chosen ? kMarkChosen : kMarkOther;
        img->color = {v, v, v, 1};
    };
    paint(buttonsBut, !Balance::joystickOn);
    paint(joystickButton, Balance::joystickOn);
}

// Moves the level in depth and also switches it off. Its height is kept, while x is put back to 0.
void CanvasManager::levelHide(bool hide) {
    if (!level) return;
    level->localPosition = {0, level->localPosition.y, hide ? kLevelHiddenZ : kLevelShownZ};
    level->setActive(!hide);
}

void CanvasManager::setStart() {
    showOnly({kManager, kBackdrop});
    if (buttonDefault) buttonDefault->interactable = true;
    levelHide(true);
    // Escape still held from the game that sent the player here must not also leave the scene.
    pauseEscape = true;
    invoke("resetEscapeGuard", kEscapeLock);
}

void CanvasManager::setEditcontrol() {
    Balance::joystickOn = false;
    setcolorBut();
    showOnly({kCustomControl});
    // The editor's setControlLine() returns at once on an empty text and would leave the buttons
    // as they stand, so the default layout is filled in first.
    if (Balance::controlLine.empty()) Balance::controlLine = DefaultControl::defaultControlLine();
    if (customControl) customControl->setControlLine(Balance::controlLine);
    levelHide(false);
    if (customControl) customControl->resetPoint();
    if (customScreen) customScreen->setScreenSize();
    if (createLevel) createLevel->setShadowObject(true);
    Balance::setPause = true;
}

// Previews whichever mode is chosen and leaves Balance::joystickOn alone, unlike setEditcontrol()
// and setEditJoy(), which switch it.
void CanvasManager::setEditScreen() {
    showOnly({kCustomScreen});
    if (customScreen) {
        customScreen->setVisible();
        if (Balance::joystickOn) {
            customScreen->setJoystickControl();
        } else {
            if (Balance::controlLine.empty()) Balance::controlLine = DefaultControl::defaultControlLine();
            customScreen->setControlLine(Balance::controlLine);
        }
        customScreen->setScreenSize();
    }
    levelHide(false);
    if (createLevel) createLevel->setShadowObject(false);
    Balance::setPause = true;
}

void CanvasManager::setEditJoy() {
    Balance::joystickOn = true;
    setcolorBut();
    showOnly({kJoystick});
    // What the editor shows is what was last saved, not what was left unsaved.
    if (customJoystick) customJoystick->resetSetting();
    if (customScreen) customScreen->setScreenSize();
    levelHide(false);
    if (createLevel) createLevel->setShadowObject(false);
}

void CanvasManager::setFPS() {
    showOnly({kBackdrop, kFPS});
    levelHide(true);
}

void CanvasManager::setManager() {
    showOnly({kManager, kBackdrop});
    levelHide(true);
}

// Writes nothing to the file, so closing an editor this way does not save it. Default becomes
// available again here after setDefault() has greyed it out.
void CanvasManager::exitEditcontrol() {
    if (customControl) customControl->putDown();
    showOnly({kManager, kBackdrop});
    if (buttonDefault) buttonDefault->interactable = true;
    levelHide(true);
}

// Stores the text exactly as given, so encrypting is up to the caller. Without a loadSave nothing
// is written.
void CanvasManager::writeControlFile(const std::string& line) {
    if (loadSave) loadSave->saveData(kControlFile, line);
}

// The line is taken from the buttons into Balance first, because both the file and the running
// game use that copy.
void CanvasManager::saveEditorControl() {
    if (customControl) Balance::controlLine = customControl->currentControlLine();
    engine::Log::info("сохраненняем строку custom control");
    writeControlFile(CrpData::encrypt(Balance::controlLine));
    exitEditcontrol();
}

// Takes nothing from customScreen: what reaches the file is Balance::controlLine as it stands.
void CanvasManager::saveScreenControl() {
    engine::Log::info("сохраненняем строку save screen");
    writeControlFile(CrpData::encrypt(Balance::controlLine));
    exitEditcontrol();
}

// The line stays empty while the screen and the joystick reset themselves and is filled only at
// the end. The file therefore holds no layout, while the game still has one to play with.
void CanvasManager::setDefault() {
    writeControlFile("");
    Balance::controlLine = "";
    if (buttonDefault) buttonDefault->interactable = false;
    Balance::numButtons = 5;
    if (customScreen) customScreen->setDefault();
    Balance::lineJoystick = "";
    if (customJoystick) customJoystick->setDefault();
    levelHide(true);
    // For the rest of this run the game plays the default layout on the custom canvas.
    Balance::controlLine = DefaultControl::defaultControlLine();
}

// The short delay lets the load screen come up before the scene load starts. Balance::onTest stays
// set, as this is still a test.
void CanvasManager::startTestControl() {
    Balance::setReset();
    showOnly({kLoad});
    invoke("startTestControlPause", kTestGameDelay);
}

// Balance outlives the scene, so the test flag set in start() has to be cleared here, or the menu
// would open with it still on.
void CanvasManager::exitToMenu() {
    showOnly({kLoad});
    Balance::onTest = false;
    engine::scenes().load("001_MainMenu");
}

void CanvasManager::reportState(engine::Json& state) const {
    // Same order as the Screen enum, since shown(i) and names[i] share the index.
    static const char* const names[kScreens] = {"canvasLoad",   "canvasManager",  "DefaultControl", "CustomControl",
                                                "CustomScreen", "CanvasJoystick", "canvasBackdrop", "canvasFPS"};
    engine::Json list = engine::Json::array();
    for (int i = 0; i < kScreens; ++i)
        if (shown(i)) list.push(engine::Json(names[i]));
    state["shownScreens"] = std::move(list);
    state["pauseEscape"] = pauseEscape;
    state["defaultInteractable"] = buttonDefault && buttonDefault->interactable;
    state["levelShown"] = level && level->activeSelf();
    if (buttonsBut) state["markButtons"] = buttonsBut->color.r;
    // Where the keyboard and pad focus is, so that a session can follow it.
    engine::Selectable* focus = engine::services().ui ? engine::ui().focused(scene()) : nullptr;
    state["focus"] = focus ? focus->gameObject().name : "";
    if (joystickButton) state["markJoystick"] = joystickButton->color.r;
}
