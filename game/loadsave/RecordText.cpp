// RecordText.cpp -- locale-free number text through <charconv>.
#include "game/loadsave/RecordText.h"

#include <charconv>
#include <cmath>

namespace {

std::string_view trimmed(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// from_chars takes no "+"; a lone sign or "+-1" must still fail.
std::string_view withoutPlus(std::string_view s) {
    if (s.size() > 1 && s.front() == '+' && s[1] != '-' && s[1] != '+') s.remove_prefix(1);
    return s;
}

bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

}  // namespace

std::string RecordText::boolText(bool v) { return v ? "True" : "False"; }

std::string RecordText::intText(int v) { return std::to_string(v); }

std::string RecordText::floatText(float v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 7);
    std::string out(buf, r.ptr);
    for (char& c : out)
        if (c == 'e') c = 'E';  // the record's own spelling of exponents: "1E-05"
    return out;
}

std::optional<bool> RecordText::parseBool(std::string_view text) {
    text = trimmed(text);
    if (equalsNoCase(text, "true")) return true;
    if (equalsNoCase(text, "false")) return false;
    return std::nullopt;
}

std::optional<int> RecordText::parseInt(std::string_view text) {
    text = withoutPlus(trimmed(text));
    int v = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
    return v;
}

std::optional<float> RecordText::parseFloat(std::string_view text) {
    text = withoutPlus(trimmed(text));
    float v = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::general);
    if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
    if (!std::isfinite(v)) return std::nullopt;  // "inf" and "nan" would break every layout
    return v;
}

std::vector<std::string> RecordText::split(std::string_view text, char sep) {
    std::vector<std::string> out;
    size_t from = 0;
    for (;;) {
        size_t at = text.find(sep, from);
        if (at == std::string_view::npos) {
            out.emplace_back(text.substr(from));
            return out;
        }
        out.emplace_back(text.substr(from, at - from));
        from = at + 1;
    }
}

std::string RecordText::fieldText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out += c == '&' ? '?' : char(c);
            ++i;
            continue;
        }
        // One "?" per character: skip the continuation bytes of a UTF-8 sequence.
        out += '?';
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    }
    return out;
}
