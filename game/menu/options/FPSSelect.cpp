// FPSSelect.cpp -- the frame-rate choice.
#include "game/menu/options/FPSSelect.h"

#include "engine/core/Json.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/Balance.h"
#include "game/Loading.h"

void FPSSelect::start() { setSelect(); }

void FPSSelect::chooseFps(int num) {
    if (num < 0 || num > 3) return;
    Balance::frameRateChoice = num;
    // The same rule the start-up applies to the saved choice: sets the rate, vsync off.
    Loading::setFPS();
    setSelect();
}

void FPSSelect::setSelect() {
    const int chosen = Balance::frameRateChoice;
    if (chosen < 0 || chosen > 3) return;
    const std::array<engine::UIImage*, 4> images = {but_0, but_1, but_2, but_3};
    for (int i = 0; i < 4; ++i) {
        if (!images[size_t(i)]) continue;
        const float v = i == chosen ? kChosenGrey : kOtherGrey;
        images[size_t(i)]->color = {v, v, v, 1};
    }
    for (int i = 0; i < 4; ++i)
        if (engine::Text* t = captions[size_t(i)]) t->color = i == chosen ? captionOnChosen : captionOnOther;
}

void FPSSelect::reportState(engine::Json& state) const {
    state["frameRateChoice"] = Balance::frameRateChoice;
    state["frameRate"] = Balance::frameRate;
    // Which button is lit, and whether its caption is the one drawn dark, as drawn.
    const std::array<engine::UIImage*, 4> images = {but_0, but_1, but_2, but_3};
    int lit = -1, dark = -1;
    for (int i = 0; i < 4; ++i) {
        if (images[size_t(i)] && images[size_t(i)]->color.r == kChosenGrey) lit = i;
        if (captions[size_t(i)] && captions[size_t(i)]->color == captionOnChosen) dark = i;
    }
    state["lit"] = lit;
    state["darkCaption"] = dark;
}
