// CanvasSwitcher.h -- shows exactly a chosen set of a screen's canvases.
#pragma once
#include <array>
#include <initializer_list>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace engine {
class Canvas;
}

class CanvasSwitcher : public engine::Behaviour {
public:
    static constexpr int kFlags = 16;

    // Filled by the owner; a slot may be null.
    std::vector<engine::Canvas*> arrCanvas;

    // One flag per slot position, slot 0 first: every slot is hidden, then those whose flag is
    // exactly 1 are shown. Flags past the sixteenth or past the list are ignored.
    void setCanvas(std::initializer_list<int> flags);
    void setCanvas(const std::array<int, kFlags>& flags);
    // The same by slot positions: shows exactly the listed slots.
    void showOnly(std::initializer_list<int> slots);
    // Whether slot `num` is shown; false for an empty slot or a position outside the list.
    bool getCanvas(int num) const;
    // Remember the shown set, and show it again later.
    void setCurrentCanvas();
    void getCurrentCanvas();

    void reportState(engine::Json& state) const override;

private:
    std::array<int, kFlags> returnCanvas{};
};
