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

namespace {

// Every screen of the scene, as built.
struct Screens {
    GameObject& backdrop;
    ListScreen& list;
    SettingsScreen& settings;
    SkinScreen& skins;
    ColoursScreen& colours;
    FrameRateScreen& fps;
    GameObject& topTen;
    CreditsScreen& credits;
    kit::LoadingCanvas& loading;
};

// The controller's canvases; only the loading screen shows until the controller starts.
void wireCanvases(OptionsCanvas& options, Screens& s) {
    options.canvasLoad = &canvasOf(s.loading.obj);
    options.canvasOptions = &canvasOf(s.list.obj);
    options.canvasSetting = &canvasOf(s.settings.obj);
    options.canvasStyle = &canvasOf(s.skins.obj);
    options.canvasColor = &canvasOf(s.colours.obj);
    options.canvasFps = &canvasOf(s.fps.obj);
    options.canvasLocalRating = &canvasOf(s.topTen);
    options.canvasBackdrop = &canvasOf(s.backdrop);
    options.canvasCredits = &canvasOf(s.credits.obj);
    for (GameObject* c : {&s.backdrop, &s.list.obj, &s.settings.obj, &s.skins.obj, &s.colours.obj, &s.fps.obj,
                          &s.topTen, &s.credits.obj})
        canvasOf(*c).enabled = false;
}

}  // namespace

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

    Screens screens{backdrop, list, settings, skins, colours, fps, topTen, credits, loading};
    wireCanvases(options, screens);
    SoundManager::addClicks(scene);
}

}  // namespace scenes
