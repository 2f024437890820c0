// AppSettings.cpp -- reading app.xml with pugixml.
#include "game/loadsave/AppSettings.h"

#include <pugixml.hpp>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/Resources.h"

namespace {

// Reads the settings file, checks it as a whole and keeps the result for the process. current() is
// the way in: it calls load() to fetch the text, load() passes it to parse(), and parse() uses
// hexBytes() for the two 8-byte values. A failure at any of these stages comes back as an empty
// optional with the reason in error, and current() then returns its default object, whose valid is
// false.
bool hexBytes(const char* text, std::array<uint8_t, 8>& out) {
    std::string s = text;
    // The exact length keeps every pair below inside the text. A pair such as "3f" gives 3, then 3
    // * 16 + 15 = 63. Bytes before a bad digit are already in out, so out counts only when the
    // result is true.
    if (s.size() != 16) return false;
    for (size_t i = 0; i < 8; ++i) {
        int v = 0;
        for (char c : s.substr(2 * i, 2)) {
            v <<= 4;
            if (c >= '0' && c <= '9')
                v |= c - '0';
            else if (c >= 'a' && c <= 'f')
                v |= c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                v |= c - 'A' + 10;
            else
                return false;
        }
        out[i] = uint8_t(v);
    }
    return true;
}

std::optional<AppSettings> load(std::string& error) {
    std::optional<std::string> text;
    if (engine::services().resources) {
        text = engine::resources().file(AppSettings::kFile);
    } else {
        text = engine::Resources(engine::Resources::defaultRoot()).file(AppSettings::kFile);
    }
    if (!text) {
        error = "missing";
        return std::nullopt;
    }
    return AppSettings::parse(*text, error);
}

}  // namespace

const AppSettings& AppSettings::current() {
    // Kept once read; a failure is tried again at the next call, so a test or tool that sets up
    // its resources late still gets the settings.
    static AppSettings settings;
    static bool reported = false;
    if (settings.valid) return settings;
    std::string error;
    if (auto s = load(error)) {
        settings = *s;
    } else if (!reported) {
        reported = true;
        engine::Log::error(std::string(kFile) + ": " + error + "; saved files are not read or written");
    }
    return settings;
}

std::optional<AppSettings> AppSettings::parse(const std::string& xml, std::string& error) {
    pugi::xml_document doc;
    auto result = doc.load_buffer(xml.data(), xml.size());
    if (!result) {
        error = std::string("not XML: ") + result.description();
        return std::nullopt;
    }
    // A missing element or attribute is a null pugixml handle whose value() is "", so it fails the
    // checks below without one of its own.
    pugi::xml_node root = doc.child("settings");
    AppSettings s;
    pugi::xml_node files = root.child("saveFiles");
    if (!hexBytes(files.attribute("iv").value(), s.iv)) {
        error = "saveFiles iv is not 16 hexadecimal digits";
        return std::nullopt;
    }
    if (!hexBytes(files.attribute("fallbackKey").value(), s.fallbackKey)) {
        error = "saveFiles fallbackKey is not 16 hexadecimal digits";
        return std::nullopt;
    }
    s.newsHost = root.child("newsFeed").attribute("host").value();
    if (s.newsHost.empty() || s.newsHost.find_first_of("/?#@ ") != std::string::npos) {
        error = "newsFeed host is missing or not a bare host name";
        return std::nullopt;
    }
    s.valid = true;
    return s;
}
