// CanvasSwitcher.cpp -- the canvas switcher.
#include "game/tools/CanvasSwitcher.h"

#include "engine/core/Json.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

void CanvasSwitcher::setCanvas(std::initializer_list<int> flags) {
    std::array<int, kFlags> all{};
    int i = 0;
    for (int f : flags) {
        if (i >= kFlags) break;
        all[size_t(i++)] = f;
    }
    setCanvas(all);
}

void CanvasSwitcher::setCanvas(const std::array<int, kFlags>& flags) {
    // Hiding means disabling the component: the canvas's object stays active, so the behaviours
    // on it keep their per-frame calls.
    for (auto* c : arrCanvas)
        if (c) c->enabled = false;
    for (int i = 0; i < kFlags && size_t(i) < arrCanvas.size(); ++i)
        if (flags[size_t(i)] == 1 && arrCanvas[size_t(i)]) arrCanvas[size_t(i)]->enabled = true;
}

void CanvasSwitcher::showOnly(std::initializer_list<int> slots) {
    std::array<int, kFlags> flags{};
    for (int slot : slots)
        if (slot >= 0 && slot < kFlags) flags[size_t(slot)] = 1;
    setCanvas(flags);
}

bool CanvasSwitcher::getCanvas(int num) const {
    if (num < 0 || size_t(num) >= arrCanvas.size() || !arrCanvas[size_t(num)]) return false;
    return arrCanvas[size_t(num)]->enabled;
}

void CanvasSwitcher::setCurrentCanvas() {
    for (int i = 0; i < kFlags; ++i) returnCanvas[size_t(i)] = getCanvas(i) ? 1 : 0;
}

void CanvasSwitcher::getCurrentCanvas() { setCanvas(returnCanvas); }

void CanvasSwitcher::reportState(engine::Json& state) const {
    engine::Json shown = engine::Json::array();
    for (size_t i = 0; i < arrCanvas.size(); ++i)
        if (getCanvas(int(i))) shown.push(arrCanvas[i]->gameObject().name);
    state["shownCanvases"] = std::move(shown);
}
