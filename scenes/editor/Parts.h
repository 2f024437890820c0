// Parts.h -- what the level editor's screens share (placing by the top-left corner, the editor's
// captions) and each screen's builder and wiring. Positions here are canvas units from the screen's
// top-left corner, y down.
//
// Each screen is built by build...() into a struct of the parts its behaviour needs and wired by
// wire() right after it is built (scenes/editor/EditorScene.cpp): the order in which objects and
// components are made decides drawing, update and focus order.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "game/editor/EditorSetList.h"
#include "game/editor/LevelEditor.h"
#include "scenes/kit/Builder.h"

class CreateScreen;
class EditorGridControl;

namespace scenes::editor {

inline constexpr engine::Color kMark = engine::Color::fromRgba(0xff3030ff);  // a broken rule
inline constexpr engine::Color kReason = engine::Color::fromRgba(0xffd8c8ff);  // the rules' reasons
inline constexpr engine::Color kDark = engine::Color::fromRgba(0x101018ff);

// The editor's caption of `key`.
std::string caption(const std::string& key);

// The anchor point of an element whose top-left corner is at (x, y), y down.
inline engine::Vec2 corner(float x, float y) { return {x, -y}; }

// An empty element at (x, y), w by h, that takes no touches.
engine::GameObject& box(kit::Builder& b, engine::GameObject& parent, const std::string& name, float x, float y, float w,
                        float h);
// The kit's texts and buttons, placed by their top-left corner.
engine::Text& text(kit::Builder& b, engine::GameObject& parent, const std::string& name, const std::string& s, float x,
                   float y, float w, float h, float fontSize,
                   engine::TextAnchor align = engine::TextAnchor::MiddleCenter);
engine::Text& plainText(kit::Builder& b, engine::GameObject& parent, const std::string& name, const std::string& s,
                        float x, float y, float w, float h, float fontSize,
                        engine::TextAnchor align = engine::TextAnchor::MiddleCenter);
engine::Button& primary(kit::Builder& b, engine::GameObject& parent, const std::string& name,
                        const std::string& caption, float x, float y, float w, float h);
engine::Button& secondary(kit::Builder& b, engine::GameObject& parent, const std::string& name,
                          const std::string& caption, float x, float y, float w, float h);

// The grid with its cells, the cursor and the rule marks.
struct Grid {
    EditorGridControl& control;
    std::array<engine::UIImage*, LevelString::numCells> cells;
    engine::GameObject& cursor;
    std::array<engine::GameObject*, 4> cursorBars;  // top, bottom, left, right
    engine::GameObject& gridMark;
    std::vector<engine::GameObject*> marks;
};
Grid buildGrid(kit::Builder& b, engine::GameObject& canvas);
void wire(Grid& g, LevelEditor& ed);

// The palette and the tools on the right.
struct Tools {
    std::array<engine::Button*, LevelEditor::kPaletteSize> palette;
    std::array<engine::GameObject*, LevelEditor::kPaletteSize> paletteChosen;
    engine::Text& tileName;
    // Left to right, top to bottom: paint, fill, undo, redo, clear, sets, save, play.
    std::array<engine::Button*, 8> tools;
    engine::GameObject& paintChosen;
    engine::GameObject& fillChosen;
    std::array<engine::Text*, LevelEditor::kReasonLines> reasons;
    engine::Button& menu;
};
Tools buildTools(kit::Builder& b, engine::GameObject& canvas);
void wire(Tools& t, LevelEditor& ed);

// The title and the level's name above the grid; its set and the hint below it.
struct Header {
    engine::Button& name;
    engine::Text& set;
    engine::Text& hint;
};
Header buildHeader(kit::Builder& b, engine::GameObject& canvas);
void wire(Header& h, LevelEditor& ed);

// The editor "CanvasEditor": grid, tools and header.
struct EditorScreen {
    engine::GameObject& obj;
    LevelEditor& editor;
    Grid grid;
    Tools tools;
    Header header;
};
EditorScreen buildEditorScreen(kit::Builder& b);
void wire(EditorScreen& s);

// The list of the player's level sets "CanvasEditorSets": six previews a page.
struct SetListScreen {
    engine::GameObject& obj;
    CreateScreen& screen;
    EditorSetList& list;
    engine::Text& title;
    engine::Text& status;
    engine::Text& page;
    std::array<engine::RawImage*, EditorSetList::kSlots> previews;
    std::array<engine::Button*, EditorSetList::kSlots> picks;
    std::array<engine::Text*, EditorSetList::kSlots> names;
    engine::Button& previousSet;
    engine::Button& nextSet;
    engine::Button& back;
    engine::Button& previousPage;
    engine::Button& nextPage;
};
SetListScreen buildSetList(kit::Builder& b);
void wire(SetListScreen& s, LevelEditor& ed);

}  // namespace scenes::editor
