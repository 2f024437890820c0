// The news through the real program against the local HTTPS fixture: a picture entry, a video with
// its end buttons, a broken video, an alarm, the language, and the update notice. The sessions run
// headless with --http-settle: each step waits for the fixture's answers, so they arrive at the same
// game time however loaded the machine is.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "tests/support/DumpQueries.h"
#include "tests/support/Harness.h"
#include "tests/support/NewsFixture.h"

namespace {

namespace fs = std::filesystem;
using namespace testing_support;

// Runs the program headless against a small HTTPS server and judges it by the state dumps and
// screenshots it leaves behind. A test first calls serve() with its feed items, then run() with a
// timed script, and then reads the dumps by name. Both share the test's folder: the server hands
// out files from "served", while the program keeps its downloads under "data". The last test plays
// a local clip and needs no server.
const std::string kLevels = std::string(BRICKFIRE_TEST_DATA) + "/menu/menu_levels.xml";
// Source of the pictures and clips. SetUp() copies them into the served folder, so the feed
// written beside them never lands in the test data.
const fs::path kMedia = fs::path(BRICKFIRE_TEST_DATA) / "news";

// The platform is fixed, so these items differ only in kind, language and content. The text is
// pasted in as it is, which is why `extra` can carry whole elements.
std::string item(const std::string& type, const std::string& id, const std::string& extra,
                 const std::string& lang = "eng") {
    return "<item><id>" + id + "</id><type>" + type + "</type><platform>android</platform><language>" + lang +
           "</language>" + extra + "</item>";
}

class NewsHarness : public testing_support::ProgramHarness {
protected:
    // Built from the base class's folder, which exists as a member before this initialiser runs.
    fs::path root = dir / "served";
    // Empty until serve() creates it. run() dereferences it without a check, so serve() must come
    // first.
    std::unique_ptr<NewsFixture> fixture;

    void SetUp() override {
        // The base class goes first, since the served folder lies inside the one it looks after.
        ProgramHarness::SetUp();
        fs::create_directories(root);
        for (const auto& e : fs::directory_iterator(kMedia)) fs::copy_file(e.path(), root / e.path().filename());
    }
    // Serves the feed made of `items` (addresses written "@/x" point at the fixture's "x").
    void serve(std::string items) {
        // The server is started before the feed is written because the feed has to contain its
        // address.
        fixture = std::make_unique<NewsFixture>(dir / "fixture", root);
        ASSERT_TRUE(fixture->ready()) << fixture->failure();
        // Both characters of "@/" are replaced, so the base address must end in a slash:
        // "@/bricks.png" becomes that base followed by "bricks.png". The search starts from the
        // beginning every time and would never finish if the base itself contained "@/".
        for (size_t at; (at = items.find("@/")) != std::string::npos;) items.replace(at, 2, fixture->url(""));
        writeText(root / "news.xml", "<news>" + items + "</news>");
    }
    RunResult run(const std::string& script, std::vector<std::string> args = {}) {
        args.insert(args.end(), {"--scene", "001_MainMenu", "--levels", kLevels});
        // The fixture's certificate file lets the program accept its HTTPS connection, and urlLink
        // points the news at the feed served here.
        args.insert(args.end(),
                    {"--ca-file", fixture->caFile(), "--http-settle", "--set", "urlLink=" + fixture->url("news.xml")});
        auto r = runHeadless(dir, args, script);
        // A check that does not stop the test, as gtest's fatal assertions can only be used in
        // functions returning void.
        EXPECT_EQ(r.exitStatus, 0) << r.output;
        return r;
    }
    // The screenshot is made; with BRICKFIRE_KEEP_SCREENS naming a folder (docs/screens/news for
    // the docs) it is kept there under `as`.
    void keep(const std::string& shot, const std::string& as) {
        ASSERT_TRUE(fs::exists(dir / shot)) << shot;
        const char* folder = std::getenv("BRICKFIRE_KEEP_SCREENS");
        // Unset and empty both mean that nothing is kept; the check that the screenshot exists has
        // been made by then.
        if (!folder || !*folder) return;
        fs::create_directories(folder);
        fs::copy_file(dir / shot, fs::path(folder) / as, fs::copy_options::overwrite_existing);
    }
};

}  // namespace

