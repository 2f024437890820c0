// The global state: defaults, the field table behind --set and the dump, setReset, setStart and its texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/services/Device.h"
#include "engine/services/Resources.h"
#include "game/Balance.h"
#include "tests/support/Harness.h"

namespace {

using engine::Json;

// These checks compare exact types at compile time, so changing a field from float to double, or
// resizing the grid, stops the build before a test runs. The grid is 34 arrays of 24 ints: the
// first index runs 0 to 33, the second 0 to 23.
static_assert(std::is_same_v<decltype(Balance::numLevel), int>);
static_assert(std::is_same_v<decltype(Balance::screenSize), float>);
static_assert(std::is_same_v<decltype(Balance::onSlowMode), bool>);
static_assert(std::is_same_v<decltype(Balance::nVer), std::string>);
static_assert(std::is_same_v<decltype(Balance::arrayLevel), std::array<std::array<int, 24>, 34>>);
static_assert(std::is_same_v<decltype(Balance::runnerObject), engine::GameObject*>);

// Takes a snapshot of the global state. A fresh object is filled on each call, so nothing from an
// earlier dump can linger in it, and two snapshots can be compared as text to show whether
// anything changed between them.
Json dumped() {
    Json j = Json::object();
    Balance::dump(j);
    return j;
}

// Joins a dumped colour table into one line so that a whole table compares as a single string. The
// space goes before an entry only once something has been written, so there is none at either end;
// an empty table gives an empty string.
std::string colors(const Json& table) {
    std::string out;
    for (const Json& c : table.items()) out += (out.empty() ? "" : " ") + c.asString();
    return out;
}

// The tested state is static and shared by the whole test process, so the fixture resets it on
// both sides of a test: before, because another test may have left values behind, and after, so
// that this one leaves none.
class BalanceTest : public ::testing::Test {
protected:
    void SetUp() override { Balance::resetToDefaults(); }
    void TearDown() override {
        Balance::resetToDefaults();
        // Drops the service pointers a test has set. The device of the derived fixture is a
        // member, so it still exists at this point and is destroyed later, after nothing in the
        // services points to it.
        engine::services() = engine::Services{};
    }
};

// The names are compared as an ordered list, so a field that is added, removed, renamed or moved
// in the table has to be changed at the same position here.
TEST_F(BalanceTest, DumpHoldsEveryFieldOnce) {
    // Every name of the global state, in the order of the field groups.
    const std::vector<std::string> names = {"nVer",
                                            "nBuild",
                                            "storeName",
                                            "XMLLevels",
                                            "XMLLevelsTutorial",
                                            "levelsArray",
                                            "levelsArrayTut",
                                            "maxLevel",
                                            "numLevel",
                                            "numLevelContinue",
                                            "openLevel",
                                            "numLives",
                                            "numLivesStart",
                                            "numLivesMax",
                                            "numLivesMaxNorm",
                                            "numLivesContinue",
                                            "numScore",
                                            "numScoreContinue",
                                            "scorePerChest",
                                            "scorePerRobotInHole",
                                            "numScoreLevel",
                                            "onGameOver",
                                            "onWinner",
                                            "preGameOver",
                                            "onTutorial",
                                            "isTutorial",
                                            "tutorialNumPage",
                                            "tutorialNumMax",
                                            "onTest",
                                            "testReturnScene",
                                            "levelSetName",
                                            "levelsArrayMain",
                                            "editorLine",
                                            "editorName",
                                            "editorSet",
                                            "numLevelEditor",
                                            "topSetName",
                                            "nameTopMain",
                                            "valueTopMain",
                                            "onDemo",
                                            "onReplay",
                                            "numDemo",
                                            "deathsOnLevel",
                                            "deathCount",
                                            "arrayLevel",
                                            "arrayLevel_6",
                                            "arrayLevelObject",
                                            "chestsLeft",
                                            "runnerObject",
                                            "setScale",
                                            "levelScale",
                                            "sizeBlock",
                                            "gridOffsetY",
                                            "screenSize",
                                            "setPause",
                                            "pauseStart",
                                            "offAnimation",
                                            "pressFireButtonDown",
                                            "joyXY",
                                            "gpadXY",
                                            "theRobotSpeed",
                                            "theRobotSpeedNormal",
                                            "theRobotSpeedLow",
                                            "thePlayerSpeed",
                                            "thePlayerSpeedNormal",
                                            "thePlayerSpeedLow",
                                            "slowFactor",
                                            "holeOpenTimeBase",
                                            "holeOpenTime",
                                            "robotTurnTime",
                                            "robotHoleTime",
                                            "numrobotMax",
                                            "numBigFire",
                                            "numBigFireMax",
                                            "numBoom",
                                            "onBigFire",
                                            "onSound",
                                            "onSlowMode",
                                            "onAI",
                                            "unlockLevels",
                                            "lives99",
                                            "bigFire99",
                                            "onFireUnderEnemy",
                                            "chestOnTrapFromSide",
                                            "frameRateChoice",
                                            "frameRate",
                                            "onFps",
                                            "onGoogle",
                                            "joystickOn",
                                            "numButtons",
                                            "controlLine",
                                            "lineJoystick",
                                            "onDisableButtons",
                                            "leftPosition",
                                            "rightPosition",
                                            "leftPositionScreen",
                                            "rightPositionScreen",
                                            "playerInput",
                                            "runnerActor",
                                            "skinSelect",
                                            "numSkin",
                                            "colorScheme",
                                            "arrColor_0",
                                            "arrColor_1",
                                            "arrColor_2",
                                            "arrColor_3",
                                            "arrColor_4",
                                            "arrColor_5",
                                            "arrColor_6",
                                            "arrColor_7",
                                            "arrColorAll",
                                            "arrTextureLevel",
                                            "nameTopLocal",
                                            "valueTopLocal",
                                            "namePlayer",
                                            "isNamePlayer",
                                            "urlLink",
                                            "selectNews",
                                            "newsIsLoad",
                                            "numBanner",
                                            "setFlashNews",
                                            "linkButton",
                                            "urlNewsVideo",
                                            "urlNewsID",
                                            "urlAlarmID",
                                            "onAlarm",
                                            "newVersion",
                                            "updateLink",
                                            "checkUpdate",
                                            "objDes",
                                            "startDES",
                                            "getFile",
                                            "onAnalytics",
                                            "textTutorial",
                                            "arrHelp",
                                            "soundManager"};
    Json d = dumped();
    std::vector<std::string> got;
    for (auto& [k, v] : d.members()) got.push_back(k);
    EXPECT_EQ(got, names);
    // An object may keep a repeated key just once, so a name entered twice in the table could go
    // unnoticed in the dump. Comparing the length of the table itself catches that.
    EXPECT_EQ(Balance::fields().size(), names.size());
}

TEST_F(BalanceTest, DumpShowsTheDefaults) {
    Json d = dumped();
    // Field, default as dump text.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"nVer", "\"1.48\""},
        {"nBuild", "\"76\""},
        {"storeName", "\"Tarnwick\""},
        {"XMLLevels", "\"Levels_XML_150\""},
        {"XMLLevelsTutorial", "\"Tutorial_XML\""},
        {"levelsArray", "[]"},
        {"maxLevel", "150"},
        {"numLevel", "1"},
        {"openLevel", "6"},
        {"numLives", "5"},
        {"numLivesMax", "99"},
        {"numScoreContinue", "100"},
        {"scorePerChest", "250"},
        {"scorePerRobotInHole", "75"},
        {"numScoreLevel", "1500"},
        {"tutorialNumPage", "1"},
        {"tutorialNumMax", "7"},
        {"runnerObject", "null"},
        {"setScale", "-1"},
        {"levelScale", "1.7"},
        {"screenSize", "1.1"},
        {"setPause", "true"},
        {"pauseStart", "true"},
        {"joyXY", "[0,0]"},
        {"theRobotSpeedLow", "0.95"},
        {"slowFactor", "1.35"},
        {"holeOpenTime", "6"},
        {"robotTurnTime", "0.7"},
        {"robotHoleTime", "3"},
        {"numrobotMax", "2"},
        {"numBigFire", "5"},
        {"numBigFireMax", "50"},
        {"numBoom", "2"},
        {"onBigFire", "true"},
        {"onSound", "true"},
        {"onAI", "true"},
        {"onFireUnderEnemy", "true"},
        {"chestOnTrapFromSide", "false"},
        {"frameRate", "60"},
        {"joystickOn", "true"},
        {"numButtons", "6"},
        {"controlLine", "\"\""},
        {"leftPosition", "-4.459876"},
        {"rightPosition", "4.459876"},
        {"leftPositionScreen", "-400"},
        {"rightPositionScreen", "400"},
        {"playerInput", "null"},
        {"skinSelect", "true"},
        {"numSkin", "2"},
        {"colorScheme", "0"},
        {"namePlayer", "\"Player\""},
        {"objDes", "null"},
        {"textTutorial", "[]"},
        {"arrHelp", "[]"},
        {"nameTopLocal",
         "[\"OLIVER\",\"JACK\",\"AMELIA\",\"CHARLIE\",\"THOMAS\",\"JESSICA\",\"GRACE\",\"JOSHUA\","
         "\"ARCHIE\",\"DANIEL\"]"},
        {"valueTopLocal", "[100000,90000,80000,60000,50000,40000,30000,20000,10000,5000]"},
    };
    for (auto& [name, text] : cases) EXPECT_EQ(d[name].dump(), text) << name;

