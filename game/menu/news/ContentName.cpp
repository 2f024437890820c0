// ContentName.cpp -- the plain-name test and the hashed replacement.
#include "game/menu/news/ContentName.h"

#include <nettle/sha2.h>

#include <algorithm>
#include <array>
#include <cctype>

namespace content_name {

namespace {

bool plainChar(unsigned char c) { return std::isalnum(c) ? c < 0x80 : (c == '.' || c == '_' || c == '-'); }

std::string lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Names Windows gives to devices, with any extension; a file called so cannot be made there, and
// a copy of the content folder taken to such a system would misbehave.
bool deviceName(const std::string& name) {
    std::string base = lower(name.substr(0, name.find('.')));
    if (base == "con" || base == "prn" || base == "aux" || base == "nul") return true;
    return base.size() == 4 && (base.starts_with("com") || base.starts_with("lpt")) &&
           std::isdigit(static_cast<unsigned char>(base[3]));
}

// The extension of the address's last part without its query or fragment, with its dot, when it
// is 1 to 8 letters and digits; else empty.
std::string plainExtension(const std::string& part) {
    std::string path = part.substr(0, part.find_first_of("?#"));
    auto dot = path.rfind('.');
    if (dot == std::string::npos) return "";
    std::string ext = path.substr(dot + 1);
    if (ext.empty() || ext.size() > 8) return "";
    for (unsigned char c : ext)
        if (!std::isalnum(c) || c >= 0x80) return "";
    return "." + ext;
}

}  // namespace

std::string lastPart(const std::string& address) {
    auto slash = address.rfind('/');
    return slash == std::string::npos ? address : address.substr(slash + 1);
}

bool isSafe(const std::string& name) {
    if (name.empty() || name.size() > kMaxBytes) return false;
    if (name.front() == '.' || name.back() == '.') return false;  // hidden files, ".", "..", "name."
    if (!std::all_of(name.begin(), name.end(), [](char c) { return plainChar(static_cast<unsigned char>(c)); }))
        return false;
    return !deviceName(name) && lower(name) != lower(kTempFolder);
}

std::string forAddress(const std::string& address) {
    if (address.empty()) return "";
    std::string part = lastPart(address);
    if (isSafe(part)) return part;
    sha256_ctx ctx;
    sha256_init(&ctx);
    sha256_update(&ctx, address.size(), reinterpret_cast<const uint8_t*>(address.data()));
    std::array<uint8_t, SHA256_DIGEST_SIZE> digest{};
    sha256_digest(&ctx, digest.size(), digest.data());
    static const char* hex = "0123456789abcdef";
    std::string name = "n";
    for (size_t i = 0; i < 16; ++i) {
        name += hex[digest[i] >> 4];
        name += hex[digest[i] & 15];
    }
    return name + plainExtension(part);
}

}  // namespace content_name
