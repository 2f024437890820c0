// fuzz_controlline.cpp -- a stored control line: what reads must write a line that reads back the same.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "game/control/custom/ControlLine.h"

namespace {

// The written form keeps 7 significant digits, so a value may move by rounding but no further.
bool near(float written, float read) { return std::fabs(written - read) <= 1e-6f * std::fabs(read) + 1e-30f; }

bool near(const engine::Vec2& a, const engine::Vec2& b) { return near(a.x, b.x) && near(a.y, b.y); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    auto line = ControlLine::parse(input);
    if (!line) return 0;
    const std::string written = line->format();
    auto again = ControlLine::parse(written);
    FUZZ_CHECK(again);
    FUZZ_CHECK(again->numButtons == line->numButtons);
    for (size_t b = 0; b < line->buttons.size(); ++b) {
        const auto& x = line->buttons[b];
        const auto& y = again->buttons[b];
        FUZZ_CHECK(near(x.position, y.position) && near(x.boxPosition, y.boxPosition) && near(x.boxSize, y.boxSize));
    }
    FUZZ_CHECK(near(line->backgroundAlpha, again->backgroundAlpha) && near(line->symbolAlpha, again->symbolAlpha) &&
               near(line->scale, again->scale));
    // Once written, the line is stable: writing what it reads gives the same text.
    FUZZ_CHECK(again->format() == written);
    return 0;
}
