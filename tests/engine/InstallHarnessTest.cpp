// The installed program: the prefix layout, a copy of it run away from the source tree, a broken
// copy refused before the window, the command line's --version and --help, and the .deb's contents.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <regex>
#include <set>

#include "tests/support/Harness.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

const fs::path kBuild = fs::path(BRICKFIRE_BIN).parent_path();
const std::string kAppId = "com.tarnwick.Brickfire";

RunResult shell(const std::string& cmd) { return runShell(cmd); }

std::string q(const fs::path& p) { return "'" + p.string() + "'"; }

// A fresh installation into dir/prefix, then copied file by file to dir/moved: the copy knows
// nothing of the build tree or the prefix it was installed into.
class InstallHarness : public ::testing::Test {
protected:
    TempDir dir;
    fs::path prefix = dir / "prefix", moved = dir / "moved";

    void SetUp() override {
        auto r = shell("cmake --install " + q(kBuild) + " --prefix " + q(prefix) + " 2>&1");
        ASSERT_EQ(r.exitStatus, 0) << r.output;
        fs::copy(prefix, moved, fs::copy_options::recursive);
    }

    // The copied binary, headless, from an empty working folder; stderr kept apart from stdout.
    RunResult runMoved(const std::string& script, const std::string& args = "") {
        fs::create_directories(dir / "work");
        writeText(dir / "work" / "script.txt", script);
        return shell("cd " + q(dir / "work") + " && " + q(moved / "bin" / "brickfire") + " --headless --data-dir " +
                     q(dir / "data") + " --script script.txt " + args + " 2>" + q(dir / "stderr.txt"));
    }
};

TEST_F(InstallHarness, PrefixHoldsTheBinaryAssetsDesktopEntryMetainfoAndEveryIconSize) {
    for (const std::string& rel : std::vector<std::string>{
             "bin/brickfire", "share/brickfire/ASSETS", "share/brickfire/settings/app.xml",
             "share/brickfire/texts/eng.txt", "share/brickfire/levels/Levels_XML_150.xml",
             "share/brickfire/icons/window.png", "share/applications/" + kAppId + ".desktop",
             "share/metainfo/" + kAppId + ".metainfo.xml", "share/icons/hicolor/scalable/apps/brickfire.svg"})
        EXPECT_TRUE(fs::is_regular_file(prefix / rel)) << rel;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        const std::string px = std::to_string(size);
        const fs::path icon = prefix / "share/icons/hicolor" / (px + "x" + px) / "apps/brickfire.png";
        std::string bytes = readText(icon);
        ASSERT_GE(bytes.size(), 24u) << icon;
        auto be32 = [&](size_t at) {
            return (int(uint8_t(bytes[at])) << 24) | (int(uint8_t(bytes[at + 1])) << 16) |
                   (int(uint8_t(bytes[at + 2])) << 8) | int(uint8_t(bytes[at + 3]));
        };
        EXPECT_EQ(be32(16), size) << icon;
        EXPECT_EQ(be32(20), size) << icon;
    }
}

TEST_F(InstallHarness, DesktopEntryAndMetainfoPassTheirValidators) {
    auto desktop = shell("desktop-file-validate " + q(prefix / "share/applications" / (kAppId + ".desktop")) + " 2>&1");
    EXPECT_EQ(desktop.exitStatus, 0) << desktop.output;
    EXPECT_EQ(desktop.output, "") << "warnings count too";
    auto meta =
        shell("appstreamcli validate --no-net " + q(prefix / "share/metainfo" / (kAppId + ".metainfo.xml")) + " 2>&1");
    EXPECT_EQ(meta.exitStatus, 0) << meta.output;
    EXPECT_NE(meta.output.find("Validation was successful"), std::string::npos) << meta.output;
    EXPECT_EQ(meta.output.find("W:"), std::string::npos) << meta.output;
    EXPECT_NE(readText(prefix / "share/metainfo" / (kAppId + ".metainfo.xml")).find("<caption>"), std::string::npos)
        << "the screenshots carry captions";
}

