// EditorGridControl.h -- the editor's grid as a control a finger or the mouse paints on: a press
// paints (or fills), a drag paints the line it passes, the release ends the undo step.
#pragma once
#include "engine/ui/Selectable.h"

class LevelEditor;

class EditorGridControl : public engine::Selectable {
public:
    // Keys and pad steer the editor's own cursor, never the focus.
    EditorGridControl() { focusable = false; }
    LevelEditor* editor = nullptr;

protected:
    void pointerDown(engine::Vec2 canvasPos) override;
    void pointerMove(engine::Vec2 canvasPos) override;
    void pointerUp(engine::Vec2 canvasPos, bool click) override;
};
