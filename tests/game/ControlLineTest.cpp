// The control line: the shipped default, reading it into button layouts and writing it back.
#include <gtest/gtest.h>

#include <clocale>

#include "game/Balance.h"
#include "game/control/custom/ControlLine.h"
#include "game/control/custom/DefaultControl.h"

using engine::Vec2;

// Asking for the default line has a side effect: it sets Balance::screenSize to 1.1. The value
// 0.85 set beforehand makes that change visible.
TEST(ControlLine, DefaultLineAndScreenSize) {
    Balance::resetToDefaults();
    Balance::screenSize = 0.85f;
    // The text is spelled out here instead of using kLine, so a change to the shipped constant
    // fails this test.
    EXPECT_EQ(DefaultControl::defaultControlLine(),
              "102&280&-102&-102&-299.3&-472.3&96&96&99&274&98&98&-12.5&58.5&-5.5&-4.5&-65&0&3&3.5&-8&71.5&-7.5&0&"
              "185&277&201&197&290&160&200&201&182&303&183&160&0.1960784&0.403&1&5");
    EXPECT_FLOAT_EQ(Balance::screenSize, 1.1f);
    // There is no fixture to clean up in this file, so the test puts the shared Balance values
    // back itself.
    Balance::resetToDefaults();
}

// The line stores its values by kind, the layout by button. Button b takes fields b, b+6, b+12,
// b+18, b+24 and b+30: for left these are 102, 96, -12.5, 3, 185 and 200.
TEST(ControlLine, DefaultLineByButton) {
    auto line = ControlLine::parse(DefaultControl::kLine);
    // Parsing gives an empty optional for a bad line, so the test has to stop here before reading
    // through it.
    ASSERT_TRUE(line);
    EXPECT_EQ(DefaultControl::layout(), *line);
    struct Want {
        Vec2 position, box, size;
    } want[] = {
        {{102, 96}, {-12.5f, 3}, {185, 200}},  // left
        {{280, 96}, {58.5f, 3.5f}, {277, 201}},  // right
        {{-102, 99}, {-5.5f, -8}, {201, 182}},  // down
        {{-102, 274}, {-4.5f, 71.5f}, {197, 303}},  // up
        {{-299.3f, 98}, {-65, -7.5f}, {290, 183}},  // fire 1
        {{-472.3f, 98}, {0, 0}, {160, 160}},  // fire 2
    };
    for (int b = 0; b < ControlLine::kButtonCount; ++b) {
        EXPECT_EQ(line->buttons[size_t(b)].position, want[b].position) << "button " << b;
        EXPECT_EQ(line->buttons[size_t(b)].boxPosition, want[b].box) << "button " << b;
        EXPECT_EQ(line->buttons[size_t(b)].boxSize, want[b].size) << "button " << b;
    }
    // The seven digits "0.1960784" are enough to give back the float nearest to 50/255.
    EXPECT_FLOAT_EQ(line->backgroundAlpha, 50.f / 255.f);
    EXPECT_FLOAT_EQ(line->symbolAlpha, 0.403f);
    EXPECT_FLOAT_EQ(line->scale, 1);
    EXPECT_EQ(line->numButtons, 5);
}

TEST(ControlLine, WritingTheParsedDefaultGivesItBackCharacterForCharacter) {
    auto line = ControlLine::parse(DefaultControl::kLine);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->format(), DefaultControl::kLine);
}

TEST(ControlLine, LocaleWithCommaDecimalsChangesNothing) {
    ASSERT_TRUE(std::setlocale(LC_ALL, "de_DE.UTF-8")) << "de_DE.UTF-8 is not installed: tools/install-deps sets it up";
    auto line = ControlLine::parse(DefaultControl::kLine);
    // Stopping the test here would leave the comma locale set, so a failed parse gives an empty
    // text and is only asserted after the locale is back to "C".
    std::string written = line ? line->format() : "";
    std::setlocale(LC_ALL, "C");
    ASSERT_TRUE(line);
    EXPECT_EQ(written, DefaultControl::kLine);
}

// Up to seven significant digits, rounded, with no trailing zeros: -46/255 is -0.18039216 and
// becomes "-0.1803922". A whole number of seven digits gets no exponent, and negative zero loses
// its sign.
TEST(ControlLine, NumbersInTheShortGeneralForm) {
    struct Case {
        float value;
        const char* text;
    } cases[] = {
        {96, "96"},  {-299.3f, "-299.3"},    {50.f / 255.f, "0.1960784"},   {0.403f, "0.403"}, {1, "1"}, {0, "0"},
        {-0.f, "0"}, {1234567.f, "1234567"}, {-46.f / 255.f, "-0.1803922"}, {0.5f, "0.5"},
    };
    for (auto& c : cases) EXPECT_EQ(ControlLine::formatNumber(c.value), c.text) << c.value;
}

// One field that is not wholly a number, or fewer than 40 fields, refuses the whole line. Fields
// after the fortieth are not checked, so even a word is accepted there.
TEST(ControlLine, BadLinesAreRefusedAndExtraFieldsIgnored) {
    std::string good = DefaultControl::kLine;
    struct Case {
        const char* why;
        std::string text;
    } bad[] = {
        {"empty", ""},
        {"39 fields", good.substr(0, good.rfind('&'))},
        {"a word", "abc" + good.substr(good.find('&'))},
        {"an empty field", "&" + good.substr(good.find('&'))},
        {"a comma decimal", "102&280&-102&-102&-299,3" + good.substr(good.find("&-472.3"))},
        {"trailing junk in a field", "102x" + good.substr(good.find('&'))},
    };
    for (auto& c : bad) EXPECT_FALSE(ControlLine::parse(c.text)) << c.why;

    auto longer = ControlLine::parse(good + "&17&whatever");
    ASSERT_TRUE(longer);
    EXPECT_EQ(longer, ControlLine::parse(good));

    // The count as written by a layout with two fire buttons, and an odd one.
    auto six = ControlLine::parse(good.substr(0, good.size() - 1) + "6");
    ASSERT_TRUE(six);
    EXPECT_EQ(six->numButtons, 6);
    auto seven = ControlLine::parse(good.substr(0, good.size() - 1) + "7");
    ASSERT_TRUE(seven);
    // Parsing keeps the count as written, even 7. Bringing it down to 6 happens only when the line
    // is applied to the buttons.
    EXPECT_EQ(seven->numButtons, 7);
}
