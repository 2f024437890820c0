// Visible texts through the real program in both languages: every label of every screen comes from
// the texts files, the Russian story pages by characters, and buttons of the menus click.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "game/Balance.h"
#include "game/tools/SceneTexts.h"
#include "tests/support/Harness.h"

namespace {

using testing_support::readJson;
using testing_support::readText;
using testing_support::runHeadless;
using testing_support::runInParallel;
using testing_support::TempDir;
using testing_support::writeText;

// The path is built from the test data folder given at compile time, so the tests read the same
// texts files whatever folder they are started from.
const std::string kAssets = std::string(BRICKFIRE_TEST_DATA) + "/../../assets";
const std::string kQuick = std::string(BRICKFIRE_TEST_DATA) + "/menu/quick_levels.xml";

// Pieces of text between the separators. The result has at least one piece: an empty text gives
// one empty string, and two separators in a row give an empty piece between them. The separator
// must not be empty, because find would then match at start each time and the loop would never
// move on.
std::vector<std::string> split(const std::string& text, const std::string& by) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t end; (end = text.find(by, start)) != std::string::npos; start = end + by.size())
        out.push_back(text.substr(start, end - start));
    // The tail is added even when it is empty, so joining the pieces with the same separator gives
    // the text back exactly.
    out.push_back(text.substr(start));
    return out;
}

// What one language's file offers: caption values and paragraphs of its sections.
struct Entries {
    std::set<std::string> captions, paragraphs, gridLetters;

    // Each section goes in both ways, by paragraphs and by "KEY=value" lines, and the sections
    // share the same sets. A text is therefore accepted whichever section holds it, and a wrong
    // section is not noticed here.
    explicit Entries(const std::string& lang) {
        for (auto& [name, text] : Balance::readTextSections(readText(kAssets + "/texts/" + lang + ".txt"))) {
            for (auto& para : split(text, "\n\n")) paragraphs.insert(para);
            for (auto& line : split(text, "\n"))
                if (size_t eq = line.find('='); eq != std::string::npos) {
                    // Only the first '=' separates key and value, so "A=B=C" gives the caption
                    // "B=C". Lines without '=' add no caption and count only as part of their
                    // paragraph.
                    captions.insert(line.substr(eq + 1));
                    // The compare covers the whole key, so a longer or shorter key does not match.
                    if (line.compare(0, eq, "LETTERS") == 0) gridLetters = characters(line.substr(eq + 1));
                }
        }
    }
    // The distinct UTF-8 characters of a string. Bytes of the form 10xxxxxx continue a character:
    // for the three bytes D0 AF 61 the first step takes two bytes, the Cyrillic letter, and the
    // next takes "a".
    static std::set<std::string> characters(const std::string& utf8) {
        std::set<std::string> out;
        for (size_t i = 0; i < utf8.size();) {
            // Starting at one byte makes the loop move forward even on a stray continuation byte.
            size_t n = 1;
            while (i + n < utf8.size() && (static_cast<unsigned char>(utf8[i + n]) & 0xC0) == 0x80) ++n;
            out.insert(utf8.substr(i, n));
            i += n;
        }
        return out;
    }
    // A text is ours when it has no letters (figures, "1 / 4", "+"), is a caption, is a caption
    // followed by a number ("LEVEL 007", "VERSION 1.48"), a key of the name entry's letter grid, or
    // is made of whole paragraphs. Names of the top ten are records, not texts: `records` holds them.
    bool has(const std::string& text, const std::set<std::string>& records) const {
        // Bytes from 0x80 up count as letters, so a Cyrillic text has to be found in the entries
        // too. With the ASCII range alone it would pass as a text without letters.
        static const std::regex letter("[A-Za-z]|[\x80-\xff]");
        if (!std::regex_search(text, letter) || captions.count(text) || gridLetters.count(text)) return true;
        if (records.count(text)) return true;
        // The group has to end on a non-space, so it catches "LEVEL" without the spaces before the
        // number, which is the form the captions set holds.
        static const std::regex numbered(R"((.*\S) +[0-9][0-9 ./%]*)");
        std::smatch m;
        if (std::regex_match(text, m, numbered) && captions.count(m[1].str())) return true;
        if (fillsPadPlaces(text)) return true;
        // One unknown paragraph is enough to reject the text. This is the last way to pass, and it
        // is what lets in a story page made of several paragraphs.
        for (auto& para : split(text, "\n\n"))
            if (!paragraphs.count(para)) return false;
        return true;
    }
    // A caption naming pad buttons by place ("{south}"), each place filled with a caption.
    bool fillsPadPlaces(const std::string& text) const {
        // Each caption with places becomes a pattern that the whole text must match. With the
        // captions "PRESS {south}" and "JUMP", the pattern is "PRESS (.+)"; the text "PRESS JUMP"
        // matches, the group catches "JUMP", and that is a caption, so the text passes.
        static const std::regex place(R"(\{(south|east|west|north|back)\})");
        // Braces are left out of this set on purpose: the place names must still be recognisable
        // after the escaping.
        static const std::regex special(R"([.^$|()\[\]*+?\\])");
        for (auto& caption : captions) {
            if (!std::regex_search(caption, place)) continue;
            // Escaping comes before the places are replaced. The other way round, the "(.+)"
            // groups would be escaped as well and would match only themselves.
            std::string pattern = std::regex_replace(caption, special, "\\$&");
            pattern = std::regex_replace(pattern, place, "(.+)");
            std::smatch m;
            if (!std::regex_match(text, m, std::regex(pattern))) continue;
            bool named = true;
            // Group 0 is the whole match, so the fills start at 1. Each of them has to be a
            // caption, otherwise any words could stand in a place.
            for (size_t i = 1; i < m.size(); ++i) named = named && captions.count(m[i].str());
            if (named) return true;
        }
        return false;
    }
};

