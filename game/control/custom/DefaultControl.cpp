// DefaultControl.cpp -- the shipped button layout.
#include "game/control/custom/DefaultControl.h"

#include "game/Balance.h"

// Left and right sit at the lower left corner, the rest at the lower right (negative x).
const char* const DefaultControl::kLine =
    "102&280&-102&-102&-299.3&-472.3&96&96&99&274&98&98&-12.5&58.5&-5.5&-4.5&-65&0&3&3.5&-8&71.5&-7.5&0&"
    "185&277&201&197&290&160&200&201&182&303&183&160&0.1960784&0.403&1&5";

std::string DefaultControl::defaultControlLine() {
    Balance::screenSize = 1.1f;
    return kLine;
}

const ControlLine& DefaultControl::layout() {
    static const ControlLine parsed = *ControlLine::parse(kLine);
    return parsed;
}