TEST_F(InstallHarness, CopyOfTheInstallationReachesTheMainMenuWithItsOwnAssetsAndAQuietStderr) {
    auto r = runMoved("at 2.6 press StyleBlock_1\nat 2.7 press ButtonSelect\nat 3.0 dump menu.json\nat 3.1 quit\n",
                      "--device-id install-test");
    ASSERT_EQ(r.exitStatus, 0) << r.output << readText(dir / "stderr.txt");
    auto menu = readJson(dir / "work" / "menu.json");
    ASSERT_TRUE(menu) << readText(dir / "data" / "log.txt");
    EXPECT_EQ((*menu)["scene"].asString(), "001_MainMenu");
    const std::string root = "assets from " + (moved / "share" / "brickfire").string();
    bool fromCopy = false;
    for (auto& line : (*menu)["log"].items()) fromCopy = fromCopy || line.asString() == root;
    EXPECT_TRUE(fromCopy) << "the copy's own share/brickfire, not the source tree's or the prefix's";
    EXPECT_EQ(readText(dir / "stderr.txt"), "") << "info lines stay in log.txt without --verbose";
    const std::string log = readText(dir / "data" / "log.txt");
    EXPECT_NE(log.find(root), std::string::npos) << "log.txt still gets the info lines";
    EXPECT_EQ(log.find("//"), std::string::npos) << log;
}

TEST_F(InstallHarness, VerboseShowsTheInfoLinesOnStderr) {
    auto r = runMoved("at 0.5 quit\n", "--verbose");
    ASSERT_EQ(r.exitStatus, 0) << readText(dir / "stderr.txt");
    EXPECT_NE(readText(dir / "stderr.txt").find("assets from "), std::string::npos) << readText(dir / "stderr.txt");
}

// Each required piece of the assets taken away in turn: the program names it, ends non-zero and
// never gets as far as the first dump.
TEST_F(InstallHarness, BrokenCopyEndsBeforeTheWindowNamingWhatIsMissing) {
    const fs::path assets = moved / "share" / "brickfire";
    const fs::path keep = dir / "kept";
    for (const char* gone : {"settings/app.xml", "sprites", "texts/eng.txt", "levels/Tutorial_XML.xml"}) {
        SCOPED_TRACE(gone);
        fs::create_directories(keep);
        fs::rename(assets / gone, keep / "piece");
        fs::remove(dir / "work" / "early.json");
        auto r = runMoved("at 0 dump early.json\nat 0.1 quit\n");
        const std::string err = readText(dir / "stderr.txt");
        EXPECT_NE(r.exitStatus, 0);
        EXPECT_NE(err.find((assets / gone).string()), std::string::npos) << err;
        EXPECT_FALSE(fs::exists(dir / "work" / "early.json")) << "nothing ran";
        fs::rename(keep / "piece", assets / gone);
    }
    // Put back together, the same copy runs: the check is not tripping on something else.
    EXPECT_EQ(runMoved("at 0.1 quit\n").exitStatus, 0) << readText(dir / "stderr.txt");
}

// Without --data-dir the saves go to the per-user folder, whose name SDL hands out with a
// trailing "/"; nothing joined onto it may carry a doubled separator.
TEST_F(InstallHarness, DefaultDataFolderIsUnderHomeAndItsPathsHaveNoDoubledSeparator) {
    fs::create_directories(dir / "work");
    writeText(dir / "work" / "script.txt", "at 2.5 quit\n");  // past the first save
    auto r = shell("cd " + q(dir / "work") + " && env -u XDG_DATA_HOME HOME=" + q(dir / "home") + " " +
                   q(moved / "bin" / "brickfire") + " --headless --script script.txt 2>&1");
    ASSERT_EQ(r.exitStatus, 0) << r.output;
    EXPECT_EQ(r.output, "");
    const std::string log = readText(dir / "home/.local/share/Tarnwick/Brickfire/log.txt");
    EXPECT_NE(log.find("create new file " + (dir / "home/.local/share/Tarnwick/Brickfire/var148.dgm").string()),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("//"), std::string::npos) << log;
}

