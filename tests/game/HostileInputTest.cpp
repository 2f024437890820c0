// Input from outside that once crashed, overflowed or hung the program: level sets, scripts, sprite
// files, control lines and saved numbers. Each must end in a clear message, never in a crash.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/services/Resources.h"
#include "game/control/custom/ControlLine.h"
#include "game/control/custom/DefaultControl.h"
#include "tests/support/Harness.h"

using namespace testing_support;

namespace {

namespace fs = std::filesystem;

// One shipped-looking record with a valid level, so a set that loads has something to offer.
std::string levelRecord() {
    // Builds 704 cells with a ";" between them and none after the last: the first round adds "9;",
    // the last one just "0".
    std::string cells;
    for (int i = 0; i < 704; ++i) cells += (i == 0 ? "9" : "0") + std::string(i + 1 < 704 ? ";" : "");
    return "  <record><level>" + cells + "</level></record>\n";
}

// One run of the program. A null setUp means that the script alone is the bad input and no extra
// arguments are needed.
struct HarnessCase {
    const char* name;
    // Writes what the run needs into the folder and returns the program's arguments.
    std::function<std::vector<std::string>(const TempDir&)> setUp;
    std::string script;
    const char* message;  // a part of the output
    bool refused;  // a non-zero exit; otherwise the start-up reaches a menu scene
};

// Holds what a run leaves behind, so the checks can wait until all runs are over. The scene stays
// empty when the run wrote no dump.
struct Outcome {
    RunResult run;
    std::string scene;
};

std::vector<std::string> levels(const TempDir& dir, const std::string& xml) {
    writeText(dir / "levels.xml", xml);
    return {"--levels", (dir / "levels.xml").string()};
}

}  // namespace

TEST(HostileInputHarness, RefusesOrSurvivesBadInput) {
    // Used by the cases that must still start up. The dump is written to d.json, from which the
    // scene name is read after the run.
    const std::string menuDump = "at 4 dump d.json\n";
    const std::vector<HarnessCase> cases = {
        {"a level nested 50000 elements deep",
         [](const TempDir& d) {
             std::string deep;
             for (int i = 0; i < 50000; ++i) deep += "<a>";
             deep += "x";
             for (int i = 0; i < 50000; ++i) deep += "</a>";
             // A good record stands before the deep one. The set must still load, so one bad
             // record does not take the others with it.
             return levels(d, "<set>\n" + levelRecord() + "  <record><level>" + deep + "</level></record>\n</set>\n");
         },
         menuDump, "Levels_XML_150 loaded", false},
        {"a 20 MB level set",
         [](const TempDir& d) {
             std::string xml = "<set>\n";
             const std::string record = levelRecord();
             while (xml.size() < 20'000'000) xml += record;
             return levels(d, xml + "</set>\n");
         },
         menuDump, "Error loading Levels_XML_150:\nthe file is larger than 16 MiB", false},
        {"a time of nan", nullptr, "at nan quit\n", "script line 1: the time \"nan\" is not a number", true},
        {"a time of inf", nullptr, "at 0.5 quit\nat inf quit\n", "script line 2: the time \"inf\" is not a number",
         true},
        {"a 1 MB line", nullptr, "at 0 dump " + std::string(1 << 20, 'a') + "\n", "script line 1: longer than 64 KiB",
         true},
        {"a 17 MiB script",
         [](const TempDir& d) {
             std::string text;
             while (text.size() <= (size_t(17) << 20)) text += "# a comment line of a long recorded session\n";
             writeText(d / "big.txt", text);
             // This script is passed as a file argument, so the case's own script field stays
             // empty.
             return std::vector<std::string>{"--script", (d / "big.txt").string()};
         },
         "", "is larger than 16 MiB", true},
        {"a touch id of 1e30", nullptr, "at 0 touch down 1e30 10 10\n", "the touch id \"1e30\" is not a whole number",
         true},
        {"a touch far off the canvas", nullptr, "at 0 tap 1e300 10\n", "expected \"at T tap X Y\"", true},
        {"scancode 99999", nullptr, "at 0 key down sc99999\n", "unknown key \"sc99999\"", true},
        {"max-seconds of inf",
         [](const TempDir&) {
             return std::vector<std::string>{"--max-seconds", "inf"};
         },
         "", "--max-seconds needs a positive number, got \"inf\"", true},
    };

    // Sized before the runs start. Each run writes only to its own slot, so the parallel runs need
    // no lock.
    std::vector<Outcome> outcomes(cases.size());
    runInParallel(cases.size(), [&](size_t i) {
        // A folder per run, because the runs use the same file names. It is deleted when the
        // lambda ends, so the dump has to be read before that.
        TempDir dir;
        // Calling an empty std::function throws, hence the test for the cases without a setUp.
        std::vector<std::string> args = cases[i].setUp ? cases[i].setUp(dir) : std::vector<std::string>{};
        args.push_back("--verbose");  // the level reader's complaints are info lines
        outcomes[i].run = runHeadless(dir, args, cases[i].script);
        // A refused run normally leaves no dump. The scene then stays empty, and only the cases
        // that must start look at it.
        if (auto d = readJson(dir / "d.json")) outcomes[i].scene = (*d)["scene"].asString();
    });

    // The checks run one after another here rather than inside the parallel runs, so each failure
    // carries the name of its case.
    for (size_t i = 0; i < cases.size(); ++i) {
        const HarnessCase& c = cases[i];
        const RunResult& r = outcomes[i].run;
        SCOPED_TRACE(c.name);
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output.substr(0, 2000);
        // A message quotes only a little of what it complains about.
        EXPECT_LT(r.output.size(), 64u * 1024u);
        // A process killed by a signal is reported as 128 plus the signal number, for example 139
        // for a segmentation fault.
        EXPECT_LT(r.exitStatus, 128) << "the program died of a signal";
        if (c.refused) {
            EXPECT_NE(r.exitStatus, 0);
        } else {
            EXPECT_EQ(r.exitStatus, 0);
            EXPECT_TRUE(outcomes[i].scene == "000_SelectStyle" || outcomes[i].scene == "001_MainMenu")
                << "scene \"" << outcomes[i].scene << "\"";
        }
    }
}