TEST_F(NewsHarness, APictureEntryShowsAndItsPressOffersTheLink) {
    serve(item("news", "n1", "<picture>@/bricks.png</picture><link>https://brickfire.example/news/1</link>"));
    // The first dump comes before the button is pressed, to catch it flashing over an unseen
    // entry. Opening the news must stop the flashing and store n1 as seen. The press on the
    // picture only brings up the link and close buttons, and closing leads back to the main menu.
    run("at 2.0 dump blinking.json\n"
        "at 2.1 press ButtonNews\n"
        "at 3.5 dump shown.json\n"
        "at 3.5 shot picture.png\n"
        "at 3.7 press screenObject\n"
        "at 4.0 dump pressed.json\n"
        "at 4.1 press buttonClose\n"
        "at 4.4 dump closed.json\n"
        "at 4.5 quit\n");
    auto blinking = dump("blinking.json");
    EXPECT_TRUE(state(blinking, "CanvasNews")["buttonNewsShown"].asBool());
    EXPECT_TRUE(state(blinking, "CanvasNews")["flashing"].asBool()) << "nothing seen yet";

    auto shown = dump("shown.json");
    EXPECT_TRUE(canvas(shown, "CanvasNews"));
    EXPECT_TRUE(state(shown, "CanvasNews")["pictureShown"].asBool());
    EXPECT_FALSE(state(shown, "CanvasNews")["flashing"].asBool());
    EXPECT_EQ(shown["balance"]["urlNewsID"].asString(), "n1");
    // The download is stored under the last part of its address.
    EXPECT_TRUE(fs::exists(dir / "data" / "contentMB" / "bricks.png"));
    keep("picture.png", "news-picture.png");

    auto pressed = dump("pressed.json");
    EXPECT_TRUE(state(pressed, "CanvasNews")["linkShown"].asBool());
    EXPECT_TRUE(state(pressed, "CanvasNews")["closeShown"].asBool());

    auto closed = dump("closed.json");
    EXPECT_TRUE(canvas(closed, "CanvasMainMenu"));
    EXPECT_FALSE(canvas(closed, "CanvasNews"));
}

TEST_F(NewsHarness, AVideoPlaysThenWaitsOnItsEndButtons) {
    // The link matters here: with one the player stays in the video scene at the end and shows its
    // buttons, without one it leaves by itself, as the last test checks.
    serve(item("news", "v1", "<video>@/tone.mp4</video><link>https://brickfire.example/news/v1</link>"));
    // The dump at 3.8 s falls within playback and the one at 7.0 s after the end of the clip.
    // Quitting is given until 8.5 s to bring back the menu.
    run("at 2.0 press ButtonNews\n"
        "at 3.8 dump playing.json\n"
        "at 3.8 shot playing.png\n"
        "at 7.0 dump end.json\n"
        "at 7.0 shot end.png\n"
        "at 7.2 press ButtonVideoQuit\n"
        "at 8.5 dump menu.json\n"
        "at 8.6 quit\n");
    auto playing = dump("playing.json");
    EXPECT_EQ(playing["scene"].asString(), "004_Video");
    EXPECT_TRUE(state(playing, "CanvasVideo")["playing"].asBool());
    // The playing flag alone would not prove that a picture was ever drawn.
    EXPECT_GT(state(playing, "CanvasVideo")["framesShown"].asInt(), 0);
    keep("playing.png", "video-playing.png");

    auto end = dump("end.json");
    EXPECT_TRUE(state(end, "CanvasVideo")["buttonsShown"].asBool()) << "an item with a link waits on the buttons";
    EXPECT_EQ(end["scene"].asString(), "004_Video");
    keep("end.png", "video-end-buttons.png");

    auto menu = dump("menu.json");
    EXPECT_EQ(menu["scene"].asString(), "001_MainMenu");
    // Leaving through the quit button must also clear what the video scene was given, so no old
    // link is left for the menu.
    EXPECT_FALSE(menu["balance"]["onAlarm"].asBool());
    EXPECT_EQ(menu["balance"]["linkButton"].asString(), "");
}

TEST_F(NewsHarness, AVideoThatDoesNotPrepareLeavesAndIsFetchedAgainNextTime) {
    serve(item("news", "v1", "<video>@/not-a-video.mp4</video>"));
    run("at 2.0 press ButtonNews\n"
        "at 6.0 dump menu.json\n"
        "at 6.1 quit\n");
    auto menu = dump("menu.json");
    EXPECT_EQ(menu["scene"].asString(), "001_MainMenu");
    // The log line proves that the file got as far as the player. Without it, the missing file
    // below could just as well mean that nothing was downloaded.
    EXPECT_TRUE(logHas(menu, "video could not be prepared"));
    // The unusable file must be gone from the content folder, or the next visit would find it
    // there and not fetch it again.
    EXPECT_FALSE(fs::exists(dir / "data" / "contentMB" / "not-a-video.mp4"));
}

