// JoystickLine.cpp -- reading and writing the joystick line.
#include "game/control/custom/JoystickLine.h"

#include <cmath>
#include <vector>

#include "engine/core/Untrusted.h"
#include "game/control/custom/ControlLine.h"

namespace {

// Converts between the joystick line and its settings. read splits the line and turns each field
// into an optional on its own, so one bad field does not spoil the others; with then lays the
// fields that are present over a set of settings. format writes the fields in the order read
// expects them.
constexpr size_t kFieldCount = 4;
// As in the control line: a scale beyond this is no layout, only an overflow waiting to happen.
constexpr float kMaxScale = 1e6f;

// Yields one to four fields. Empty ones are kept so that positions hold: "1.2##2" gives "1.2", ""
// and "2". Text after a fourth "#" is dropped.
std::vector<std::string> splitFields(const std::string& line) {
    std::vector<std::string> out;
    size_t start = 0;
    while (out.size() < kFieldCount) {
        size_t hash = line.find('#', start);
        out.push_back(line.substr(start, hash == std::string::npos ? std::string::npos : hash - start));
        if (hash == std::string::npos) break;
        start = hash + 1;
    }
    return out;
}

// Setting bit 0x20 folds ASCII case, so "TRUE" matches "true". The final length check turns down
// longer text such as "trueish".
bool sameWord(const std::string& text, const char* word) {
    size_t i = 0;
    for (; word[i]; ++i)
        if (i >= text.size() || (text[i] | 0x20) != (word[i] | 0x20)) return false;
    return i == text.size();
}

}  // namespace

std::string JoystickLine::format() const {
    return ControlLine::formatNumber(size1) + "#" + ControlLine::formatNumber(size2) + "#" + std::to_string(numButton) +
           "#" + (isAdaptive ? "True" : "False");
}

JoystickLine::Fields JoystickLine::read(const std::string& line, std::string* error) {
    Fields out;
    std::string problems;
    auto complain = [&](size_t field, const std::string& text) {
        if (!problems.empty()) problems += "; ";
        problems += "field " + std::to_string(field) + " is not readable: " + engine::quotedExcerpt(text);
    };
    // This return comes before error is written, so the caller's string keeps what it held; pass
    // an empty one, as GameJoystick does.
    if (line.empty()) return out;
    const std::vector<std::string> fields = splitFields(line);
    for (size_t i = 0; i < fields.size(); ++i) {
        const std::string& f = fields[i];
        if (f.empty()) continue;
        float v = 0;
        if (i < 2) {
            // A NaN fails this comparison as well, so it is complained about and never becomes a
            // scale.
            if (ControlLine::readNumber(f, v) && std::abs(v) <= kMaxScale)
                (i == 0 ? out.size1 : out.size2) = v;
            else
                complain(i, f);
        } else if (i == 2) {
            // Both the number reading and the conversion to int can refuse; either way the field
            // stays absent. Any int is accepted here, and fireButtons narrows it to one or two.
            std::optional<int> n = ControlLine::readNumber(f, v) ? engine::truncatedInt(v) : std::nullopt;
            if (n)
                out.numButton = *n;
            else
                complain(i, f);
        } else if (sameWord(f, "true")) {
            out.isAdaptive = true;
        } else if (sameWord(f, "false")) {
            out.isAdaptive = false;
        } else {
            complain(i, f);
        }
    }
    // Field numbers in the text count from 0, and several problems are joined by "; ".
    if (error) *error = problems;
    return out;
}

JoystickLine JoystickLine::with(const Fields& fields) const {
    JoystickLine out = *this;
    if (fields.size1) out.size1 = *fields.size1;
    if (fields.size2) out.size2 = *fields.size2;
    if (fields.numButton) out.numButton = *fields.numButton;
    if (fields.isAdaptive) out.isAdaptive = *fields.isAdaptive;
    return out;
}
