// EditorScreen.cpp -- the editor "CanvasEditor": the grid on the left, drawn with the game's tiles,
// with its cursor and rule marks; the title and the level's name above it, its set and the hint
// below. The palette and the tools on the right are in ToolPanel.cpp.
#include "engine/scene/Scene.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UIImage.h"
#include "game/editor/EditorGridControl.h"
#include "scenes/editor/Parts.h"

namespace scenes::editor {

using namespace engine;

namespace {

constexpr float kGridWidth = LevelEditor::kCell * LevelString::numWidth;
constexpr float kGridHeight = LevelEditor::kCell * LevelString::numHeight;

// A frame around a cell-sized spot, centred on the anchor at the canvas's top-left.
GameObject& cellFrame(kit::Builder& b, GameObject& parent, const std::string& name, float size, float width, Color c) {
    auto& obj = b.scene.createObject(name, &parent);
    auto& e = obj.addComponent<UIElement>().place(kit::kTopLeft, {0, 0}, {size, size});
    e.pivot = kit::kCentre;
    e.raycastTarget = false;
    kit::ui::frame(b.scene, obj, name + "Frame", width, c);
    return obj;
}

// The cursor: the focus look (a white band edged dark), sized by the editor every frame.
GameObject& cursor(kit::Builder& b, GameObject& canvas, std::array<GameObject*, 4>& bars) {
    auto& cursor = cellFrame(b, canvas, "EditorCursor", LevelEditor::kCell + 10, 2, kDark);
    const char* sides[4] = {"Top", "Bottom", "Left", "Right"};
    for (int k = 0; k < 4; ++k) {
        auto& bar = b.scene.createObject(std::string("EditorCursor") + sides[k], &cursor);
        auto& e = bar.addComponent<UIElement>().place(kit::kCentre, {0, 0}, {4, 4});
        e.raycastTarget = false;
        bar.addComponent<UIImage>().color = kit::kWhite;
        bars[size_t(k)] = &bar;
    }
    return cursor;
}

}  // namespace

Grid buildGrid(kit::Builder& b, GameObject& canvas) {
    const float left = LevelEditor::kGridLeft, top = LevelEditor::kGridTop, cell = LevelEditor::kCell;
    box(b, canvas, "EditorGridBorder", left - 4, top - 4, kGridWidth + 8, kGridHeight + 8)
        .addComponent<UIImage>()
        .color = kDark;
    auto& grid = box(b, canvas, "EditorGrid", left, top, kGridWidth, kGridHeight);
    grid.getComponent<UIElement>()->raycastTarget = true;
    grid.addComponent<UIImage>().color = kDark;
    auto& control = grid.addComponent<EditorGridControl>();
    std::array<UIImage*, LevelString::numCells> cells{};
    for (int n = 0; n < LevelString::numHeight; ++n)
        for (int m = 0; m < LevelString::numWidth; ++m) {
            auto& c = box(b, grid, "Cell_" + std::to_string(m) + "_" + std::to_string(n), float(m) * cell,
                          float(n) * cell, cell, cell);
            cells[size_t(n * LevelString::numWidth + m)] = &c.addComponent<UIImage>();
        }
    std::array<GameObject*, 4> bars{};
    GameObject& cursorObj = cursor(b, canvas, bars);
    // Marks over the cursor: a fault under it still shows.
    // A rule without a cell of its own (no runner, no chest) marks the whole grid.
    auto& whole = box(b, canvas, "EditorGridMark", left - 4, top - 4, kGridWidth + 8, kGridHeight + 8);
    kit::ui::frame(b.scene, whole, "EditorGridMarkFrame", 4, kMark);
    std::vector<GameObject*> marks;
    for (int k = 0; k < LevelEditor::kMaxMarks; ++k)
        marks.push_back(&cellFrame(b, canvas, "RuleMark_" + std::to_string(k), cell + 6, 4, kMark));
    return {control, cells, cursorObj, bars, whole, marks};
}

void wire(Grid& g, LevelEditor& ed) {
    g.control.editor = &ed;
    ed.cells = g.cells;
    ed.cursorBars = g.cursorBars;
    ed.cursor = &g.cursor;
    ed.gridMark = &g.gridMark;
    ed.marks.insert(ed.marks.end(), g.marks.begin(), g.marks.end());
}

Header buildHeader(kit::Builder& b, GameObject& canvas) {
    const std::string title = caption("TITLE");
    text(b, canvas, "EditorTitle", title, 24, 14, 400, 66, kit::fittedFont(title, 440, 46), TextAnchor::MiddleLeft)
        .bold = true;
    text(b, canvas, "EditorNameLabel", caption("NAME"), 404, 22, 130, 52, 26, TextAnchor::MiddleRight);
    auto& name = b.secondary(canvas, "ButtonName", "", kit::kTopLeft, corner(544, 20), {312, 56}, 26);
    kit::captionOf(name).bold = false;
    plainText(b, canvas, "EditorSetLabel", caption("SET"), 24, 672, 96, 40, 22, TextAnchor::MiddleLeft).bold = false;
    auto& set = plainText(b, canvas, "EditorSetName", "", 120, 672, 200, 40, 22, TextAnchor::MiddleLeft);
    set.color = {1, 1, 1, 0.8f};
    set.bold = false;
    auto& hint = plainText(b, canvas, "EditorHint", "", 300, 672, 556, 40, 16, TextAnchor::MiddleRight);
    hint.color = {1, 1, 1, 0.7f};
    hint.bold = false;
    return {name, set, hint};
}

void wire(Header& h, LevelEditor& ed) {
    h.name.onClick = [&ed] { ed.editName(); };
    ed.nameText = &kit::captionOf(h.name);
    ed.buttons.push_back(&h.name);
    ed.setText = &h.set;
    ed.modeText = &h.hint;
}

EditorScreen buildEditorScreen(kit::Builder& b) {
    GameObject& obj = b.canvas("CanvasEditor", kit::kOrderScreen);
    b.background(obj, "EditorBackground");
    auto& ed = obj.addComponent<LevelEditor>();
    Grid grid = buildGrid(b, obj);
    Tools tools = buildTools(b, obj);
    Header header = buildHeader(b, obj);
    return {obj, ed, std::move(grid), tools, header};
}

void wire(EditorScreen& s) {
    wire(s.grid, s.editor);
    wire(s.tools, s.editor);
    wire(s.header, s.editor);
    s.editor.canvasEditor = &kit::canvasOf(s.obj);
}

}  // namespace scenes::editor
