// ContinueScreen.cpp -- continue "CanvasContinue": the game that was left, its previews, PLAY and BACK.
#include "engine/scene/Scene.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/levels/CreateScreen.h"
#include "game/menu/CanvasContinueGame.h"
#include "game/tools/SceneTexts.h"
#include "scenes/menu/Parts.h"

namespace scenes::menu {

using namespace engine;
using kit::kBottom;
using kit::kCentre;

ContinueScreen buildContinue(kit::Builder& b) {
    GameObject& obj = b.canvas("CanvasContinue", kit::kOrderScreen);
    b.background(obj, "ContinueBackground");
    setTiles(obj.addComponent<CreateScreen>());
    auto& cont = obj.addComponent<CanvasContinueGame>();
    title(b, obj, "ContinueTitle", menuText("CONTINUE"), {0, -50}, 60).bold = true;
    // The side previews are about half the centre one and keep its shape: 512 / 352 and 260 / 179
    // are both about 1.45.
    RawImage& centre = preview(b, obj, "ContinueCenter", {0, 56}, {512, 352}, 1);
    RawImage& left = preview(b, obj, "ContinueLeft", {-450, 56}, {260, 179}, 0.5f);
    RawImage& right = preview(b, obj, "ContinueRight", {450, 56}, {260, 179}, 0.5f);
    // Both numbers are only starting texts; the two texts join the previews in the picker, which
    // wire connects to the canvas's component.
    Text& level = b.text(obj, "ContinueLevel", menuText("LEVEL") + " 001", kCentre, {-140, -152}, {320, 56}, 44);
    Text& lives = b.text(obj, "ContinueLives", menuText("LIVES") + " 05", kCentre, {160, -152}, {280, 56}, 44);
    auto& play = b.primary(obj, "ButtonContinueGo", menuText("PLAY"), kBottom, {0, 66}, {380, 96}, 50);
    auto& back = b.secondary(obj, "ButtonContinueBack", menuText("BACK"), kBottom, {-420, 66}, {280, 88}, 38);
    // Filled by position, so the order must match the members of ContinueScreen and its picker.
    return {obj, cont, {centre, left, right, level, lives}, play, back};
}

void wire(ContinueScreen& s, MainMenuHub& menu) {
    CanvasContinueGame& cont = s.cont;
    wire(s.picker, cont, menu);
    // Captures the component, not `s`, so the handler does not depend on the ContinueScreen struct
    // living on.
    s.play.onClick = [&cont] { cont.setStartContinue(); };
    s.back.onClick = [&cont] { cont.setCloseButton(); };
    // PLAY is the only candidate: if it cannot be used, no focus is set.
    kit::ui::focusOnShow(s.obj, {&s.play});
}

}  // namespace scenes::menu