struct Screen {
    std::string dump;
    std::string canvas;  // shown in that dump, so the dump shows what it is meant to
};
// One run of the program. The script must write each dump named in screens, since a missing one is
// a failure; what only names the session in failure messages.
struct Session {
    const char* what;
    std::vector<std::string> args;
    std::string script;
    std::vector<Screen> screens;
};

// The script helpers return whole lines with their line end, so they can be joined with +.
std::string press(double t, const std::string& name) { return "at " + std::to_string(t) + " press " + name + "\n"; }
std::string dumpAt(double t, const std::string& file) { return "at " + std::to_string(t) + " dump " + file + "\n"; }
// The key is held for 0.05 s, so the next command belongs after t + 0.05 to keep the script in
// time order.
std::string keyTap(double t, const std::string& key) {
    return "at " + std::to_string(t) + " key down " + key + "\nat " + std::to_string(t + 0.05) + " key up " + key +
           "\n";
}

std::vector<Session> sessions() {
    std::vector<Session> out;
    out.push_back(
        {"main menu",
         {"--scene", "001_MainMenu", "--levels", kQuick},
         dumpAt(1.0, "main.json") + press(1.1, "ButtonStory") + dumpAt(1.5, "story.json") +
             press(1.6, "ButtonStoryBack") + press(2.0, "ButtonNewGame") + dumpAt(2.5, "newgame.json") +
             "at 2.6 quit\n",
         {{"main.json", "CanvasMainMenu"}, {"story.json", "CanvasStory"}, {"newgame.json", "CanvasNewGame"}}});
    out.push_back({"exit question",
                   {"--scene", "001_MainMenu"},
                   press(1.1, "ButtonExit") + dumpAt(1.5, "exit.json") + "at 1.6 quit\n",
                   {{"exit.json", "CanvasExit"}}});
    // Right two cells to the chest and up the ladder: the first level ends in about 2 s.
    out.push_back({"game and the between-level window",
                   {"--scene", "001_MainMenu", "--levels", kQuick, "--fps", "30", "--set", "numSkin=1"},
                   press(1.0, "ButtonNewGame") + press(1.6, "ButtonStart") + dumpAt(3.0, "ready.json") +
                       "at 3.5 key down right\nat 4.05 key up right\nat 4.1 key down up\nat 5.9 key up up\n" +
                       dumpAt(8.0, "window.json") + "at 8.1 quit\n",
                   {{"ready.json", "CanvasGame"}, {"window.json", "CanvasAd"}}});
    out.push_back({"game paused",
                   {"--scene", "003_Game", "--levels", kQuick, "--set", "onAI=False"},
                   "at 1.0 key down left\nat 1.2 key up left\n" + keyTap(1.5, "escape") + dumpAt(2.0, "paused.json") +
                       "at 2.1 quit\n",
                   {{"paused.json", "CanvasPopupGame"}}});
    // There is no press here: the notice has to be open by itself at 1.0 s.
    out.push_back({"update notice",
                   {"--scene", "001_MainMenu", "--set", "newVersion=2.00", "--set", "checkUpdate=True"},
                   dumpAt(1.0, "update.json") + "at 1.1 quit\n",
                   {{"update.json", "CanvasUpdate"}}});
    // An alarm opens the news by itself; with no feed behind it the screen shows its own texts only.
    out.push_back({"news",
                   {"--scene", "001_MainMenu", "--set", "onAlarm=True"},
                   dumpAt(1.0, "news.json") + "at 1.1 quit\n",
                   {{"news.json", "CanvasNews"}}});
    // A lost game with a place in the table: game over, the top ten asking for a name on the pad's
    // letter grid, then the table with it.
    out.push_back(
        {"game over and the top ten",
         {"--scene", "001_MainMenu", "--levels", kQuick, "--set", "onGameOver=True", "--set", "preGameOver=True",
          "--set", "skinSelect=False", "--set", "numScore=95000"},
         dumpAt(1.5, "over.json") + press(2.0, "GameOverClose") + "at 2.4 pad down dpright\n" +
             "at 2.45 pad up dpright\n" + dumpAt(2.6, "asked.json") + "at 2.7 pad down start\nat 2.75 pad up start\n" +
             dumpAt(4.2, "table.json") + "at 4.3 quit\n",
         {{"over.json", "CanvasGameOver"}, {"asked.json", "CanvasLocalRating"}, {"table.json", "CanvasLocalRating"}}});
    out.push_back({"top ten from the options",
                   {"--scene", "002_Options"},
                   press(1.0, "ButtonTopTen") + dumpAt(1.4, "top.json") + "at 1.5 quit\n",
                   {{"top.json", "CanvasLocalRating"}}});
    // The script pauses the game as the paused session does and then goes on from that window.
    // Both write paused.json, which is no clash because each run has a folder of its own.
    out.push_back({"the way through a level and its replay",
                   {"--scene", "003_Game", "--set", "onAI=False", "--set", "deathCount=3", "--set", "deathsOnLevel=1"},
                   "at 1.0 key down left\nat 1.2 key up left\n" + keyTap(1.5, "escape") + dumpAt(2.0, "paused.json") +
                       press(2.1, "ButtonWayThrough") + dumpAt(3.0, "replay.json") + "at 3.1 quit\n",
                   {{"paused.json", "CanvasPopupGame"}, {"replay.json", "CanvasPlayback"}}});
    // The script gives no input for 32 s, so the playback canvas has to open by itself.
    out.push_back({"the idle menu's demo",
                   {"--scene", "001_MainMenu"},
                   dumpAt(32.0, "demo.json") + "at 32.1 quit\n",
                   {{"demo.json", "CanvasPlayback"}}});
    out.push_back({"style",
                   {"--scene", "000_SelectStyle"},
                   dumpAt(1.0, "style.json") + "at 1.1 quit\n",
                   {{"style.json", "CanvasSelect"}}});
    {
        Session s{"options", {"--scene", "002_Options"}, dumpAt(1.5, "list.json"), {{"list.json", "canvasOptions"}}};
        const char* sub[][3] = {{"ButtonSetting", "ButtonSettingBack", "canvasSetting"},
                                {"ButtonStyle", "ButtonStyleBack", "canvasStyle"},
                                {"ButtonColor", "ButtonColorBack", "canvasColor"},
                                {"ButtonFps", "ButtonFpsBack", "canvasFps"},
                                {"ButtonCredits", "ButtonCreditsBack", "canvasCredits"}};
        // Each sub-screen takes 0.8 s. The first is opened at 1.6, dumped at 2.0 and left at 2.1,
        // and the second is opened at 2.4; after the five of them the quit falls at 5.6.
        double t = 1.6;
        for (auto& [open, back, canvas] : sub) {
            const std::string file = std::string(open) + ".json";
            s.script += press(t, open) + dumpAt(t + 0.4, file) + press(t + 0.5, back);
            s.screens.push_back({file, canvas});
            t += 0.8;
        }
        s.script += "at " + std::to_string(t) + " quit\n";
        out.push_back(s);
    }
    // The fps and buttons screens are closed before the next press, so that the manager's buttons
    // can be reached again; the joystick screen comes last and stays open until the quit.
    out.push_back({"controls",
                   {"--scene", "005_Controls"},
                   dumpAt(1.5, "manager.json") + press(1.6, "ButtonFps") + dumpAt(2.0, "fps.json") +
                       press(2.1, "ButtonFpsBack") + press(2.3, "ButtonButtons") + dumpAt(2.8, "buttons.json") +
                       press(2.9, "ButtonClose") + press(3.1, "ButtonJoystick") + dumpAt(3.6, "joystick.json") +
                       "at 3.7 quit\n",
                   {{"manager.json", "canvasManager"},
                    {"fps.json", "canvasFPS"},
                    {"buttons.json", "CustomControl"},
                    {"joystick.json", "CanvasJoystick"}}});
    // An empty level saved: the rules' reasons, then the set list with no set yet.
    out.push_back(
        {"level editor",
         {"--scene", "007_Editor"},
         dumpAt(1.0, "editor.json") + press(1.1, "ButtonSave") + dumpAt(1.3, "rules.json") + press(1.4, "ButtonSets") +
             dumpAt(1.7, "sets.json") + "at 1.8 quit\n",
         {{"editor.json", "CanvasEditor"}, {"rules.json", "CanvasEditor"}, {"sets.json", "CanvasEditorSets"}}});
    return out;
}

