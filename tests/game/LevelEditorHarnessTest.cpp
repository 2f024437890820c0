// The level editor through the real program: a level painted by keys only and by taps only, saved,
// listed, played and finished; undo and redo over a mixed sequence; every rule refusing its case;
// sets placed in the data folder by hand, broken ones too; and a user set played from the
// new-game screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "game/editor/EditorGrid.h"
#include "game/editor/UserLevelSets.h"
#include "game/levels/CellCode.h"
#include "tests/support/Harness.h"

namespace {

using testing_support::countLevelRecords;
using testing_support::findObject;
using testing_support::readJson;
using testing_support::runHeadless;
using testing_support::TempDir;
using testing_support::writeEmptySaves;
using testing_support::writeText;

// Editor geometry in canvas units, as the scene lays it out.
constexpr float kCell = 26, kGridLeft = 24, kGridTop = 92;
// Palette slots in screen order: the codes 0 1 3 2 4 6 5 7 8 9.
constexpr int kPalette[] = {0, 1, 3, 2, 4, 6, 5, 7, 8, 9};

// Starts a script line: the time in seconds with three decimals and a trailing blank, so the
// caller only adds the command. For example, 1.04 gives "at 1.040 ".
std::string at(double t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "at %.3f ", t);
    return buf;
}

// A script written in order, each step after the last.
struct Script {
    // The lines written so far. The methods append here at time t and then move t on, so the order
    // of the chained calls is the order of play.
    std::string text;
    // When the next step happens, in seconds from the script's zero. A caller that appends to text
    // by hand has to move this on too, or its step shares a time with the next one.
    double t = 1.0;
    Script& key(const std::string& name, int times = 1) {
        for (int i = 0; i < times; ++i) {
            // The key is down for 0.04 s, and the next press comes 0.04 s after the release, so
            // repeats stay separate presses. Ten presses take 0.8 s.
            text += at(t) + "key down " + name + "\n" + at(t + 0.04) + "key up " + name + "\n";
            t += 0.08;
        }
        return *this;
    }
    // Writes one edge only, so the key stays down across the steps that follow. Each hold with
    // true needs a later one with false, or the key is still down when the script ends.
    Script& hold(const std::string& name, bool down) {
        text += at(t) + "key " + (down ? "down " : "up ") + name + "\n";
        t += 0.04;
        return *this;
    }
    Script& tap(float x, float y) {
        text += at(t) + "tap " + std::to_string(x) + " " + std::to_string(y) + "\n";
        t += 0.08;
        return *this;
    }
    // Aims at the middle of the cell: (16, 21) becomes x = 24 + 16 * 26 + 13 = 453 and y = 92 + 21
    // * 26 + 13 = 651.
    Script& tapCell(int m, int n) { return tap(cellX(m), cellY(n)); }
    Script& tapTile(int code) {
        // Finds the slot that shows the code, since slots are not in code order. The code has to
        // be one of those in kPalette, because the match is the only thing that ends the search.
        int k = 0;
        while (kPalette[k] != code) ++k;
        // Five slots to a row, 78 units apart, tapped 32 units in from the slot's corner. Code 6
        // is in slot 5, so column 0 and row 1, at (912, 134). The integer division k / 5 has to
        // come before the cast to float.
        return tap(880 + float(k % 5) * 78 + 32, 24 + float(k / 5) * 78 + 32);
    }
    // A finger down on one cell, through to another, and up.
    Script& drag(int m0, int n0, int m1, int n1) {
        text += at(t) + "touch down 1 " + std::to_string(cellX(m0)) + " " + std::to_string(cellY(n0)) + "\n";
        // Four moves, each a quarter of the way. From (20, 21) to (20, 0) that is 136.5 units a
        // move, more than five cells, so the editor has to join the points itself for the column
        // to come out without gaps.
        for (int s = 1; s <= 4; ++s) {
            const float x = cellX(m0) + (cellX(m1) - cellX(m0)) * float(s) / 4;
            const float y = cellY(n0) + (cellY(n1) - cellY(n0)) * float(s) / 4;
            text += at(t + 0.04 * s) + "touch move 1 " + std::to_string(x) + " " + std::to_string(y) + "\n";
        }
        // The finger lifts 0.04 s after the last move, at the end cell. The next step then waits
        // another 0.08 s.
        text += at(t + 0.2) + "touch up 1 " + std::to_string(cellX(m1)) + " " + std::to_string(cellY(n1)) + "\n";
        t += 0.28;
        return *this;
    }
    // Names the button instead of giving a position, so these steps do not depend on the layout,
    // unlike tap.
    Script& press(const std::string& name) {
        text += at(t) + "press " + name + "\n";
        t += 0.1;
        return *this;
    }
    // Asks the program to write its state to the named file. The tests read it back from their own
    // TempDir once the run is over.
    Script& dump(const std::string& file) {
        text += at(t) + "dump " + file + "\n";
        t += 0.02;
        return *this;
    }
    // Writes nothing; it only moves the next step later, to leave time for a scene or a canvas to
    // change.
    Script& wait(double s) {
        t += s;
        return *this;
    }
    // Returns the script with the quit line added and leaves text as it is. The quit comes 0.05 s
    // after t, so a wait at the end of the chain still counts.
    std::string end() { return text + at(t + 0.05) + "quit\n"; }
    static float cellX(int m) { return kGridLeft + float(m) * kCell + kCell / 2; }
    static float cellY(int n) { return kGridTop + float(n) * kCell + kCell / 2; }
};

