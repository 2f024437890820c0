// Untrusted.cpp -- capped reads, short quotes and checked conversions for readers of outside input.
#include "engine/core/Untrusted.h"

#include <cmath>
#include <cstdio>
#include <fstream>

namespace engine {

std::string quotedExcerpt(std::string_view text, char mark) {
    size_t shown = text.size();
    if (shown > kMaxQuotedBytes) {
        shown = kMaxQuotedBytes;
        // Never split a UTF-8 sequence: back up to the byte that starts one.
        while (shown > 0 && (static_cast<unsigned char>(text[shown]) & 0xC0) == 0x80) --shown;
    }
    std::string out(1, mark);
    for (unsigned char c : text.substr(0, shown)) {
        if (c < 0x20 || c == 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        } else {
            out += char(c);
        }
    }
    out += mark;
    if (shown < text.size()) out.insert(out.size() - 1, "...") += " (" + std::to_string(text.size()) + " bytes)";
    return out;
}

std::string sizeText(size_t bytes) {
    if (bytes >= kMiB && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
    if (bytes >= kKiB && bytes % kKiB == 0) return std::to_string(bytes / kKiB) + " KiB";
    return std::to_string(bytes) + " bytes";
}

std::optional<std::string> readFileCapped(const std::filesystem::path& file, size_t maxBytes, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot be read";
        return std::nullopt;
    }
    // Read one byte past the cap rather than trust the size the file system reports: a pipe or a
    // growing file has none worth believing.
    std::string text;
    char buf[64 * 1024];
    while (in && text.size() <= maxBytes) {
        in.read(buf, sizeof buf);
        text.append(buf, size_t(in.gcount()));
    }
    if (text.size() > maxBytes) {
        std::error_code ec;
        auto size = std::filesystem::file_size(file, ec);
        error = "is larger than " + sizeText(maxBytes) + (ec ? "" : " (" + std::to_string(size) + " bytes)");
        return std::nullopt;
    }
    if (in.bad()) {
        error = "cannot be read";
        return std::nullopt;
    }
    return text;
}

std::optional<int> truncatedInt(double value) {
    // Both bounds are exact doubles; a NaN fails both comparisons.
    if (!(value > -2147483649.0 && value < 2147483648.0)) return std::nullopt;
    return int(value);
}

std::optional<int> wholeInt(double value) {
    auto i = truncatedInt(value);
    if (!i || double(*i) != value) return std::nullopt;
    return i;
}

}  // namespace engine
