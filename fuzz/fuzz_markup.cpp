// fuzz_markup.cpp -- colour markup of a text and its wrapping: no text is lost, and lines fit.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/ui/Text.h"
#include "fuzz/FuzzCheck.h"

using engine::Color;
using engine::TextRun;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    // The first byte is the wrapping width in characters (0: no wrapping), the rest the text.
    const float maxWidth = float(data[0] % 64);
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const Color base{1, 1, 1, 0.5f};

    const auto runs = engine::parseColorMarkup(text, base);
    std::string plain;
    for (size_t i = 0; i < runs.size(); ++i) {
        // Runs are never empty, and two runs side by side differ in colour.
        FUZZ_CHECK(!runs[i].text.empty());
        FUZZ_CHECK(i == 0 || !(runs[i].color == runs[i - 1].color));
        plain += runs[i].text;
    }
    // Tags only ever come out: what is left is the input less some of its characters, in order.
    FUZZ_CHECK(text.find('<') != std::string_view::npos || plain == text);
    size_t at = 0;
    for (char c : plain) {
        at = text.find(c, at);
        FUZZ_CHECK(at != std::string_view::npos);
        ++at;
    }

    // One unit per byte: every character but spaces and line ends lands on some line, once.
    auto measure = [](std::string_view s) { return float(s.size()); };
    const auto lines = engine::wrapRuns(runs, maxWidth, measure);
    size_t shownIn = 0, shownOut = 0;
    for (char c : plain)
        if (c != ' ' && c != '\n' && c != '\r') ++shownIn;
    for (const auto& line : lines) {
        std::string lineText;
        for (const TextRun& r : line.runs) lineText += r.text;
        FUZZ_CHECK(lineText.empty() || lineText.back() != ' ');
        FUZZ_CHECK(line.width == float(lineText.size()));
        // Only a single word too long for any line may run over.
        if (maxWidth > 0 && line.width > maxWidth)
            FUZZ_CHECK(lineText.find(' ', lineText.find_first_not_of(' ')) == std::string::npos);
        for (char c : lineText) {
            FUZZ_CHECK(c != '\n');
            if (c != ' ' && c != '\r') ++shownOut;
        }
    }
    FUZZ_CHECK(shownIn == shownOut);
    return 0;
}
