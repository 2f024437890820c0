// Editor.cpp -- the level editor scene "007_Editor": the grid on the left, drawn with the game's
// tiles; the palette and the tools on the right; the set list and the loading screen as canvases
// of their own. Positions here are canvas units from the screen's top-left corner, y down.
#include "scenes/Editor.h"

#include <string>

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UIImage.h"
#include "game/Balance.h"
#include "game/editor/EditorGridControl.h"
#include "game/editor/EditorSetList.h"
#include "game/editor/LevelEditor.h"
#include "game/levels/CreateScreen.h"
#include "game/tools/SceneTexts.h"
#include "game/tools/SetColorElement.h"
#include "game/tools/SoundManager.h"
#include "scenes/MainMenu.h"
#include "scenes/StartupUi.h"

namespace {

using namespace engine;
namespace ui = startup_ui;

// Builds the level editor's three canvases once and wires them to a LevelEditor component that
// lives on the first. The builder functions share one Builder for the scene and its colour lists,
// and store pointers to what they make in the editor's or the set list's fields. Presses then
// travel back through onClick lambdas to those two components, so layout stays here and behaviour
// stays there. The editor component has to exist before the grid, tools and set list, which all
// keep its address. Only the editor canvas is left enabled at the end.
constexpr int kOrderScreen = 2, kOrderLoad = 20;
constexpr Vec2 kTopLeft{0, 1};
const Color kWhite{1, 1, 1, 1};
const Color kCaptionDark = Color::fromRgba(0x1a1420ff);
const Color kSecondary = Color::fromRgba(0xffffff30);
const Color kFrame = Color::fromRgba(0xffffff60);
const Color kPanel = Color::fromRgba(0x0b0d14d0);
const Color kMark = Color::fromRgba(0xff3030ff);
const Color kReason = Color::fromRgba(0xffd8c8ff);
const Color kDark = Color::fromRgba(0x101018ff);

std::string text(const std::string& key) { return sceneCaption("level editor", key); }

// Top-left corner at (x, y), y down.
Vec2 corner(float x, float y) { return {x, -y}; }

// Shrinks a caption's font until it fits, counting 0.8 of the font size per letter and keeping 16
// units free; it never enlarges. Ten letters on a 183-wide button asking for 36 give floor(167 /
// 8) = 20, while four letters give 52 and so stay at 36. An empty caption returns early to avoid
// dividing by zero. The width must be above 16, or the size is no longer positive.
float fittedFont(const std::string& caption, float width, float fontSize) {
    const float letters = float(textLength(caption));
    return letters == 0 ? fontSize : std::min(fontSize, std::floor((width - 16) / (0.8f * letters)));
}

// Holds references only, so it must not outlive the scene or the colour component. The objects it
// makes belong to the scene, and the returned references are for wiring them up.
struct Builder {
    Scene& scene;
    SetColorElement& colors;

