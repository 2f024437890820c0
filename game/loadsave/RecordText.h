// RecordText.h -- the text forms of values in saved records and in --set.
// Conversions never follow the machine's locale: "." is the decimal point everywhere.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct RecordText {
    static std::string boolText(bool v);  // "True" / "False"
    static std::string intText(int v);  // decimal, "-" when negative
    // General form, at most 7 significant digits, no superfluous zeros: 1.1f -> "1.1".
    static std::string floatText(float v);

    // Nothing when the text does not convert. Surrounding blanks are allowed, as is a leading "+".
    static std::optional<bool> parseBool(std::string_view text);  // "true"/"false" in any case
    static std::optional<int> parseInt(std::string_view text);  // 32-bit range only
    static std::optional<float> parseFloat(std::string_view text);  // finite values only

    // Splits at `sep`, keeping empty fields: "a&&b" -> {"a", "", "b"}, "" -> {""}.
    static std::vector<std::string> split(std::string_view text, char sep);

    // A text field as it may be written into a record: every "&" (the field separator) and every
    // character outside ASCII (which the file decoder rejects) becomes "?".
    static std::string fieldText(std::string_view text);

    // Player names: at most kNameChars characters, each a Latin or Cyrillic letter, a digit, a
    // blank, "-" or ".".
    static constexpr size_t kNameChars = 12;
    static bool nameChar(char32_t c);
    // The name's allowed characters, the first kNameChars of them.
    static std::string cleanName(std::string_view utf8);
    // The top ten's letter case: capitals, Cyrillic too.
    static std::string upperName(std::string_view utf8);
    // A name as a record field: the file decoder takes ASCII only, so every byte outside printable
    // ASCII, and every "%" and "&", is written "%XX"; nameFromField undoes it exactly. A field of an
    // older file has no such escapes unless it holds a "%", which no older writer put in a name.
    static std::string nameField(std::string_view utf8);
    // A field that does not decode to valid UTF-8 is kept as written.
    static std::string nameFromField(std::string_view field);
};
