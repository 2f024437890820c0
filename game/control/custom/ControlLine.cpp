// ControlLine.cpp -- reading and writing the control line.
#include "game/control/custom/ControlLine.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Untrusted.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UIImage.h"
#include "game/control/custom/ButtonControl.h"

namespace {

// Canvas units, alphas and a scale: anything beyond this is far off every screen, and would only
// overflow where a layout turns it into pixels.
constexpr float kMaxFieldValue = 1e6f;

// Keeps empty fields: "a&&b" gives three fields with an empty one in the middle, and a trailing
// "&" adds an empty last one. An empty line gives one empty field, so the result always has at
// least one entry.
std::vector<std::string> splitFields(const std::string& line) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t amp = line.find('&', start);
        out.push_back(line.substr(start, amp == std::string::npos ? std::string::npos : amp - start));
        if (amp == std::string::npos) return out;
        start = amp + 1;
    }
}

// The whole field must be a number; from_chars ignores the locale.
template <class T>
bool readWhole(std::string_view text, T& out) {
    // Must come before the plus sign check, which reads the first character.
    if (text.empty()) return false;
    const char* first = text.data();
    const char* last = first + text.size();
    if (*first == '+') ++first;  // from_chars takes no plus sign
    auto [ptr, ec] = std::from_chars(first, last, out);
    // Stopping early counts as failure, so "96px" is refused although 96 was read. A lone "+"
    // leaves nothing to read and fails too.
    if (ec != std::errc() || ptr != last) return false;
    // from_chars accepts "inf" and "nan" for floats, and neither may reach a layout.
    if constexpr (std::is_floating_point_v<T>) return std::isfinite(out);
    return true;
}

}  // namespace

// Works on the whole line or not at all: the first bad field ends it, and the caller gets no
// half-filled layout. The error text is written only on failure.
std::optional<ControlLine> ControlLine::parse(const std::string& line, std::string* error) {
    auto refuse = [error](const std::string& why) -> std::optional<ControlLine> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (line.empty()) return refuse("the control line is empty");
    auto fields = splitFields(line);
    if (fields.size() < size_t(kFieldCount))
        return refuse("the control line has " + std::to_string(fields.size()) + " fields, " +
                      std::to_string(kFieldCount) + " are needed");
    // Fields 0 to 38 are floats. The last one, field 39, is the count and is read separately
    // below.
    float v[kFieldCount - 1];
    for (int i = 0; i < kFieldCount - 1; ++i)
        if (!readWhole(fields[size_t(i)], v[i]) || std::abs(v[i]) > kMaxFieldValue)
            return refuse("field " + std::to_string(i) + " of the control line is not a number from -1000000 to " +
                          "1000000: " + engine::quotedExcerpt(fields[size_t(i)]));
    ControlLine out;
    const std::string& count = fields[kFieldCount - 1];
    // For "6.0" the integer read stops at the point and fails, so the text is read again as a
    // float. The count is not limited to 5 or 6 here.
    if (!readWhole(count, out.numButtons)) {
        // A count written as a float ("6.0") still counts, if it fits an int.
        float f;
        std::optional<int> whole = readWhole(count, f) ? engine::truncatedInt(f) : std::nullopt;
        if (!whole)
            return refuse("the button count of the control line is not a whole number: " +
                          engine::quotedExcerpt(count));
        out.numButtons = *whole;
    }
    // The fields are grouped by quantity, not by button, six to a group. For Up, button 3, the
    // position is fields 3 and 9, the box position 15 and 21, and the box size 27 and 33. The
    // groups end at field 35, so the shared values start at 36.
    for (int b = 0; b < kButtonCount; ++b) {
        auto& layout = out.buttons[size_t(b)];
        layout.position = {v[b], v[b + 6]};
        layout.boxPosition = {v[b + 12], v[b + 18]};
        layout.boxSize = {v[b + 24], v[b + 30]};
    }
    out.backgroundAlpha = v[36];
    out.symbolAlpha = v[37];
    out.scale = v[38];
    return out;
}

// An empty line means no layout is stored and returns quietly; only a line that fails to parse is
// logged. In both cases the caller has to supply the default.
std::optional<ControlLine> ControlLine::read(const std::string& line, const std::string& reader) {
    if (line.empty()) return std::nullopt;
    std::string error;
    auto parsed = parse(line, &error);
    if (!parsed) engine::Log::info(reader + ": unreadable control line, the default layout is used: " + error);
    return parsed;
}

bool ControlLine::readNumber(std::string_view text, float& out) { return readWhole(text, out); }

