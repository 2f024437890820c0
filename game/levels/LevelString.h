// LevelString.h -- cleaning, splitting and reading the text form of one level (704 codes, ";"-separated).
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class LevelString {
public:
    static constexpr int numWidth = 32;
    static constexpr int numHeight = 22;
    static constexpr int numCells = numWidth * numHeight;  // 704

    // The fields of a level that can be laid out: text as written and value, cell (m, n) at n * 32 + m.
    struct Cells {
        std::array<std::string, numCells> text;
        std::array<int, numCells> code{};
        const std::string& textAt(int m, int n) const { return text[size_t(n * numWidth + m)]; }
        int codeAt(int m, int n) const { return code[size_t(n * numWidth + m)]; }
    };

    // Removes every CR and LF, then every run of six spaces (left to right, non-overlapping),
    // then trims white space at both ends. The six-space rule strips a pretty-printed indentation.
    static std::string clean(std::string_view raw);
    // Splits at every ";", keeping empty fields ("a;;b;" gives "a", "", "b", "").
    static std::vector<std::string> split(std::string_view cleaned);
    // A decimal integer with optional surrounding white space and sign; nullopt otherwise or on overflow.
    static std::optional<int> parseCode(std::string_view field);
    // Cleans, splits and checks a level string: at least 704 fields, each of them a number, and a
    // runner cell (field text exactly "9"). On failure returns nullopt and says why in `error`.
    static std::optional<Cells> read(std::string_view raw, std::string& error);
};
