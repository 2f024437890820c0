// FrameRateScreen.cpp -- the controls scene's frame-rate choice "canvasFPS": the device's rate, 60,
// 45 or 30 frames a second, and BACK.
#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/Balance.h"
#include "game/control/custom/CanvasManager.h"
#include "game/control/custom/EditorTexts.h"
#include "game/menu/options/FPSSelect.h"
#include "scenes/controls/Parts.h"

namespace scenes::controls {

using namespace engine;

// Builds the frame-rate screen and connects its four choices and the back button. The choice index
// 0 to 3 ties everything together: it picks the caption key, the place in the row, the caption and
// image fields of FPSSelect, and the value passed to chooseFps. Reordering the keys therefore
// means changing what chooseFps does with each index.
FrameRateScreen buildFrameRateScreen(kit::Builder& b) {
    GameObject& obj = b.canvas("canvasFPS", kit::kOrderScreen);
    auto& select = obj.addComponent<FPSSelect>();
    b.text(obj, "FpsTitle", editorText("FRAME_RATE"), kit::kTop, {0, -110}, {1100, 90}, 64).bold = true;
    const char* keys[] = {"FPS_DEVICE", "FPS_60", "FPS_45", "FPS_30"};
    std::array<Button*, 4> choices{};
    // The centres lie 270 units apart at x = -405, -135, 135 and 405, so the row is symmetric and
    // 240-unit buttons leave gaps of 30.
    for (int i = 0; i < 4; ++i)
        choices[size_t(i)] = &b.choice(obj, "ButtonFps" + std::to_string(i), editorText(keys[i]), kit::kCentre,
                                       {-405 + 270 * float(i), 30}, {240, 110}, 32);
    auto& back = b.secondary(obj, "ButtonFpsBack", editorText("BACK"), kit::kBottom, {0, 70}, {260, 76});
    kit::ui::helpButton(b.scene, obj, "canvasFPSHelp", 1, kit::kTopRight, {-80, -100});
    return {obj, select, choices, back};
}

void wire(FrameRateScreen& s, CanvasManager& manager) {
    FPSSelect& select = s.select;
    for (int i = 0; i < 4; ++i) {
        // i is captured by value, so each button keeps its own index after the loop has moved on.
        s.choices[size_t(i)]->onClick = [&select, i] { select.chooseFps(i); };
        select.captions[size_t(i)] = &kit::captionOf(*s.choices[size_t(i)]);
    }
    select.captionOnChosen = kit::kCaptionDark;
    select.but_0 = s.choices[0]->gameObject().getComponent<UIImage>();
    select.but_1 = s.choices[1]->gameObject().getComponent<UIImage>();
    select.but_2 = s.choices[2]->gameObject().getComponent<UIImage>();
    select.but_3 = s.choices[3]->gameObject().getComponent<UIImage>();
    s.back.onClick = [&manager] { manager.setCloseButton(); };
    // The clamp keeps a stored choice outside 0 to 3 from indexing past the array; a value of 7
    // would pick the last button. The choice is read once, while wiring.
    kit::ui::focusOnShow(s.obj, {s.choices[size_t(std::clamp(Balance::frameRateChoice, 0, 3))], &s.back});
}

}  // namespace scenes::controls
