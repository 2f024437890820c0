// Cleaning, splitting and reading level strings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/levels/LevelString.h"

namespace {

// 704 codes written one line per row (32 codes each, every code followed by ";"), each line
// preceded by `indent`; cell (m, n) holds code(m, n).
template <class F>
std::string levelText(F code, const std::string& indent = "", const std::string& lineBreak = "") {
    // Rows are the outer loop, so cell (m, n) becomes field n * 32 + m. The ";" after the last
    // code adds one empty field behind the grid.
    std::string s;
    for (int n = 0; n < 22; ++n) {
        s += indent;
        for (int m = 0; m < 32; ++m) s += code(m, n) + ";";
        s += lineBreak;
    }
    return s;
}

// The only 9 sits at (3, 20), because the formula gives 0 to 4. Tests that remove the runner
// replace just that cell, so moving it here means changing them too.
std::string plainCode(int m, int n) {
    if (m == 3 && n == 20) return "9";
    if (n == 21) return "3";
    if (m == 7 && n == 2) return "8";
    return std::to_string((m + n) % 5);
}

}  // namespace

TEST(LevelStringClean, TableOfCases) {
    struct Case {
        const char* raw;
        const char* cleaned;
    };
    // Runs of exactly six spaces vanish wherever they stand, so 7 leaves 7 - 6 = 1. In the case
    // before the empty one, 2 + 4 + 2 = 8 spaces meet once the line breaks are out.
    const std::vector<Case> cases = {
        {"1;2;3", "1;2;3"},
        {"1;\r\n2;\n3;\r", "1;2;3;"},
        {"      1;      2;", "1;2;"},
        {"1;            2", "1;2"},  // twelve spaces: two runs, both gone
        {"1;       2", "1; 2"},  // seven spaces leave one
        {"1;        2", "1;  2"},  // eight leave two
        {"   \t1;2\t  ", "1;2"},  // trimmed at both ends
        {"  \r\n    \n  1", "1"},  // line breaks go first, so the spaces join into one run
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(LevelString::clean(c.raw), c.cleaned) << "raw: \"" << c.raw << "\"";
}

TEST(LevelStringSplit, KeepsEmptyFields) {
    EXPECT_EQ(LevelString::split("1;;2;"), (std::vector<std::string>{"1", "", "2", ""}));
    // An empty text is one empty field, not none, which is why reading it is refused with "1
    // fields".
    EXPECT_EQ(LevelString::split(""), (std::vector<std::string>{""}));
    EXPECT_EQ(LevelString::split("9"), (std::vector<std::string>{"9"}));
}

TEST(LevelStringParseCode, TableOfCases) {
    struct Case {
        const char* field;
        std::optional<int> value;
    };
    // The whole field must be one number apart from white space around it, so "1.5" and "1 2" are
    // refused and not read as 1. Both ends of the int range are accepted, and a larger number is
    // refused, not wrapped. The lowest int is written as a subtraction because 2147483648 does not
    // fit an int.
    const std::vector<Case> cases = {
        {"0", 0},
        {"9", 9},
        {" 9", 9},
        {"12", 12},
        {"-3", -3},
        {"+4", 4},
        {"\t5 ", 5},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"x", std::nullopt},
        {"1.5", std::nullopt},
        {"1 2", std::nullopt},
        {"-", std::nullopt},
        {"99999999999", std::nullopt},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
    };
    for (const Case& c : cases) EXPECT_EQ(LevelString::parseCode(c.field), c.value) << "field: \"" << c.field << "\"";
}

TEST(LevelStringRead, PrettyPrintedReadsLikeOneLine) {
    std::string error;
    auto flat = LevelString::read(levelText(plainCode), error);
    ASSERT_TRUE(flat) << error;
    // The indent is six spaces, the width that cleaning removes, so both texts must end up
    // identical.
    auto pretty = LevelString::read("\n" + levelText(plainCode, "      ", "\r\n") + "    ", error);
    ASSERT_TRUE(pretty) << error;
    EXPECT_EQ(flat->text, pretty->text);
    EXPECT_EQ(flat->code, pretty->code);
    EXPECT_EQ(pretty->codeAt(3, 20), 9);
    EXPECT_EQ(pretty->textAt(7, 2), "8");
    EXPECT_EQ(pretty->codeAt(31, 21), 3);
    EXPECT_EQ(pretty->codeAt(1, 0), 1);  // field n * 32 + m
    EXPECT_EQ(pretty->codeAt(0, 1), 1);
    EXPECT_EQ(pretty->codeAt(4, 0), 4);
}

TEST(LevelStringRead, RefusesWhatCannotBeLaidOut) {
    struct Case {
        std::string name;
        std::string text;
        std::string reasonPart;
    };
    std::string full = levelText(plainCode);
    // The search starts at the last code, just before the final ";", and finds the ";" in front of
    // it. That leaves 703 codes and a trailing ";", which would still split into 704 fields, so
    // the first case cuts that ";" as well.
    std::string short703 = full.substr(0, full.rfind(';', full.size() - 2) + 1);  // drop the last code
    const std::vector<Case> cases = {
        {"703 fields", short703.substr(0, short703.size() - 1), "703 fields"},
        {"empty", "", "1 fields"},
        {"not a number", levelText([](int m, int n) { return m == 5 && n == 4 ? std::string("b") : plainCode(m, n); }),
         "row 4, column 5"},
        {"no runner", levelText([](int m, int n) { return m == 3 && n == 20 ? std::string("0") : plainCode(m, n); }),
         "no runner"},
        // A blank left by a seven-space run makes the runner field " 9", which is not a runner.
        {"spaced runner",
         levelText([](int m, int n) { return m == 3 && n == 20 ? std::string("       9") : plainCode(m, n); }),
         "no runner"},
    };
    for (const Case& c : cases) {
        // Made anew for each case, so a reason left by the one before cannot pass.
        std::string error;
        EXPECT_FALSE(LevelString::read(c.text, error)) << c.name;
        EXPECT_NE(error.find(c.reasonPart), std::string::npos) << c.name << ": " << error;
    }
}

TEST(LevelStringRead, FieldsBeyondTheGridAreNotRead) {
    std::string error;
    // The grid text ends in ";", so "junk" becomes field 704, the first one past the grid's 0 to
    // 703, and must not be refused as a non-number.
    auto cells = LevelString::read(levelText(plainCode) + "junk;more", error);
    ASSERT_TRUE(cells) << error;
    EXPECT_EQ(cells->codeAt(31, 21), 3);
}
