// Browser.cpp -- address check, then SDL_OpenURL (which starts the desktop's URL handler).
#include "engine/services/Browser.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr size_t kMaxUrlLength = 4096;

bool startsWithNoCase(const std::string& s, const char* prefix) {
    for (size_t i = 0; prefix[i]; ++i) {
        if (i >= s.size()) return false;
        char c = s[i];
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}
}  // namespace

bool Browser::acceptable(const std::string& url) {
    if (url.size() > kMaxUrlLength) return false;
    size_t rest;
    if (startsWithNoCase(url, "https://"))
        rest = 8;
    else if (startsWithNoCase(url, "http://"))
        rest = 7;
    else
        return false;
    // A host must follow: "https://" or "https:///x" would leave the handler to guess.
    if (rest >= url.size() || url[rest] == '/' || url[rest] == '?' || url[rest] == '#') return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return false;
    return true;
}

bool Browser::open(const std::string& url) {
    if (!acceptable(url)) {
        // The address came from outside: log it shortened, with control characters masked.
        std::string shown;
        for (unsigned char c : url.substr(0, 80)) shown += (c < 0x20 || c == 0x7F) ? '?' : char(c);
        Log::info("browser: refused address \"" + shown + "\"");
        return false;
    }
    opened_.push_back(url);
    if (headless_) {
        Log::info("browser: would open " + url);
        return true;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::error(std::string("browser: could not open ") + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
