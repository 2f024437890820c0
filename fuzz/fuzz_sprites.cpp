// fuzz_sprites.cpp -- one .sprite file's text: every sheet kept has whole frames of the size it says.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/services/Resources.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    // No asset folder there: lookups see only the sheets of this input.
    static const engine::Resources nowhere("/nonexistent-brickfire-assets");
    engine::SpriteLibrary library(nowhere);
    std::vector<std::string> errors;
    const bool ok = library.parse(input, "fuzz.sprite", errors);
    if (ok != errors.empty()) __builtin_trap();
    for (const std::string& sheet : library.sheetNames()) {
        if (!library.has(sheet)) __builtin_trap();
        for (const engine::SpriteRef& frame : library.frames(sheet)) {
            if (!frame || frame->width <= 0 || frame->height <= 0) __builtin_trap();
            if (frame->rgba.size() != size_t(frame->width) * size_t(frame->height)) __builtin_trap();
            if (!(frame->pixelsPerUnit > 0)) __builtin_trap();
        }
    }
    engine::Log::clear();
    return 0;
}
