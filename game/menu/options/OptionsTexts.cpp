// OptionsTexts.cpp -- the options scene's texts.
#include "game/menu/options/OptionsTexts.h"

#include <map>
#include <optional>
#include <sstream>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/Device.h"
#include "engine/services/Resources.h"
#include "game/Balance.h"

namespace {

using Sections = std::map<std::string, std::string>;

// Finds the captions and pages of the options scene in two language files. Each file is parsed at
// its first lookup and kept for the rest of the run, so later changes on disk are not seen. The
// language is asked anew at every lookup, and a key absent from the Russian text falls back to
// English on its own, so one screen can mix both.
struct Language {
    Sections sections;
    std::map<std::string, std::string> captions;
};

Language read(const std::string& path) {
    Language out;
    // Without a resource service a temporary reader over the default root is used, so texts can be
    // looked up without that service.
    std::optional<std::string> text = engine::services().resources
                                          ? engine::resources().file(path)
                                          : engine::Resources(engine::Resources::defaultRoot()).file(path);
    // A missing file yields empty maps, and lookups in them simply fall through.
    if (!text) return out;
    out.sections = Balance::readTextSections(*text);
    // The [] operator adds an empty section when there is none, which gives no captions rather
    // than an error.
    std::istringstream in(out.sections["options"]);
    std::string line;
    while (std::getline(in, line)) {
        // Only the first '=' splits: "A=b=c" gives key "A" and text "b=c". Lines without one are
        // skipped, and a repeated key keeps its last text.
        const size_t eq = line.find('=');
        if (eq != std::string::npos) out.captions[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return out;
}

const Language& english() {
    static const Language l = read("texts/eng.txt");
    return l;
}
const Language& russian() {
    static const Language l = read("texts/rus.txt");
    return l;
}
bool inRussian() { return engine::services().device && engine::services().device->systemLanguage == "Russian"; }

}  // namespace

std::string optionsText(const std::string& key) {
    if (inRussian())
        if (auto it = russian().captions.find(key); it != russian().captions.end()) return it->second;
    if (auto it = english().captions.find(key); it != english().captions.end()) return it->second;
    engine::Log::info("texts: no caption " + key);
    return key;
}

std::string optionsSection(const std::string& name) {
    const std::string section = "options " + name;
    if (inRussian())
        if (auto it = russian().sections.find(section); it != russian().sections.end()) return it->second;
    if (auto it = english().sections.find(section); it != english().sections.end()) return it->second;
    engine::Log::info("texts: no section [" + section + "]");
    return "";
}