TEST(CommandLineHarness, VersionAndHelp) {
    auto v = shell(q(BRICKFIRE_BIN) + " --version 2>&1");
    EXPECT_EQ(v.exitStatus, 0);
    EXPECT_EQ(v.output, "brickfire 1.48\n");

    auto h = shell(q(BRICKFIRE_BIN) + " --help 2>/dev/null");
    EXPECT_EQ(h.exitStatus, 0);
    // Every option of the usage lines has its own line below "options:".
    const auto options = h.output.find("\noptions:\n");
    ASSERT_NE(options, std::string::npos) << h.output;
    std::set<std::string> inUsage, described;
    const std::regex opt("\\[(--[a-z-]+)");
    const std::string usage = h.output.substr(0, options);
    for (std::sregex_iterator it(usage.begin(), usage.end(), opt), end; it != end; ++it) inUsage.insert((*it)[1]);
    const std::regex line("\\n  (--[a-z-]+)[^\\n]*?  +\\S");
    const std::string list = h.output.substr(options);
    for (std::sregex_iterator it(list.begin(), list.end(), line), end; it != end; ++it) described.insert((*it)[1]);
    EXPECT_GE(inUsage.size(), 20u);
    EXPECT_EQ(inUsage, described);
}

// cpack's .deb, read with dpkg-deb: the installed layout under /usr and the runtime libraries.
TEST(PackageHarness, DebHoldsTheGameUnderUsrAndDependsOnTheRuntimeLibraries) {
    TempDir dir;
    auto made = shell("cd " + q(kBuild) + " && cpack -G DEB -B " + q(dir.path()) + " 2>&1");
    ASSERT_EQ(made.exitStatus, 0) << made.output;
    fs::path deb;
    for (auto& e : fs::directory_iterator(dir.path()))
        if (e.path().extension() == ".deb") deb = e.path();
    ASSERT_FALSE(deb.empty()) << made.output;
    EXPECT_EQ(deb.filename().string().rfind("brickfire_1.48", 0), 0u) << deb;

    auto list = shell("dpkg-deb -c " + q(deb));
    ASSERT_EQ(list.exitStatus, 0);
    for (const std::string& path : std::vector<std::string>{
             "./usr/bin/brickfire", "./usr/share/brickfire/ASSETS", "./usr/share/brickfire/settings/app.xml",
             "./usr/share/applications/" + kAppId + ".desktop", "./usr/share/metainfo/" + kAppId + ".metainfo.xml",
             "./usr/share/icons/hicolor/512x512/apps/brickfire.png",
             "./usr/share/icons/hicolor/scalable/apps/brickfire.svg"})
        EXPECT_NE(list.output.find(" " + path + "\n"), std::string::npos) << path << "\n" << list.output;
    EXPECT_EQ(list.output.find("/tests/"), std::string::npos) << "nothing of the build tree";

    auto depends = shell("dpkg-deb -f " + q(deb) + " Depends");
    for (const char* lib : {"libsdl2-2.0-0", "libsdl2-ttf-2.0-0", "libsdl2-image-2.0-0", "libsdl2-mixer-2.0-0",
                            "libcurl4", "libpugixml1v5", "libnettle8", "libmpv2", "fonts-dejavu-core"})
        EXPECT_NE(depends.output.find(lib), std::string::npos) << lib << " in " << depends.output;
    // This Debian can satisfy what it declares (a simulated install: nothing is changed).
    auto apt = shell("apt-get install -s " + q(deb) + " 2>&1");
    EXPECT_EQ(apt.exitStatus, 0) << apt.output;
    EXPECT_NE(apt.output.find("Inst brickfire (1.48"), std::string::npos) << apt.output;

    // Unpacked anywhere, the packaged binary runs on the packaged assets.
    const fs::path root = dir / "root";
    ASSERT_EQ(shell("dpkg-deb -x " + q(deb) + " " + q(root)).exitStatus, 0);
    writeText(dir / "script.txt", "at 0.5 dump d.json\nat 0.6 quit\n");
    auto run = shell("cd " + q(dir.path()) + " && " + q(root / "usr/bin/brickfire") +
                     " --headless --verbose --data-dir " + q(dir / "data") + " --script script.txt 2>&1");
    EXPECT_EQ(run.exitStatus, 0) << run.output;
    EXPECT_NE(run.output.find("assets from " + (root / "usr/share/brickfire").string()), std::string::npos)
        << run.output;
    EXPECT_TRUE(readJson(dir / "d.json").has_value()) << run.output;

    // Every library the binary links against comes from a declared package (libmpv is declared
    // too, though it is opened only when a video plays).
    auto needed = shell("objdump -p " + q(BRICKFIRE_BIN) + " | awk '/NEEDED/ {print $2}'");
    for (const char* so :
         {"libSDL2-2.0", "libSDL2_ttf", "libSDL2_image", "libSDL2_mixer", "libcurl", "libpugixml", "libnettle"})
        EXPECT_NE(needed.output.find(so), std::string::npos) << so << " is linked; keep Depends in step";
}

}  // namespace

