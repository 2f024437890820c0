// RecordText.h -- the text forms of values in saved records and in --set.
// Conversions never follow the machine's locale: "." is the decimal point everywhere.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct RecordText {
    static std::string boolText(bool v);    // "True" / "False"
    static std::string intText(int v);      // decimal, "-" when negative
    // General form, at most 7 significant digits, no superfluous zeros: 1.1f -> "1.1".
    static std::string floatText(float v);

    // Nothing when the text does not convert. Surrounding blanks are allowed, as is a leading "+".
    static std::optional<bool> parseBool(std::string_view text);   // "true"/"false" in any case
    static std::optional<int> parseInt(std::string_view text);     // 32-bit range only
    static std::optional<float> parseFloat(std::string_view text); // finite values only

    // Splits at `sep`, keeping empty fields: "a&&b" -> {"a", "", "b"}, "" -> {""}.
    static std::vector<std::string> split(std::string_view text, char sep);

    // A text field as it may be written into a record: every "&" (the field separator) and every
    // character outside ASCII (which the file decoder rejects) becomes "?".
    static std::string fieldText(std::string_view text);
};
