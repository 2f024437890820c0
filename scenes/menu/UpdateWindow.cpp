// UpdateWindow.cpp -- the update notice "CanvasUpdate": a window over the menu naming this version and
// the new one, UPDATE and LATER.
#include "engine/scene/Scene.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/menu/CanvasUpdate.h"
#include "game/menu/MainMenuHub.h"
#include "game/tools/SceneTexts.h"
#include "scenes/menu/Parts.h"

namespace scenes::menu {

using namespace engine;
using kit::kBottom;
using kit::kCentre;

// Builds the notice in two steps: buildUpdate makes the canvas, texts and buttons and returns
// references to them, and wire then ties them to the CanvasUpdate component and the menu hub. The
// two version lines start empty and are handed to CanvasUpdate as text2 and text3. UPDATE goes to
// CanvasUpdate, while LATER and Escape both end in the hub's setExittoMainMenu.
UpdateWindow buildUpdate(kit::Builder& b) {
    GameObject& obj = b.canvas("CanvasUpdate", kit::kOrderWindow);
    GameObject& win = window(b, obj, "UpdateWindow", {820, 440});
    auto& update = obj.addComponent<CanvasUpdate>();
    b.text(win, "UpdateTitle", menuText("NEW_VERSION"), kit::kTop, {0, -60}, {760, 70}, 52).bold = true;
    Text& current = b.plainText(win, "UpdateCurrent", "", kCentre, {0, 40}, {760, 44}, 32);
    Text& latest = b.plainText(win, "UpdateNew", "", kCentre, {0, -10}, {760, 44}, 32);
    auto& go = b.primary(win, "ButtonUpdate", menuText("UPDATE"), kBottom, {-170, 56}, {300, 92}, 40);
    auto& later = b.secondary(win, "ButtonUpdateLater", menuText("LATER"), kBottom, {170, 56}, {300, 92}, 38);
    return {obj, update, current, latest, go, later};
}

void wire(UpdateWindow& s, MainMenuHub& menu) {
    CanvasUpdate& update = s.update;
    update.text2 = &s.current;
    update.text3 = &s.latest;
    // The handlers hold the component and the hub by reference, not s, so the struct may go after
    // wiring.
    s.go.onClick = [&update] { update.setButtonClick(); };
    s.later.onClick = [&menu] { menu.setExittoMainMenu(); };
    kit::ui::focusOnShow(s.obj, {&s.go, &s.later});
    kit::ui::backOnEscape(s.obj, [&menu] { menu.setExittoMainMenu(); });
}

}  // namespace scenes::menu
