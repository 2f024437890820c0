// FPSSelect.cpp -- the frame-rate choice.
#include "game/menu/options/FPSSelect.h"

#include "engine/core/Json.h"
#include "engine/ui/UIImage.h"
#include "game/Balance.h"
#include "game/Loading.h"

void FPSSelect::start() { setSelect(); }

void FPSSelect::seFps(int num) {
    if (num < 0 || num > 3) return;
    Balance::framrateSelect = num;
    // The same rule the start-up applies to the saved choice: sets the rate, vsync off.
    Loading::setFPS();
    setSelect();
}

void FPSSelect::setSelect() {
    const int chosen = Balance::framrateSelect;
    if (chosen < 0 || chosen > 3) return;
    const std::array<engine::UIImage*, 4> images = {but_0, but_1, but_2, but_3};
    for (int i = 0; i < 4; ++i) {
        if (!images[size_t(i)]) continue;
        const float v = i == chosen ? kChosenGrey : kOtherGrey;
        images[size_t(i)]->color = {v, v, v, 1};
    }
}

void FPSSelect::reportState(engine::Json& state) const {
    state["framrateSelect"] = Balance::framrateSelect;
    state["framrate"] = Balance::framrate;
}
