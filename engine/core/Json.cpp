// Json.cpp -- writer and a strict recursive-descent reader.
#include "engine/core/Json.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/Utf8.h"

namespace engine {

// Turns a Json value into text and text back into a value. Writing recurses through dumpTo, which
// appends to one shared output string, while numberText and escapeTo produce the leaves. Reading
// is done by Parser, which moves a single position through the text and builds containers with the
// same push and operator[] that outside callers use. A null value becomes an array on its first
// push or an object on its first mutable key lookup, so trees can be built without naming the type
// first. A parse failure yields no value, and the first error met is the one reported.
void Json::push(Json v) {
    if (type_ == Type::Null) type_ = Type::Array;
    arr_.push_back(std::move(v));
}
// Anything that is not an array reports its member count, which is 0 for null and plain values.
size_t Json::size() const { return type_ == Type::Array ? arr_.size() : obj_.size(); }
// Bounds are checked: an index past the end throws std::out_of_range.
const Json& Json::operator[](size_t i) const { return arr_.at(i); }
Json& Json::operator[](size_t i) { return arr_.at(i); }

int Json::asInt() const {
    // NaN would pass both range checks below, and converting it to int is undefined.
    if (std::isnan(num_)) return 0;
    if (num_ <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (num_ >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return int(num_);
}

// Finds the member by linear search, or appends a null one when the key is new, so merely reading
// through a non-const object can add a member. The reference lasts only until another key is
// added, since that may move the storage.
Json& Json::operator[](const std::string& key) {
    if (type_ == Type::Null) type_ = Type::Object;
    for (auto& [k, v] : obj_)
        if (k == key) return v;
    obj_.emplace_back(key, Json());
    return obj_.back().second;
}
// Never inserts: a missing key gives one shared null that outlives the call, so lookups can be
// chained through absent members.
const Json& Json::operator[](const std::string& key) const {
    static const Json null;
    for (auto& [k, v] : obj_)
        if (k == key) return v;
    return null;
}
// Also true for a member whose value is null, which the const operator[] cannot tell from a
// missing one.
bool Json::has(const std::string& key) const {
    for (auto& [k, v] : obj_)
        if (k == key) return true;
    return false;
}

std::string Json::numberText(double v, bool single) {
    if (!std::isfinite(v)) return "null";
    char buf[64];
    // Whole values below 1e15 are exact in a double and print as plain digits, so 3 gives "3" with
    // no fraction or exponent.
    if (!single && v == std::floor(v) && std::fabs(v) < 1e15) {
        std::snprintf(buf, sizeof buf, "%.0f", v);
        return buf;
    }
    // A double beyond the float range would turn into "inf", which is not JSON.
    if (single && std::fabs(v) > double(std::numeric_limits<float>::max())) single = false;
    // Shortest text that reads back to the same value at the chosen precision. The float 0.1 held
    // in a double is 0.10000000149011612; narrowing it first gives "0.1".
    std::to_chars_result r =
        single ? std::to_chars(buf, buf + sizeof buf, float(v)) : std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

static void escapeTo(std::string& out, const std::string& s) {
    out += '"';
    // Unsigned, so the bytes of UTF-8 sequences (0x80 and up) are not taken for negative control
    // codes and pass through unchanged.
    for (unsigned char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char b[8];
                    std::snprintf(b, sizeof b, "\\u%04x", c);
                    out += b;
                } else {
                    out += char(c);
                }
        }
    }
    out += '"';
}

void Json::dumpTo(std::string& out, int indent, int depth) const {
    // A negative indent turns line breaks off, which gives the compact form.
    auto newline = [&](int d) {
        if (indent < 0) return;
        out += '\n';
        out.append(size_t(indent * d), ' ');
    };
    switch (type_) {
        case Type::Null: out += "null"; break;
        case Type::Bool: out += bool_ ? "true" : "false"; break;
        case Type::Number: out += numberText(num_, isFloat_); break;
        case Type::String: escapeTo(out, str_); break;
        case Type::Array:
            out += '[';
            for (size_t i = 0; i < arr_.size(); ++i) {
                if (i) out += ',';
                // Rows of plain numbers stay on one line so grids remain readable.
                bool flat = arr_[i].type_ != Type::Array && arr_[i].type_ != Type::Object;
                if (!flat) newline(depth + 1);
                // Plain elements follow the comma directly, while nested ones start their own
                // line. With indent 2, [[1,2],[3]] puts each inner array on its own line but keeps
                // 1,2 together.
                arr_[i].dumpTo(out, flat ? -1 : indent, depth + 1);
            }
            if (!arr_.empty() && (arr_.back().type_ == Type::Array || arr_.back().type_ == Type::Object))
                newline(depth);
            out += ']';
            break;
        case Type::Object:
            out += '{';
            for (size_t i = 0; i < obj_.size(); ++i) {
                if (i) out += ',';
                newline(depth + 1);
                escapeTo(out, obj_[i].first);
                out += indent < 0 ? ":" : ": ";
                obj_[i].second.dumpTo(out, indent, depth + 1);
            }
            if (!obj_.empty()) newline(depth);
            out += '}';
            break;
    }
}

std::string Json::dump(int indent) const {
    std::string out;
    dumpTo(out, indent, 0);
    return out;
}

namespace {
struct Parser {
    const std::string& s;
    size_t p = 0;
    std::string err;

    void ws() {
        while (p < s.size() && (s[p] == ' ' || s[p] == '\n' || s[p] == '\r' || s[p] == '\t')) ++p;
    }
    // Keeps only the first message, with the position where reading stopped. Returning false lets
    // callers fail in one statement.
    bool fail(const char* m) {
        if (err.empty()) err = std::string(m) + " at " + std::to_string(p);
        return false;
    }
    // Reads exactly four hex digits into v, most significant first, and leaves p after them.
    bool hex4(uint32_t& v) {
        if (p + 4 > s.size()) return fail("short escape");
        v = 0;
        for (int i = 0; i < 4; ++i) {
            char c = s[p++];
            v <<= 4;
            if (c >= '0' && c <= '9')
                v |= uint32_t(c - '0');
            else if (c >= 'a' && c <= 'f')
                v |= uint32_t(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                v |= uint32_t(c - 'A' + 10);
            else
                return fail("bad escape");
        }
        return true;
    }
    // Expects p on the opening quote and leaves it after the closing one. The text is appended to
    // out, so callers pass an empty string.
    bool str(std::string& out) {
        if (p >= s.size() || s[p] != '"') return fail("expected string");
        ++p;
        while (p < s.size() && s[p] != '"') {
            char c = s[p++];
            if (c != '\\') {
                out += c;
                continue;
            }
            if (p >= s.size()) return fail("bad escape");
            char e = s[p++];
            switch (e) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    uint32_t cp = 0;
                    if (!hex4(cp)) return false;
                    // Characters above U+FFFF are written as two escapes, a high surrogate and
                    // then a low one. For D83D DE00 the sum is 0x10000 + (0x3D << 10) + 0x200 =
                    // 0x1F600.
                    if (cp >= 0xD800 && cp < 0xDC00 && p + 1 < s.size() && s[p] == '\\' && s[p + 1] == 'u') {
                        p += 2;
                        uint32_t lo = 0;
                        if (!hex4(lo)) return false;
                        if (lo < 0xDC00 || lo >= 0xE000) return fail("bad escape");
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
                    }
                    appendUtf8(out, char32_t(cp));
                    break;
                }
                default: return fail("bad escape");
            }
        }
        if (p >= s.size()) return fail("unterminated string");
        ++p;
        return true;
    }
    bool value(Json& out, int depth) {
        // Each nested container costs a level of recursion, so the limit keeps deep input from
        // exhausting the stack. Depth 200 is accepted, 201 is not.
        if (depth > 200) return fail("too deep");
        ws();
        if (p >= s.size()) return fail("unexpected end");
        char c = s[p];
        if (c == '{') {
            ++p;
            // Set before any member is read, so that "{}" yields an empty object and not null.
            out = Json::object();
            ws();
            if (p < s.size() && s[p] == '}') {
                ++p;
                return true;
            }
            while (true) {
                ws();
                std::string key;
                if (!str(key)) return false;
                ws();
                if (p >= s.size() || s[p] != ':') return fail("expected ':'");
                ++p;
                Json v;
                if (!value(v, depth + 1)) return false;
                // A repeated key overwrites the earlier value but keeps its place: a:1, b:2, a:3
                // ends as a:3, b:2.
                out[key] = std::move(v);
                ws();
                if (p < s.size() && s[p] == ',') {
                    // After a comma another key must follow, so a trailing comma fails in str().
                    ++p;
                    continue;
                }
                if (p < s.size() && s[p] == '}') {
                    ++p;
                    return true;
                }
                return fail("expected ',' or '}'");
            }
        }
        if (c == '[') {
            ++p;
            out = Json::array();
            ws();
            if (p < s.size() && s[p] == ']') {
                ++p;
                return true;
            }
            while (true) {
                Json v;
                if (!value(v, depth + 1)) return false;
                out.push(std::move(v));
                ws();
                if (p < s.size() && s[p] == ',') {
                    ++p;
                    continue;
                }
                if (p < s.size() && s[p] == ']') {
                    ++p;
                    return true;
                }
                return fail("expected ',' or ']'");
            }
        }
        if (c == '"') {
            std::string v;
            if (!str(v)) return false;
            out = Json(std::move(v));
            return true;
        }
        // compare() stops at the end of the text, so a cut-off word simply does not match. Letters
        // straight after the word are left for the caller to reject.
        if (s.compare(p, 4, "true") == 0) {
            p += 4;
            out = Json(true);
            return true;
        }
        if (s.compare(p, 5, "false") == 0) {
            p += 5;
            out = Json(false);
            return true;
        }
        if (s.compare(p, 4, "null") == 0) {
            p += 4;
            out = Json();
            return true;
        }
        double d = 0;
        // JSON has no NaN or infinities; from_chars would read "nan" and "inf".
        auto r = std::from_chars(s.data() + p, s.data() + s.size(), d);
        // Numbers too large for a double, such as 1e999, also fail here, through the range error.
        if (r.ec != std::errc() || !std::isfinite(d)) return fail("bad value");
        p = size_t(r.ptr - s.data());
        out = Json(d);
        return true;
    }
};
}  // namespace

std::optional<Json> Json::parse(const std::string& text, std::string* error) {
    Parser ps{text, 0, {}};
    Json out;
    if (!ps.value(out, 0)) {
        if (error) *error = ps.err;
        return std::nullopt;
    }
    ps.ws();
    // One value must fill the whole text apart from whitespace: "1 2" fails with "trailing text at
    // 2".
    if (ps.p != text.size()) {
        if (error) *error = "trailing text at " + std::to_string(ps.p);
        return std::nullopt;
    }
    return out;
}

}  // namespace engine
