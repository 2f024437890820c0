// OptionsScene.cpp -- the options scene "002_Options".
//
// Nine canvases, switched by OptionsCanvas: loading, the options list, the game settings, the skin
// tiles, the colour swatches, the frame-rate choice, the top ten, the backdrop and the credits;
// each screen has its own file here. Skin and scheme changes reload the scene, so everything here
// takes the current look once, as it is built.
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/menu/options/OptionsCanvas.h"
#include "game/menu/options/OptionsTexts.h"
#include "game/tools/SetColorElement.h"
#include "game/tools/SoundManager.h"
#include "scenes/Options.h"
#include "scenes/options/Parts.h"

namespace scenes {

using namespace engine;
using namespace scenes::options;
using kit::canvasOf;

void buildOptions(Scene& scene) {
    SetColorElement& colors = kit::ui::themedScene(scene);
    kit::Builder b{scene, colors, kit::kOptionsStyle};

    // Creation order is drawing order within a sort order, and the order behaviours run in.
    GameObject& backdrop = b.backdrop("canvasBackdrop", kit::BrickEdge::Rows);
    ListScreen list = buildList(b);
    OptionsCanvas& options = list.options;
    wire(list);
    SettingsScreen settings = buildSettings(b);
    wire(settings, options);
    SkinScreen skins = buildSkins(b);
    wire(skins, options);
    ColoursScreen colours = buildColours(b);
    wire(colours, options);
    FrameRateScreen fps = buildFrameRate(b);
    wire(fps, options);
    GameObject& topTen = buildTopTen(b, options);
    CreditsScreen credits = buildCredits(b);
    wire(credits, options);
    kit::LoadingCanvas loading = b.loading(optionsText("LOADING"));

    options.canvasLoad = &canvasOf(loading.obj);
    options.canvasOptions = &canvasOf(list.obj);
    options.canvasSetting = &canvasOf(settings.obj);
    options.canvasStyle = &canvasOf(skins.obj);
    options.canvasColor = &canvasOf(colours.obj);
    options.canvasFps = &canvasOf(fps.obj);
    options.canvasLocalRating = &canvasOf(topTen);
    options.canvasBackdrop = &canvasOf(backdrop);
    options.canvasCredits = &canvasOf(credits.obj);

    // Only the loading screen until the controller starts.
    for (GameObject* c : {&backdrop, &list.obj, &settings.obj, &skins.obj, &colours.obj, &fps.obj, &topTen, &credits.obj})
        canvasOf(*c).enabled = false;
    SoundManager::addClicks(scene);
}

}  // namespace scenes