    // This has to be an ASSERT, since the next lines index into the array. With 34 columns the
    // last index is 33, and that column must hold 24 cells.
    ASSERT_EQ(d["arrayLevel"].size(), 34u);
    EXPECT_EQ(d["arrayLevel"][33].size(), 24u);
    EXPECT_TRUE(d["arrayLevelObject"][0][0].isNull());
}

// Checks each colour table twice, under its own name and as an entry of arrColorAll. Colours are
// written as eight hex digits, red, green, blue, then alpha, so FF0000FF is opaque red.
TEST_F(BalanceTest, ColourTablesHoldTheSchemes) {
    Json d = dumped();
    const std::vector<std::pair<std::string, std::string>> tables = {
        {"arrColor_0", "FF0000FF 7B7B7BFF 609C60FF 0DA1FFFF FF6B0DFF 2856F0FF"},
        {"arrColor_1", "FFFF00FF FDFDFDFF FFFFFFFF FFFF00FF 00FF00FF FF5400FF"},
        {"arrColor_2", "FF00FFFF 646464FF 437243FF F25E00FF 0DA1FFFF FFFF00FF"},
        {"arrColor_3", "FFFF00FF FFFFFFFF FCFEFCFF FFFFFFFF FFFFFFFF FFFFFFFF"},
        {"arrColor_4", "FFFFFFFF FFFFFFFF FCFEFCFF FFFFFFFF FFFFFFFF FFFFFFFF"},
        {"arrColor_5", "DCDC00FF FFFFFFFF 8CD28CFF 67C4FFFF DCDC00FF 67C4FFFF"},
        {"arrColor_6", "760000FF 3C3C3CFF 213521FF 00304DFF 4B1D00FF 0F0F70FF"},
        {"arrColor_7", "C80000FF 7B7B7BFF 609C60FF 0DA1FFFF FF6B0DFF 2856F0FF"},
    };
    // The index serves both lists: row i of the expected tables is arrColor_i and must also be
    // entry i of arrColorAll. Reordering the rows above would break the second comparison.
    for (size_t i = 0; i < tables.size(); ++i) {
        EXPECT_EQ(colors(d[tables[i].first]), tables[i].second) << tables[i].first;
        EXPECT_EQ(colors(d["arrColorAll"][i]), tables[i].second) << "arrColorAll " << i;
    }
}

