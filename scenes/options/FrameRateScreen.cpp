// FrameRateScreen.cpp -- the options' frame-rate choice "canvasFps": the device's rate, 60, 45 or
// 30 frames a second, with a hint.
#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/Balance.h"
#include "game/menu/options/FPSSelect.h"
#include "game/menu/options/OptionsCanvas.h"
#include "game/menu/options/OptionsTexts.h"
#include "scenes/options/Parts.h"

namespace scenes::options {

using namespace engine;

// The frame-rate captions: dark on the light chosen button, white on the dark others.
class FpsCaptions : public Behaviour {
public:
    // Empty until wire fills it, so update skips null entries. The index is the value of
    // Balance::frameRateChoice that the caption stands for.
    std::array<Text*, 4> captions{};
    void update() override {
        // Recoloured on each update, so a new choice shows without any call from the button. A
        // choice outside 0 to 3 matches no caption and leaves them all white.
        for (int i = 0; i < 4; ++i)
            if (captions[size_t(i)])
                captions[size_t(i)]->color = i == Balance::frameRateChoice ? kit::kCaptionDark : kit::kWhite;
    }
};

FrameRateScreen buildFrameRate(kit::Builder& b) {
    GameObject& obj = b.canvas("canvasFps", kit::kOrderScreen);
    title(b, obj, "FpsTitle", optionsText("FRAME_RATE"));
    auto& select = obj.addComponent<FPSSelect>();
    // The position in this list is the number passed to chooseFps and compared in FpsCaptions, so
    // reordering the keys would put captions on the wrong choices.
    const char* keys[] = {"FPS_DEVICE", "FPS_60", "FPS_45", "FPS_30"};
    std::array<Button*, 4> choices{};
    // The centres fall at x = -405, -135, 135 and 405. With buttons 240 wide, that leaves gaps of
    // 30.
    for (int i = 0; i < 4; ++i)
        choices[size_t(i)] = &b.choice(obj, "ButtonFps" + std::to_string(i), optionsText(keys[i]), kit::kCentre,
                                       {-405 + 270 * float(i), 20}, {240, 120}, 32);
    auto& captions = obj.addComponent<FpsCaptions>();
    b.text(obj, "FpsHint", optionsText("FPS_HINT"), kit::kCentre, {0, -120}, {1000, 40}, 26).bold = false;
    auto& backButton = back(b, obj, "ButtonFpsBack");
    auto& escape = obj.addComponent<BackToList>();
    HelpWindow& h = help(b, obj, "canvasFpsHelp", 1);
    return {obj, select, choices, captions, backButton, escape, h};
}

void wire(FrameRateScreen& s, OptionsCanvas& options) {
    FPSSelect& select = s.select;
    addHelpWindow(options, s.help);
    for (int i = 0; i < 4; ++i) {
        // i is captured by value because the loop variable is gone by the time a button is
        // pressed.
        s.choices[size_t(i)]->onClick = [&select, i] { select.chooseFps(i); };
        s.captions.captions[size_t(i)] = &kit::captionOf(*s.choices[size_t(i)]);
    }
    // FPSSelect takes the buttons' images, in the same order as the choice numbers.
    select.but_0 = s.choices[0]->gameObject().getComponent<UIImage>();
    select.but_1 = s.choices[1]->gameObject().getComponent<UIImage>();
    select.but_2 = s.choices[2]->gameObject().getComponent<UIImage>();
    select.but_3 = s.choices[3]->gameObject().getComponent<UIImage>();
    s.back.onClick = [&options] { options.setGeneralCanvas(); };
    s.escape.options = &options;
    // The clamp keeps the index inside the array: a stored choice of 7 focuses the last button and
    // -1 the first.
    kit::ui::focusOnShow(s.obj, {s.choices[size_t(std::clamp(Balance::frameRateChoice, 0, 3))], &s.back});
}

}  // namespace scenes::options
