// NoticeWindow.cpp -- the saved-files notice "CanvasNotice": a window over the menu, closed with its
// button, Escape or the pad's back.
#include "engine/scene/Scene.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/menu/MainMenuHub.h"
#include "game/tools/SceneTexts.h"
#include "scenes/menu/Parts.h"

namespace scenes::menu {

using namespace engine;

NoticeWindow buildNotice(kit::Builder& b) {
    GameObject& obj = b.canvas("CanvasNotice", kit::kOrderWindow);
    // The shade takes the touches meant for the menu below.
    kit::ui::fill(b.scene, obj, "NoticeShade", kit::kShade);
    GameObject& win = window(b, obj, "NoticeWindow", {980, 460});
    Text& text = b.plainText(win, "NoticeText", "", kit::kTop, {0, -170}, {900, 300}, 26, TextAnchor::UpperLeft);
    auto& ok = b.primary(win, "ButtonNoticeOk", menuText("OK"), kit::kBottom, {0, 56}, {260, 88}, 44);
    return {obj, text, ok};
}

void wire(NoticeWindow& s, MainMenuHub& menu) {
    menu.textNotice = &s.text;
    s.ok.onClick = [&menu] { menu.closeNotice(); };
    // Focused for everyone: the window is in the way of the menu until it is closed.
    kit::ui::focusOnShow(s.obj, {&s.ok}, true);
    kit::ui::backOnEscape(
        s.obj, [&menu] { menu.closeNotice(); }, 0.5f);
}

}  // namespace scenes::menu
