// Loading the level sets: XML records into Balance's level lists, and parse failures.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Engine.h"
#include "engine/core/Clock.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/services/Resources.h"
#include "game/Balance.h"
#include "game/Loading.h"
#include "game/tools/LevelSetLoader.h"
#include "game/tools/StandaloneLoader.h"
#include "game/tools/XmlTools.h"

namespace fs = std::filesystem;

namespace {

// Feeds made-up XML to the level loaders and checks the lists and counters they leave in Balance
// and the lines they leave in the log. The fixture owns the resources, clock and scene manager and
// lends them to the global services by pointer, so they are set before a loader runs and cleared
// before the fixture dies. Tests call provide() first, then load, then read the shared state. The
// last test reaches the loader through a scene and counted frames instead of a direct call.
class LevelSetLoad : public ::testing::Test {
protected:
    fs::path dir;
    engine::Resources resources{fs::path(BRICKFIRE_TEST_DATA) / "levels"};
    engine::Clock clock;
    engine::SceneManager scenes;

    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's folder.
        dir = fs::temp_directory_path() / ("brickfire-levelset-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        engine::services().resources = &resources;
        engine::services().clock = &clock;
        engine::services().scenes = &scenes;
        Balance::resetToDefaults();
        engine::Log::setEcho(false);
        // The log is shared by the whole process, so a line left by an earlier test could satisfy
        // logged().
        engine::Log::clear();
    }
    void TearDown() override {
        // The scene goes first, while the service pointers its components may use still name live
        // objects.
        scenes.unloadCurrent();
        engine::services() = engine::Services{};
        Balance::resetToDefaults();
        engine::Log::clear();
        engine::Log::setEcho(true);
        fs::remove_all(dir);
    }
    // Points the resource `name` at a file holding `xml`.
    void provide(const std::string& name, const std::string& xml) {
        fs::path p = dir / (name + ".xml");
        // The unnamed stream closes at the end of the statement, so the file is complete before it
        // is registered.
        std::ofstream(p, std::ios::binary) << xml;
        resources.overrideText(name, p);
    }
    static bool logged(const std::string& part, engine::Log::Level level) {
        for (auto& l : engine::Log::lines())
            if (l.level == level && l.text.find(part) != std::string::npos) return true;
        return false;
    }
};

// Record i holds "L" and its number, so a list index can be checked against the record it came
// from.
std::string records(int count) {
    std::string xml = "<set>\n";
    for (int i = 1; i <= count; ++i) xml += "  <r><level>L" + std::to_string(i) + "</level></r>\n";
    return xml + "</set>\n";
}

}  // namespace

TEST_F(LevelSetLoad, HundredFiftyRecordsGiveMaxLevel150) {
    provide("Levels_XML_150", records(150));
    provide("Tutorial_XML", records(7));
    LevelSetLoader::loadAllSets();
    // Entry 0 is an empty placeholder that lets level numbers index the list directly: 150 records
    // give 151 entries and a maxLevel of 150.
    ASSERT_EQ(Balance::levelsArray.size(), 151u);
    EXPECT_EQ(Balance::levelsArray[0], "");
    EXPECT_EQ(Balance::levelsArray[1], "L1");
    EXPECT_EQ(Balance::levelsArray[150], "L150");
    EXPECT_EQ(Balance::maxLevel, 150);
    ASSERT_EQ(Balance::levelsArrayTut.size(), 8u);
    EXPECT_EQ(Balance::levelsArrayTut[7], "L7");
    EXPECT_TRUE(logged("Levels_XML_150 loaded", engine::Log::Level::Info));
    EXPECT_TRUE(logged("Tutorial_XML loaded", engine::Log::Level::Info));
    // Load failures are logged as Info, so hasErrors() alone would not notice one.
    EXPECT_FALSE(logged("Error loading", engine::Log::Level::Info));
    EXPECT_FALSE(engine::Log::hasErrors());
}

