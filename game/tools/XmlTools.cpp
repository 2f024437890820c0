// XmlTools.cpp -- XML text resources into documents; failures go to the log only, as plain lines.
#include "game/tools/XmlTools.h"

#include <optional>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Untrusted.h"
#include "engine/services/Resources.h"

namespace {

// The shipped set is about 150 KB; a file a hundred times that size is not a level set, and reading
// it would cost the start-up seconds and a gigabyte of nodes.
constexpr size_t kMaxSetBytes = 16 * engine::kMiB;

// "line L, position P" of a byte offset, both counted from 1.
std::string placeOf(const std::string& text, ptrdiff_t offset) {
    int line = 1, position = 1;
    for (ptrdiff_t i = 0; i < offset && i < ptrdiff_t(text.size()); ++i) {
        if (text[size_t(i)] == '\n') {
            ++line;
            position = 1;
        } else {
            ++position;
        }
    }
    return "line " + std::to_string(line) + ", position " + std::to_string(position);
}

}  // namespace

pugi::xml_document XmlTools::loadXml(const std::string& xmlFile) {
    std::optional<std::filesystem::path> file;
    if (engine::services().resources) file = engine::resources().locate(xmlFile);
    std::optional<std::string> text;
    std::string why;
    if (file) text = engine::readFileCapped(*file, kMaxSetBytes, why);
    if (text) return parseXml(*text, xmlFile);
    if (!file)
        engine::Log::info("Error loading " + xmlFile + ":\nthe resource was not found");
    else
        engine::Log::info("Error loading " + xmlFile + ":\nthe file " + why);
    engine::Log::info(xmlFile + " loaded");
    return pugi::xml_document();
}

pugi::xml_document XmlTools::parseXml(const std::string& text, const std::string& xmlFile) {
    pugi::xml_document doc;
    pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size());
    if (!result)
        engine::Log::info("Error loading " + xmlFile + ":\n" + result.description() + " (" +
                          placeOf(text, result.offset) + ")");
    engine::Log::info(xmlFile + " loaded");
    return doc;
}
