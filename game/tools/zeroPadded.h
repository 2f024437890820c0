// zeroPadded.h -- the decimal text of a number with "0" put in front up to a width; the several
// `addSymbol` methods of the screens all show their numbers this way.
#pragma once
#include <string>

inline std::string zeroPadded(int value, int width) {
    std::string s = std::to_string(value);
    if (int(s.size()) < width) s = std::string(size_t(width) - s.size(), '0') + s;
    return s;
}
