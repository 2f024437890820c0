// fuzz_levelset.cpp -- a level set's XML as the start-up loader reads it, and each level it yields.
#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "fuzz/FuzzCheck.h"
#include "game/levels/LevelString.h"
#include "game/tools/LevelSetLoader.h"
#include "game/tools/XmlTools.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const pugi::xml_document doc = XmlTools::parseXml(input, "Levels_XML_150");
    std::vector<std::string> levels;
    LevelSetLoader::readSet(doc, levels);
    // Level numbers start at 1: index 0 is always the empty placeholder.
    FUZZ_CHECK(!levels.empty() && levels[0].empty());
    for (size_t i = 1; i < levels.size(); ++i) {
        std::string error;
        auto cells = LevelString::read(levels[i], error);
        FUZZ_CHECK(cells || !error.empty());
    }
    engine::Log::clear();
    return 0;
}
