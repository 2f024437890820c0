// The level editor's model: strokes with undo and redo, the rules it checks, and the user set
// files, which must read back through the shipped set's own reader.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/editor/EditorGrid.h"
#include "game/editor/LevelRules.h"
#include "game/editor/UserLevelSets.h"
#include "game/editor/UserTopTen.h"
#include "game/levels/CellCode.h"
#include "game/levels/LevelString.h"
#include "game/tools/LevelSetLoader.h"
#include "game/tools/XmlTools.h"

namespace fs = std::filesystem;

namespace {

using Codes = LevelRules::Codes;
constexpr int W = LevelString::numWidth;

// A level drawn as rows of characters from the top: ". # = H - T c x r R" for 0 1 3 2 4 6 5 7 8 9;
// rows not given are empty.
Codes drawn(const std::vector<std::string>& rows) {
    // Rows are laid end to end, so cell (m, n) sits at index n * W + m: with 32 columns, column 4
    // of row 21 is index 676. A character missing from keys leaves its cell empty, and anything
    // past column W - 1 is ignored.
    Codes c{};
    c.fill(cell::Empty);
    // The position in this string is the cell code itself, so reordering it changes what every
    // drawn level means: 'c' is found at 5 and becomes code 5.
    const std::string keys = ".#H=-cTxrR";  // index is the code
    for (size_t n = 0; n < rows.size(); ++n)
        for (size_t m = 0; m < rows[n].size() && m < size_t(W); ++m) {
            size_t code = keys.find(rows[n][m]);
            if (code != std::string::npos) c[n * W + m] = int(code);
        }
    return c;
}

// The bottom rows of an otherwise empty level (row 21 last).
Codes bottom(std::vector<std::string> rows) {
    // Empty rows go on top so that the given rows end at the bottom: three rows get 19 empty ones
    // above them and start at row 19. The subtraction is unsigned, so callers must not pass more
    // than numHeight rows.
    std::vector<std::string> all(size_t(LevelString::numHeight) - rows.size(), "");
    all.insert(all.end(), rows.begin(), rows.end());
    return drawn(all);
}

TEST(EditorGrid, UndoAndRedoStepOverAMixedSequence) {
    EditorGrid g;
    g.paint(1, 1, cell::Brick);
    // The line runs from (0, 5) to (4, 7), so its middle is (2, 6), the cell looked at below.
    g.paintLine(0, 5, 4, 7, cell::Ladder);  // one stroke, no gaps
    g.beginStroke();  // a drag: three cells, one step
    g.paint(10, 10, cell::Chest);
    g.paint(11, 10, cell::Chest);
    g.paint(12, 10, cell::Chest);
    g.endStroke();
    g.fill(20, 20, cell::Concrete);  // every empty cell joined to it
    EXPECT_EQ(g.at(31, 0), cell::Concrete);
    EXPECT_EQ(g.at(1, 1), cell::Brick) << "fill keeps other codes";
    EXPECT_EQ(g.at(2, 6), cell::Ladder) << "the line passes the middle";

    ASSERT_TRUE(g.undo());  // the fill
    EXPECT_EQ(g.at(31, 0), cell::Empty);
    ASSERT_TRUE(g.undo());  // the drag, whole
    EXPECT_EQ(g.at(10, 10), cell::Empty);
    EXPECT_EQ(g.at(12, 10), cell::Empty);
    ASSERT_TRUE(g.redo());
    EXPECT_EQ(g.at(11, 10), cell::Chest);
    ASSERT_TRUE(g.undo());
    // Only the brick is left after this. The line, the drag and the fill all wait to be redone,
    // which is what the next paint has to discard.
    ASSERT_TRUE(g.undo());  // the line
    EXPECT_EQ(g.at(2, 6), cell::Empty);
    EXPECT_EQ(g.at(1, 1), cell::Brick);

    // Something new after undoing drops what could have been redone.
    g.paint(3, 3, cell::Chain);
    EXPECT_FALSE(g.canRedo());
    EXPECT_FALSE(g.redo());
    // Two steps remain, the chain and the first brick. Undoing both must give exactly the text of
    // a grid that was never touched.
    ASSERT_TRUE(g.undo());
    ASSERT_TRUE(g.undo());
    EXPECT_FALSE(g.canUndo());
    EXPECT_EQ(g.levelString(), EditorGrid().levelString());
    // A paint that changes nothing is no step.
    g.paint(0, 0, cell::Empty);
    EXPECT_FALSE(g.canUndo());
}

TEST(EditorGrid, LevelStringReadsBackThroughTheLevelReader) {
    EditorGrid g;
    g.paint(0, 0, cell::Brick);
    g.paint(31, 21, cell::RunnerStart);
    g.paint(5, 9, cell::RobotStart);
    std::string error;
    auto cells = LevelString::read(g.levelString(), error);
    ASSERT_TRUE(cells) << error;
    EXPECT_EQ(cells->codeAt(0, 0), cell::Brick);
    EXPECT_EQ(cells->textAt(31, 21), "9");
    // The text goes back through the editor's own parser too, and the whole grid is compared, not
    // just the three painted cells.
    auto back = EditorGrid::parse(g.levelString(), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, g.codes());
    // What the editor cannot show is refused with the cell.
    std::string bad = g.levelString();
    // Cell (0, 0) holds a brick, written as the single character 1, so replacing one character
    // turns the first field into 12 and leaves the number of fields alone.
    bad.replace(0, 1, "12");
    EXPECT_FALSE(EditorGrid::parse(bad, error));
    EXPECT_NE(error.find("(0, 0)"), std::string::npos) << error;
}

TEST(LevelRules, EachRuleRefusesItsCaseAndMarksTheCell) {
    using R = LevelRules::Rule;
    // Faults about the whole level, such as NoRunner, give no cell, so m and n keep their defaults
    // and the loop below compares those as well. In the others m is the column and n the row: in
    // "R.c.R" on the bottom row the second runner is at (4, 21).
    struct Case {
        const char* what;
        Codes level;
        std::vector<LevelRules::Fault> faults;
    } cases[] = {
        {"a good level", bottom({"R...c"}), {}},
        {"no runner", bottom({"....c"}), {{R::NoRunner}}},
        {"two runners: the second is marked", bottom({"R.c.R"}), {{R::ManyRunners, 4, 21}}},
        {"no chest", bottom({"R...."}), {{R::NoChest}}},
        {"seven robots: the seventh is marked", bottom({"Rrrrrrrrc"}), {{R::ManyRobots, 7, 21}}},
        {"a chest behind concrete", bottom({"R.=c"}), {{R::ChestUnreachable, 3, 21}}},
        {"a chest up in the air", bottom({"c", "", "R"}), {{R::ChestUnreachable, 0, 19}}},
        {"a chest on a ledge up a ladder", bottom({"c.....", "###H##", "R..H.."}), {}},
        // Floors across the whole width: there is no walking round them.
        {"a chest below bricks: burnt through", bottom({"R....", std::string(32, '#'), "..c.."}), {}},
        {"a chest below concrete: no way",
         bottom({"R....", std::string(32, '='), "..c.."}),
         {{R::ChestUnreachable, 2, 21}}},
        {"hand over hand along a chain", bottom({"R----c", "#.....", ""}), {}},
        {"the same gap without the chain", bottom({"R....c", "#.....", ""}), {{R::ChestUnreachable, 5, 19}}},
        {"through a trap brick", bottom({"R.", "T#", "c."}), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto got = LevelRules::check(c.level);
        // The sizes must match before the loop indexes both lists. Faults are compared by
        // position, so their order counts too.
        ASSERT_EQ(got.size(), c.faults.size());
        for (size_t k = 0; k < got.size(); ++k) {
            EXPECT_EQ(got[k].rule, c.faults[k].rule);
            EXPECT_EQ(got[k].m, c.faults[k].m);
            EXPECT_EQ(got[k].n, c.faults[k].n);
        }
    }
}

// Gives each test an empty directory of its own to hold set files.
class UserSets : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        // The process id keeps test processes running at the same time apart. The directory is
        // removed first because a run that ended before TearDown may have left files under the
        // same id.
        dir = fs::temp_directory_path() / ("brickfire-usersets-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::Log::setEcho(false);
    }
    void TearDown() override { fs::remove_all(dir); }
    // The stream is a temporary, closed at the end of the statement, so the text is in the file by
    // the time a test reads it.
    void write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
    // Runner and chest stand on the same bottom row with only empty cells between them, the same
    // shape as the good level in the rules test.
    static std::string goodLevel() {
        EditorGrid g;
        g.paint(2, 21, cell::RunnerStart);
        g.paint(6, 21, cell::Chest);
        return g.levelString();
    }
};

TEST_F(UserSets, AWrittenSetReadsTheSameThroughBothReaders) {
    UserLevelSets::Set set;
    set.file = "mine.xml";
    // The first name holds characters that XML reserves and the second is not ASCII, so both have
    // to survive the escaping and the encoding unchanged.
    set.levels = {{"First <one> & \"more\"", goodLevel()}, {"Второй", goodLevel()}};
    write(set.file, UserLevelSets::toXml(set));

    auto read = UserLevelSets::read(dir / set.file);
    ASSERT_TRUE(read.ok()) << read.broken;
    ASSERT_EQ(read.levels.size(), 2u);
    EXPECT_EQ(read.levels[0].name, set.levels[0].name);
    EXPECT_EQ(read.levels[1].name, "Второй");

    // The game reads a set through the shipped set's loader: "" first, then each level, and the
    // level builder's reader takes every one.
    std::ifstream in(dir / set.file);
    // This iterator takes every byte, whitespace included, and the empty braces make the
    // end-of-stream iterator.
    std::string text((std::istreambuf_iterator<char>(in)), {});
    std::vector<std::string> shipped;
    LevelSetLoader::readSet(XmlTools::parseXml(text, "mine"), shipped);
    // The leading "" makes three entries out of two levels, so level numbers start at 1 and
    // shipped[1] is the first level.
    ASSERT_EQ(shipped.size(), 3u);
    EXPECT_EQ(shipped, UserLevelSets::levelsArray(read));
    std::string error;
    auto cells = LevelString::read(shipped[1], error);
    ASSERT_TRUE(cells) << error;
    EXPECT_EQ(cells->textAt(2, 21), "9");
    EXPECT_EQ(LevelString::clean(shipped[2]), LevelString::clean(goodLevel()));
}

TEST_F(UserSets, BrokenFilesAreListedWithTheirReason) {
    const std::string good = UserLevelSets::toXml({"a.xml", "", {{"x", goodLevel()}}, ""});
    write("a.xml", good);
    write("b_not_xml.xml", "<levels><record>");
    write("c_root.xml", "<sets><record><level>1;</level></record></sets>");
    write("d_empty.xml", "<levels></levels>");
    write("e_short.xml", "<levels><record><level>1;2;3</level></record></levels>");
    std::string badCode = goodLevel();
    // The first cell of this level is empty and takes one character, so only that field changes,
    // to 42.
    badCode.replace(0, 1, "42");
    write("f_code.xml", UserLevelSets::toXml({"f.xml", "", {{"x", badCode}}, ""}));
    // One byte over the limit. Spaces alone are not XML either, so expecting "larger than" means
    // the size has to be judged before the parsing.
    write("g_big.xml", std::string(UserLevelSets::kMaxFileBytes + 1, ' '));
    // A folder whose name ends in .xml must still be listed, with a reason, while notes.txt must
    // not appear at all: nine entries on disk, eight expected.
    fs::create_directories(dir / "h_folder.xml");
    write("notes.txt", "not a set");
    struct Want {
        const char* file;
        const char* reason;  // a piece of it; "" for a good set
    } want[] = {{"a.xml", ""},
                {"b_not_xml.xml", "not XML"},
                {"c_root.xml", "<levels>"},
                {"d_empty.xml", "no level"},
                {"e_short.xml", "level 1: the level has 3 fields"},
                {"f_code.xml", "code 42"},
                {"g_big.xml", "larger than"},
                {"h_folder.xml", "not a plain file"}};
    // Results are matched by position, and the file system promises no order, so list has to
    // return the sets sorted by name.
    auto sets = UserLevelSets::list(dir);
    ASSERT_EQ(sets.size(), std::size(want));
    for (size_t k = 0; k < sets.size(); ++k) {
        SCOPED_TRACE(want[k].file);
        EXPECT_EQ(sets[k].file, want[k].file);
        if (*want[k].reason == 0)
            EXPECT_TRUE(sets[k].ok()) << sets[k].broken;
        else
            EXPECT_NE(sets[k].broken.find(want[k].reason), std::string::npos) << sets[k].broken;
        // A broken set must hand out no levels, even when, as in f_code.xml, the XML around the
        // bad one is well formed.
        if (!sets[k].ok()) EXPECT_TRUE(sets[k].levels.empty());
    }
}

TEST(UserSetNames, FileNamesNeverCarryAPath) {
    // Each run of other characters becomes one underscore, with none kept at either end: "a\b:c*?"
    // gives a_b_c. A null file marks a title that leaves nothing usable and gets a made-up name.
    struct Case {
        const char* title;
        const char* file;
    } cases[] = {{"My Levels", "my_levels.xml"},
                 {"../../etc/passwd", "etc_passwd.xml"},
                 {"/abs/path", "abs_path.xml"},
                 {"a\\b:c*?", "a_b_c.xml"},
                 {"   ", nullptr},
                 {"Мой набор", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const std::string f = UserLevelSets::safeFileName(c.title);
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test.
        if (c.file)
            EXPECT_EQ(f, c.file);
        else
            EXPECT_EQ(f.rfind("set_", 0), 0u) << f;
        EXPECT_EQ(f.find('/'), std::string::npos);
        EXPECT_EQ(f.find(".."), std::string::npos);
        EXPECT_LE(f.size(), 44u);
    }
    // Titles that leave nothing usable must still get different names, or one set would land in
    // the other's file.
    EXPECT_NE(UserLevelSets::safeFileName("Мой набор"), UserLevelSets::safeFileName("Другой"));
    // Names are cut at a character, never inside one.
    std::string longName;
    // Each of these letters takes two bytes in UTF-8, 80 in all, so an odd length after the cut
    // would mean half a letter was left.
    for (int i = 0; i < 40; ++i) longName += "Я";
    const std::string cut = UserLevelSets::cleanName(longName);
    EXPECT_LE(cut.size(), UserLevelSets::kMaxNameBytes);
    EXPECT_EQ(cut.size() % 2, 0u);
    // Control characters, the newline included, are dropped, not replaced by a space.
    EXPECT_EQ(UserLevelSets::cleanName("a\nb\x01"), "ab");
}

}  // namespace

namespace {

TEST(UserTopTenText, ReadsBackWhatItWritesAndRefusesAnythingElse) {
    Balance::TopNames names;
    Balance::TopScores scores{};
    // Scores fall from 100 by one per place, so the tenth entry is N9 with 91.
    for (size_t i = 0; i < names.size(); ++i) names[i] = "N" + std::to_string(i), scores[i] = int(100 - i);
    Balance::TopNames n2;
    Balance::TopScores s2{};
    ASSERT_TRUE(UserTopTen::fromText(UserTopTen::toText(names, scores), n2, s2));
    EXPECT_EQ(n2, names);
    EXPECT_EQ(s2, scores);
    const std::string all = UserTopTen::toText(names, scores);
    // Takes off exactly the last line, which must match what the loop above produced for i = 9.
    const std::string nine = all.substr(0, all.size() - std::string("91\tN9\n").size());
    // In turn: empty text, one entry too few, a score that is no number, a negative score, and one
    // entry too many.
    for (const std::string& bad : {std::string(""), nine, std::string("x\tA\n"), std::string("-5\tA\n"),
                                   UserTopTen::toText(names, scores) + "1\tEXTRA\n"}) {
        SCOPED_TRACE(bad);
        // n2 still holds the names from the accepted text, so any partial write by a refused one
        // would show up in the next check.
        EXPECT_FALSE(UserTopTen::fromText(bad, n2, s2));
        EXPECT_EQ(n2, names) << "a refused text changes nothing";
    }
    // The score file takes the set's file name with its extension swapped, so each set file has
    // its own table.
    EXPECT_EQ(UserTopTen::fileFor("mine.xml"), "levels/mine.top");
}

}  // namespace
