// fuzz_levelstring.cpp -- one level string through the level builder's cleaning, splitting and reading.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "game/levels/LevelString.h"

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);

    // Cleaning leaves no line break, no six-space indentation, no blank at either end, and a
    // second pass finds nothing more to take out.
    const std::string cleaned = LevelString::clean(input);
    FUZZ_CHECK(cleaned.find_first_of("\r\n") == std::string::npos);
    FUZZ_CHECK(cleaned.find("      ") == std::string::npos);
    FUZZ_CHECK(cleaned.empty() || (!isBlank(cleaned.front()) && !isBlank(cleaned.back())));
    FUZZ_CHECK(LevelString::clean(cleaned) == cleaned);

    // Splitting loses nothing: the fields joined by ";" give the cleaned text back.
    const auto fields = LevelString::split(cleaned);
    std::string joined;
    for (size_t i = 0; i < fields.size(); ++i) joined += (i ? ";" : "") + fields[i];
    FUZZ_CHECK(joined == cleaned);

    // A code reads back from its own decimal form.
    for (const std::string& field : fields)
        if (auto code = LevelString::parseCode(field))
            FUZZ_CHECK(LevelString::parseCode(std::to_string(*code)) == code);

    std::string error;
    auto cells = LevelString::read(input, error);
    FUZZ_CHECK(cells || !error.empty());
    if (cells) {
        bool runner = false;
        for (int i = 0; i < LevelString::numCells; ++i) {
            FUZZ_CHECK(LevelString::parseCode(cells->text[size_t(i)]) == cells->code[size_t(i)]);
            runner = runner || cells->text[size_t(i)] == "9";
        }
        FUZZ_CHECK(runner);
    }
    return 0;
}
