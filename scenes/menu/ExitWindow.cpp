// ExitWindow.cpp -- the exit question "CanvasExit": YES and NO in a window over the menu.
#include "engine/scene/Scene.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/menu/CanvasExit.h"
#include "game/tools/SceneTexts.h"
#include "scenes/menu/Parts.h"

namespace scenes::menu {

using namespace engine;
using kit::kBottom;

ExitWindow buildExitQuestion(kit::Builder& b) {
    GameObject& obj = b.canvas("CanvasExit", kit::kOrderWindow);
    GameObject& win = window(b, obj, "ExitWindow", {720, 380});
    auto& exit = obj.addComponent<CanvasExit>();
    b.text(win, "ExitQuestion", menuText("EXIT_QUESTION"), kit::kTop, {0, -90}, {680, 80}, 52).bold = true;
    auto& yes = b.primary(win, "ButtonExitYes", menuText("YES"), kBottom, {-150, 56}, {260, 96}, 46);
    auto& no = b.secondary(win, "ButtonExitNo", menuText("NO"), kBottom, {150, 56}, {260, 96}, 46);
    return {obj, exit, yes, no};
}

void wire(ExitWindow& s, MainMenuHub& menu) {
    CanvasExit& exit = s.exit;
    exit.menuHub = &menu;
    s.yes.onClick = [&exit] { exit.setYes(); };
    s.no.onClick = [&exit] { exit.setNo(); };
    // Steering with keys or a pad, the question opens on the answer that keeps the game running.
    kit::ui::focusOnShow(s.obj, {&s.no});
}

}  // namespace scenes::menu
