// EditorTexts.cpp -- "KEY=text" lines of the [controls] section of assets/texts/*.txt.
#include "game/control/custom/EditorTexts.h"

#include <map>
#include <optional>
#include <sstream>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/Device.h"
#include "engine/services/Resources.h"

namespace {

// Looks captions up by key in text files, with a fallback chain from Russian to English to the key
// itself. readSection turns the [controls] section of one file into a map, and editorText picks
// the map by the device language. A file that can't be read gives an empty map, so its lookups
// simply fall through.
std::map<std::string, std::string> readSection(const std::string& path) {
    std::map<std::string, std::string> out;
    std::optional<std::string> text = engine::services().resources
                                          ? engine::resources().file(path)
                                          : engine::Resources(engine::Resources::defaultRoot()).file(path);
    if (!text) return out;
    std::istringstream in(*text);
    std::string line;
    bool inside = false;
    while (std::getline(in, line)) {
        // Files with CRLF endings leave a '\r' here, which would make "[controls]" fail the
        // comparison and end up in captions.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line.front() == '[' && line.back() == ']') {
            inside = line == "[controls]";
            continue;
        }
        const size_t eq = line.find('=');
        // The first '=' splits the line, so "A=b=c" gives key "A" and text "b=c"; a repeated key
        // keeps its last text.
        if (inside && eq != std::string::npos) out[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return out;
}

}  // namespace

std::string editorText(const std::string& key) {
    // Both files are read once, on the first call; the language is checked on every call.
    static const auto english = readSection("texts/eng.txt");
    static const auto russian = readSection("texts/rus.txt");
    const bool rus = engine::services().device && engine::services().device->systemLanguage == "Russian";
    if (rus)
        if (auto it = russian.find(key); it != russian.end()) return it->second;
    if (auto it = english.find(key); it != english.end()) return it->second;
    engine::Log::info("texts: no caption " + key);
    return key;
}
