// EditorGridControl.cpp -- pointer events of the editor's grid.
#include "game/editor/EditorGridControl.h"

#include "game/editor/LevelEditor.h"

// Hands presses, moves and releases on to the editor, which keeps the state of the drag; without
// an editor they do nothing.
void EditorGridControl::pointerDown(engine::Vec2 canvasPos) {
    if (editor) editor->pressGrid(canvasPos);
}

void EditorGridControl::pointerMove(engine::Vec2 canvasPos) {
    if (editor) editor->dragGrid(canvasPos);
}

void EditorGridControl::pointerUp(engine::Vec2, bool) {
    if (editor) editor->releaseGrid();
}