namespace {

// tools/install-deps with stand-ins for id, sudo, apt-get and dpkg-query on a PATH of its own:
// every package reads as missing, and apt-get and sudo only write down how they were called.
TEST(InstallDepsHarness, RootInstallsAUserGoesThroughSudoAndWithoutSudoGetsTheLineToRun) {
    struct Case {
        const char* name;
        int uid;
        bool hasSudo;
        int status;
        std::vector<std::string> calls;  // in the calls file, in order
        std::string message;  // on stderr
    };
    const std::vector<Case> cases = {
        {"root",
         0,
         true,
         0,
         {"apt-get update -qq", "apt-get install -y -qq --no-install-recommends build-essential"},
         ""},
        {"user with sudo",
         1000,
         true,
         0,
         {"sudo bash -c apt-get update -qq", "apt-get update -qq",
          "sudo bash -c DEBIAN_FRONTEND=noninteractive apt-get install",
          "apt-get install -y -qq --no-install-recommends build-essential"},
         ""},
        {"user without sudo", 1000, false, 1, {}, "apt-get install -y --no-install-recommends build-essential"},
    };
    const fs::path script = fs::path(BRICKFIRE_TEST_DATA).parent_path().parent_path() / "tools" / "install-deps";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path bin = dir / "bin", calls = dir / "calls.txt";
        fs::create_directories(bin);
        for (const char* tool : {"bash", "dirname", "grep", "sed"}) {
            auto where = shell(std::string("command -v ") + tool);
            fs::create_symlink(where.output.substr(0, where.output.find('\n')), bin / tool);
        }
        auto fake = [&](const std::string& name, const std::string& body) {
            writeText(bin / name, "#!" + (bin / "bash").string() + "\n" + body + "\n");
            fs::permissions(bin / name, fs::perms::owner_all);
        };
        fake("id", "echo " + std::to_string(c.uid));
        fake("dpkg-query", "exit 1");
        fake("locale", "echo de_DE.utf8");
        fake("apt-get", "echo \"apt-get $*\" >> " + q(calls));
        if (c.hasSudo) fake("sudo", "echo \"sudo $*\" >> " + q(calls) + "\nexec \"$@\"");
        auto r = shell("env -i PATH=" + q(bin) + " " + q(bin / "bash") + " " + q(script) + " 2>" + q(dir / "err.txt"));
        EXPECT_EQ(r.exitStatus, c.status) << r.output << readText(dir / "err.txt");
        const std::string made = readText(calls);
        size_t at = 0;
        for (auto& call : c.calls) {
            at = made.find(call, at);
            EXPECT_NE(at, std::string::npos) << call << " in:\n" << made;
        }
        if (c.calls.empty()) EXPECT_EQ(made, "") << "nothing ran";
        EXPECT_NE(readText(dir / "err.txt").find(c.message), std::string::npos) << readText(dir / "err.txt");
    }
}

}  // namespace
