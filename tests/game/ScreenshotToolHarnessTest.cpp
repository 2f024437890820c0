// tools/make-screenshots against the real program, into temporary folders: every picture it lists
// is made, at its size and with something drawn on it, the README names exactly those, and a
// folder it writes into holds nothing else afterwards. The docs' own folder is never touched.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/Harness.h"

namespace {

namespace fs = std::filesystem;
using testing_support::readText;
using testing_support::TempDir;
using testing_support::writeText;

// The tests here run the Python script through the shell with tool() and judge it by its exit
// status, its text and the files it leaves. listing() turns the output of --list into names and
// sizes, and these become the expectation for a later --out run. picturesUnder() then compares
// which pictures exist, while badPicture() opens each listed one and checks its content. Listing
// and run must use the same --only filters, or the two sets cannot match.
const fs::path kTool = (fs::path(BRICKFIRE_TEST_DATA) / "../../tools/make-screenshots").lexically_normal();
const fs::path kBuild = fs::path(BRICKFIRE_BIN).parent_path();

struct Output {
    int status = -1;
    std::string text;
};

// Both paths are quoted against spaces, but args goes to the shell as it is, so callers can pass
// several options and must quote their own patterns, or the shell would expand the * itself. Error
// output is joined in, which lets tests search it and show it on failure.
Output tool(const std::string& args) {
    const std::string cmd = "python3 '" + kTool.string() + "' '" + kBuild.string() + "' " + args + " 2>&1";
    Output out;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return out;
    std::array<char, 4096> buf;
    for (size_t n; (n = std::fread(buf.data(), 1, buf.size(), p)) > 0;) out.text.append(buf.data(), n);
    // pclose() waits for the command and returns a wait status, not an exit code, so it has to be
    // unpacked. A shell that did not exit normally counts as -1, the same as a pipe that never
    // opened.
    const int status = ::pclose(p);
    out.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

struct Listed {
    std::string name;
    int width = 0, height = 0;
};

// "name<TAB>WxH<TAB>caption" lines of --list.
std::vector<Listed> listing(const std::string& only = "") {
    const Output out = tool("--list " + only);
    // EXPECT and not ASSERT, because ASSERT returns without a value and so needs a void function.
    EXPECT_EQ(out.status, 0) << out.text;
    std::vector<Listed> pictures;
    std::istringstream lines(out.text);
    for (std::string line; std::getline(lines, line);) {
        // For "a/b.png<TAB>640x360<TAB>Text" tab1 is 7, x is 11 and tab2 is 15, giving 640 and
        // 360. The x is searched from the first tab on, so one in the name does no harm. A line
        // without tabs leaves tab2 at npos and is rejected below.
        const size_t tab1 = line.find('\t'), tab2 = line.find('\t', tab1 + 1), x = line.find('x', tab1);
        if (tab2 == std::string::npos || x > tab2) {
            ADD_FAILURE() << "not a listing line: " << line;
            continue;
        }
        pictures.push_back({line.substr(0, tab1), std::stoi(line.substr(tab1 + 1, x - tab1 - 1)),
                            std::stoi(line.substr(x + 1, tab2 - x - 1))});
    }
    return pictures;
}

// A PNG of that size with more than one colour on it; the reason when not.
std::string badPicture(const fs::path& file, int width, int height) {
    if (readText(file).rfind("\x89PNG\r\n\x1a\n", 0) != 0) return "not a PNG";
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return std::string("unreadable: ") + IMG_GetError();
    // One 32-bit layout for every PNG, palette or not, makes a pixel comparable as a single
    // number. Alpha is part of that number, so a difference in alpha alone also counts as a second
    // colour.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return "cannot convert";
    std::string why;
    if (rgba->w != width || rgba->h != height)
        why = std::to_string(rgba->w) + "x" + std::to_string(rgba->h) + " instead of " + std::to_string(width) + "x" +
              std::to_string(height);
    bool oneColour = true;
    const auto* first = static_cast<const Uint32*>(rgba->pixels);
    for (int y = 0; y < rgba->h && oneColour; ++y) {
        // Rows are stepped by pitch in bytes, since SDL may pad a row beyond width times four.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch);
        for (int x = 0; x < rgba->w && oneColour; ++x) oneColour = row[x] == *first;
    }
    SDL_FreeSurface(rgba);
    // A wrong size is reported ahead of a blank picture.
    if (why.empty() && oneColour) why = "all one colour";
    return why;
}

std::set<std::string> picturesUnder(const fs::path& folder) {
    std::set<std::string> out;
    for (auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file() && e.path().extension() == ".png") out.insert(e.path().lexically_relative(folder));
    return out;
}

TEST(ScreenshotToolHarness, AFullRunMakesExactlyTheListedPicturesAndTheirReadme) {
    const std::vector<Listed> listed = listing();
    // Stops the test here, because the loops below would check nothing on an empty listing.
    ASSERT_GT(listed.size(), 50u) << "every scene, skin and scheme";
    std::set<std::string> names, shapes;
    for (auto& l : listed) {
        names.insert(l.name);
        shapes.insert(std::to_string(l.width) + "x" + std::to_string(l.height));
    }
    EXPECT_EQ(names.size(), listed.size()) << "each name once";
    for (const char* s : {"1280x720", "640x360", "1280x800", "1024x768", "1680x720"}) EXPECT_TRUE(shapes.count(s)) << s;

    TempDir out;
    // Neither the folder nor the picture is in the catalogue, so a full run has to clear away
    // both.
    writeText(out / "stale/old.png", "left from an earlier catalogue");
    const Output run = tool("--out '" + out.path().string() + "'");
    ASSERT_EQ(run.status, 0) << run.text;

    EXPECT_EQ(picturesUnder(out.path()), names) << "made what it lists, and removed the rest";
    EXPECT_FALSE(fs::exists(out / "stale")) << "an emptied folder goes too";
    const std::string readme = readText(out / "README.md");
    for (auto& l : listed) {
        SCOPED_TRACE(l.name);
        EXPECT_EQ(badPicture(out / l.name, l.width, l.height), "");
        EXPECT_NE(readme.find("](" + l.name + "): "), std::string::npos) << "captioned in the README";
    }
}

TEST(ScreenshotToolHarness, OnlyMakesTheMatchingSessionsAndLeavesTheRestAlone) {
    const std::string only = "--only 'game/level_21x9_*' --only 'schemes/options_skin2_scheme4.png'";
    const std::vector<Listed> listed = listing(only);
    ASSERT_EQ(listed.size(), 3u);

    TempDir out;
    // Lies outside both filters, so it must survive, unlike the stale picture of the full run.
    writeText(out / "menu/kept.png", "not the tool's to remove");
    const Output run = tool(only + " --out '" + out.path().string() + "'");
    ASSERT_EQ(run.status, 0) << run.text;
    std::set<std::string> want = {"menu/kept.png"};
    for (auto& l : listed) {
        want.insert(l.name);
        EXPECT_EQ(badPicture(out / l.name, l.width, l.height), "") << l.name;
    }
    EXPECT_EQ(picturesUnder(out.path()), want);
    EXPECT_FALSE(fs::exists(out / "README.md")) << "a partial run leaves the README to a full one";

    // A pattern without a match must fail with a message, not succeed with an empty list.
    const Output none = tool("--list --only 'no/such/*'");
    EXPECT_NE(none.status, 0);
    EXPECT_NE(none.text.find("no picture matches"), std::string::npos) << none.text;
}

}  // namespace
