// ControlsScene.cpp -- the controls scene "005_Controls".
//
// Eight screens, switched by CanvasManager: loading, the main screen (with the backdrop), the
// button editor, the screen-size editor, the joystick editor, the frame-rate choice, and the
// never-shown default layout; each screen has its own file here. The editors lie over the preview
// level, which fills the view from its top edge down as in the game; their tool bar runs along the
// top, the controls sit in the lower corners where the game puts them. Button anchors follow the
// control line: left and right at the lower left corner, the rest at the lower right.
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/Balance.h"
#include "game/PlayerInput.h"
#include "game/control/custom/CanvasManager.h"
#include "game/control/custom/EditorTexts.h"
#include "game/control/custom/ScreenSize.h"
#include "game/levels/CreateTestLevel.h"
#include "game/loadsave/LoadSaveLine.h"
#include "game/tools/SetColorElement.h"
#include "game/tools/SoundManager.h"
#include "scenes/Controls.h"
#include "scenes/GameTemplates.h"
#include "scenes/controls/Parts.h"

namespace scenes {

using namespace engine;
using namespace scenes::controls;
using kit::canvasOf;

namespace {

// The preview level; the builder lays it out 0.5 s after the scene starts.
struct PreviewLevel {
    GameObject& level;
    CreateTestLevel& builder;
};

PreviewLevel buildPreviewLevel(Scene& scene) {
    GameObject& level = scene.createObject("Level");
    level.localPosition = {0, 0, CanvasManager::kLevelHiddenZ};
    addGameTemplates(scene);
    GameObject& builderObj = scene.createObject("CreateLevel");
    auto& builder = builderObj.addComponent<CreateTestLevel>();
    builder.parentLevels = &level;
    return {level, builder};
}

// Every screen of the scene, as built.
struct Screens {
    GameObject& backdrop;
    MainScreen& main;
    GameObject& defaultLayout;
    ButtonsEditor& buttons;
    ScreenSizeEditor& screen;
    JoystickEditor& joystick;
    FrameRateScreen& fps;
    kit::LoadingCanvas& loading;
};

// The manager's canvases and editors; only the loading screen shows until the manager starts.
void wireManager(CanvasManager& manager, Screens& s, PreviewLevel& preview, LoadSaveLine& loadSave) {
    preview.builder.canvasManager = &manager;
    manager.canvasLoad = &canvasOf(s.loading.obj);
    manager.canvasManager = &canvasOf(s.main.obj);
    manager.DefaultControl = &canvasOf(s.defaultLayout);
    manager.CustomControl = &canvasOf(s.buttons.obj);
    manager.CustomScreen = &canvasOf(s.screen.obj);
    manager.CanvasJoystick = &canvasOf(s.joystick.obj);
    manager.canvasBackdrop = &canvasOf(s.backdrop);
    manager.canvasFPS = &canvasOf(s.fps.obj);
    manager.customControl = &s.buttons.custom;
    manager.customScreen = &s.screen.screen;
    manager.customJoystick = &s.joystick.joystick;
    manager.loadSave = &loadSave;
    manager.level = &preview.level;
    manager.createLevel = &preview.builder;
    for (GameObject* c :
         {&s.backdrop, &s.main.obj, &s.defaultLayout, &s.buttons.obj, &s.screen.obj, &s.joystick.obj, &s.fps.obj})
        canvasOf(*c).enabled = false;
}

}  // namespace

void buildControls(Scene& scene) {
    PlayerInput::ensureCreated();
    SetColorElement& colors = kit::ui::themedScene(scene);
    if (Camera* cam = scene.mainCamera()) {
        cam->halfHeight = ScreenSize::kViewHalfHeight;
        cam->background = SetColorElement::schemeColor(Balance::arrColor_6);
    }
    kit::Builder b{scene, colors, kit::kControlsStyle};
    auto& loadSave = scene.createObject("CanvasManager").addComponent<LoadSaveLine>();
    PreviewLevel preview = buildPreviewLevel(scene);

    // Creation order is drawing order within a sort order, and the order behaviours run in.
    GameObject& backdrop = b.backdrop("canvasBackdrop", kit::BrickEdge::Rows);
    MainScreen main = buildMainScreen(b);
    CanvasManager& manager = main.manager;
    wire(main);
    GameObject& defaultLayout = b.canvas("DefaultControl", kit::kOrderScreen);
    ButtonsEditor buttons = buildButtonsEditor(b);
    wire(buttons, manager);
    ScreenSizeEditor screen = buildScreenSizeEditor(b);
    wire(screen, manager, preview.level);
    JoystickEditor joystick = buildJoystickEditor(b);
    wire(joystick, manager);
    FrameRateScreen fps = buildFrameRateScreen(b);
    wire(fps, manager);
    kit::LoadingCanvas loading = b.loading(editorText("LOADING"));

    Screens screens{backdrop, main, defaultLayout, buttons, screen, joystick, fps, loading};
    wireManager(manager, screens, preview, loadSave);
    SoundManager::addClicks(scene);
}

}  // namespace scenes