// The result refers into the dump, so the dump has to outlive it. Without a CanvasEditor the
// static empty value is returned, and the caller's comparison fails instead of a null pointer
// being followed.
const engine::Json& editorState(const engine::Json& dump) {
    static const engine::Json none;
    const engine::Json* ed = findObject(dump, "CanvasEditor");
    return ed ? (*ed)["state"] : none;
}

// The level both sessions paint: the runner on the floor, a chest two cells right of him and the
// exit ladder two cells further, the whole column up to the top row.
EditorGrid paintedLevel() {
    EditorGrid g;
    g.paint(16, 21, cell::RunnerStart);
    g.paint(18, 21, cell::Chest);
    // The stroke covers rows 21 to 0 of column 20, which is 22 cells with both ends included.
    g.paintLine(20, 21, 20, 0, cell::ExitPiece);
    return g;
}

// Play, once the game scene is up: right to the ladder (the chest on the way), up to the top row.
// A win in a try-out comes back to the editor (skin 2 waits 3.5 s after it).
void finishInGame(Script& s) {
    // Right is down for 0.70 s (the 0.04 s step of hold plus the wait), and up for 5.54 s. The
    // last wait of 4.5 s outlasts the 3.5 s after a win even if the win comes just as the up key
    // is released.
    s.wait(2.6).dump("game.json").hold("right", true).wait(0.66).hold("right", false).hold("up", true).wait(5.5);
    // Both file names are fixed, and expectPlayedAndBack reads the same two, so a test can use
    // this pair once in a run.
    s.hold("up", false).wait(4.5).dump("back.json");
}

void expectPlayedAndBack(const TempDir& dir, const std::string& level) {
    auto game = readJson(dir / "game.json");
    auto back = readJson(dir / "back.json");
    ASSERT_TRUE(game && back);
    EXPECT_EQ((*game)["scene"].asString(), "003_Game");
    EXPECT_TRUE((*game)["balance"]["onTest"].asBool()) << "a try-out is a test game";
    EXPECT_EQ((*game)["balance"]["chestsLeft"].asInt(), 1) << "the painted level is the one in play";
    EXPECT_EQ((*back)["scene"].asString(), "007_Editor") << "the win came back to the editor";
    EXPECT_EQ(editorState(*back)["level"].asString(), level) << "with the grid as it was";
    EXPECT_EQ((*back)["balance"]["numScore"].asInt(), 0);
    EXPECT_FALSE((*back)["balance"]["onTest"].asBool());
    EXPECT_EQ((*back)["balance"]["maxLevel"].asInt(), 3) << "the shipped set is in play again";
}

const std::string kLevels = std::string(BRICKFIRE_TEST_DATA) + "/menu/quick_levels.xml";

