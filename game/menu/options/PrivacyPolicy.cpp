// PrivacyPolicy.cpp -- reading the policy host from app.xml and opening the page.
#include "game/menu/options/PrivacyPolicy.h"

#include <pugixml.hpp>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/Browser.h"
#include "engine/services/Resources.h"

namespace {

// Builds the address of the policy page from the settings file and passes it to the browser
// service. open reads the text, address extracts the host from the XML, and bareHost must accept
// it before the fixed scheme and path are joined on. A failure up to that point ends in one logged
// warning and false.
constexpr size_t kMaxHostLength = 253;

bool bareHost(const std::string& host) {
    // The limit is applied to the whole value, port included.
    if (host.empty() || host.size() > kMaxHostLength) return false;
    const size_t colon = host.find(':');
    // With no colon, substr takes the whole string. "a.b:8080" splits into "a.b" and "8080"; a
    // second colon would land in the port and fail the digit test.
    const std::string name = host.substr(0, colon);
    if (name.empty() || name.front() == '.' || name.front() == '-' || name.back() == '.') return false;
    // Refusing characters such as '/', '@' and '?' keeps the setting from adding its own path,
    // user part or query to the address.
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.'))
            return false;
    if (colon == std::string::npos) return true;
    const std::string port = host.substr(colon + 1);
    if (port.empty() || port.size() > 5) return false;
    for (char c : port)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

std::optional<std::string> PrivacyPolicy::address(const std::string& settingsXml, std::string& why) {
    pugi::xml_document doc;
    if (!doc.load_buffer(settingsXml.data(), settingsXml.size())) {
        why = "not XML";
        return std::nullopt;
    }
    // pugixml returns null handles for absent nodes, so the chain needs no checks between steps;
    // one test of the attribute covers them all.
    pugi::xml_attribute host = doc.child("settings").child("privacyPolicy").attribute("host");
    if (!host) {
        why = "no privacyPolicy host";
        return std::nullopt;
    }
    if (!bareHost(host.value())) {
        why = "privacyPolicy host is not a bare host name";
        return std::nullopt;
    }
    return "https://" + std::string(host.value()) + kPath;
}

bool PrivacyPolicy::open() {
    std::optional<std::string> text = engine::services().resources
                                          ? engine::resources().file(kFile)
                                          : engine::Resources(engine::Resources::defaultRoot()).file(kFile);
    // Stands when the file could not be read; otherwise address replaces it on failure.
    std::string why = "missing";
    std::optional<std::string> url = text ? address(*text, why) : std::nullopt;
    if (!url) {
        engine::Log::warning(std::string(kFile) + ": " + why + "; the privacy policy is not opened");
        return false;
    }
    return engine::services().browser && engine::browser().open(*url);
}
