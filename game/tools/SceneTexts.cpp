// SceneTexts.cpp -- the scenes' texts, read once per language.
#include "game/tools/SceneTexts.h"

#include <map>
#include <optional>
#include <sstream>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/Device.h"
#include "engine/services/Resources.h"
#include "game/Balance.h"

namespace {

struct Language {
    std::map<std::string, std::string> sections;
    std::map<std::string, std::map<std::string, std::string>> captions;  // by section, read on first use

    const std::string* caption(const std::string& section, const std::string& key) {
        auto found = captions.find(section);
        if (found == captions.end()) {
            auto& keys = captions[section];
            std::istringstream in(sections[section]);
            for (std::string line; std::getline(in, line);)
                if (const size_t eq = line.find('='); eq != std::string::npos)
                    keys[line.substr(0, eq)] = line.substr(eq + 1);
            found = captions.find(section);
        }
        auto it = found->second.find(key);
        return it == found->second.end() ? nullptr : &it->second;
    }
    const std::string* section(const std::string& name) const {
        auto it = sections.find(name);
        return it == sections.end() ? nullptr : &it->second;
    }
};

Language read(const std::string& path) {
    Language out;
    // Without the resources service, a temporary one on the default root reads the file. If there
    // is no text, the Language stays empty and lookups in it find nothing.
    std::optional<std::string> text = engine::services().resources
                                          ? engine::resources().file(path)
                                          : engine::Resources(engine::Resources::defaultRoot()).file(path);
    if (text) out.sections = Balance::readTextSections(*text);
    return out;
}

Language& english() {
    static Language l = read("texts/eng.txt");
    return l;
}
Language& russian() {
    static Language l = read("texts/rus.txt");
    return l;
}
bool inRussian() { return engine::services().device && engine::services().device->systemLanguage == "Russian"; }

}  // namespace

std::string sceneCaption(const std::string& section, const std::string& key) {
    if (inRussian())
        if (const std::string* t = russian().caption(section, key)) return *t;
    if (const std::string* t = english().caption(section, key)) return *t;
    engine::Log::info("texts: no caption " + key);
    return key;
}

std::string sceneSection(const std::string& name) {
    if (inRussian())
        if (const std::string* t = russian().section(name)) return *t;
    if (const std::string* t = english().section(name)) return *t;
    engine::Log::info("texts: no section [" + name + "]");
    return "";
}

size_t textLength(const std::string& text) {
    size_t n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are not counted. A Cyrillic letter
    // stored as D0 94 counts once: D0 masks to C0, 94 masks to 80.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}