// arrColorAll has to refer to the separate tables and not hold copies, so that a colour changed in
// one is seen through the other.
TEST_F(BalanceTest, ArrColorAllSharesTheTables) {
    // Writes through the single table and reads through the collection; with a copy the old grey
    // 646464FF would still be there.
    Balance::arrColor_2[1] = engine::Color{0, 0, 0, 1};
    EXPECT_EQ(Balance::arrColorAll[2][1], (engine::Color{0, 0, 0, 1}));
    // The reset must restore the colours without breaking the link. The value check shows that the
    // default is back, and the address check shows that both names still lead to the same storage.
    Balance::resetToDefaults();
    EXPECT_EQ(Balance::arrColorAll[2][1], engine::Color::fromRgba(0x646464FF));
    EXPECT_EQ(&Balance::arrColorAll[7][0], &Balance::arrColor_7[0]);
}

// Sets fields from text and reads them back through the dump. Booleans are accepted in mixed case,
// strings are taken as they are without quotes or escaping, an empty text is a valid string, and a
// vector is two numbers with a comma between them.
TEST_F(BalanceTest, SetFieldReachesTheRecord) {
    struct Case {
        const char* field;
        const char* text;
        const char* dumped;
    } cases[] = {
        {"numLevel", "7", "7"},
        {"onSlowMode", "True", "true"},
        {"onSound", "FALSE", "false"},
        {"lives99", "true", "true"},
        {"screenSize", "0.9", "0.9"},
        {"numScore", "-25", "-25"},
        {"namePlayer", "Ann & Bo", "\"Ann & Bo\""},
        {"controlLine", "", "\"\""},
        {"joyXY", "0.5,-1", "[0.5,-1]"},
    };
    // The cases run without a reset between them, so their values add up. The checks after the
    // loop rely on this when they read the first two fields again.
    for (const Case& c : cases) {
        std::string error;
        EXPECT_TRUE(Balance::setField(c.field, c.text, error)) << c.field << ": " << error;
        EXPECT_EQ(dumped()[c.field].dump(), c.dumped) << c.field;
    }
    // Reads the members directly, which proves that the text reached the variables the game uses
    // and not just something the dump reports.
    EXPECT_EQ(Balance::numLevel, 7);
    EXPECT_TRUE(Balance::onSlowMode);
}