TEST(SceneTextsHarness, EveryVisibleTextComesFromTheTextsFileOfItsLanguage) {
    const std::vector<Session> all = sessions();
    const std::vector<std::string> langs = {"eng", "rus"};
    struct Run {
        TempDir dir;
        testing_support::RunResult result;
    };
    // Sized before the workers start, so each one writes only its own element and needs no lock.
    // Run i plays session i / 2 in language i % 2: run 5 is the third session in Russian. The
    // folders live until the dumps have been read.
    std::vector<Run> runs(all.size() * langs.size());
    runInParallel(runs.size(), [&](size_t i) {
        const Session& s = all[i / langs.size()];
        Run& r = runs[i];
        writeEmptySaves(r.dir);
        // A copy, because the session is shared by the runs of both languages.
        std::vector<std::string> args = s.args;
        args.insert(args.end(), {"--lang", langs[i % langs.size()]});
        r.result = runHeadless(r.dir, args, s.script);
    });
    std::map<std::string, Entries> entries;
    for (auto& l : langs) entries.emplace(l, Entries(l));
    for (size_t i = 0; i < runs.size(); ++i) {
        const Session& s = all[i / langs.size()];
        const std::string& lang = langs[i % langs.size()];
        SCOPED_TRACE(std::string(s.what) + ", " + lang);
        EXPECT_EQ(runs[i].result.exitStatus, 0) << runs[i].result.output;
        for (const Screen& screen : s.screens) {
            auto d = readJson(runs[i].dir / screen.dump);
            if (!d) {
                ADD_FAILURE() << screen.dump << " was not written";
                continue;
            }
            // Without this, a press that opened nothing would leave the dump on the earlier
            // screen, whose texts would pass.
            EXPECT_TRUE((*d)["canvases"][screen.canvas].asBool()) << screen.dump << " shows " << screen.canvas;
            // An empty list of texts would make the loop below pass without checking anything.
            EXPECT_FALSE((*d)["texts"].members().empty()) << screen.dump;
            std::set<std::string> records;
            for (auto& name : (*d)["balance"]["nameTopLocal"].items()) records.insert(name.asString());
            for (auto& [name, text] : (*d)["texts"].members())
                EXPECT_TRUE(entries.at(lang).has(text.asString(), records))
                    << screen.dump << ": " << name << " = \"" << text.asString() << "\" is in no entry of " << lang;
        }
    }
}

