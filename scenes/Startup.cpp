// Startup.cpp -- the start-up scene "Loading": title, loading text and version over the scheme's
// background, with the loader and the level set loader behind it.
#include "scenes/Startup.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/Balance.h"
#include "game/Loading.h"
#include "game/loadsave/LoadSaveLine.h"
#include "game/tools/LevelSetLoader.h"
#include "game/tools/SetColorElement.h"
#include "scenes/kit/Ui.h"

namespace scenes {

using namespace engine;
using namespace scenes::kit::ui;

// Lays out the loading screen first and then links the objects behind it: LevelSetLoader points to
// Loading, which points to LoadSaveLine and the version text. Each is created before the one that
// refers to it.
void buildStartup(Scene& scene) {
    auto& colors = themedScene(scene);

    auto& canvasObj = canvas(scene, "CanvasLoading");
    // The fill gets no colour of its own here; it is entered in the background list of the scene's
    // SetColorElement.
    SetColorElement::add(colors.backgroundObjects, &fill(scene, canvasObj, "Background", {}).gameObject());
    brickRow(scene, canvasObj, "BricksTop", {0.5f, 1}, {0, -40}, {1200, 36}, 12, &colors);
    auto& title = label(scene, canvasObj, "Title", "BRICKFIRE", {0.5f, 0.5f}, {0, 90}, {1000, 150}, 120);
    SetColorElement::add(colors.arrObjtext, &title.gameObject());
    brickRow(scene, canvasObj, "BricksMiddle", {0.5f, 0.5f}, {0, -10}, {640, 28}, 8, &colors);
    auto& loadText = label(scene, canvasObj, "LoadText", "LOADING ...", {0.5f, 0.5f}, {0, -110}, {800, 70}, 48);
    SetColorElement::add(colors.arrObjtext, &loadText.gameObject());
    // Starts empty and is reached later through loading.version. Right alignment at the lower
    // right corner lets a longer text grow to the left.
    auto& versionText =
        label(scene, canvasObj, "VersionText", "", {1, 0}, {-30, 24}, {420, 50}, 28, TextAnchor::MiddleRight);
    SetColorElement::add(colors.arrObjtext, &versionText.gameObject());
    brickRow(scene, canvasObj, "BricksBottom", {0.5f, 0}, {0, 100}, {1200, 36}, 12, &colors);

    auto& loadingObj = scene.createObject("Loading");
    // The store sits on the same object as Loading, so the pointer set below joins two components
    // with one owner.
    auto& store = loadingObj.addComponent<LoadSaveLine>();
    auto& loading = loadingObj.addComponent<Loading>();
    loading.version = &versionText;
    loading.loadSave = &store;

    auto& xmlObj = scene.createObject("LevelSetLoader");
    // The link needs the finished Loading component, so this object comes last.
    xmlObj.addComponent<LevelSetLoader>().loadingScreen = &loading;
}

}  // namespace scenes
