// fuzz_texts.cpp -- a texts file (eng.txt, rus.txt): sections come out without the blanks a translator cannot see.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "game/Balance.h"

namespace {

bool isTrailingBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    for (const auto& [name, body] : Balance::readTextSections(input)) {
        FUZZ_CHECK(!name.empty() && name.find('\n') == std::string::npos);
        FUZZ_CHECK(input.find("[" + name + "]") != std::string::npos);
        if (body.empty()) continue;
        // No empty line at either end, no blank at the end of any line.
        FUZZ_CHECK(body.front() != '\n' && body.back() != '\n' && !isTrailingBlank(body.back()));
        for (size_t at = body.find('\n'); at != std::string::npos; at = body.find('\n', at + 1))
            FUZZ_CHECK(!isTrailingBlank(body[at - 1]));
    }
    return 0;
}