// The refusals fall into three groups: an unknown name; a text that doesn't fit the type, such as
// 7x, an empty int or 2147483648, one more than a 32-bit int can hold; and fields that can't be
// set from text at all, such as grids, pointers and lists.
TEST_F(BalanceTest, SetFieldRefusesBadNamesValuesAndReadOnlyFields) {
    struct Case {
        const char* field;
        const char* text;
    } cases[] = {
        {"numLevels", "7"},    {"numLevel", "7x"},         {"numLevel", "2147483648"}, {"numLevel", ""},
        {"onSlowMode", "yes"}, {"onSlowMode", "1"},        {"screenSize", "1,1"},      {"screenSize", "nan"},
        {"joyXY", "1"},        {"arrayLevel", "0"},        {"arrayLevelObject", ""},   {"runnerObject", "x"},
        {"levelsArray", "a"},  {"arrColor_0", "FF0000FF"}, {"arrColorAll", ""},        {"nameTopLocal", "A"},
        {"selectNews", ""},    {"soundManager", ""},
    };
    // The whole state is recorded before the loop and compared after it. A refused call must not
    // leave a partial result, for example numLevel set to 7 because parsing of 7x stopped at the
    // letter.
    const std::string before = dumped().dump();
    for (const Case& c : cases) {
        // Declared inside the loop so that a message from the previous case can't satisfy the
        // check that this refusal gave a reason.
        std::string error;
        EXPECT_FALSE(Balance::setField(c.field, c.text, error)) << c.field << "=" << c.text;
        EXPECT_FALSE(error.empty()) << c.field;
    }
    EXPECT_EQ(dumped().dump(), before);
}

