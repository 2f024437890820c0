// fuzz_sprites.cpp -- one .sprite file's text: every sheet kept has whole frames of the size it says.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/services/Resources.h"
#include "fuzz/FuzzCheck.h"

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
    FUZZ_CHECK(ok == errors.empty());
    for (const std::string& sheet : library.sheetNames()) {
        FUZZ_CHECK(library.has(sheet));
        for (const engine::SpriteRef& frame : library.frames(sheet)) {
            FUZZ_CHECK(frame && frame->width > 0 && frame->height > 0 && frame->pixelsPerUnit > 0);
            FUZZ_CHECK(frame->rgba.size() == size_t(frame->width) * size_t(frame->height));
        }
    }
    engine::Log::clear();
    return 0;
}
