// DefaultControl.h -- the layout of the six on-screen buttons that the game ships with.
#pragma once
#include <string>

#include "game/control/custom/ControlLine.h"

class DefaultControl {
public:
    // The default control line; also puts the play field back to its default size
    // (Balance::screenSize = 1.1).
    static std::string defaultControlLine();

    // The same line, without touching Balance.
    static const char* const kLine;
    // The line read into positions and touch boxes (canvas units): left and right anchored at the
    // lower left corner of the control canvas, the others at the lower right (negative x), y up.
    static const ControlLine& layout();
};
