// NewsLink.cpp -- the one gate between feed addresses and the system browser.
#include "game/menu/news/NewsLink.h"

#include <cctype>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/Browser.h"

namespace news {

namespace {
constexpr size_t kSchemeLength = 8;  // "https://"

bool httpsScheme(const std::string& url) {
    static const char kScheme[] = "https://";
    if (url.size() <= kSchemeLength) return false;
    for (size_t i = 0; i < kSchemeLength; ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != kScheme[i]) return false;
    return true;
}

// The address as a log line may show it: shortened, control characters masked.
std::string shown(const std::string& url) {
    std::string out;
    for (unsigned char c : url.substr(0, 80)) out += (c < 0x20 || c >= 0x7F) ? '?' : char(c);
    return out;
}
}  // namespace

bool linkAcceptable(const std::string& url) {
    if (!httpsScheme(url)) return false;
    // A host, not an empty authority or one that is only credentials or a port.
    const char first = url[kSchemeLength];
    if (first == '/' || first == '?' || first == '#' || first == '@' || first == ':' || first == '\\') return false;
    return engine::Browser::acceptable(url);
}

bool openLink(const std::string& url, const char* from) {
    if (url.empty()) return false;
    if (!linkAcceptable(url)) {
        engine::Log::warning(std::string(from) + ": link refused \"" + shown(url) + "\"");
        return false;
    }
    return engine::browser().open(url);
}

}  // namespace news