TEST_F(NewsHarness, AlarmsAndTheLanguage) {
    // One feed serves both runs. In Russian only r1 remains, so the count is 1 and no alarm opens;
    // without the language option the alarm a1 matches.
    serve(item("alarm", "a1", "<picture>@/bricks.png</picture>") + item("news", "e1", "") +
          item("news", "r1", "", "rus"));
    // Russian: the alarm is English only.
    run("at 2.0 dump rus.json\n"
        "at 2.1 press ButtonNews\n"
        "at 2.3 dump rus-seen.json\n"
        "at 2.4 quit\n",
        {"--lang", "rus"});
    auto rus = dump("rus.json");
    EXPECT_EQ(state(rus, "CanvasNews")["selectNews"].asInt(), 1);
    EXPECT_FALSE(rus["balance"]["onAlarm"].asBool());
    EXPECT_TRUE(canvas(rus, "CanvasMainMenu"));
    // The entry has neither picture nor video, yet opening the news still marks it as seen.
    EXPECT_EQ(dump("rus-seen.json")["balance"]["urlNewsID"].asString(), "r1");

    // The second run uses the same folder as the first. The alarm can still open, because the
    // Russian run passed over it and did not store it as seen.
    run("at 2.0 dump alarm.json\n"
        "at 2.1 press ButtonNewsBack\n"
        "at 2.4 dump back.json\n"
        "at 2.5 quit\n");
    auto alarm = dump("alarm.json");
    EXPECT_TRUE(canvas(alarm, "CanvasNews")) << "a new alarm opens the news by itself";
    EXPECT_TRUE(state(alarm, "CanvasNews")["pictureShown"].asBool());
    EXPECT_TRUE(alarm["balance"]["onAlarm"].asBool());
    EXPECT_EQ(alarm["balance"]["urlAlarmID"].asString(), "a1");
    auto back = dump("back.json");
    EXPECT_TRUE(canvas(back, "CanvasMainMenu"));
    EXPECT_FALSE(back["balance"]["onAlarm"].asBool());
}

TEST_F(NewsHarness, ANewerVersionIsAnnounced) {
    // No button is pressed in this script: the notice has to come up on its own from the version
    // item.
    serve(item("version", "9.99", "<link>https://brickfire.example/get</link>"));
    // Back from a game the menu looks for a new version first; the fixture answers well within the
    // half second before that choice.
    run("at 2.0 dump update.json\n"
        "at 2.0 shot update.png\n"
        "at 2.1 quit\n",
        {"--set", "checkUpdate=true"});
    auto update = dump("update.json");
    EXPECT_TRUE(canvas(update, "CanvasUpdate"));
    keep("update.png", "update-notice.png");
}

TEST_F(NewsHarness, HeadlessTheVideoFollowsTheGameClock) {
    // The folder is made by hand because the program has not run yet. The clip is copied once,
    // outside the loop, so both runs play the same file and the first must leave it in place.
    fs::create_directories(dir / "data" / "contentMB");
    const fs::path clip = dir / "data" / "contentMB" / "tone.mp4";
    fs::copy_file(kMedia / "tone.mp4", clip);
    // One tap at 1.5 s is followed by a dump a tenth of a second later, which must still show the
    // video playing. By 4.0 s the clip is over.
    const std::string script =
        "at 1.0 dump one.json\n"
        "at 1.5 tap 640 360\n"
        "at 1.6 dump tapped.json\n"
        "at 4.0 dump after.json\n"
        "at 4.1 quit\n";
    std::vector<int> frames;
    for (int run = 0; run < 2; ++run) {
        auto r = runHeadless(dir, {"--scene", "004_Video", "--set", "urlNewsVideo=" + clip.string()}, script);
        ASSERT_EQ(r.exitStatus, 0) << r.output;
        frames.push_back(state(dump("one.json"), "CanvasVideo")["framesShown"].asInt());
        EXPECT_TRUE(state(dump("tapped.json"), "CanvasVideo")["playing"].asBool()) << "a single tap does nothing";
        auto after = dump("after.json");
        EXPECT_EQ(after["scene"].asString(), "001_MainMenu") << "the end without a link leaves";
    }
    // Two runs that showed no frames at all would also be equal, so the count itself is checked
    // first.
    EXPECT_GT(frames[0], 1);
    EXPECT_EQ(frames[0], frames[1]) << "the same frames at the same game time, however fast the machine";
}
