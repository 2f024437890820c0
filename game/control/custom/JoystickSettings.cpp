// JoystickSettings.cpp -- reading and writing the joystick line.
#include "game/control/custom/JoystickSettings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <vector>

#include "game/control/custom/ControlLine.h"

namespace {

// Reads joystick settings from a "#"-joined line over given base values, and writes them back in
// the same field order. read starts from a copy of the base and replaces only what converts, so
// short lines and bad fields fall back to the base silently.
std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t at = line.find('#', start);
        out.push_back(line.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return out;
        start = at + 1;
    }
}

template <class T>
bool number(const std::string& text, T& out) {
    if (text.empty()) return false;
    T v{};
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be used up: "1.2x" stops at the "x" and is refused.
    if (ec != std::errc() || ptr != text.data() + text.size()) return false;
    // from_chars accepts "inf" and "nan" for floats, and neither can serve as a scale or count.
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(v)) return false;
    // Written only on success, which lets read ignore the result and keep the base value.
    out = v;
    return true;
}

std::string lower(std::string s) {
    // The unsigned char parameter matters: tolower is undefined for negative char values.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

}  // namespace

JoystickSettings JoystickSettings::read(const std::string& line, const JoystickSettings& base) {
    JoystickSettings out = base;
    if (line.empty()) return out;
    const auto f = split(line);
    if (f.size() > 0) number(f[0], out.size1);
    if (f.size() > 1) number(f[1], out.size2);
    if (f.size() > 2) {
        float n = 0;
        // Any readable number but 1 means two buttons, so "0" and "7" both give 2.
        if (number(f[2], n)) out.numButton = n == 1 ? 1 : 2;
    }
    if (f.size() > 3) {
        const std::string flag = lower(f[3]);
        if (flag == "true") out.isAdaptive = true;
        else if (flag == "false") out.isAdaptive = false;
    }
    return out;
}

std::string JoystickSettings::format() const {
    return ControlLine::formatNumber(size1) + "#" + ControlLine::formatNumber(size2) + "#" + std::to_string(numButton) +
           "#" + (isAdaptive ? "True" : "False");
}
