// fuzz_texts.cpp -- a texts file (eng.txt, rus.txt): sections come out without the blanks a translator cannot see.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/Balance.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const auto sections = Balance::readTextSections(input);
    for (const auto& [name, body] : sections) {
        if (name.empty() || name.find('\n') != std::string::npos) __builtin_trap();
        if (input.find("[" + name + "]") == std::string::npos) __builtin_trap();
        if (body.empty()) continue;
        // No empty line at either end, no blank at the end of any line.
        if (body.front() == '\n' || body.back() == '\n') __builtin_trap();
        for (size_t at = body.find('\n'); at != std::string::npos; at = body.find('\n', at + 1)) {
            const char before = body[at - 1];
            if (before == ' ' || before == '\t' || before == '\r') __builtin_trap();
        }
        const char last = body.back();
        if (last == ' ' || last == '\t' || last == '\r') __builtin_trap();
    }
    return 0;
}