// The extra arguments go after the common ones. Each extra setting has to bring its own "--set" in
// front of it.
std::vector<std::string> editorArgs(std::vector<std::string> more = {}) {
    std::vector<std::string> args = {"--scene", "007_Editor", "--levels", kLevels, "--set", "onAI=False"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

TEST(LevelEditorHarness, ALevelPaintedByKeysOnlyIsSavedListedPlayedAndFinished) {
    TempDir dir;
    writeEmptySaves(dir);
    Script s;
    // The cursor starts in the middle (16, 11) with the brick chosen; Q steps back through the
    // palette: the eraser, then the runner.
    s.key("q", 2).key("down", 10).key("space");
    // Three steps back from the runner's slot 9 reach slot 6, the chest. The cursor goes from
    // column 16 to 18 on the floor row.
    s.key("q", 3).key("right", 2).key("space");  // the chest
    // One step on is slot 7, the exit ladder. With space held, 21 presses of up take the cursor
    // from row 21 to row 0, painting as it goes.
    s.key("e").key("right", 2).hold("space", true).key("up", 21).hold("space", false);  // exit ladder, one stroke
    s.dump("painted.json");
    // Over to the buttons: the focus starts on PLAY; SAVE is left of it, SETS above PLAY.
    s.key("tab").key("left").key("return").wait(0.1).dump("saved.json");
    // The focus is on SAVE after the save, so the way to SETS is up and then right.
    s.key("up").key("right").key("return").wait(0.2).dump("listed.json");
    s.key("escape").wait(0.2).key("return");  // back, and PLAY has the focus again
    finishInGame(s);
    auto r = runHeadless(dir, editorArgs(), s.end());
    ASSERT_EQ(r.exitStatus, 0) << r.output;

    auto painted = readJson(dir / "painted.json");
    auto saved = readJson(dir / "saved.json");
    auto listed = readJson(dir / "listed.json");
    ASSERT_TRUE(painted && saved && listed);
    // The expected string comes from the same EditorGrid calls made directly. The comparison
    // therefore tests how the keys reach the grid, not the grid's own painting.
    const std::string level = paintedLevel().levelString();
    EXPECT_EQ(editorState(*painted)["level"].asString(), level);
    EXPECT_EQ(countLevelRecords(dir / "data" / "levels" / "my_levels.xml"), 1);
    // A rule's refusal would show up here as a fault. The proof further down is a separate result
    // and does not count as one.
    EXPECT_EQ(editorState(*saved)["faults"].size(), 0u);
    EXPECT_TRUE((*listed)["canvases"]["CanvasEditorSets"].asBool());
    const engine::Json* list = findObject(*listed, "CanvasEditorSets");
    ASSERT_TRUE(list);
    ASSERT_EQ((*list)["state"]["sets"].size(), 1u);
    EXPECT_EQ((*list)["state"]["sets"][0]["file"].asString(), "my_levels.xml");
    EXPECT_EQ((*list)["state"]["sets"][0]["levels"].asInt(), 1);
    // Saving asked the route planner, which finishes it: the list marks it proven.
    EXPECT_EQ(editorState(*saved)["proof"].asString(), "proven");
    EXPECT_EQ((*list)["state"]["sets"][0]["proven"].asInt(), 1);
    expectPlayedAndBack(dir, level);
}

TEST(LevelEditorHarness, ALevelThePlannerCannotFinishIsSavedWithoutTheProvenMark) {
    TempDir dir;
    writeEmptySaves(dir);
    Script s;
    // The chest can be taken, but the exit ladder is one piece on the floor: no way to the top row.
    s.tapTile(cell::RunnerStart).tapCell(16, 21);
    s.tapTile(cell::Chest).tapCell(18, 21);
    s.tapTile(cell::ExitPiece).tapCell(20, 21);
    s.tap(971, 462).wait(0.1).dump("saved.json");  // SAVE
    s.tap(1164, 390).wait(0.2).dump("listed.json");  // SETS
    auto r = runHeadless(dir, editorArgs(), s.end());
    ASSERT_EQ(r.exitStatus, 0) << r.output;
    auto saved = readJson(dir / "saved.json");
    auto listed = readJson(dir / "listed.json");
    ASSERT_TRUE(saved && listed);
    EXPECT_EQ(countLevelRecords(dir / "data" / "levels" / "my_levels.xml"), 1) << "saved all the same";
    EXPECT_EQ(editorState(*saved)["proof"].asString(), "not proven");
    const engine::Json* list = findObject(*listed, "CanvasEditorSets");
    ASSERT_TRUE(list);
    EXPECT_EQ((*list)["state"]["sets"][0]["proven"].asInt(), 0);
}

TEST(LevelEditorHarness, ALevelPaintedByTapsOnlyIsSavedListedPlayedAndFinished) {
    TempDir dir;
    writeEmptySaves(dir);
    Script s;
    s.tapTile(cell::RunnerStart).tapCell(16, 21);
    s.tapTile(cell::Chest).tapCell(18, 21);
    s.tapTile(cell::ExitPiece).drag(20, 21, 20, 0);
    s.dump("painted.json");
    s.tap(971, 462).wait(0.1);  // SAVE
    s.tap(1164, 390).wait(0.2).dump("listed.json");  // SETS
    s.tap(640, 686).wait(0.2);  // BACK
    s.tap(1164, 462);  // PLAY
    finishInGame(s);
    auto r = runHeadless(dir, editorArgs(), s.end());
    ASSERT_EQ(r.exitStatus, 0) << r.output;
    auto painted = readJson(dir / "painted.json");
    auto listed = readJson(dir / "listed.json");
    ASSERT_TRUE(painted && listed);
    const std::string level = paintedLevel().levelString();
    EXPECT_EQ(editorState(*painted)["level"].asString(), level);
    EXPECT_EQ(countLevelRecords(dir / "data" / "levels" / "my_levels.xml"), 1);
    EXPECT_TRUE((*listed)["canvases"]["CanvasEditorSets"].asBool());
    expectPlayedAndBack(dir, level);
}

TEST(LevelEditorHarness, UndoAndRedoStepOverKeysTapsDragsAndFills) {
    TempDir dir;
    writeEmptySaves(dir);
    Script s;
    s.key("space").dump("0.json");  // a brick at the cursor (16, 11)
    s.tapTile(cell::Ladder).drag(2, 2, 6, 2).dump("1.json");  // a line of ladder, one step
    s.tapTile(cell::Concrete).tapCell(30, 20).dump("2.json");
    s.press("ButtonFill").tapTile(cell::Chain).tapCell(0, 21).dump("3.json");  // every empty cell
    s.press("ButtonUndo").dump("4.json");
    s.press("ButtonUndo").dump("5.json");
    s.press("ButtonRedo").dump("6.json");
    s.key("z").key("z").dump("7.json");
    s.key("y").dump("8.json");
    auto r = runHeadless(dir, editorArgs(), s.end());
    ASSERT_EQ(r.exitStatus, 0) << r.output;

    EditorGrid g;
    std::vector<std::string> want;
    g.paint(16, 11, cell::Brick);
    want.push_back(g.levelString());
    g.paintLine(2, 2, 6, 2, cell::Ladder);
    want.push_back(g.levelString());
    g.paint(30, 20, cell::Concrete);
    want.push_back(g.levelString());
    g.fill(0, 21, cell::Chain);
    want.push_back(g.levelString());
    want.push_back(want[2]);  // undo the fill
    want.push_back(want[1]);  // undo the concrete
    want.push_back(want[2]);  // redo it
    want.push_back(want[0]);  // undo twice: the line goes whole
    want.push_back(want[1]);
    for (size_t k = 0; k < want.size(); ++k) {
        SCOPED_TRACE("step " + std::to_string(k));
        auto d = readJson(dir / (std::to_string(k) + ".json"));
        ASSERT_TRUE(d);
        EXPECT_EQ(editorState(*d)["level"].asString(), want[k]);
    }
}

// A level string on one line, for --set: rows of codes drawn as in LevelEditorTest's fixtures.
std::string oneLine(const EditorGrid& g) {
    // Only the row breaks change, to blanks; the codes and their order stay, so the whole level
    // fits in one argument.
    std::string s = g.levelString();
    for (char& c : s)
        if (c == '\n') c = ' ';
    return s;
}

TEST(LevelEditorHarness, EveryRuleRefusesItsCaseWithItsReasonAndMark) {
    struct Case {
        const char* what;
        EditorGrid level;
        const char* rule;
        int m, n;  // the marked cell, -1 for the whole grid
        const char* reason;
    };
    // Each grid breaks exactly one rule, because the check below wants a single fault. None of
    // them has an exit ladder, and none is faulted for it, so a missing exit is not among the
    // rules tested here.
    std::vector<Case> cases;
    {
        EditorGrid g;
        // With no runner there is nobody to reach this chest, yet only the missing runner is to be
        // reported.
        g.paint(5, 21, cell::Chest);
        cases.push_back({"no runner", g, "RULE_NO_RUNNER", -1, -1, "The level needs a runner."});
    }
    {
        EditorGrid g;
        g.paint(2, 21, cell::RunnerStart);
        g.paint(5, 21, cell::Chest);
        // The second runner is the one to be marked, at (9, 21); the one at column 2 is the runner
        // that may stay.
        g.paint(9, 21, cell::RunnerStart);
        cases.push_back({"two runners", g, "RULE_MANY_RUNNERS", 9, 21, "One runner only: remove the marked."});
    }
    {
        EditorGrid g;
        g.paint(2, 21, cell::RunnerStart);
        cases.push_back({"no chest", g, "RULE_NO_CHEST", -1, -1, "The level needs at least one chest."});
    }
    {
        EditorGrid g;
        g.paint(2, 21, cell::RunnerStart);
        g.paint(3, 21, cell::Chest);
        // Columns 10 to 16 make seven robots. The first six, up to column 15, are allowed, so the
        // mark falls on column 16.
        for (int m = 10; m < 17; ++m) g.paint(m, 21, cell::RobotStart);
        cases.push_back({"seven robots", g, "RULE_MANY_ROBOTS", 16, 21, "Six robots at most: remove the marked."});
    }
    {
        EditorGrid g;
        g.paint(2, 21, cell::RunnerStart);
        // The concrete stands on the floor between the runner at column 2 and the chest at column
        // 12, and there is no ladder to get over it.
        g.paint(8, 21, cell::Concrete);
        g.paint(12, 21, cell::Chest);
        cases.push_back({"a chest behind concrete", g, "RULE_CHEST_UNREACHABLE", 12, 21,
                         "The runner cannot reach the marked chest."});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so the later check that no set file exists sees only this
        // case's run.
        TempDir dir;
        writeEmptySaves(dir);
        Script s;
        // Save and play are tried in one session on the same level, as both have to refuse it. The
        // wait before the second dump leaves time for a change of scene that must not happen.
        s.press("ButtonSave").dump("save.json").press("ButtonPlay").wait(0.3).dump("play.json");
        auto r = runHeadless(dir, editorArgs({"--set", "editorLine=" + oneLine(c.level)}), s.end());
        ASSERT_EQ(r.exitStatus, 0) << r.output;
        auto save = readJson(dir / "save.json");
        auto play = readJson(dir / "play.json");
        ASSERT_TRUE(save && play);
        const engine::Json& faults = editorState(*save)["faults"];
        ASSERT_EQ(faults.size(), 1u);
        EXPECT_EQ(faults[0]["rule"].asString(), c.rule);
        EXPECT_EQ((*save)["texts"]["EditorReason_0"].asString(), c.reason);
        // A fault on a cell has its own mark and gives the cell's position. A fault of the whole
        // level lights the mark around the grid instead.
        if (c.m >= 0) {
            const engine::Json* mark = findObject(*save, "RuleMark_0");
            ASSERT_TRUE(mark);
            EXPECT_TRUE((*mark)["active"].asBool());
            EXPECT_EQ(faults[0]["m"].asInt(), c.m);
            EXPECT_EQ(faults[0]["n"].asInt(), c.n);
        } else {
            const engine::Json* mark = findObject(*save, "EditorGridMark");
            ASSERT_TRUE(mark);
            EXPECT_TRUE((*mark)["active"].asBool());
        }
        EXPECT_FALSE(std::filesystem::exists(dir / "data" / "levels" / "my_levels.xml")) << "nothing saved";
        EXPECT_EQ((*play)["scene"].asString(), "007_Editor") << "nothing played";
        EXPECT_EQ(editorState(*play)["faults"].size(), 1u);
    }
}

// A set that cannot be read stays in the list with its reason, so the player can see which file is
// at fault. It does not keep the good sets from being listed or opened.
TEST(LevelEditorHarness, SetsPlacedByHandAreListedAndABrokenOneSaysWhy) {
    TempDir dir;
    writeEmptySaves(dir);
    EditorGrid g = paintedLevel();
    // The names begin with a, b and c, and the checks expect the sets at indexes 0, 1 and 2 in
    // that order.
    writeText(dir / "data" / "levels" / "a_hand.xml",
              UserLevelSets::toXml({"a_hand.xml", "", {{"One", g.levelString()}, {"Two", g.levelString()}}, ""}));
    // This one is sound XML with a level that is too short, while the next is cut off in mid-tag.
    // The two have to fail with different reasons.
    writeText(dir / "data" / "levels" / "b_broken.xml", "<levels><record><level>1;2;3</level></record></levels>");
    writeText(dir / "data" / "levels" / "c_torn.xml", "<levels><record><level>");
    Script s;
    s.press("ButtonSets").wait(0.2).dump("list.json");
    s.press("ButtonSetNext").dump("broken.json");
    s.press("ButtonSetNext").dump("torn.json");
    // The third step passes the last of the three sets and comes round to the first. SetLevel_1
    // counts from zero, so it is the second level, "Two".
    s.press("ButtonSetNext").press("SetLevel_1").wait(0.1).dump("picked.json");
    auto r = runHeadless(dir, editorArgs(), s.end());
    ASSERT_EQ(r.exitStatus, 0) << r.output;
    auto list = readJson(dir / "list.json");
    auto broken = readJson(dir / "broken.json");
    auto torn = readJson(dir / "torn.json");
    auto picked = readJson(dir / "picked.json");
    ASSERT_TRUE(list && broken && torn && picked);
    const engine::Json& sets = (*findObject(*list, "CanvasEditorSets"))["state"]["sets"];
    ASSERT_EQ(sets.size(), 3u);
    EXPECT_TRUE(sets[0]["ok"].asBool());
    EXPECT_EQ(sets[0]["levels"].asInt(), 2);
    EXPECT_FALSE(sets[1]["ok"].asBool());
    EXPECT_FALSE(sets[2]["ok"].asBool());
    EXPECT_EQ((*list)["texts"]["SetLevelName_1"].asString(), "Two");
    // A level has 32 columns by 22 rows, which makes the 704 fields. The message counts levels
    // from 1, unlike the SetLevel names.
    EXPECT_EQ((*broken)["texts"]["EditorSetStatus"].asString(),
              "BROKEN: level 1: the level has 3 fields, 704 are needed");
    EXPECT_NE((*torn)["texts"]["EditorSetStatus"].asString().find("BROKEN: not XML"), std::string::npos);
    EXPECT_EQ((*picked)["scene"].asString(), "007_Editor");
    EXPECT_TRUE((*picked)["canvases"]["CanvasEditor"].asBool());
    // Both levels in the set have this same grid, so it is the name checked next that shows which
    // of them was opened.
    EXPECT_EQ(editorState(*picked)["level"].asString(), g.levelString());
    EXPECT_EQ(editorState(*picked)["name"].asString(), "Two");
    EXPECT_EQ(editorState(*picked)["set"].asString(), "a_hand.xml");
}

TEST(LevelEditorHarness, AUserSetIsPlayedFromTheNewGameScreen) {
    TempDir dir;
    writeEmptySaves(dir);
    EditorGrid g = paintedLevel();
    writeText(dir / "data" / "levels" / "hand.xml",
              UserLevelSets::toXml({"hand.xml", "", {{"One", g.levelString()}}, ""}));
    writeText(dir / "data" / "levels" / "broken.xml", "not a set");
    Script s;
    s.press("ButtonNewGame").wait(0.5).dump("shipped.json").press("ButtonLevelSet").wait(0.2).dump("chosen.json");
    s.press("ButtonStart").wait(2.4).dump("game.json");
    auto r = runHeadless(dir, {"--scene", "001_MainMenu", "--levels", kLevels, "--set", "onAI=False"}, s.end());
    ASSERT_EQ(r.exitStatus, 0) << r.output;
    auto shipped = readJson(dir / "shipped.json");
    auto chosen = readJson(dir / "chosen.json");
    auto game = readJson(dir / "game.json");
    ASSERT_TRUE(shipped && chosen && game);
    EXPECT_EQ((*shipped)["texts"]["ButtonLevelSetText"].asString(), "SET: BRICKFIRE");
    const engine::Json* ng = findObject(*shipped, "CanvasNewGame");
    ASSERT_TRUE(ng);
    EXPECT_EQ((*ng)["state"]["sets"].size(), 1u) << "the broken set is not offered";
    EXPECT_EQ((*chosen)["texts"]["ButtonLevelSetText"].asString(), "SET: hand");
    EXPECT_EQ((*chosen)["balance"]["maxLevel"].asInt(), 1);
    EXPECT_EQ((*game)["scene"].asString(), "003_Game");
    EXPECT_EQ((*game)["balance"]["levelSetName"].asString(), "hand.xml");
    EXPECT_FALSE((*game)["balance"]["onTest"].asBool());
    EXPECT_EQ((*game)["balance"]["chestsLeft"].asInt(), 1) << "the user set's level is laid out";
}

}  // namespace

namespace {

// A user set's game over enters the set's own table, and the shipped table and its record stay
// as they were.
TEST(LevelEditorHarness, AUserSetsResultEntersItsOwnTopTen) {
    TempDir dir;
    writeEmptySaves(dir);
    EditorGrid g;  // a robot two cells from the runner: caught at once
    g.paint(2, 21, cell::RunnerStart);
    g.paint(5, 21, cell::RobotStart);
    g.paint(12, 21, cell::Chest);
    writeText(dir / "data" / "levels" / "hand.xml",
              UserLevelSets::toXml({"hand.xml", "", {{"One", g.levelString()}}, ""}));
    const std::string script =
        "at 1.0 press ButtonNewGame\nat 1.6 press ButtonLevelSet\nat 1.8 press ButtonStart\n"
        "at 3.5 key down z\nat 3.6 key up z\n"
        "at 19 dump over.json\nat 21 press GameOverClose\nat 21.5 dump rating.json\n"
        "at 23 press RatingClose\nat 23.5 dump menu.json\nat 23.6 quit\n";
    auto r = runHeadless(dir,
                         {"--scene", "001_MainMenu", "--levels", kLevels, "--fps", "30", "--set", "numLivesStart=1",
                          "--set", "isNamePlayer=True", "--set", "namePlayer=ANNA"},
                         script);
    ASSERT_EQ(r.exitStatus, 0) << r.output;
    auto over = readJson(dir / "over.json");
    auto rating = readJson(dir / "rating.json");
    auto menu = readJson(dir / "menu.json");
    ASSERT_TRUE(over && rating && menu);
    EXPECT_TRUE((*over)["balance"]["onGameOver"].asBool());
    EXPECT_EQ((*rating)["balance"]["topSetName"].asString(), "hand.xml");
    EXPECT_EQ((*rating)["balance"]["nameTopLocal"][0].asString(), "ANNA") << "the set's table is on show";
    const std::string table = testing_support::readText(dir / "data" / "levels" / "hand.top");
    EXPECT_EQ(table.rfind("0\tANNA\n", 0), 0u) << table;
    EXPECT_EQ((*menu)["balance"]["nameTopLocal"][0].asString(), "OLIVER") << "the shipped table is back";
    EXPECT_EQ((*menu)["balance"]["valueTopLocal"][0].asInt(), 100000);
    EXPECT_EQ((*menu)["balance"]["topSetName"].asString(), "");
    EXPECT_EQ(testing_support::readText(dir / "data" / "rating148.dgm"), "") << "the shipped record is untouched";
}

}  // namespace

namespace {

// The same tools on a pad: the d-pad moves the cursor, A paints (held: a line), the shoulders
// change the tile, X fills, Y undoes and B redoes.
TEST(LevelEditorHarness, APadPaintsFillsUndoesAndRedoes) {
    TempDir dir;
    writeEmptySaves(dir);
    std::string script;
    double t = 1.0;
    auto pad = [&](const std::string& button, int times = 1) {
        for (int i = 0; i < times; ++i) {
            script += at(t) + "pad down " + button + "\n" + at(t + 0.04) + "pad up " + button + "\n";
            t += 0.08;
        }
    };
    auto dumpAt = [&](const std::string& file) {
        script += at(t) + "dump " + file + "\n";
        t += 0.02;
    };
    pad("a");  // a brick at (16, 11)
    pad("rightshoulder", 2);  // brick, concrete, ladder
    script += at(t) + "pad down a\n";  // held: a line of ladder down to (16, 14)
    t += 0.04;
    pad("dpdown", 3);
    script += at(t) + "pad up a\n";
    t += 0.04;
    dumpAt("line.json");
    pad("leftshoulder", 3);  // back to the eraser
    pad("dpright", 4);
    pad("rightshoulder", 4);  // eraser, brick, concrete, ladder, chain
    pad("x");  // chain over every empty cell
    dumpAt("fill.json");
    pad("y");
    dumpAt("undo.json");
    pad("b");
    dumpAt("redo.json");
    auto r = runHeadless(dir, editorArgs(), script + at(t + 0.05) + "quit\n");
    ASSERT_EQ(r.exitStatus, 0) << r.output;

    EditorGrid g;
    g.paint(16, 11, cell::Brick);
    g.paintLine(16, 11, 16, 14, cell::Ladder);
    const std::string line = g.levelString();
    g.fill(20, 14, cell::Chain);
    const std::string filled = g.levelString();
    auto lineDump = readJson(dir / "line.json");
    auto fillDump = readJson(dir / "fill.json");
    auto undoDump = readJson(dir / "undo.json");
    auto redoDump = readJson(dir / "redo.json");
    ASSERT_TRUE(lineDump && fillDump && undoDump && redoDump);
    EXPECT_EQ(editorState(*lineDump)["level"].asString(), line);
    EXPECT_EQ(editorState(*fillDump)["level"].asString(), filled);
    EXPECT_EQ(editorState(*undoDump)["level"].asString(), line);
    EXPECT_EQ(editorState(*redoDump)["level"].asString(), filled);
}

}  // namespace

namespace {

// The name takes typed text and Backspace; Enter or Escape ends it without leaving the editor, and
// a save writes the name into the set.
TEST(LevelEditorHarness, TheNameIsTypedAndSavedWithTheLevel) {
    TempDir dir;
    writeEmptySaves(dir);
    Script s;
    s.press("ButtonName");
    // Script has no method for typed text, so the line is added directly and t is moved on by
    // hand.
    s.text += at(s.t) + "text Cellar run!\n";
    s.t += 0.1;
    // The backspace takes off the "!", which leaves "Cellar run". The first dump is taken while
    // the name is still being edited, the second after Escape has ended it.
    s.key("backspace").dump("typing.json").key("escape").wait(0.1).dump("named.json");
    s.press("ButtonSave").wait(0.1);
    // The level has to pass the rules, or the save would be refused and there would be no file to
    // read the name from.
    auto r = runHeadless(dir, editorArgs({"--set", "editorLine=" + oneLine(paintedLevel())}), s.end());
    ASSERT_EQ(r.exitStatus, 0) << r.output;
    auto typing = readJson(dir / "typing.json");
    auto named = readJson(dir / "named.json");
    ASSERT_TRUE(typing && named);
    EXPECT_EQ(editorState(*typing)["mode"].asString(), "name");
    EXPECT_EQ(editorState(*named)["name"].asString(), "Cellar run");
    EXPECT_EQ(editorState(*named)["mode"].asString(), "grid");
    EXPECT_EQ((*named)["scene"].asString(), "007_Editor") << "Escape ended the name, not the visit";
    // Reads the file itself instead of a dump, so the name is shown to have reached the disk and
    // not just the editor's state.
    auto set = UserLevelSets::read(dir / "data" / "levels" / "my_levels.xml");
    ASSERT_TRUE(set.ok()) << set.broken;
    ASSERT_EQ(set.levels.size(), 1u);
    EXPECT_EQ(set.levels[0].name, "Cellar run");
}

}  // namespace