    // Starts with raycastTarget off, so decoration doesn't catch presses meant for what lies under
    // or around it. Callers that need presses, such as the grid and the level slots, turn it back
    // on.
    GameObject& box(GameObject& parent, const std::string& name, float x, float y, float w, float h) {
        auto& obj = scene.createObject(name, &parent);
        obj.addComponent<UIElement>().place(kTopLeft, corner(x, y), {w, h}).raycastTarget = false;
        return obj;
    }
    // With themed true the text joins the scheme's text list; pass false for lines that set a
    // colour of their own, such as the reasons and the hint.
    Text& text(GameObject& parent, const std::string& name, const std::string& s, float x, float y, float w, float h,
               float fontSize, TextAnchor align = TextAnchor::MiddleCenter, bool themed = true) {
        auto& t = ui::label(scene, parent, name, s, kTopLeft, corner(x, y), {w, h}, fontSize, align);
        if (themed) SetColorElement::add(colors.arrObjtext, &t.gameObject());
        return t;
    }
    // The button goes into the same colour list as the chosen-tile frames, and its caption is set
    // dark to read on that fill. Secondary buttons join no colour list and keep the fixed
    // translucent look.
    Button& primary(GameObject& parent, const std::string& name, const std::string& caption, float x, float y, float w,
                    float h) {
        auto& b = ui::button(scene, parent, name, caption, kTopLeft, corner(x, y), {w, h}, kWhite,
                             fittedFont(caption, w, 36));
        SetColorElement::add(colors.chestObjects, &b.gameObject());
        captionOf(b).color = kCaptionDark;
        return b;
    }
    Button& secondary(GameObject& parent, const std::string& name, const std::string& caption, float x, float y,
                      float w, float h) {
        auto& b = ui::button(scene, parent, name, caption, kTopLeft, corner(x, y), {w, h}, kSecondary,
                             fittedFont(caption, w, 30));
        captionOf(b).color = kWhite;
        ui::frame(scene, b.gameObject(), name + "Frame", 3, kFrame);
        return b;
    }
    // Relies on ui::button naming its caption child after the button plus "Text". Use it only on
    // buttons made that way: neither the child nor its Text is checked for null. An empty caption
    // still has the child, which is how the level name gets its display.
    static Text& captionOf(Button& b) {
        return *b.gameObject().findChild(b.gameObject().name + "Text")->getComponent<Text>();
    }
    void background(GameObject& canvas, const std::string& name) {
        auto& img = ui::fill(scene, canvas, name, Color{0.2f, 0.1f, 0.1f, 1});
        img.gameObject().getComponent<UIElement>()->raycastTarget = false;
        SetColorElement::add(colors.backgroundObjects, &img.gameObject());
    }
    // A frame around a cell-sized spot, centred on the anchor at the canvas's top-left.
    GameObject& cellFrame(GameObject& parent, const std::string& name, float size, float width, Color c) {
        auto& obj = scene.createObject(name, &parent);
        auto& e = obj.addComponent<UIElement>().place(kTopLeft, {0, 0}, {size, size});
        // With a centred pivot the position is the middle of a cell, and any extra size spreads
        // evenly: a frame of kCell + 10 stands out 5 units on each side.
        e.pivot = {0.5f, 0.5f};
        e.raycastTarget = false;
        ui::frame(scene, obj, name + "Frame", width, c);
        return obj;
    }
};

// The object must carry a Canvas, since the result is dereferenced unchecked.
Canvas& canvasOf(GameObject& obj) { return *obj.getComponent<Canvas>(); }

// Creation order is the stacking order here: border, grid, cursor, then the fault marks. Moving a
// block changes what covers what.
void buildGrid(Builder& b, GameObject& canvas, LevelEditor& ed) {
    const float w = LevelEditor::kCell * LevelString::numWidth, h = LevelEditor::kCell * LevelString::numHeight;
    // Four units out at the left and top and eight more in each size leave an even 4-unit rim
    // around the grid.
    auto& border = b.box(canvas, "EditorGridBorder", LevelEditor::kGridLeft - 4, LevelEditor::kGridTop - 4, w + 8, h + 8);
    border.addComponent<UIImage>().color = kDark;
    auto& grid = b.box(canvas, "EditorGrid", LevelEditor::kGridLeft, LevelEditor::kGridTop, w, h);
    // The grid takes the pointer as one surface for its EditorGridControl. The cells inside keep
    // raycastTarget off, so they don't get between the pointer and the control.
    grid.getComponent<UIElement>()->raycastTarget = true;
    grid.addComponent<UIImage>().color = kDark;
    auto& control = grid.addComponent<EditorGridControl>();
    control.editor = &ed;
    for (int n = 0; n < LevelString::numHeight; ++n)
        for (int m = 0; m < LevelString::numWidth; ++m) {
            auto& c = b.box(grid, "Cell_" + std::to_string(m) + "_" + std::to_string(n), float(m) * LevelEditor::kCell,
                            float(n) * LevelEditor::kCell, LevelEditor::kCell, LevelEditor::kCell);
            // Cells are stored row by row from the top: column 2 of row 1 is index numWidth + 2,
            // named Cell_2_1. Code that reads ed.cells has to use the same formula.
            ed.cells[size_t(n * LevelString::numWidth + m)] = &c.addComponent<UIImage>();
        }
    // The cursor: the focus look (a white band edged dark), sized by the editor every frame.
    auto& cursor = b.cellFrame(canvas, "EditorCursor", LevelEditor::kCell + 10, 2, kDark);
    // The order fixes the meaning of the cursorBars indices: 0 top, 1 bottom, 2 left, 3 right. The
    // 4 by 4 size at the cursor's centre is only a starting value.
    const char* bars[4] = {"Top", "Bottom", "Left", "Right"};
    for (int k = 0; k < 4; ++k) {
        auto& bar = b.scene.createObject(std::string("EditorCursor") + bars[k], &cursor);
        auto& e = bar.addComponent<UIElement>().place({0.5f, 0.5f}, {0, 0}, {4, 4});
        e.raycastTarget = false;
        bar.addComponent<UIImage>().color = kWhite;
        ed.cursorBars[size_t(k)] = &bar;
    }
    ed.cursor = &cursor;
    // Marks over the cursor: a fault under it still shows.
    // A rule without a cell of its own (no runner, no chest) marks the whole grid.
    auto& whole = b.box(canvas, "EditorGridMark", LevelEditor::kGridLeft - 4, LevelEditor::kGridTop - 4, w + 8, h + 8);
    ui::frame(b.scene, whole, "EditorGridMarkFrame", 4, kMark);
    ed.gridMark = &whole;
    // All marks are made up front, so at most kMaxMarks faults can be framed at once. They are
    // appended, which makes the index in ed.marks match the number in the name.
    for (int k = 0; k < LevelEditor::kMaxMarks; ++k) {
        auto& mark = b.cellFrame(canvas, "RuleMark_" + std::to_string(k), LevelEditor::kCell + 6, 4, kMark);
        ed.marks.push_back(&mark);
    }
}

// Lays out a 376-unit column from x = 880: two buttons of 183 with a gap of 10 fill it exactly,
// and the panel adds 10 on each side. Changing one of these widths means changing the literal 376
// as well.
void buildTools(Builder& b, GameObject& canvas, LevelEditor& ed) {
    const float x0 = 880, colW = 183, gap = 10;
    auto& panel = b.box(canvas, "EditorToolsPanel", x0 - 10, 10, 396, 700);
    panel.addComponent<UIImage>().color = kPanel;
    for (int k = 0; k < LevelEditor::kPaletteSize; ++k) {
        const int code = LevelEditor::kPalette[size_t(k)];
        // Five tiles a row at a pitch of 78: k = 7 lands at x = 880 + 2 * 78 = 1036, y = 24 + 78 =
        // 102. The second row ends at 166, just above the tile name at 176, so an eleventh tile
        // would need the lines below moved down.
        const float x = x0 + float(k % 5) * 78, y = 24 + float(k / 5) * 78;
        auto& btn = ui::button(b.scene, canvas, "Tile_" + std::to_string(code), "", kTopLeft, corner(x, y), {64, 64}, kDark, 20);
        auto& tile = b.box(btn.gameObject(), "Tile_" + std::to_string(code) + "Image", 6, 6, 52, 52);
        auto& img = tile.addComponent<UIImage>();
        img.sprite = LevelEditor::tileSprite(code);
        img.color = LevelEditor::tileColor(code);
        img.preserveAspect = true;
        // The highlight sits 4 units outside the 64-unit button and has an object of its own, so
        // the editor can handle it apart from the tile.
        auto& chosen = b.box(btn.gameObject(), "Tile_" + std::to_string(code) + "Chosen", -4, -4, 72, 72);
        auto& f = ui::frame(b.scene, chosen, "Tile_" + std::to_string(code) + "ChosenFrame", 4, kWhite);
        SetColorElement::add(b.colors.chestObjects, &f);
        // The code is captured by value because the loop variable is gone by the time of a press;
        // the editor is captured by reference and lives in the same scene as the button.
        btn.onClick = [&ed, code] { ed.selectTile(code); };
        ed.palette[size_t(k)] = &btn;
        ed.paletteChosen[size_t(k)] = &chosen;
        // The list follows creation order: tiles, tool pairs, menu, then the name button. The set
        // list's buttons are not in it.
        ed.buttons.push_back(&btn);
    }
    ed.tileText = &b.text(canvas, "EditorTileName", "", x0, 176, 376, 36, 26);
    // Makes two buttons side by side and derives each caption key from the object name:
    // "ButtonPaint" loses six characters and becomes "PAINT". Names must therefore start with
    // "Button", and renaming one also changes the caption looked up.
    auto pair = [&](const char* left, const char* right, float y, bool primary) {
        auto make = [&](const char* name, float x) -> Button& {
            const std::string key = std::string(name).substr(6);  // "Button" + key
            std::string upper;
            // The cast is needed because toupper is undefined for negative char values.
            for (char c : key) upper += char(std::toupper(static_cast<unsigned char>(c)));
            return primary ? b.primary(canvas, name, text(upper), x, y, colW, 64)
                           : b.secondary(canvas, name, text(upper), x, y, colW, 60);
        };
        Button& l = make(left, x0);
        Button& r = make(right, x0 + colW + gap);
        ed.buttons.push_back(&l);
        ed.buttons.push_back(&r);
        return std::pair<Button*, Button*>{&l, &r};
    };
    auto [paint, fill] = pair("ButtonPaint", "ButtonFill", 220, false);
    paint->onClick = [&ed] { ed.setFillTool(false); };
    fill->onClick = [&ed] { ed.setFillTool(true); };
    auto chosenFrame = [&](Button& btn) {
        auto& f = ui::frame(b.scene, btn.gameObject(), btn.gameObject().name + "Chosen", 4, kWhite);
        SetColorElement::add(b.colors.chestObjects, &f);
        return &f;
    };
    ed.paintChosen = chosenFrame(*paint);
    ed.fillChosen = chosenFrame(*fill);
    auto [undo, redo] = pair("ButtonUndo", "ButtonRedo", 290, false);
    undo->onClick = [&ed] { ed.undo(); };
    redo->onClick = [&ed] { ed.redo(); };
    ed.undoButton = undo;
    ed.redoButton = redo;
    auto [clear, sets] = pair("ButtonClear", "ButtonSets", 360, false);
    clear->onClick = [&ed] { ed.clearGrid(); };
    sets->onClick = [&ed] { ed.showSets(); };
    auto [save, play] = pair("ButtonSave", "ButtonPlay", 430, true);
    save->onClick = [&ed] { ed.save(); };
    play->onClick = [&ed] { ed.play(); };
    ed.firstButton = play;
    // Lines are 25 apart from y = 504 and the menu button starts at 634, so five fit (ending at
    // 629) and a sixth would run into it.
    for (int k = 0; k < LevelEditor::kReasonLines; ++k) {
        auto& reason = b.text(canvas, "EditorReason_" + std::to_string(k), "", x0, 504 + float(k) * 25, 376, 25, 16,
                              TextAnchor::MiddleLeft, false);
        reason.color = kReason;
        reason.bold = false;
        ed.reasonTexts[size_t(k)] = &reason;
    }
    auto& menuBtn = b.secondary(canvas, "ButtonEditorMenu", text("MENU"), x0, 634, 376, 60);
    menuBtn.onClick = [&ed] { ed.backToMenu(); };
    ed.buttons.push_back(&menuBtn);
}

void buildTopAndBottom(Builder& b, GameObject& canvas, LevelEditor& ed) {
    const std::string title = text("TITLE");
    b.text(canvas, "EditorTitle", title, 24, 14, 400, 66, fittedFont(title, 440, 46), TextAnchor::MiddleLeft).bold = true;
    b.text(canvas, "EditorNameLabel", text("NAME"), 404, 22, 130, 52, 26, TextAnchor::MiddleRight);
    auto& nameBtn = ui::button(b.scene, canvas, "ButtonName", "", kTopLeft, corner(544, 20), {312, 56}, kSecondary, 26);
    ui::frame(b.scene, nameBtn.gameObject(), "ButtonNameFrame", 3, kFrame);
    nameBtn.onClick = [&ed] { ed.editName(); };
    // The button is made with an empty caption so that its own text can show the level name, which
    // the editor writes through this pointer.
    ed.nameText = &Builder::captionOf(nameBtn);
    ed.nameText->bold = false;
    ed.buttons.push_back(&nameBtn);
    b.text(canvas, "EditorSetLabel", text("SET"), 24, 672, 96, 40, 22, TextAnchor::MiddleLeft, false).bold = false;
    auto& set = b.text(canvas, "EditorSetName", "", 120, 672, 200, 40, 22, TextAnchor::MiddleLeft, false);
    set.color = {1, 1, 1, 0.8f};
    set.bold = false;
    ed.setText = &set;
    auto& hint = b.text(canvas, "EditorHint", "", 300, 672, 556, 40, 16, TextAnchor::MiddleRight, false);
    hint.color = {1, 1, 1, 0.7f};
    hint.bold = false;
    ed.modeText = &hint;
}

EditorSetList& buildSetList(Builder& b, LevelEditor& ed) {
    // Shares its sorting order with the editor canvas, which works because the two are meant to be
    // shown in turn, not together.
    auto& obj = ui::canvas(b.scene, "CanvasEditorSets", kOrderScreen);
    b.background(obj, "EditorSetsBackground");
    auto& screen = obj.addComponent<CreateScreen>();
    scenes::setPreviewTiles(screen);
    auto& list = obj.addComponent<EditorSetList>();
    list.editor = &ed;
    list.screen = &screen;
    b.text(obj, "EditorSetsTitle", text("SETS_TITLE"), 0, 14, 1280, 66, 50).bold = true;
    list.titleText = &b.text(obj, "EditorSetTitle", "", 240, 84, 800, 40, 32);
    auto& status = b.text(obj, "EditorSetStatus", "", 60, 124, 1160, 36, 22, TextAnchor::MiddleCenter, false);
    status.bold = false;
    list.statusText = &status;
    list.pageText = &b.text(obj, "EditorSetPage", "", 1000, 84, 260, 40, 22, TextAnchor::MiddleRight, false);
    std::vector<Selectable*> focusOrder;
    for (int s = 0; s < EditorSetList::kSlots; ++s) {
        // Three slots a row: s = 4 lands at x = 140 + 350 = 490, y = 170 + 244 = 414. Names of the
        // second row end at 650, just above the buttons at 660, so there is no room for a third
        // row.
        const float x = 140 + float(s % 3) * 350, y = 170 + float(s / 3) * 244;
        auto& slot = b.box(obj, "SetLevel_" + std::to_string(s), x, y, 300, 206);
        slot.getComponent<UIElement>()->raycastTarget = true;
        auto& raw = slot.addComponent<RawImage>();
        ui::frame(b.scene, slot, "SetLevel_" + std::to_string(s) + "Frame", 3, kFrame);
        // This Button is added straight to the preview box and has no caption child, so captionOf
        // must not be used on it; the name is a separate text below.
        auto& pick = slot.addComponent<Button>();
        pick.onClick = [&list, s] { list.pick(s); };
        list.previews[size_t(s)] = &raw;
        list.picks[size_t(s)] = &pick;
        auto& name = b.text(obj, "SetLevelName_" + std::to_string(s), "", x, y + 208, 300, 28, 20,
                            TextAnchor::MiddleCenter, false);
        name.bold = false;
        list.names[size_t(s)] = &name;
        focusOrder.push_back(&pick);
    }
    // Five buttons of 220 at a step of 240 run from 50 to 1230, leaving equal margins on the
    // 1280-wide canvas.
    const float y = 660, w = 220;
    auto& prevSet = b.secondary(obj, "ButtonSetPrev", text("SET_PREV"), 50, y, w, 52);
    auto& nextSet = b.secondary(obj, "ButtonSetNext", text("SET_NEXT"), 290, y, w, 52);
    auto& back = b.primary(obj, "ButtonSetsBack", text("BACK"), 530, y, w, 52);
    auto& prevPage = b.secondary(obj, "ButtonPagePrev", text("PAGE_PREV"), 770, y, w, 52);
    auto& nextPage = b.secondary(obj, "ButtonPageNext", text("PAGE_NEXT"), 1010, y, w, 52);
    prevSet.onClick = [&list] { list.stepSet(-1); };
    nextSet.onClick = [&list] { list.stepSet(1); };
    prevPage.onClick = [&list] { list.stepPage(-1); };
    nextPage.onClick = [&list] { list.stepPage(1); };
    back.onClick = [&ed] { ed.showEditor(); };
    // Only the first slot of focusOrder is used, so kSlots must be at least 1.
    ui::focusOnShow(obj, {focusOrder[0], &nextSet, &back});
    return list;
}

}  // namespace