// Pages of the story: each fits, and none could have taken the next page's first paragraph.
TEST(SceneTextsHarness, StoryPagesAreFullInCharactersInBothLanguages) {
    constexpr size_t kPage = 820;  // characters a page holds
    for (const char* lang : {"eng", "rus"}) {
        SCOPED_TRACE(lang);
        const std::string story =
            Balance::readTextSections(readText(kAssets + "/texts/" + std::string(lang) + ".txt"))["story"];
        // How many pages the story would take if they were filled by bytes. A paragraph that no
        // longer fits opens a page: 600 + 300 is over 820, so fill restarts at 300. The test on
        // fill keeps a long first paragraph from counting an empty page before it.
        size_t bytesPages = 1, fill = 0;
        for (auto& para : split(story, "\n\n")) {
            if (fill && fill + para.size() > kPage) ++bytesPages, fill = 0;
            fill += para.size();
        }
        TempDir dir;
        writeEmptySaves(dir);
        std::string script = press(1.0, "ButtonStory");
        // Page p is dumped at 1.3 + 0.2p and left 0.1 s later. Twelve rounds are the limit: a
        // story with more pages would fail the page count below.
        for (int p = 0; p < 12; ++p)
            script +=
                dumpAt(1.3 + 0.2 * p, "page" + std::to_string(p) + ".json") + press(1.4 + 0.2 * p, "ButtonStoryNext");
        // The last press fails once the next button hides, which ends the run: look at the dumps.
        runHeadless(dir, {"--scene", "001_MainMenu", "--lang", lang}, script);

        std::vector<std::string> pages;
        int count = 0;
        for (int p = 0; p < 12; ++p) {
            auto d = readJson(dir / ("page" + std::to_string(p) + ".json"));
            if (!d) break;
            for (auto& o : (*d)["objects"].items())
                if (o["name"].asString() == "CanvasStory") count = o["state"]["pages"].asInt();
            const std::string page = (*d)["texts"]["StoryPage"].asString();
            // A dump that shows the same page as the one before is dropped, so the list holds one
            // entry per page turned.
            if (pages.empty() || pages.back() != page) pages.push_back(page);
        }
        ASSERT_GT(count, 1);
        ASSERT_EQ(int(pages.size()), count) << "every page was reached";
        std::string joined;
        for (size_t p = 0; p < pages.size(); ++p) {
            joined += (p ? "\n\n" : "") + pages[p];
            const auto paras = split(pages[p], "\n\n");
            // A paragraph is not split between pages, so a page holding a single one may be longer
            // than the limit.
            if (paras.size() > 1) EXPECT_LE(textLength(pages[p]), kPage) << "page " << p + 1;
            // A page of 700 characters before a paragraph of 150 is full, since 850 is over 820;
            // before one of 100 it had room and fails. The last page has no next one to compare
            // with.
            if (p + 1 < pages.size())
                EXPECT_GT(textLength(pages[p]) + textLength(split(pages[p + 1], "\n\n")[0]), kPage)
                    << "page " << p + 1 << " had room for the next paragraph";
        }
        EXPECT_EQ(joined, story) << "the pages are the whole story";
        if (std::string(lang) == "rus") EXPECT_LT(size_t(count), bytesPages) << "Cyrillic takes two bytes a letter";
    }
}

