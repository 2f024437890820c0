// RecordText.cpp -- locale-free number text through <charconv>.
#include "game/loadsave/RecordText.h"

#include <charconv>
#include <cmath>

#include "engine/core/Utf8.h"

namespace {

// Converts flags, numbers and names to the text of a record and back, without regard to the
// locale. The parse functions trim blanks and then want the whole text to be a value, returning
// nothing otherwise, so the caller decides what a bad field means. Names are handled by code point
// through codePoints(), which refuses invalid UTF-8. nameField() and nameFromField() form a pair
// that carries a name through a record as ASCII. No state is kept between calls.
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

// The code points of UTF-8 text; nothing when a byte sequence is not valid UTF-8.
std::optional<std::u32string> codePoints(std::string_view s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // Zero marks a byte that cannot start a character: a continuation byte, C0 or C1, which
        // would only begin overlong forms, or anything from F5 up.
        size_t len = c < 0x80                  ? 1
                     : (c >= 0xC2 && c < 0xE0) ? 2
                     : (c >= 0xE0 && c < 0xF0) ? 3
                     : (c >= 0xF0 && c < 0xF5) ? 4
                                               : 0;
        if (len == 0 || i + len > s.size()) return std::nullopt;
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        for (size_t k = 1; k < len; ++k) {
            unsigned char d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) return std::nullopt;
            cp = (cp << 6) | (d & 0x3F);
        }
        // The smallest value each length may hold, indexed by len. E0 80 AF decodes to 0x2F, below
        // the 0x800 of three bytes, and is refused as overlong.
        const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < least[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
        out += cp;
        i += len;
    }
    return out;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Folds ASCII letters only, which is enough for "true" and "false" and does not depend on the
// locale.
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
    // Seven significant digits, so not every float reads back exactly: 16777216 is written as
    // 1.677722E+07, which is 16777220. The buffer has ample room for a sign, seven digits, a point
    // and an exponent.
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
    // from_chars stops at the first character it cannot use, so the end pointer must be checked to
    // refuse "12x". A number outside the range of int sets ec instead of wrapping.
    if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
    return v;
}

std::optional<float> RecordText::parseFloat(std::string_view text) {
    text = withoutPlus(trimmed(text));
    float v = 0;
    // The general format takes fixed and exponent notation, with either case of "e", so
    // floatText() output can be read.
    auto r = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::general);
    if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
    if (!std::isfinite(v)) return std::nullopt;  // "inf" and "nan" would break every layout
    return v;
}

// Empty fields are kept so that later ones hold their positions: "a&&b" split at '&' gives "a", ""
// and "b". Empty text gives one empty field, and a separator at the end adds one more.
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
            // A '&' left in a field would add a field when the record is split there. The
            // replacement cannot be undone, unlike the escapes of nameField().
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

bool RecordText::nameChar(char32_t c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    if (c == ' ' || c == '-' || c == '.') return true;
    // The Cyrillic letters of the basic block: Ѐ..я and ѐ..џ (Ё and ё among them).
    return c >= 0x400 && c <= 0x45F;
}

std::string RecordText::cleanName(std::string_view utf8) {
    std::string out;
    size_t kept = 0;
    // Invalid UTF-8 has no characters to keep.
    for (char32_t c : codePoints(utf8).value_or(std::u32string())) {
        // The limit counts characters kept, not bytes or characters read: "a_b" becomes "ab" and
        // uses up two places.
        if (kept == kNameChars) break;
        if (!nameChar(c)) continue;
        engine::appendUtf8(out, c);
        ++kept;
    }
    return out;
}

std::string RecordText::upperName(std::string_view utf8) {
    auto cps = codePoints(utf8);
    // Text that cannot be decoded is returned as it came, where cleanName() would give an empty
    // name.
    if (!cps) return std::string(utf8);
    std::string out;
    for (char32_t c : *cps) {
        if (c >= 'a' && c <= 'z')
            c -= 'a' - 'A';
        else if (c >= 0x430 && c <= 0x44F)
            c -= 0x20;  // а..я
        else if (c >= 0x450 && c <= 0x45F)
            c -= 0x50;  // ѐ..џ, ё among them
        engine::appendUtf8(out, c);
    }
    return out;
}

std::string RecordText::nameField(std::string_view utf8) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (char ch : utf8) {
        unsigned char c = static_cast<unsigned char>(ch);
        // '%' is escaped as well, since otherwise a name holding "%41" would come back as "A".
        // Other bytes go out one by one: Ё, which is D0 81, becomes "%D0%81".
        if (c >= 0x20 && c < 0x7F && c != '%' && c != '&') {
            out += ch;
            continue;
        }
        out += '%';
        out += hex[c >> 4];
        out += hex[c & 0xF];
    }
    return out;
}

std::string RecordText::nameFromField(std::string_view field) {
    std::string out;
    for (size_t i = 0; i < field.size(); ++i) {
        // A '%' without two hexadecimal digits after it stays as it is. Decoded characters are not
        // looked at again, so "%2541" gives "%41" and not "A".
        if (field[i] == '%' && i + 2 < field.size() && hexValue(field[i + 1]) >= 0 && hexValue(field[i + 2]) >= 0) {
            out += char(hexValue(field[i + 1]) * 16 + hexValue(field[i + 2]));
            i += 2;
            continue;
        }
        out += field[i];
    }
    // If the decoded bytes are not valid UTF-8, the escapes are taken as literal text: the field
    // "%FF" returns as "%FF".
    if (!codePoints(out)) return std::string(field);
    return out;
}