TEST_F(LevelSetLoad, RecordShapes) {
    provide("Levels_XML_150",
            "<?xml version=\"1.0\"?>\n"
            "<anything>\n"
            "  <!-- a note between records is not a record -->\n"
            "  <a><name>first</name><level>one</level></a>\n"
            "  <b><level>old</level><level>new</level></b>\n"  // the last one counts
            "  <c><Level>wrong case</Level></c>\n"  // no "level" child: empty
            "  <d><level><!-- route -->\n      x;<![CDATA[y;]]></level></d>\n"  // comments skipped
            "</anything>\n");
    StandaloneLoader tmpLoader;  // only its loading step; no scene needed
    tmpLoader.loadXML();
    // A record without a usable level still takes its place, so later levels keep their numbers:
    // the third record is empty and the fourth stays level 4. Its text and CDATA parts are joined,
    // with the white space kept.
    EXPECT_EQ(Balance::levelsArray, (std::vector<std::string>{"", "one", "new", "", "\n      x;y;"}));
    EXPECT_EQ(Balance::maxLevel, 4);
    EXPECT_TRUE(Balance::levelsArrayTut.empty());  // the stand-alone loader reads the level set only
    EXPECT_FALSE(Balance::onAI);
    EXPECT_EQ(Balance::numLevel, 1);
}

TEST_F(LevelSetLoad, BrokenSetKeepsWhatParsed) {
    // The cut falls inside the third closing tag, on the fourth line of the text, which is the
    // line the log must name.
    provide("Levels_XML_150", "<set>\n  <r><level>A</level></r>\n  <r><level>B</level></r>\n  <r><level>C</lev");
    pugi::xml_document doc = XmlTools::loadXml("Levels_XML_150");
    // Plain lines: only a failed news fetch is logged as an error.
    EXPECT_TRUE(logged("Error loading Levels_XML_150:\n", engine::Log::Level::Info));
    EXPECT_TRUE(logged("line 4", engine::Log::Level::Info));
    EXPECT_FALSE(engine::Log::hasErrors());
    // This line follows a failed parse too, so it marks the end of the attempt and not a whole
    // set.
    EXPECT_TRUE(logged("Levels_XML_150 loaded", engine::Log::Level::Info));

    LevelSetLoader::loadSet("Levels_XML_150", Balance::levelsArray);
    // Only the two records closed before the cut are promised; whether the third one survives is
    // left open.
    ASSERT_GE(Balance::levelsArray.size(), 3u);
    EXPECT_EQ(Balance::levelsArray[1], "A");
    EXPECT_EQ(Balance::levelsArray[2], "B");
}

TEST_F(LevelSetLoad, MissingResourceLeavesAnEmptySet) {
    LevelSetLoader::loadSet("No_Such_Set", Balance::levelsArray);
    EXPECT_EQ(Balance::levelsArray, (std::vector<std::string>{""}));
    EXPECT_TRUE(logged("Error loading No_Such_Set:", engine::Log::Level::Info));
    EXPECT_TRUE(logged("No_Such_Set loaded", engine::Log::Level::Info));
}

TEST_F(LevelSetLoad, StartUpLoaderLoadsOnceThenTellsTheLoader) {
    provide("Levels_XML_150", records(3));
    provide("Tutorial_XML", records(7));

    auto run = [&](auto check) {
        scenes.registerScene("start", [](engine::Scene& s) {
            auto& o = s.createObject("loader");
            auto& loading = o.addComponent<Loading>();
            o.addComponent<LevelSetLoader>().loadingScreen = &loading;
        });
        scenes.load("start");
        scenes.applyPendingLoad();
        // The component is looked up on each call, since the second run replaces the scene and its
        // objects.
        auto stage = [&] {
            engine::Json j = engine::Json::object();
            scenes.current()->find("loader")->getComponent<Loading>()->reportState(j);
            return j["stage"].asString();
        };
        // The clock moves first, so the update and the delayed calls of a frame see the new time.
        auto frame = [&] {
            clock.advance(0.1);
            scenes.current()->updatePhase();
            scenes.current()->delayedCallPhase();
            scenes.current()->endOfFrame();
        };
        for (int i = 0; i < 7; ++i) frame();  // 0.7 s: not yet
        EXPECT_EQ(stage(), "start");
        // Ten frames make about 1.0 s, so the hand-over must fall between 0.7 s and there.
        for (int i = 0; i < 3; ++i) frame();
        EXPECT_EQ(stage(), "control");  // the loader has been told
        check();
    };
    run([] { EXPECT_EQ(Balance::levelsArray.size(), 4u); });
    // Entered again in the same run: nothing is read twice.
    engine::Log::clear();
    // Balance is not reset between the runs, so the lists of the first run must still be there,
    // and the cleared log shows whether anything was read again.
    run([] {
        EXPECT_EQ(Balance::levelsArray.size(), 4u);
        EXPECT_EQ(Balance::levelsArrayTut.size(), 8u);
    });
    EXPECT_FALSE(logged("loaded", engine::Log::Level::Info));
}
