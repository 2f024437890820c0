// ButtonsEditor.cpp -- the button editor "CustomControl": the six on-screen buttons, each with the
// handles of its touch box, under a tool bar (fire buttons, transparency, size, reset, save, close).
#include "engine/scene/Scene.h"
#include "engine/ui/Selectable.h"
#include "game/control/custom/CanvasManager.h"
#include "game/control/custom/CustomControl.h"
#include "game/control/custom/EditorTexts.h"
#include "scenes/controls/Parts.h"

namespace scenes::controls {

using namespace engine;

// Builds the screen on which the six on-screen buttons are edited, then connects it to its
// behaviour. buildButtonsEditor makes the objects and returns pointers and references to them,
// leaving the callbacks of the six presses and the captioned tool-bar buttons to wire, which takes
// that result. Index i means the same button in kButtonNames, ControlLine and both arrays, and
// wire relies on this when it fills the named but_ fields. Presses, drags and setting changes go
// to CustomControl, while save and close go to CanvasManager.
ButtonsEditor buildButtonsEditor(kit::Builder& b) {
    GameObject& obj = b.canvas("CustomControl", kit::kOrderEditor);
    auto& custom = obj.addComponent<CustomControl>();
    std::array<GameObject*, 6> buttons{};
    std::array<Button*, 6> presses{};
    for (int i = 0; i < 6; ++i) {
        buttons[size_t(i)] = onScreenButton(b.scene, obj, kButtonNames[i], ControlLine::Button(i), true).obj;
        presses[size_t(i)] = &buttons[size_t(i)]->addComponent<Button>();
    }
    // Groups line up in call order. The bar's x starts at 8 and stands at 100 after the help
    // button, 526 after three pairs and 838 after the hint; the close button then ends at 1206 of
    // the bar's 1264 units.
    ToolBar bar = ToolBar::make(b, obj, "CustomControl");
    bar.help("CustomControl", 3);
    auto fire = bar.pair("ButtonFire", editorText("FIRE"), "1", "2");
    auto transparency = bar.pair("ButtonTransp", editorText("TRANSP"), "-", "+");
    auto size = bar.pair("ButtonSize", editorText("SIZE"), "-", "+");
    bar.hint("CustomHint", editorText("HINT_BUTTONS"), 300, 16);
    EditorEnd end = editorEnd(bar, "", 130, 150);
    return {obj, custom, buttons, presses, fire, transparency, size, end};
}

void wire(ButtonsEditor& e, CanvasManager& manager) {
    CustomControl& custom = e.custom;
    for (int i = 0; i < 6; ++i) {
        GameObject* obj = e.buttons[size_t(i)];
        // obj is captured by value because the local pointer is gone when a press arrives. The
        // drag callback passes only a position, so the button it concerns is the one named by the
        // press.
        e.presses[size_t(i)]->onPress = [&custom, obj] { custom.onPress(obj); };
        e.presses[size_t(i)]->onDrag = [&custom](Vec2 at) { custom.onDrag(at); };
    }
    custom.but_left = e.buttons[0];
    custom.but_right = e.buttons[1];
    custom.but_down = e.buttons[2];
    custom.but_up = e.buttons[3];
    custom.but_fire1 = e.buttons[4];
    custom.but_fire2 = e.buttons[5];
    custom.but_5 = e.fire[0];
    custom.but_6 = e.fire[1];
    custom.but_reset = &e.end.reset;
    e.fire[0]->onClick = [&custom] { custom.setNbutton(5); };
    e.fire[1]->onClick = [&custom] { custom.setNbutton(6); };
    e.transparency[0]->onClick = [&custom] { custom.setTransp(false); };
    e.transparency[1]->onClick = [&custom] { custom.setTransp(true); };
    e.size[0]->onClick = [&custom] { custom.setSize(false); };
    e.size[1]->onClick = [&custom] { custom.setSize(true); };
    e.end.reset.onClick = [&custom] { custom.setReset(); };
    e.end.save.onClick = [&manager] { manager.saveEditorControl(); };
    e.end.close.onClick = [&manager] { manager.setCloseButton(); };
    kit::ui::focusOnShow(e.obj, {e.presses[0], &e.end.save});
}

}  // namespace scenes::controls