// The table holds all four combinations of the two flags. The full 50 BigFire shots are given only
// with bigFire99 on and onTest off; in a test the count is 5 even when bigFire99 is on.
TEST_F(BalanceTest, SetResetPreparesAnAttempt) {
    struct Case {
        bool bigFire99, onTest;
        int numBigFire;
    } cases[] = {{false, false, 5}, {true, false, 50}, {true, true, 5}, {false, true, 5}};
    for (const Case& c : cases) {
        Balance::bigFire99 = c.bigFire99;
        Balance::onTest = c.onTest;
        // Zero differs from both expected results, so the count read afterwards must have been
        // written by setReset.
        Balance::numBigFire = 0;
        Balance::setReset();
        EXPECT_EQ(Balance::numBigFire, c.numBigFire) << c.bigFire99 << c.onTest;
    }

    // From here each field is given a value that differs from what the reset should leave, so that
    // a check below can't pass merely because the field was never touched.
    Balance::setPause = Balance::pauseStart = false;
    Balance::offAnimation = true;
    Balance::chestsLeft = 4;
    Balance::arrayLevel[31][21] = 5;
    Balance::arrayLevel_6[3][4] = 6;
    // Any non-null address will do here. The object behind it is not a GameObject, so the pointer
    // may be compared or cleared but must never be followed.
    Balance::arrayLevelObject[2][2] = reinterpret_cast<engine::GameObject*>(&Balance::chestsLeft);
    Balance::setReset();
    EXPECT_TRUE(Balance::setPause);
    EXPECT_TRUE(Balance::pauseStart);
    EXPECT_FALSE(Balance::offAnimation);
    EXPECT_EQ(Balance::chestsLeft, 0);
    // Compares entire grids with zeroed ones, so a reset that cleared just the marked cell or part
    // of the columns would fail too.
    EXPECT_EQ(Balance::arrayLevel, Balance::Grid{});
    EXPECT_EQ(Balance::arrayLevelObject, Balance::ObjectGrid{});
    EXPECT_EQ(Balance::arrayLevel_6[3][4], 6) << "the builder renews the trap grid, not setReset";
}

// ---------------------------------------------------------------------------------------------
// setStart and the texts

const char* kEnglishPages[7] = {
    "Control the runner to move left/right across the level and up/down the stairs. The goal is to collect all the "
    "treasure chests and get to the top of the stairs.",
    "The runner has a weapon. The weapon can burn through bricks and get to the right place. The hole in the bricks "
    "closes over time. If you don't have time to get out of it, the runner will die. You can only burn through "
    "bricks.",
    "Sometimes, treasures are hidden deep below and you need to burn through several layers of brick to get to the "
    "place. But you need to do it quickly so that the hole doesn't have time to close.",
    "The runner has enemies - robots. They can kill if they catch you. You can wall up an enemy in a hole and run "
    "over his head. Robots sometimes take chests and carry them with them, to take away the treasure - you need to "
    "put the enemy in the hole.",
    "There are gaps in the levels. These are blocks of bricks through which the hero and robots can fall down. There "
    "are also chains on the levels that you can use to move left and right and jump down.",
    "The weapon has a BigFire mode - this way you can burn several bricks. You need to press and hold the shot. This "
    "way you can easily penetrate to a great depth. The number of BigFire shots is limited.",
    "You have learned the basics of survival on the level. You are prepared! Complete this level and successfully "
    "complete the tutorial!",
};

// Only the openings of the Russian pages are kept, and they are matched as prefixes. The rest of a
// page can be reworded without touching this table, unlike the English pages, which are compared
// in full.
const char* kRussianStarts[7] = {
    "Управляйте бегуном для движения влево/вправо",
    "У бегуна есть оружие - горный лазер.",
    "Иногда, сокровища спрятаны глубоко внизу",
    "У бегуна есть враги - роботы.",
    "На уровнях есть провалы.",
    "У оружия есть режим BigFire.",
    "Вы узнали базовые основы выживания на уровне.",
};

