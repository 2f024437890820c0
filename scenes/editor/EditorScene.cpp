// EditorScene.cpp -- the level editor scene "007_Editor": the editor screen (grid, palette and
// tools), the set list and the loading screen as canvases of their own, each in its own file here.
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/tools/SetColorElement.h"
#include "game/tools/SoundManager.h"
#include "scenes/Editor.h"
#include "scenes/editor/Parts.h"

namespace scenes {

using namespace engine;
using namespace scenes::editor;
using kit::canvasOf;

void buildEditor(Scene& scene) {
    SetColorElement& colors = kit::ui::themedScene(scene);
    kit::Builder b{scene, colors, kit::kEditorStyle};

    EditorScreen screen = buildEditorScreen(b);
    wire(screen);
    SetListScreen sets = buildSetList(b);
    wire(sets, screen.editor);
    kit::LoadingCanvas loading =
        b.loading(caption("LOADING"), {"CanvasEditorLoad", "EditorLoadBackground", "EditorLoadText"}, kit::kTopLeft,
                  corner(190, 320));
    screen.editor.canvasLoad = &canvasOf(loading.obj);

    canvasOf(sets.obj).enabled = false;
    canvasOf(loading.obj).enabled = false;
    SoundManager::addClicks(scene);
}

}  // namespace scenes