// Sound off must give no click, and skin 2 is expected to play the same skin1_click clip as the
// others.
TEST(SceneTextsHarness, ButtonsOfTheMenusPlayTheClickSlot) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string button;
        int clicks;
    };
    const std::vector<Case> cases = {
        {"main menu", {"--scene", "001_MainMenu"}, "ButtonStory", 1},
        {"main menu, skin 2", {"--scene", "001_MainMenu", "--set", "numSkin=2"}, "ButtonExit", 1},
        {"main menu, sound off", {"--scene", "001_MainMenu", "--set", "onSound=False"}, "ButtonStory", 0},
        {"style", {"--scene", "000_SelectStyle"}, "StyleBlock_2", 1},
        {"options", {"--scene", "002_Options"}, "ButtonSetting", 1},
        {"controls", {"--scene", "005_Controls"}, "ButtonFps", 1},
    };
    std::vector<TempDir> dirs(cases.size());
    std::vector<testing_support::RunResult> results(cases.size());
    runInParallel(cases.size(), [&](size_t i) {
        writeEmptySaves(dirs[i]);
        results[i] = runHeadless(
            dirs[i], cases[i].args,
            dumpAt(1.4, "before.json") + press(1.5, cases[i].button) + dumpAt(1.7, "after.json") + "at 1.8 quit\n");
    });
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        ASSERT_EQ(results[i].exitStatus, 0) << results[i].output;
        auto before = readJson(dirs[i] / "before.json"), after = readJson(dirs[i] / "after.json");
        ASSERT_TRUE(before && after);
        // Each comparison adds 0 or 1, so n is the number of sounds in the dump with that clip.
        auto clicks = [](const engine::Json& d) {
            int n = 0;
            for (auto& s : d["sounds"].items()) n += s["clip"].asString() == "skin1_click";
            return n;
        };
        EXPECT_EQ(clicks(*before), 0) << "nothing clicks before the press";
        // The count is exact, so a click played twice for one press fails as well as a missing
        // one.
        EXPECT_EQ(clicks(*after), cases[i].clicks);
    }
}

}  // namespace