// This page shows the layout that headings() depends on: items separated by a blank line, each
// with a coloured title followed by a colon and a space.
const char* kHelpPage0 =
    "<color=#FFFF00>EASY MODE</color>: Enable easy mode. Robots run slower and there are a maximum of two of them.\n\n"
    "<color=#FFFF00>OPEN ALL LEVELS</color>: All levels are open.\n\n"
    "<color=#FFFF00>UNLIMITED LIVES</color>: Infinite lives.\n\n"
    "<color=#FFFF00>UNLIMITED BIGFIRE</color>: Infinite Bigfire.\n\n"
    "<color=#FFFF00>NO ENEMY</color>: Levels without enemies.\n\n"
    "<color=#FFFF00>SOUND</color>: Enable sound in the game.";

// Cuts the text at each separator and keeps empty pieces, so the result has one piece more than
// there are separators, and an empty text gives one empty piece. The separator must not be empty,
// because the search position would then never move on.
std::vector<std::string> split(const std::string& text, const std::string& sep) {
    std::vector<std::string> out;
    size_t from = 0;
    // The search resumes after the whole separator. With "a\n\nb" and a blank line as separator,
    // the match is at 1, "a" is stored, and the next search starts at 3.
    for (size_t at; (at = text.find(sep, from)) != std::string::npos; from = at + sep.size())
        out.push_back(text.substr(from, at - from));
    // The remainder after the last separator is added even when it is empty, so a page ending in a
    // separator shows up as having an extra piece.
    out.push_back(text.substr(from));
    return out;
}

// The headings of a help page in order; "-" for an untitled item.
std::vector<std::string> headings(const std::string& page) {
    std::vector<std::string> out;
    for (const std::string& item : split(page, "\n\n")) {
        const std::string open = "<color=#FFFF00>", close = "</color>: ";
        size_t end = item.find(close);
        // rfind with position 0 tests for a prefix without scanning the text. The first closing
        // tag followed by a colon ends the title, so coloured words later in the item do no harm.
        // For EASY MODE the opening tag takes 15 characters and the closing tag is found at 24,
        // which leaves 9 for the title.
        if (item.rfind(open, 0) == 0 && end != std::string::npos)
            out.push_back(item.substr(open.size(), end - open.size()));
        else
            out.push_back("-");
    }
    return out;
}

// Counts characters and not bytes by skipping UTF-8 continuation bytes, whose top two bits are 10.
// A four-letter Cyrillic word takes 8 bytes and counts as 4. The input is expected to be valid
// UTF-8.
size_t characters(const std::string& utf8) {
    size_t n = 0;
    for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
    return n;
}

// Adds a device to the base fixture, because setStart takes the system language from it and sets
// its keep-awake flag. The base TearDown is inherited and removes the pointer again.
class SetStartTest : public BalanceTest {
protected:
    engine::Device device;
    void SetUp() override {
        BalanceTest::SetUp();
        engine::services().device = &device;
    }
    // The language has to be in place before setStart, which chooses the texts by it. A second
    // call within a test has no effect unless resetToDefaults has been called in between.
    void start(const std::string& language) {
        device.systemLanguage = language;
        Balance::setStart();
    }
};

TEST_F(SetStartTest, EnglishTexts) {
    start("English");
    // Fixes the layout used by all the text tests: slot 0 is empty, slots 1 to 7 are the tutorial
    // pages and slot 8 is the story. The ASSERT protects the indexing below, up to slot 8.
    ASSERT_EQ(Balance::textTutorial.size(), 9u);
    EXPECT_EQ(Balance::textTutorial[0], "");
    for (int i = 0; i < 7; ++i) EXPECT_EQ(Balance::textTutorial[size_t(i) + 1], kEnglishPages[i]) << "page " << i + 1;

    const std::string& story = Balance::textTutorial[8];
    EXPECT_EQ(story.rfind("So, you are a runner who is trying to steal chests filled with gold.", 0), 0u);
    // The story isn't compared word for word. Its opening, 13 paragraphs, a length of 2250 to 2750
    // characters and the words for the main rules are enough to notice a truncated or wrong text
    // while leaving room for edits.
    EXPECT_EQ(split(story, "\n\n").size(), 13u);
    EXPECT_NEAR(double(characters(story)), 2500, 250);
    for (const char* rule : {"jump", "laser", "burns through brick", "BigFire", "three holes", "traps", "exit stairs"})
        EXPECT_NE(story.find(rule), std::string::npos) << rule;

    ASSERT_EQ(Balance::arrHelp.size(), 6u);
    EXPECT_EQ(Balance::arrHelp[0], kHelpPage0);
}

