// SetListScreen.cpp -- the list of the player's level sets "CanvasEditorSets": one set at a time,
// six previews a page, a level picked goes into the editor.
#include "engine/scene/Scene.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIElement.h"
#include "game/levels/CreateScreen.h"
#include "scenes/MainMenu.h"
#include "scenes/editor/Parts.h"

namespace scenes::editor {

using namespace engine;

namespace {

// Parts of one slot. The preview and the button sit on the same object, while the name is an
// object of its own on the canvas.
struct Slot {
    RawImage& preview;
    Button& pick;
    Text& name;
};

// One level of the page: its preview, which picks it, and its name under it.
Slot levelSlot(kit::Builder& b, GameObject& canvas, int s) {
    // Three columns 350 apart and rows 244 apart: slot 4 is column 1, row 1, so x = 490 and y =
    // 414. The last column ends at 140 + 700 + 300 = 1140, which leaves the same 140 on the right
    // of a 1280 canvas as on the left.
    const float x = 140 + float(s % 3) * 350, y = 170 + float(s / 3) * 244;
    const std::string n = "SetLevel_" + std::to_string(s);
    auto& slot = box(b, canvas, n, x, y, 300, 206);
    // box() switches touches off, and without them the preview could not be pressed.
    slot.getComponent<UIElement>()->raycastTarget = true;
    auto& raw = slot.addComponent<RawImage>();
    kit::ui::frame(b.scene, slot, n + "Frame", kit::kFrameWidth, kit::kFrame);
    auto& pick = slot.addComponent<Button>();
    // A child of the canvas, so it needs the slot's own x and y; 208 puts it 2 units under the
    // preview, which is 206 high.
    auto& name = plainText(b, canvas, "SetLevelName_" + std::to_string(s), "", x, y + 208, 300, 28, 20);
    name.bold = false;
    return {raw, pick, name};
}

}  // namespace

SetListScreen buildSetList(kit::Builder& b) {
    GameObject& obj = b.canvas("CanvasEditorSets", kit::kOrderScreen);
    b.background(obj, "EditorSetsBackground");
    auto& screen = obj.addComponent<CreateScreen>();
    // The tiles go to CreateScreen; the list reaches that component through the pointer set in
    // wire().
    scenes::setPreviewTiles(screen);
    auto& list = obj.addComponent<EditorSetList>();
    text(b, obj, "EditorSetsTitle", caption("SETS_TITLE"), 0, 14, 1280, 66, 50).bold = true;
    // The set's title, status and page texts start empty, and the slots' names do too: wire()
    // gives them to EditorSetList.
    Text& title = text(b, obj, "EditorSetTitle", "", 240, 84, 800, 40, 32);
    Text& status = plainText(b, obj, "EditorSetStatus", "", 60, 124, 1160, 36, 22);
    status.bold = false;
    Text& page = plainText(b, obj, "EditorSetPage", "", 1000, 84, 260, 40, 22, TextAnchor::MiddleRight);
    std::array<RawImage*, EditorSetList::kSlots> previews{};
    std::array<Button*, EditorSetList::kSlots> picks{};
    std::array<Text*, EditorSetList::kSlots> names{};
    for (int s = 0; s < EditorSetList::kSlots; ++s) {
        Slot slot = levelSlot(b, obj, s);
        previews[size_t(s)] = &slot.preview;
        picks[size_t(s)] = &slot.pick;
        names[size_t(s)] = &slot.name;
    }
    // Five buttons of 220 at steps of 240 run from 50 to 1230, leaving 50 free on each side. The
    // second row's names end at 650, just above them.
    const float y = 660, w = 220;
    auto& previousSet = secondary(b, obj, "ButtonSetPrev", caption("SET_PREV"), 50, y, w, 52);
    auto& nextSet = secondary(b, obj, "ButtonSetNext", caption("SET_NEXT"), 290, y, w, 52);
    auto& back = primary(b, obj, "ButtonSetsBack", caption("BACK"), 530, y, w, 52);
    auto& previousPage = secondary(b, obj, "ButtonPagePrev", caption("PAGE_PREV"), 770, y, w, 52);
    auto& nextPage = secondary(b, obj, "ButtonPageNext", caption("PAGE_NEXT"), 1010, y, w, 52);
    return {obj,   screen, list,        title,   status, page,         previews,
            picks, names,  previousSet, nextSet, back,   previousPage, nextPage};
}

// Links the list and the editor both ways: the list gets the editor here and the editor gets the
// list and its canvas at the end. The LevelEditor must therefore exist already, and both
// components must outlive the handlers that capture them.
void wire(SetListScreen& s, LevelEditor& ed) {
    EditorSetList& list = s.list;
    list.editor = &ed;
    list.screen = &s.screen;
    list.titleText = &s.title;
    list.statusText = &s.status;
    list.pageText = &s.page;
    list.previews = s.previews;
    list.picks = s.picks;
    list.names = s.names;
    // `i` is captured by value so that each button keeps its own slot number after the loop has
    // moved on.
    for (int i = 0; i < EditorSetList::kSlots; ++i) s.picks[size_t(i)]->onClick = [&list, i] { list.pick(i); };
    s.previousSet.onClick = [&list] { list.stepSet(-1); };
    s.nextSet.onClick = [&list] { list.stepSet(1); };
    s.previousPage.onClick = [&list] { list.stepPage(-1); };
    s.nextPage.onClick = [&list] { list.stepPage(1); };
    // Back is the editor's business, since the editor holds both canvases; the list is not told
    // here.
    s.back.onClick = [&ed] { ed.showEditor(); };
    // Focus candidates in this order: the first level, the next set, then Back.
    kit::ui::focusOnShow(s.obj, {s.picks[0], &s.nextSet, &s.back});
    ed.setList = &list;
    ed.canvasSets = &kit::canvasOf(s.obj);
}

}  // namespace scenes::editor
