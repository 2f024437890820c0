// ControlLine.h -- the control line: position, touch box, alphas, scale and count of the six
// on-screen buttons, as 40 fields joined by "&". Canvas units; buttons in the order
// left, right, down, up, fire 1, fire 2.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class UIElement;
class UIImage;
}  // namespace engine
class ButtonControl;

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
    // parse() for a line that is about to be applied: a line that is there but cannot be read is
    // logged as unreadable, naming `reader`, so that the default layout in its place is explained.
    static std::optional<ControlLine> read(const std::string& line, const std::string& reader);
    std::string format() const;

    // Shortest general form with at most 7 significant digits, "." as the decimal point, whatever
    // the locale: 96, -299.3, 0.1960784.
    static std::string formatNumber(float v);
    // The whole text as a finite number ("+" allowed, no blanks), whatever the locale.
    static bool readNumber(std::string_view text, float& out);

    // Fire 2 is shown for every count but 5; the editor and the game keep 5 or 6 in Balance.
    static bool showsFire2(int count) { return count != 5; }
    static int numButtonsFor(int count) { return count == 5 ? 5 : 6; }
};

// The parts of one on-screen button that a control line sets; missing parts are skipped.
struct ControlButtonParts {
    engine::UIElement* button = nullptr;  // anchored position and scale
    engine::UIImage* background = nullptr;  // the disc, the button's own image
    engine::UIImage* symbol = nullptr;
    engine::UIElement* box = nullptr;  // touch box, placed relative to the button
    engine::UIImage* boxImage = nullptr;  // the graphic that takes the finger
    // The editor's buttons keep their alphas themselves (a switched-off one's lies below 0, where
    // no drawn colour goes) and have edge handles: with it, the alphas go to and come from it.
    ButtonControl* control = nullptr;

    // The parts of a button element with a "symbol" and a "box" child, and its ButtonControl if any.
    static ControlButtonParts of(engine::GameObject* button);
};
using ControlButtons = std::array<ControlButtonParts, ControlLine::kButtonCount>;

enum class TouchBoxes { Apply, Keep };

// Positions, touch boxes (unless kept), scale and alphas of the six buttons; a background alpha
// of 0 or less switches the symbols and touch boxes off (and hides the editor's handles), so the
// buttons neither show nor take a finger. Colours keep their other channels. The count is the
// caller's: see showsFire2 and numButtonsFor.
void applyControlLine(const ControlLine& line, const ControlButtons& buttons, TouchBoxes boxes = TouchBoxes::Apply);
// The line of six buttons as they stand: alphas and scale from button 0, `numButtons` as the count.
ControlLine controlLineOf(const ControlButtons& buttons, int numButtons);
