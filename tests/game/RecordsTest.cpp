// The var and rating records: exact text, reading back, damaged fields, locale independence.
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <locale>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "game/Balance.h"
#include "game/Loading.h"
#include "game/loadsave/RecordText.h"
#include "game/loadsave/Records.h"

namespace {

// 27 fields, numbered 0 to 26, which the tests below address by index. Fields 1, 7, 12 and 13 stay
// empty whatever the settings are; 15, 16 and 23 are texts that are empty by default. A player's
// name, once set, is appended as field 27.
const char* kDefaultVar =
    "True&&False&True&False&False&False&&100&0&0&6&&&1.1&&&False&0&2&True&True&0&&False&4.459876&400";
// Ten names, then the ten scores in the same order, highest first: the score of name i is field 10
// + i.
const char* kDefaultRating =
    "OLIVER&JACK&AMELIA&CHARLIE&THOMAS&JESSICA&GRACE&JOSHUA&ARCHIE&DANIEL"
    "&100000&90000&80000&60000&50000&40000&30000&20000&10000&5000";

// The settings as Balance::dump reports them, in one string. Comparing it shows a change in any
// dumped field, not just in the one a test has in mind.
std::string stateText() {
    engine::Json j = engine::Json::object();
    Balance::dump(j);
    return j.dump();
}

// The var record with field `index` replaced.
std::string varWith(int index, const std::string& value) {
    // The new value is put in as it is, so an '&' inside it would add a field. An index above 26
    // makes at() throw.
    auto fields = RecordText::split(kDefaultVar, '&');
    fields.at(size_t(index)) = value;
    std::string out;
    for (size_t i = 0; i < fields.size(); ++i) out += (i ? "&" : "") + fields[i];
    return out;
}

// The settings are global, so they are reset on both sides of a test: one neither inherits values
// nor leaves them to the next.
class RecordsTest : public ::testing::Test {
protected:
    void SetUp() override { Balance::resetToDefaults(); }
    void TearDown() override { Balance::resetToDefaults(); }
};

// Ties the two constants to resetToDefaults. The tests further down compare with them to prove
// that a load changed nothing.
TEST_F(RecordsTest, DefaultsGiveTheKnownRecords) {
    EXPECT_EQ(Balance::saveVarString(), kDefaultVar);
    EXPECT_EQ(Records::ratingRecord(), kDefaultRating);
}

TEST_F(RecordsTest, DefaultRecordsReadBackIntoExactlyTheDefaults) {
    const std::string defaults = stateText();
    // Move every persisted field away from its default first, so reading has to set each one.
    Loading::loadVar("False&&True&False&True&True&True&&7&8&9&10&&&0.9&n1&a1&True&3&1&False&False&2&J#1&True&3&300");
    Loading::loadRating("A&B&C&D&E&F&G&H&I&J&1&2&3&4&5&6&7&8&9&10");
    // Guards the test itself: if the loads above had done nothing, the comparison at the end would
    // hold without proving anything.
    ASSERT_NE(stateText(), defaults);
    Loading::loadVar(kDefaultVar);
    Loading::loadRating(kDefaultRating);
    // The default record leaves the texts of 15, 16 and 23 empty, and empty fields are skipped.
    Balance::urlNewsID = Balance::urlAlarmID = Balance::lineJoystick = "";
    EXPECT_EQ(stateText(), defaults);
}

TEST_F(RecordsTest, EveryPersistedFieldRoundTrips) {
    Balance::onSound = false;
    Balance::onSlowMode = true;
    Balance::onAI = false;
    Balance::unlockLevels = Balance::lives99 = Balance::bigFire99 = true;
    Balance::numScoreContinue = 123456;
    Balance::numLivesContinue = 42;
    Balance::numLevelContinue = 77;
    Balance::openLevel = 150;
    Balance::screenSize = 0.87f;
    Balance::urlNewsID = "news-7";
    Balance::urlAlarmID = "alarm-2";
    Balance::isTutorial = true;
    Balance::colorScheme = 5;
    Balance::numSkin = 1;
    Balance::skinSelect = false;
    Balance::joystickOn = false;
    Balance::frameRateChoice = 3;
    Balance::lineJoystick = "1.3#1.2#2#True";
    Balance::onDisableButtons = true;
    // The record carries only the right-hand borders, and loading sets the left ones to their
    // negatives. The left values here must therefore be exact mirrors, or the state comparison
    // below would fail.
    Balance::rightPosition = 2.5f;
    Balance::leftPosition = -2.5f;
    Balance::rightPositionScreen = 225.5f;
    Balance::leftPositionScreen = -225.5f;
    const std::string record = Balance::saveVarString();
    const std::string state = stateText();
    Balance::resetToDefaults();
    Loading::loadVar(record);
    EXPECT_EQ(stateText(), state);
    EXPECT_EQ(record,
              "False&&True&False&True&True&True&&123456&42&77&150&&&0.87&news-7&alarm-2&True&5&1&False&False&3&"
              "1.3#1.2#2#True&True&2.5&225.5");
}

TEST_F(RecordsTest, ShortRecordSetsOnlyItsFields) {
    // 15 fields: 0 to 14.
    Loading::loadVar("False&&True&False&True&True&True&&7&8&9&10&&&0.9");
    EXPECT_FALSE(Balance::onSound);
    EXPECT_EQ(Balance::openLevel, 10);
    EXPECT_FLOAT_EQ(Balance::screenSize, 0.9f);
    EXPECT_FALSE(Balance::isTutorial);
    EXPECT_EQ(Balance::numSkin, 2);
    EXPECT_TRUE(Balance::skinSelect);
    EXPECT_FLOAT_EQ(Balance::rightPosition, 4.459876f);
}

TEST_F(RecordsTest, FieldsBeyondTheLastAreIgnored) {
    // Field 27 is the player's name; what follows it is nobody's.
    Loading::loadVar(std::string(kDefaultVar) + "&Anna&99&junk");
    EXPECT_EQ(Balance::saveVarString(), std::string(kDefaultVar) + "&Anna");
    // Without this reset an empty name field that is merely skipped would leave Anna in place.
    Balance::resetToDefaults();
    Loading::loadVar(std::string(kDefaultVar) + "&&99&junk");
    EXPECT_EQ(Balance::saveVarString(), kDefaultVar);
    Loading::loadVar(varWith(1, "False"));  // an ignored index with a value in it
    EXPECT_EQ(Balance::saveVarString(), kDefaultVar);
}

TEST_F(RecordsTest, BoolsReadInAnyCase) {
    for (const char* word : {"FALSE", "false", "fAlSe", "False"}) {
        // onSound is True by default, so each spelling has to turn it off afresh.
        Balance::resetToDefaults();
        Loading::loadVar(varWith(0, word));
        EXPECT_FALSE(Balance::onSound) << word;
    }
    Loading::loadVar(varWith(2, "TRUE"));
    EXPECT_TRUE(Balance::onSlowMode);
}

TEST_F(RecordsTest, FollowZoneBordersAreMirrored) {
    Loading::loadVar(varWith(25, "3"));
    EXPECT_FLOAT_EQ(Balance::rightPosition, 3.0f);
    EXPECT_FLOAT_EQ(Balance::leftPosition, -3.0f);
    // The sign is not checked: a negative right border simply gives a positive left one.
    Loading::loadVar(varWith(26, "-120.5"));
    EXPECT_FLOAT_EQ(Balance::rightPositionScreen, -120.5f);
    EXPECT_FLOAT_EQ(Balance::leftPositionScreen, 120.5f);
}

TEST_F(RecordsTest, FieldThatDoesNotConvertKeepsItsDefaultAndTheRestLoads) {
    // Each value fails for its own reason: the wrong kind of text, a fraction or a comma where
    // none is allowed, a negative level, an int or float overflow (1e39 is above the float maximum
    // of about 3.4e38), or a number outside the choices. The colour scheme in field 18 refuses 6,
    // and the skin in field 19 takes 1 and 2 but not 0 or 3.
    struct Case {
        int index;
        const char* value;
    } cases[] = {
        {0, "yes"}, {8, "12a"}, {9, "1.5"}, {10, "-1"}, {11, "99999999999"}, {14, "1,1"},  {14, "nan"}, {14, "inf"},
        {18, "6"},  {19, "0"},  {19, "3"},  {22, ""},   {25, "x"},           {26, "1e39"}, {24, "1"},
    };
    for (const Case& c : cases) {
        Balance::resetToDefaults();
        // A good field elsewhere in the same record proves that the rest still loads.
        auto fields = RecordText::split(varWith(c.index, c.value), '&');
        // Field 3 is onAI, True by default and not among the cases. Once it is set back to true
        // below, the saved record must equal the default one, which shows that the bad field
        // changed nothing.
        fields[3] = "False";
        std::string record;
        for (size_t i = 0; i < fields.size(); ++i) record += (i ? "&" : "") + fields[i];
        Loading::loadVar(record);
        EXPECT_FALSE(Balance::onAI) << c.index << "=" << c.value;
        Balance::onAI = true;
        EXPECT_EQ(Balance::saveVarString(), kDefaultVar) << c.index << "=" << c.value;
    }
}

// An empty name is stored as empty and does not keep DANIEL, and a score may be negative.
TEST_F(RecordsTest, RatingWithTwentyFieldsIsRead) {
    Loading::loadRating("A&B&C&D&E&F&G&H&I&&10&9&8&7&6&5&4&3&2&-1");
    EXPECT_EQ(Balance::nameTopLocal[0], "A");
    EXPECT_EQ(Balance::nameTopLocal[9], "");
    EXPECT_EQ(Balance::valueTopLocal[0], 10);
    EXPECT_EQ(Balance::valueTopLocal[9], -1);
}

TEST_F(RecordsTest, RatingWithAnotherFieldCountChangesNothing) {
    const std::string twenty = "A&B&C&D&E&F&G&H&I&J&10&9&8&7&6&5&4&3&2&1";
    // In order: 19 fields, 21, 2 and 100001. The failure message prints the length because the
    // last text is too long to show.
    for (const std::string& bad :
         {twenty.substr(0, twenty.rfind('&')), twenty + "&0", std::string("&"), std::string(100000, '&')}) {
        Loading::loadRating(bad);
        EXPECT_EQ(Records::ratingRecord(), kDefaultRating) << bad.size();
    }
}

TEST_F(RecordsTest, RatingWithAScoreThatDoesNotConvertChangesNothing) {
    // A sorted table in which one score is damaged: reading it row by row would leave that row's
    // default score between the others, out of order.
    for (const char* bad : {"x", "1.5", "", "nan", "inf", "99999999999", "1e30"}) {
        // The damaged score is field 14, the fifth row. Kept at its default it would give 10, 9,
        // 8, 7, 50000, 5 and so on, so the whole table is refused. The reversed iterators below
        // check for descending order.
        Loading::loadRating("A&B&C&D&E&F&G&H&I&J&10&9&8&7&" + std::string(bad) + "&5&4&3&2&1");
        EXPECT_EQ(Records::ratingRecord(), kDefaultRating) << bad;
        EXPECT_TRUE(std::is_sorted(Balance::valueTopLocal.rbegin(), Balance::valueTopLocal.rend())) << bad;
    }
}

TEST_F(RecordsTest, TextFieldsCannotBreakTheRecord) {
    // Feed ids and player names come from outside; an "&" would shift every later field, and a
    // character outside ASCII would make the whole file unreadable.
    Balance::urlNewsID = "a&b";
    Balance::urlAlarmID = "новость";
    Balance::nameTopLocal[0] = "Zoë&Co";
    auto var = RecordText::split(Balance::saveVarString(), '&');
    ASSERT_EQ(var.size(), 27u);
    EXPECT_EQ(var[15], "a?b");
    // Seven Cyrillic letters give seven question marks, one for each character and not for each of
    // the 14 bytes.
    EXPECT_EQ(var[16], "???????");
    auto rating = RecordText::split(Records::ratingRecord(), '&');
    ASSERT_EQ(rating.size(), 20u);
    // Names are escaped byte by byte and can be read back: ë is the two bytes C3 AB, and '&' is
    // 26. The feed ids above lose the characters they replace.
    EXPECT_EQ(rating[0], "Zo%C3%AB%26Co");
}

TEST_F(RecordsTest, NamesRoundTripExactlyInAsciiRecords) {
    // The name with "100%" matters because '%' also starts an escape, so it has to be escaped
    // itself to come back unchanged.
    const std::vector<std::string> names = {"Anna-Maria", "Ёжик Ю.", "Д.Артаньян", "O'Neil 100%", "ЩЪЫЬЭЮЯ ёж"};
    for (size_t i = 0; i < names.size(); ++i) Balance::nameTopLocal[i] = names[i];
    Balance::namePlayer = "Ёлка-2.0 Щит";
    Balance::isNamePlayer = true;
    const std::string var = Balance::saveVarString(), rating = Records::ratingRecord();
    // The file decoder refuses any character above U+0080: both records must stay ASCII.
    for (const std::string* r : {&var, &rating})
        EXPECT_TRUE(std::all_of(r->begin(), r->end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
            << *r;
    EXPECT_EQ(RecordText::split(var, '&').size(), 28u);
    EXPECT_EQ(RecordText::split(rating, '&').size(), 20u);

    Balance::resetToDefaults();
    Loading::loadVar(var);
    Loading::loadRating(rating);
    EXPECT_EQ(Balance::namePlayer, "Ёлка-2.0 Щит");
    EXPECT_TRUE(Balance::isNamePlayer);
    for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(Balance::nameTopLocal[i], names[i]);
    EXPECT_EQ(Balance::nameTopLocal[9], "DANIEL");
}

TEST_F(RecordsTest, OlderRecordsAndOlderBuildsMeetTheNameField) {
    // A 27-field file from before names: read in full, no name, written back the same.
    Loading::loadVar(varWith(11, "42"));
    EXPECT_EQ(Balance::openLevel, 42);
    EXPECT_EQ(Balance::namePlayer, "Player");
    EXPECT_FALSE(Balance::isNamePlayer);
    EXPECT_EQ(Balance::saveVarString(), varWith(11, "42"));

    // A record with a name is an older record with one field more, which older builds skip.
    Balance::namePlayer = "Вера";
    Balance::isNamePlayer = true;
    auto fields = RecordText::split(Balance::saveVarString(), '&');
    ASSERT_EQ(fields.size(), 28u);
    // Dropping the name must leave exactly the 27-field record, so the name has to stay the last
    // field and shift nothing before it.
    fields.pop_back();
    EXPECT_EQ(fields, RecordText::split(varWith(11, "42"), '&'));

    // A name field of nothing but forbidden characters is no name.
    Balance::resetToDefaults();
    // The field unescapes to "&#!", and cleaning then removes all three characters.
    Loading::loadVar(std::string(kDefaultVar) + "&%26%23!");
    EXPECT_FALSE(Balance::isNamePlayer);
    EXPECT_EQ(Balance::namePlayer, "Player");
}

// cleanName drops characters outside the allowed set and then keeps the first 12, so the sample
// that starts with Щ and has 15 characters ends after its eleventh digit. upperName is applied to
// the cleaned text and must handle Latin and Cyrillic letters, ё included.
TEST(RecordTextTest, NameRules) {
    struct Case {
        const char* typed;
        const char* kept;
        const char* upper;
    };
    const std::vector<Case> cases = {
        {"anna ёж-щ.", "anna ёж-щ.", "ANNA ЁЖ-Щ."},
        {"a&b%c#d!e?f", "abcdef", "ABCDEF"},
        {"Zoë😀_x", "Zox", "ZOX"},  // outside both alphabets
        {"Щ12345678901234", "Щ12345678901", "Щ12345678901"},  // 12 characters, not bytes
        {"ЯЯЯЯЯЯЯЯЯЯЯЯЯЯ", "ЯЯЯЯЯЯЯЯЯЯЯЯ", "ЯЯЯЯЯЯЯЯЯЯЯЯ"},
        {"Ð", "", ""},  // a broken UTF-8 sequence
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RecordText::cleanName(c.typed), c.kept) << c.typed;
        EXPECT_EQ(RecordText::upperName(RecordText::cleanName(c.typed)), c.upper) << c.typed;
    }
    // Escapes that are not whole, or that spell broken UTF-8, leave the field as it was written.
    EXPECT_EQ(RecordText::nameFromField("100%"), "100%");
    EXPECT_EQ(RecordText::nameFromField("A%Z1"), "A%Z1");
    // D0 opens a two-byte character and 'x' cannot continue it, so the escape stays as text. The
    // line below shows that hex digits are read in either case: D0 96 is Ж.
    EXPECT_EQ(RecordText::nameFromField("%D0x"), "%D0x");
    EXPECT_EQ(RecordText::nameFromField("%d0%96"), "Ж");
}

// Seven significant digits without trailing zeros, and a capital E with a signed two-digit
// exponent for very small or large values. The text can lose precision: 12345678 is written as
// 1.234568E+07, which stands for 12345680. So the loop asks only that the text parses, not that it
// gives the same value.
TEST(RecordTextTest, FloatsInShortGeneralForm) {
    struct Case {
        float value;
        const char* text;
    } cases[] = {
        {1.1f, "1.1"},
        {4.459876f, "4.459876"},
        {-4.459876f, "-4.459876"},
        {400.0f, "400"},
        {0.85f, "0.85"},
        {0.0f, "0"},
        {1.0000001f, "1"},
        {0.1f + 0.2f, "0.3"},
        {1e-5f, "1E-05"},
        {12345678.0f, "1.234568E+07"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RecordText::floatText(c.value), c.text);
        auto back = RecordText::parseFloat(c.text);
        ASSERT_TRUE(back) << c.text;
    }
}

TEST(RecordTextTest, NumberParsing) {
    EXPECT_EQ(RecordText::parseInt(" 42 "), 42);
    EXPECT_EQ(RecordText::parseInt("+7"), 7);
    // Written as a subtraction because 2147483648 does not fit an int, so the plain literal would
    // have a wider type.
    EXPECT_EQ(RecordText::parseInt("-2147483648"), -2147483647 - 1);
    for (const char* bad : {"", "-", "+", "+-1", "2147483648", "1 2", "0x10", "1.0"})
        EXPECT_FALSE(RecordText::parseInt(bad)) << bad;
    EXPECT_FLOAT_EQ(*RecordText::parseFloat("-.5"), -0.5f);
    EXPECT_FLOAT_EQ(*RecordText::parseFloat("2.5E+2"), 250.0f);
    // A leading dot is accepted but a lone one is not, an exponent needs digits, and -1e40 is
    // beyond the float range.
    for (const char* bad : {"", ".", "1,5", "1.5.", "infinity", "NaN", "-1e40", "1e"})
        EXPECT_FALSE(RecordText::parseFloat(bad)) << bad;
    for (const char* bad : {"", "1", "T", "truee", "yes"}) EXPECT_FALSE(RecordText::parseBool(bad)) << bad;
}

TEST(RecordTextTest, SplitKeepsEmptyFields) {
    // One field more than there are separators, even for empty text. The field counts that the
    // record tests rely on, 20 for the rating and 27 or 28 for the var record, follow from this.
    EXPECT_EQ(RecordText::split("", '&'), std::vector<std::string>{""});
    EXPECT_EQ(RecordText::split("a&&b&", '&'), (std::vector<std::string>{"a", "", "b", ""}));
}

// The machine's locale must not reach the records: a German one writes "1,1".
TEST_F(RecordsTest, LocaleWithDecimalCommaDoesNotChangeTheRecords) {
    const char* name = "de_DE.UTF-8";
    ASSERT_TRUE(std::setlocale(LC_ALL, name)) << name << " is not installed: tools/install-deps sets it up";
    bool globalSet = true;
    // std::locale throws for a name it does not know. The failure is only noted here, so that the
    // locale is put back before the test can stop.
    try {
        std::locale::global(std::locale(name));
    } catch (const std::exception&) { globalSet = false; }
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.1);
    const std::string written = Balance::saveVarString();
    // Cleared so that 1.1 can only come from reading the record.
    Balance::screenSize = 0;
    Loading::loadVar(written);
    const float readBack = Balance::screenSize;
    Loading::loadVar(varWith(25, "2.25"));
    // Restored before the assertions: a failed ASSERT leaves the test at once, and the tests after
    // it would then run with a decimal comma.
    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, "C");

    ASSERT_TRUE(globalSet);
    ASSERT_STREQ(probe, "1,1") << "the locale did not take effect";
    EXPECT_EQ(written, kDefaultVar);
    EXPECT_FLOAT_EQ(readBack, 1.1f);
    EXPECT_FLOAT_EQ(Balance::rightPosition, 2.25f);
}

}  // namespace
