// Where the program looks for its assets, and which required ones are missing.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/services/Resources.h"
#include "tests/support/Harness.h"

using engine::Resources;
using testing_support::readText;
using testing_support::TempDir;
using testing_support::writeText;
namespace fs = std::filesystem;

namespace {

// A folder counts as an asset root only when it holds a file named ASSETS; the strays below have
// the right name but lack it, which is what tells them apart.
void makeRoot(const fs::path& dir) { writeText(dir / "ASSETS", "marker\n"); }

// Each case builds a small tree in its own temp folder and asks which root belongs to
// usr/bin/brickfire. The two build tree cases mark two folders at once, so they prove precedence:
// an assets folder beside the executable, or one level up, wins over usr/share/brickfire.
TEST(ResourcesRoot, BuildTreeThenInstalledPrefixAndStrayFoldersArePassedOver) {
    struct Case {
        const char* name;
        std::vector<std::string> roots;  // folders made asset roots (with the marker)
        std::vector<std::string> strays;  // folders named like one, without the marker
        std::string expected;  // relative to the temp folder
    };
    const std::vector<Case> cases = {
        {"installed", {"usr/share/brickfire"}, {}, "usr/share/brickfire"},
        {"build tree beside", {"usr/bin/assets", "usr/share/brickfire"}, {}, "usr/bin/assets"},
        {"build tree above", {"usr/assets", "usr/share/brickfire"}, {}, "usr/assets"},
        {"stray assets folder", {"usr/share/brickfire"}, {"usr/bin/assets"}, "usr/share/brickfire"},
        {"stray share folder", {"usr/assets"}, {"usr/share/brickfire"}, "usr/assets"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        // rootFor takes the path of the executable itself, not of its folder, so the search starts
        // from usr/bin.
        writeText(dir / "usr/bin/brickfire", "");
        for (auto& r : c.roots) makeRoot(dir / r);
        for (auto& s : c.strays) fs::create_directories(dir / s);
        EXPECT_EQ(Resources::rootFor(dir / "usr/bin/brickfire"), dir / c.expected);
    }
}

TEST(ResourcesRoot, WithNothingNearTheExecutableTheSourceTreeIsTheFallback) {
    TempDir dir;
    writeText(dir / "bin/brickfire", "");
    // Nothing in this temp folder carries the marker, so the root has to come from elsewhere. Only
    // the marker is checked, since the path differs between machines.
    const fs::path root = Resources::rootFor(dir / "bin/brickfire");
    EXPECT_TRUE(fs::is_regular_file(root / "ASSETS")) << root << ": a developer build still runs";
}

TEST(ResourcesMissing, NamesAbsentFilesAndFoldersAndAFileWhereAFolderBelongs) {
    TempDir dir;
    writeText(dir / "settings/app.xml", "<settings/>");
    writeText(dir / "sprites/a.sprite", "");
    writeText(dir / "texts", "a file, not a folder");
    fs::create_directories(dir / "levels.xml");
    Resources res(dir.path());
    // A trailing slash asks for a folder, and no slash asks for a file. So texts/ is missing
    // because a file stands there, and levels.xml because a folder does. The answer keeps the
    // order and spelling of the request.
    EXPECT_EQ(res.missing({"settings/app.xml", "sprites/", "texts/", "sounds/", "levels.xml", "settings/http.json"}),
              (std::vector<std::string>{"texts/", "sounds/", "levels.xml", "settings/http.json"}));
    EXPECT_TRUE(res.missing({}).empty());
    // A root that does not exist reports each requested name as missing.
    EXPECT_EQ(Resources(dir / "nowhere").missing({"settings/app.xml"}), std::vector<std::string>{"settings/app.xml"});
}

// stderr gets the chosen levels and up; the kept lines and the file get every line.
TEST(LogEcho, InfoLinesReachStderrOnlyWhenAsked) {
    TempDir dir;
    const fs::path err = dir / "stderr.txt", file = dir / "log.txt";
    // Empties both buffers first, so text from before the test cannot end up in the redirected
    // file.
    engine::Log::flush();
    std::fflush(stderr);
    // Keeps a second descriptor for the real stderr, so that it can be put back after descriptor 2
    // is pointed at the file.
    const int saved = ::dup(2);
    const int fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ::dup2(fd, 2);
    ::close(fd);
    const auto before = engine::Log::echoLevel();
    engine::Log::setFile(file.string());
    // The kept lines outlive a test; without this the count of four below would include earlier
    // ones.
    engine::Log::clear();

    engine::Log::setEchoLevel(engine::Log::Level::Warning);
    engine::Log::info("quiet info");
    engine::Log::warning("loud warning");
    engine::Log::error("loud error");
    engine::Log::setEchoLevel(engine::Log::Level::Info);
    engine::Log::info("verbose info");
    engine::Log::flush();

    // Must come before descriptor 2 is restored, or text still buffered would go to the real
    // stderr and not to the file.
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    engine::Log::setEchoLevel(before);
    engine::Log::setFile("");

    EXPECT_EQ(readText(err), "WARNING: loud warning\nERROR: loud error\nverbose info\n");
    EXPECT_EQ(readText(file), "quiet info\nWARNING: loud warning\nERROR: loud error\nverbose info\n");
    // All four lines are kept, including the info line that stderr did not get.
    EXPECT_EQ(engine::Log::lines().size(), 4u);
    engine::Log::clear();
}

}  // namespace