TEST(HostileInput, SpriteFilesWithStrayBlanksOrTooLarge) {
    TempDir dir;
    engine::Resources resources(dir.path());
    // A line of a lone form feed (and other blanks) among the header lines of a sheet.
    writeText(dir / "sprites/odd.sprite", "colour r #FF0000\n\f\nsheet dot\n \v\t\f\r\nsize 1 1\npixels\nr\nend\n");
    // Four MiB of "x" plus the "# " and the line end make 4,194,307 bytes, three above the limit.
    // It is a single comment, so only its size can be wrong.
    writeText(dir / "sprites/huge.sprite", "# " + std::string(size_t(4) << 20, 'x') + "\n");
    engine::SpriteLibrary library(resources);
    std::string error;
    // One bad file makes loadAll() return false, but it does not stop the others: the sheet from
    // odd.sprite is there afterwards.
    EXPECT_FALSE(library.loadAll(error));
    EXPECT_NE(error.find("huge.sprite: is larger than 4 MiB"), std::string::npos) << error;
    // The blank lines in odd.sprite must count as empty lines, so its name may not appear in the
    // error.
    EXPECT_EQ(error.find("odd.sprite"), std::string::npos) << error;
    // A sheet is found under the file's name without its ending, then "/" and the sheet's own
    // name.
    EXPECT_TRUE(library.has("odd/dot"));
}

TEST(HostileInput, ControlLineCountsAndFieldsOutOfRange) {
    const std::string good = DefaultControl::kLine;
    // Everything up to and including the last "&", so a case can put its own button count behind
    // it. The cases on field 0 do the opposite and keep all from the first "&" on.
    const std::string head = good.substr(0, good.rfind('&') + 1);
    struct Case {
        std::string line;
        const char* message;
    } cases[] = {
        {head + "1e30", "button count of the control line is not a whole number: \"1e30\""},
        {head + "-3e9", "button count of the control line is not a whole number"},
        {head + "nan", "button count of the control line is not a whole number"},
        {"1e30" + good.substr(good.find('&')), "field 0 of the control line is not a number"},
        {"inf" + good.substr(good.find('&')), "field 0 of the control line is not a number"},
    };
    for (auto& c : cases) {
        std::string error;
        // "-3e9" has no fraction but lies below the smallest int, so the count check covers the
        // range too. In field 0, 1e30 is refused just like inf, although it is finite.
        EXPECT_FALSE(ControlLine::parse(c.line, &error)) << c.line;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    // The value decides, not the spelling: "6.0" is whole and gives 6.
    auto six = ControlLine::parse(head + "6.0");
    ASSERT_TRUE(six);
    EXPECT_EQ(six->numButtons, 6);
}

TEST(HostileInput, JsonNumbersOutsideTheIntRange) {
    // JSON has no word for nan or infinity, alone or inside an array. The last text is a string
    // whose high surrogate is not followed by a low one.
    for (const char* bad : {"nan", "inf", "-Infinity", "[1, nan]", "\"\\ud800\\u0041\""})
        EXPECT_FALSE(engine::Json::parse(bad)) << bad;
    struct {
        const char* text;
        int value;
    } ints[] = {{"1e30", INT_MAX}, {"-1e30", INT_MIN}, {"-7.9", -7}, {"2147483647", INT_MAX}};
    for (auto& c : ints) {
        auto j = engine::Json::parse(c.text);
        ASSERT_TRUE(j) << c.text;
        EXPECT_EQ(j->asInt(), c.value) << c.text;
    }
}