TEST_F(SetStartTest, HelpPagesHaveTheirHeadingsInBothLanguages) {
    const std::vector<std::vector<std::string>> expected = {
        {"EASY MODE", "OPEN ALL LEVELS", "UNLIMITED LIVES", "UNLIMITED BIGFIRE", "NO ENEMY", "SOUND"},
        {"FPS DEVICE", "60 FPS", "30 FPS"},
        {"BUT\u0422ONS", "JOYSTICK", "SCREEN", "TEST", "DEFAULT"},
        {"-", "FIRE", "TRANSP", "SIZE"},
        {"SIZE J", "SIZE B", "FIRE", "DYNAM/FIXED"},
        {"SIZE", "ZONE", "-"},
    };
    std::vector<std::string> english;
    for (const char* language : {"English", "Russian"}) {
        // Without this reset the second setStart would do nothing, and the Russian round would be
        // looking at the English pages.
        Balance::resetToDefaults();
        start(language);
        ASSERT_EQ(Balance::arrHelp.size(), 6u) << language;
        for (size_t p = 0; p < 6; ++p) {
            const std::string& page = Balance::arrHelp[p];
            EXPECT_EQ(headings(page), expected[p]) << language << " page " << p;
            // The first round stores its six pages, which makes the list full; from then on the
            // second round compares each page with the stored one. English must therefore stay
            // first in the language list.
            if (english.size() < 6)
                english.push_back(page);
            else
                EXPECT_NE(page, english[p]) << "page " << p << " is not translated";
        }
        // Items 1 and 2 of this page are the 60 and 30 FPS entries. A single line break inside an
        // item has to survive loading, and it doesn't split the item because items are separated
        // by two.
        auto fps = split(Balance::arrHelp[1], "\n\n");
        EXPECT_NE(fps[1].find('\n'), std::string::npos) << language << ": 60 FPS keeps its line break";
        EXPECT_NE(fps[2].find('\n'), std::string::npos) << language << ": 30 FPS keeps its line break";
        // Item 3 is DYNAM/FIXED, whose explanation repeats both words in colour. This checks that
        // markup in the body is kept as well as markup in the title.
        auto joystick = split(Balance::arrHelp[4], "\n\n")[3];
        EXPECT_NE(joystick.find("<color=#FFFF00>FIXED</color>"), std::string::npos) << language;
        EXPECT_NE(joystick.find("<color=#FFFF00>DYNAM</color>"), std::string::npos) << language;
    }
    EXPECT_NE(english[1].find("\nfrequency"), std::string::npos);
}

TEST_F(SetStartTest, RussianTexts) {
    start("Russian");
    ASSERT_EQ(Balance::textTutorial.size(), 9u);
    EXPECT_EQ(Balance::textTutorial[0], "");
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(Balance::textTutorial[size_t(i) + 1].rfind(kRussianStarts[i], 0), 0u) << "page " << i + 1;
    const std::string& story = Balance::textTutorial[8];
    EXPECT_EQ(story.rfind("Итак, ты бегун, который собрался похитить сундуки набитые золотом.", 0), 0u);
    // The Russian story has its own paragraph count, 16 against 13 in English, so the two stories
    // can't be matched paragraph by paragraph.
    EXPECT_EQ(split(story, "\n\n").size(), 16u);
    // Allows 2880 to 3520 characters. Measured in bytes the text would be nearly twice as long,
    // since Cyrillic letters take two bytes each.
    EXPECT_NEAR(double(characters(story)), 3200, 320);
}

