// fuzz_json.cpp -- JSON as dumps and analytics lines are read back: what reads writes a text that reads the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Json.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto value = engine::Json::parse(input, &error);
    FUZZ_CHECK(value || !error.empty());
    if (!value) return 0;
    // Numbers may round to single precision on the first write, but after that the text is fixed,
    // indented or not.
    const std::string once = value->dump();
    auto again = engine::Json::parse(once);
    FUZZ_CHECK(again && again->dump() == once);
    auto indented = engine::Json::parse(value->dump(2));
    FUZZ_CHECK(indented && indented->dump() == once);
    return 0;
}