// Seven digits do not pin down every float, so a value read back can differ in its last bits from
// the one written. Very small values come out with an exponent, such as 1e-05, which readNumber()
// accepts.
std::string ControlLine::formatNumber(float v) {
    if (v == 0) return "0";  // no "-0"
    char buf[32];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 7);
    if (ec != std::errc()) return "0";
    return std::string(buf, ptr);
}

// The order must match the indices in parse(): 36 layout fields, three shared values, then the
// count. The count gets no "&" after it, which makes exactly 40 fields.
std::string ControlLine::format() const {
    std::string out;
    auto add = [&](float v) {
        out += formatNumber(v);
        out += '&';
    };
    for (auto& b : buttons) add(b.position.x);
    for (auto& b : buttons) add(b.position.y);
    for (auto& b : buttons) add(b.boxPosition.x);
    for (auto& b : buttons) add(b.boxPosition.y);
    for (auto& b : buttons) add(b.boxSize.x);
    for (auto& b : buttons) add(b.boxSize.y);
    add(backgroundAlpha);
    add(symbolAlpha);
    add(scale);
    out += std::to_string(numButtons);
    return out;
}

// Finds the children by the names "symbol" and "box", so renaming one in the scene leaves its
// parts null and they are then skipped. The pointers are not owned and hold only as long as the
// button and its children exist.
ControlButtonParts ControlButtonParts::of(engine::GameObject* button) {
    ControlButtonParts parts;
    if (!button) return parts;
    parts.button = button->getComponent<engine::UIElement>();
    parts.background = button->getComponent<engine::UIImage>();
    if (engine::GameObject* symbol = button->findChild("symbol"))
        parts.symbol = symbol->getComponent<engine::UIImage>();
    if (engine::GameObject* box = button->findChild("box")) {
        parts.box = box->getComponent<engine::UIElement>();
        parts.boxImage = box->getComponent<engine::UIImage>();
    }
    parts.control = button->getComponent<ButtonControl>();
    return parts;
}

void applyControlLine(const ControlLine& line, const ControlButtons& buttons, TouchBoxes boxes) {
    // A switched-off editor button has an alpha below 0, so the test is for above 0 and not for
    // unequal to 0.
    const bool on = line.backgroundAlpha > 0;
    for (size_t b = 0; b < buttons.size(); ++b) {
        const ControlButtonParts& parts = buttons[b];
        const ControlLine::ButtonLayout& layout = line.buttons[b];
        if (parts.button) {
            parts.button->anchoredPosition = layout.position;
            parts.button->scale = {line.scale, line.scale};
        }
        if (boxes == TouchBoxes::Apply && parts.box) {
            // Position and size go in before startPointPosition(), which places the handles at the
            // middles of the box's edges.
            parts.box->anchoredPosition = layout.boxPosition;
            parts.box->sizeDelta = layout.boxSize;
            if (parts.control) parts.control->startPointPosition();
        }
        if (parts.control) {
            // Switches the symbol and box images and hides the handles as below.
            parts.control->setTransSymbol(line.symbolAlpha, line.backgroundAlpha);
            continue;
        }
        if (parts.symbol) {
            parts.symbol->color.a = line.symbolAlpha;
            parts.symbol->enabled = on;
        }
        // Only the alpha of the disc is set. Its image is not disabled, unlike the symbol and the
        // touch box.
        if (parts.background) parts.background->color.a = line.backgroundAlpha;
        if (parts.boxImage) parts.boxImage->enabled = on;
    }
}

// The reverse of applyControlLine(). A missing part leaves the defaults of ControlLine: zero
// positions and sizes, alpha 0, scale 1.
ControlLine controlLineOf(const ControlButtons& buttons, int numButtons) {
    ControlLine out;
    for (size_t b = 0; b < buttons.size(); ++b) {
        const ControlButtonParts& parts = buttons[b];
        ControlLine::ButtonLayout& layout = out.buttons[b];
        if (parts.button) layout.position = parts.button->anchoredPosition;
        if (parts.box) {
            layout.boxPosition = parts.box->anchoredPosition;
            layout.boxSize = parts.box->sizeDelta;
        }
    }
    // One button can speak for all six because applyControlLine() gives them the same alphas and
    // scale. For the same reason the x scale alone is enough below.
    const ControlButtonParts& first = buttons[0];
    if (first.control) {
        out.backgroundAlpha = first.control->getAlphaBackground();
        out.symbolAlpha = first.control->getAlphaSymbol();
    } else {
        if (first.background) out.backgroundAlpha = first.background->color.a;
        if (first.symbol) out.symbolAlpha = first.symbol->color.a;
    }
    if (first.button) out.scale = first.button->scale.x;
    out.numButtons = numButtons;
    return out;
}