namespace scenes {

void buildEditor(Scene& scene) {
    SetColorElement& colors = ui::themedScene(scene);
    Builder b{scene, colors};

    auto& editorObj = ui::canvas(scene, "CanvasEditor", kOrderScreen);
    b.background(editorObj, "EditorBackground");
    auto& ed = editorObj.addComponent<LevelEditor>();
    buildGrid(b, editorObj, ed);
    buildTools(b, editorObj, ed);
    buildTopAndBottom(b, editorObj, ed);
    ed.canvasEditor = &canvasOf(editorObj);

    EditorSetList& list = buildSetList(b, ed);
    ed.setList = &list;
    ed.canvasSets = &canvasOf(list.gameObject());

    // The much higher order puts the loading canvas over both others whichever of them is showing.
    auto& load = ui::canvas(scene, "CanvasEditorLoad", kOrderLoad);
    b.background(load, "EditorLoadBackground");
    b.text(load, "EditorLoadText", text("LOADING"), 190, 320, 900, 80, 56);
    ed.canvasLoad = &canvasOf(load);

    // Switched off only after both are fully built and handed to the editor, which keeps the
    // pointers it needs to bring them up later.
    canvasOf(list.gameObject()).enabled = false;
    canvasOf(load).enabled = false;
    // Takes the whole scene, so it stays last, after every button has been made.
    SoundManager::addClicks(scene);
}

}  // namespace scenes
