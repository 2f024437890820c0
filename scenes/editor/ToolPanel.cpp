// ToolPanel.cpp -- the editor's panel on the right: the palette of tiles and the name of the chosen
// one, the tools in pairs (paint or fill, undo and redo, clear and the set list, save and play), the
// rules' reasons and MENU.
#include <cctype>

#include "engine/scene/Scene.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/tools/SetColorElement.h"
#include "scenes/editor/Parts.h"

namespace scenes::editor {

using namespace engine;

namespace {

// Two columns and the gap make 183 + 10 + 183 = 376, the width used for the tile name, the reasons
// and MENU. Change one of these and the other widths must follow.
constexpr float kLeft = 880, kColumn = 183, kGap = 10;

// A palette tile: the tile's picture on a dark button, and the frame shown while it is chosen.
Button& paletteTile(kit::Builder& b, GameObject& canvas, int k, GameObject*& chosen) {
    // `k` is the place in the palette, `code` the tile's own value. The code names the object and
    // selects the sprite and colour; the place only sets the position.
    const int code = LevelEditor::kPalette[size_t(k)];
    const std::string n = "Tile_" + std::to_string(code);
    // Five tiles a row at steps of 78: k = 7 is column 2, row 1, so x = 1036 and y = 102. The
    // fifth tile ends at 880 + 312 + 64 = 1256, level with the right edge of the tools below.
    const float x = kLeft + float(k % 5) * 78, y = 24 + float(k / 5) * 78;
    auto& btn = kit::ui::button(b.scene, canvas, n, "", kit::kTopLeft, corner(x, y), {64, 64}, kDark, 20);
    auto& img = box(b, btn.gameObject(), n + "Image", 6, 6, 52, 52).addComponent<UIImage>();
    img.sprite = LevelEditor::tileSprite(code);
    img.color = LevelEditor::tileColor(code);
    img.preserveAspect = true;
    // The frame reaches 4 units beyond the 64-unit button on each side. Tiles are 14 apart, so two
    // neighbouring frames would still leave 6 between them. It goes out through the reference
    // parameter, as the button is the return value.
    chosen = &box(b, btn.gameObject(), n + "Chosen", -4, -4, 72, 72);
    auto& f = kit::ui::frame(b.scene, *chosen, n + "ChosenFrame", 4, kit::kWhite);
    SetColorElement::add(b.colors.chestObjects, &f);
    return btn;
}

// Two tools side by side; "ButtonPaint" takes the caption of "PAINT".
void toolPair(kit::Builder& b, GameObject& canvas, const char* left, const char* right, float y, bool main, Button*& l,
              Button*& r) {
    // Makes one button of the pair. The object's name also yields its caption key, so renaming a
    // button changes the text looked up for it.
    auto make = [&](const char* name, float x) -> Button& {
        std::string key;
        // Cuts the six letters of "Button" and raises the rest: "ButtonUndo" gives "UNDO". A name
        // shorter than six characters would make substr throw. The cast is needed because toupper
        // is undefined for negative char values.
        for (char c : std::string(name).substr(6)) key += char(std::toupper(static_cast<unsigned char>(c)));
        return main ? primary(b, canvas, name, caption(key), x, y, kColumn, 64)
                    : secondary(b, canvas, name, caption(key), x, y, kColumn, 60);
    };
    // The left button is made first, so creation order, and with it focus order, follows the
    // reading order.
    l = &make(left, kLeft);
    r = &make(right, kLeft + kColumn + kGap);
}

// The frame on the tool in use.
GameObject& chosenFrame(kit::Builder& b, Button& btn) {
    // A child of the button, so it moves and hides with it. The name is built from the button's:
    // "ButtonPaint" gives "ButtonPaintChosen".
    auto& f = kit::ui::frame(b.scene, btn.gameObject(), btn.gameObject().name + "Chosen", 4, kit::kWhite);
    SetColorElement::add(b.colors.chestObjects, &f);
    return f;
}

}  // namespace

Tools buildTools(kit::Builder& b, GameObject& canvas) {
    // Made first so that it lies behind the palette and tools. It covers 870 to 1266 across, 10
    // units beyond the columns on each side.
    box(b, canvas, "EditorToolsPanel", kLeft - 10, 10, 396, 700).addComponent<UIImage>().color = kit::kBar;
    std::array<Button*, LevelEditor::kPaletteSize> palette{};
    std::array<GameObject*, LevelEditor::kPaletteSize> chosen{};
    for (int k = 0; k < LevelEditor::kPaletteSize; ++k)
        palette[size_t(k)] = &paletteTile(b, canvas, k, chosen[size_t(k)]);
    Text& tileName = text(b, canvas, "EditorTileName", "", kLeft, 176, 376, 36, 26);
    // Filled in pairs, left then right, row by row; wire() unpacks the array in exactly this
    // order.
    std::array<Button*, 8> tools{};
    toolPair(b, canvas, "ButtonPaint", "ButtonFill", 220, false, tools[0], tools[1]);
    GameObject& paintChosen = chosenFrame(b, *tools[0]);
    GameObject& fillChosen = chosenFrame(b, *tools[1]);
    toolPair(b, canvas, "ButtonUndo", "ButtonRedo", 290, false, tools[2], tools[3]);
    toolPair(b, canvas, "ButtonClear", "ButtonSets", 360, false, tools[4], tools[5]);
    toolPair(b, canvas, "ButtonSave", "ButtonPlay", 430, true, tools[6], tools[7]);
    std::array<Text*, LevelEditor::kReasonLines> reasons{};
    for (int k = 0; k < LevelEditor::kReasonLines; ++k) {
        // Lines are 25 apart from 504, so up to five fit (the fifth ends at 629) before MENU at
        // 634.
        auto& reason = plainText(b, canvas, "EditorReason_" + std::to_string(k), "", kLeft, 504 + float(k) * 25, 376,
                                 25, 16, TextAnchor::MiddleLeft);
        reason.color = kReason;
        reason.bold = false;
        reasons[size_t(k)] = &reason;
    }
    auto& menu = secondary(b, canvas, "ButtonEditorMenu", caption("MENU"), kLeft, 634, 376, 60);
    return {palette, chosen, tileName, tools, paintChosen, fillChosen, reasons, menu};
}

// Appends to the editor's button list: the palette, the eight tools, then MENU. Calling it twice
// for one editor would list each of them twice.
void wire(Tools& t, LevelEditor& ed) {
    for (int k = 0; k < LevelEditor::kPaletteSize; ++k) {
        const int code = LevelEditor::kPalette[size_t(k)];
        // The tile's code is captured by value, so the handler does not depend on the loop or on
        // the Tools struct.
        t.palette[size_t(k)]->onClick = [&ed, code] { ed.selectTile(code); };
        ed.palette[size_t(k)] = t.palette[size_t(k)];
        ed.paletteChosen[size_t(k)] = t.paletteChosen[size_t(k)];
        ed.buttons.push_back(t.palette[size_t(k)]);
    }
    ed.tileText = &t.tileName;
    // Names the eight pointers by position. All are of one type, so the compiler would not notice
    // two swapped names; only a changed count fails to compile.
    auto [paint, fill, undo, redo, clear, sets, save, play] = t.tools;
    paint->onClick = [&ed] { ed.setFillTool(false); };
    fill->onClick = [&ed] { ed.setFillTool(true); };
    undo->onClick = [&ed] { ed.undo(); };
    redo->onClick = [&ed] { ed.redo(); };
    clear->onClick = [&ed] { ed.clearGrid(); };
    sets->onClick = [&ed] { ed.showSets(); };
    save->onClick = [&ed] { ed.save(); };
    play->onClick = [&ed] { ed.play(); };
    for (Button* tool : t.tools) ed.buttons.push_back(tool);
    ed.paintChosen = &t.paintChosen;
    ed.fillChosen = &t.fillChosen;
    // Undo, redo and play are also kept by name, besides their places in the common button list.
    ed.undoButton = undo;
    ed.redoButton = redo;
    ed.firstButton = play;
    ed.reasonTexts = t.reasons;
    t.menu.onClick = [&ed] { ed.backToMenu(); };
    ed.buttons.push_back(&t.menu);
}

}  // namespace scenes::editor
