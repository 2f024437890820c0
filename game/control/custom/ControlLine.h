// ControlLine.h -- the control line: position, touch box, alphas, scale and count of the six
// on-screen buttons, as 40 fields joined by "&". Canvas units; buttons in the order
// left, right, down, up, fire 1, fire 2.
#pragma once
#include <array>
#include <optional>
#include <string>

#include "engine/core/Math.h"

struct ControlLine {
    enum Button { Left = 0, Right, Down, Up, Fire1, Fire2, kButtonCount };
    static constexpr int kFieldCount = 40;

    struct ButtonLayout {
        engine::Vec2 position;  // anchored position of the button
        engine::Vec2 boxPosition;  // touch box, relative to its button
        engine::Vec2 boxSize;
        bool operator==(const ButtonLayout&) const = default;
    };

    std::array<ButtonLayout, kButtonCount> buttons{};
    float backgroundAlpha = 0;  // shared by all buttons, 0..1
    float symbolAlpha = 0;
    float scale = 1;
    int numButtons = 5;  // 5: one fire button, 6: two
    bool operator==(const ControlLine&) const = default;

    // Null for a line of fewer than 40 fields or with a field that is not a number (an empty line
    // included), with the reason in `error` when given; fields beyond the 40th are ignored.
    static std::optional<ControlLine> parse(const std::string& line, std::string* error = nullptr);
    std::string format() const;

    // Shortest general form with at most 7 significant digits, "." as the decimal point, whatever
    // the locale: 96, -299.3, 0.1960784.
    static std::string formatNumber(float v);
};
