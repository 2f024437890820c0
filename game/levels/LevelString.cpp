// LevelString.cpp -- the text form of a level, as the level builder and the previews read it.
#include "game/levels/LevelString.h"

#include <climits>

#include "engine/core/Untrusted.h"
#include "game/levels/CellCode.h"

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The result is a view into the caller's text, valid no longer than that text; blank input gives
// an empty view.
std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

// Line breaks go first, so spaces on both sides of one join up: three before it and three after
// count as a run of six and are removed.
std::string LevelString::clean(std::string_view raw) {
    std::string noBreaks;
    noBreaks.reserve(raw.size());
    for (char c : raw)
        if (c != '\r' && c != '\n') noBreaks += c;

    std::string out;
    out.reserve(noBreaks.size());
    for (size_t i = 0; i < noBreaks.size();) {
        // Eight spaces leave two. Near the end compare sees fewer than six characters, which
        // cannot match.
        if (noBreaks.compare(i, 6, "      ") == 0) {
            i += 6;
            continue;
        }
        out += noBreaks[i++];
    }
    return std::string(trim(out));
}

// Gives one field more than there are separators, so empty text gives a single empty field.
std::vector<std::string> LevelString::split(std::string_view cleaned) {
    std::vector<std::string> fields;
    size_t from = 0;
    for (;;) {
        size_t at = cleaned.find(';', from);
        if (at == std::string_view::npos) {
            fields.emplace_back(cleaned.substr(from));
            return fields;
        }
        fields.emplace_back(cleaned.substr(from, at - from));
        from = at + 1;
    }
}

std::optional<int> LevelString::parseCode(std::string_view field) {
    std::string_view s = trim(field);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // A sign with nothing after it fails here; "- 5" fails in the loop, because the space is not a
    // digit.
    if (s.empty()) return std::nullopt;
    long long value = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // One past INT_MAX is let through so that "-2147483648" can be negated below; without the
        // minus sign it is refused after the loop. Stopping here also keeps a long string of
        // digits from overflowing long long.
        if (value > (long long)INT_MAX + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > INT_MAX || value < INT_MIN) return std::nullopt;
    return int(value);
}

std::optional<LevelString::Cells> LevelString::read(std::string_view raw, std::string& error) {
    std::vector<std::string> fields = split(clean(raw));
    // Only too few fields is an error. Those after the first 704 are ignored, so a trailing ";" is
    // accepted.
    if (fields.size() < size_t(numCells)) {
        error =
            "the level has " + std::to_string(fields.size()) + " fields, " + std::to_string(numCells) + " are needed";
        return std::nullopt;
    }
    Cells cells;
    bool hasRunner = false;
    for (int i = 0; i < numCells; ++i) {
        std::optional<int> code = parseCode(fields[size_t(i)]);
        if (!code) {
            error = "field " + std::to_string(i) + " (row " + std::to_string(i / numWidth) + ", column " +
                    std::to_string(i % numWidth) + ") is not a number: " + engine::quotedExcerpt(fields[size_t(i)]);
            return std::nullopt;
        }
        cells.code[size_t(i)] = *code;
        cells.text[size_t(i)] = std::move(fields[size_t(i)]);
        // Compares the text, not the number: a field "09" parses to 9 but does not count as the
        // runner.
        if (cells.text[size_t(i)] == cell::RunnerStartText) hasRunner = true;
    }
    if (!hasRunner) {
        error = "the level has no runner cell (\"9\")";
        return std::nullopt;
    }
    return cells;
}