// There are texts for two languages, so a system language that is neither must end up with the
// English ones.
TEST_F(SetStartTest, AnyOtherLanguageIsEnglish) {
    start("German");
    EXPECT_EQ(Balance::textTutorial[1], kEnglishPages[0]);
}

TEST_F(SetStartTest, OnlyTheFirstCallDoesAnything) {
    // Log lines from earlier tests have to go first, or the count at the end would include their
    // setStart lines.
    engine::Log::clear();
    start("English");
    const std::string first = dumped().dump();
    // The device now reports another language, so a setStart that ran again would replace the
    // texts and change the dump. The log is checked too, because a repeated run with equal results
    // would not show in the dump.
    start("Russian");
    EXPECT_EQ(dumped().dump(), first);
    int lines = 0;
    for (auto& l : engine::Log::lines()) lines += l.text == "setStart";
    EXPECT_EQ(lines, 1);
}

TEST_F(SetStartTest, KeepsTheScreenAwakeAndSetsTheFeedAddress) {
    start("English");
    EXPECT_TRUE(device.keepAwake);
    const std::string& url = Balance::urlLink;
    const std::string path = "/Gildmole/gmnews_1_48/news.xml";
    // The scheme takes 8 characters, so this demands at least one more for the host. It also keeps
    // the unsigned subtractions below from wrapping round, which is why it is an ASSERT.
    ASSERT_GT(url.size(), path.size() + 8);
    EXPECT_EQ(url.rfind("https://", 0), 0u);
    EXPECT_EQ(url.substr(url.size() - path.size()), path);
    // Searching from index 8 skips the two slashes of the scheme. The next slash must be the one
    // that starts the path, so no further folder can stand between host and path.
    EXPECT_EQ(url.find('/', 8), url.size() - path.size()) << "a bare host between scheme and path";
}

// Missing sections are replaced one at a time: the two that the translation has are used, and the
// others come from English without the whole file being rejected.
TEST_F(SetStartTest, UnfinishedTranslationFallsBackToEnglishPerSection) {
    namespace fs = std::filesystem;
    testing_support::TempDir dir;
    const fs::path source = ENGINE_SOURCE_ASSETS;
    // The folders must exist before the copies, as copy_file doesn't create them. The English
    // texts are the real ones, so the fallback can be compared with the constants above.
    fs::create_directories(dir / "texts");
    fs::create_directories(dir / "settings");
    fs::copy_file(source / "texts/eng.txt", dir / "texts/eng.txt");
    fs::copy_file(source / "settings/app.xml", dir / "settings/app.xml");
    // The small file also exercises the parsing: a comment line, blank lines around a section,
    // trailing spaces, and a blank line inside one.
    testing_support::writeText(dir / "texts/rus.txt",
                               "# only two sections\n[tutorial 1]\n\nПервая страница.  \n\n\n[help 3]\nА\n\nБ\n");
    engine::Resources resources(dir.path());
    engine::services().resources = &resources;
    // Cleared after the resources are set up and before the start, so an error found at the end
    // comes from loading the texts.
    engine::Log::clear();

    start("Russian");
    // Blank lines and trailing spaces around the section are trimmed, while the blank line inside
    // help 3 is kept, since it separates the items of a page.
    EXPECT_EQ(Balance::textTutorial[1], "Первая страница.");
    EXPECT_EQ(Balance::textTutorial[2], kEnglishPages[1]);
    EXPECT_EQ(Balance::arrHelp[3], "А\n\nБ");
    EXPECT_EQ(Balance::arrHelp[0], kHelpPage0);
    // The fallback must not be silent: the player still gets a complete set of texts, but the gap
    // in the translation is reported as an error in the log.
    EXPECT_TRUE(engine::Log::hasErrors());
}

}  // namespace
