// Saved progress survives faults and a second copy of the game, through the real program: an
// unreadable save is kept aside and the menu says so, one copy at a time writes the data folder,
// and a data folder that cannot be written is reported.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "engine/services/Device.h"
#include "game/loadsave/CrpData.h"
#include "game/loadsave/RecordText.h"
#include "tests/support/Harness.h"

using namespace testing_support;

namespace {

namespace fs = std::filesystem;

constexpr const char* kDevice = "keep-test-device-41c2";
constexpr const char* kOtherDevice = "other-device-9d07";  // the key takes the first 8 characters
// Through the style scene to the main menu, which shows the notice a moment after it opens.
constexpr const char* kToMenu = "at 2.6 press StyleBlock_1\nat 2.7 press ButtonSelect\n";

std::vector<std::string> withDevice(const std::string& device, std::vector<std::string> args = {}) {
    args.insert(args.begin(), {"--device-id", device});
    return args;
}

// The record of a stored line for a device, "" when it does not decrypt.
std::string decryptFor(const std::string& device, const std::string& line) {
    engine::Device d;
    d.identifier = device;
    auto& s = engine::services();
    auto saved = s;
    s.device = &d;
    std::string record = CrpData::decrypt(line);
    s = saved;
    return record;
}

std::string firstLine(const fs::path& file) {
    std::string text = readText(file);
    return text.substr(0, text.find('\n'));
}

std::vector<fs::path> filesWith(const fs::path& folder, const std::string& part) {
    std::vector<fs::path> out;
    for (auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().find(part) != std::string::npos) out.push_back(e.path());
    return out;
}

// A data folder whose var file holds this device's record with the style chosen, so a start goes
// straight to the main menu.
void saveProgress(const TempDir& dir) {
    auto r = runHeadless(dir, withDevice(kDevice), std::string(kToMenu) + "at 3.0 quit\n");
    ASSERT_EQ(r.exitStatus, 0) << r.output;
    ASSERT_FALSE(decryptFor(kDevice, firstLine(dir / "data" / "var148.dgm")).empty());
    fs::remove(dir / "data" / "log.txt");
}

struct UnreadableCase {
    const char* what;
    bool flipByte;  // else the same file read with another device id
    const char* closing;  // script lines that close the notice
};

class UnreadableSaveHarness : public ::testing::TestWithParam<UnreadableCase> {};

TEST_P(UnreadableSaveHarness, IsKeptAsideLoggedAndShownOnTheMenuUntilClosed) {
    const UnreadableCase& c = GetParam();
    TempDir dir;
    saveProgress(dir);
    const fs::path var = dir / "data" / "var148.dgm";
    std::string bytes = readText(var);
    if (c.flipByte) bytes[bytes.size() / 2] ^= 0x01;
    writeText(var, bytes);

    // Without the saved choice the start goes through the style scene again.
    auto r =
        runHeadless(dir, withDevice(c.flipByte ? kDevice : kOtherDevice),
                    std::string(kToMenu) + "at 3.6 dump a.json\n" + c.closing + "at 4.6 dump b.json\nat 4.7 quit\n");
    ASSERT_EQ(r.exitStatus, 0) << r.output;

    auto copies = filesWith(dir / "data", "var148.dgm.unreadable-");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(readText(copies[0]), bytes) << "the copy holds the original bytes";
    const std::string name = copies[0].filename().string();
    EXPECT_EQ(name.size(), std::string("var148.dgm.unreadable-20261224T133000Z").size()) << name;
    EXPECT_EQ(name.back(), 'Z') << name;

    const std::string log = readText(dir / "data" / "log.txt");
    EXPECT_NE(log.find("could not be read"), std::string::npos) << log;
    EXPECT_NE(log.find(name), std::string::npos) << "the log says where the copy is\n" << log;

    auto a = readJson(dir / "a.json"), b = readJson(dir / "b.json");
    ASSERT_TRUE(a && b);
    EXPECT_EQ((*a)["scene"].asString(), "001_MainMenu");
    EXPECT_TRUE((*a)["canvases"]["CanvasNotice"].asBool());
    EXPECT_NE((*a)["texts"]["NoticeText"].asString().find(name), std::string::npos);
    EXPECT_FALSE((*b)["canvases"]["CanvasNotice"].asBool()) << "closed";
    EXPECT_FALSE((*b)["canvases"]["CanvasExit"].asBool()) << "the key that closed it did not go on to the menu";
    EXPECT_FALSE((*b)["canvases"]["CanvasNewGame"].asBool()) << "nor to a menu button";
    EXPECT_TRUE((*b)["canvases"]["CanvasMainMenu"].asBool());

    // The run saved over the unreadable file only after keeping it: what is there now reads.
    EXPECT_FALSE(decryptFor(c.flipByte ? kDevice : kOtherDevice, firstLine(var)).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableSaveHarness,
    ::testing::Values(UnreadableCase{"FlippedByte", true, "at 3.7 press ButtonNoticeOk\n"},
                      UnreadableCase{"OtherDevice", false, "at 4.2 key down Escape\nat 4.3 key up Escape\n"},
                      UnreadableCase{"FlippedByteEnter", true, "at 3.7 key down return\nat 3.75 key up return\n"},
                      UnreadableCase{"OtherDevicePad", false, "at 3.7 pad down south\nat 3.75 pad up south\n"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(SaveKeepingHarness, OnlyTheThreeNewestCopiesOfAnUnreadableSaveAreKept) {
    TempDir dir;
    saveProgress(dir);
    const fs::path var = dir / "data" / "var148.dgm";
    std::set<std::string> written;
    for (int run = 0; run < 4; ++run) {
        // A different damage each time: a start that finds the same bytes again keeps no new copy.
        std::string bytes = readText(var);
        bytes[size_t(run) + 4] ^= 0x01;
        writeText(var, bytes);
        written.insert(bytes);
        auto r = runHeadless(dir, withDevice(kDevice), "at 2.0 quit\n");
        ASSERT_EQ(r.exitStatus, 0) << r.output;
    }
    auto copies = filesWith(dir / "data", "var148.dgm.unreadable-");
    ASSERT_EQ(copies.size(), 3u);
    std::set<std::string> kept;
    for (auto& c : copies) kept.insert(readText(c));
    EXPECT_EQ(kept.size(), 3u);
    for (auto& k : kept) EXPECT_TRUE(written.count(k));
}

TEST(SaveKeepingHarness, AnEmptyOrValidSaveMakesNoCopyAndNoNotice) {
    TempDir dir;
    saveProgress(dir);
    auto r = runHeadless(dir, withDevice(kDevice), "at 3.2 dump a.json\nat 3.3 quit\n");
    ASSERT_EQ(r.exitStatus, 0) << r.output;
    EXPECT_TRUE(filesWith(dir / "data", "unreadable").empty());
    auto a = readJson(dir / "a.json");
    ASSERT_TRUE(a);
    EXPECT_EQ((*a)["scene"].asString(), "001_MainMenu");
    EXPECT_FALSE((*a)["canvases"]["CanvasNotice"].asBool());
}

// Both copies of each pair start together on one data folder, each with a record of its own.
// What shows the race is a pair that overlapped (one copy found the folder taken), so the test
// plays pairs in rounds until it has counted enough of those: 300 as ever, 100 in a sanitizer
// build, where a copy starts four times slower. A pair's two copies are neighbouring jobs, which
// two workers take up together on any machine; the cap only stops a machine where copies never
// meet, which fails.
TEST(SaveKeepingHarness, TwoCopiesOnOneFolderNeverTearASave) {
    const size_t wanted = kSanitized ? 100 : 300, cap = 3 * wanted;
    const size_t round = std::max<size_t>(8, usableCpus());
    const std::string values[2] = {"111", "222"};
    size_t pairs = 0, overlapped = 0;
    while (overlapped < wanted && pairs < cap) {
        std::vector<std::unique_ptr<TempDir>> dirs;
        for (size_t i = 0; i < round; ++i) {
            dirs.push_back(std::make_unique<TempDir>());
            writeText(*dirs.back() / "quit.txt", "at 2.0 quit\n");
        }
        std::vector<RunResult> results(round * 2);
        runInParallel(round * 2, [&](size_t j) {
            results[j] = runHeadless(*dirs[j / 2], withDevice(kDevice, {"--set", "numScoreContinue=" + values[j % 2],
                                                                        "--script", "quit.txt"}));
        });

        for (size_t i = 0; i < round; ++i, ++pairs) {
            SCOPED_TRACE("pair " + std::to_string(pairs));
            bool locked[2];
            for (int k = 0; k < 2; ++k) {
                const RunResult& r = results[i * 2 + size_t(k)];
                ASSERT_EQ(r.exitStatus, 0) << r.output;
                locked[k] = r.output.find("another copy of the game is using the data folder") != std::string::npos;
            }
            EXPECT_FALSE(locked[0] && locked[1]) << "one of them holds the folder";
            overlapped += locked[0] || locked[1];

            const fs::path data = dirs[i]->path() / "data";
            std::string record = decryptFor(kDevice, firstLine(data / "var148.dgm"));
            ASSERT_FALSE(record.empty()) << "torn: " << readText(data / "var148.dgm");
            auto fields = RecordText::split(record, '&');
            ASSERT_GT(fields.size(), 8u);
            EXPECT_TRUE(fields[8] == values[0] || fields[8] == values[1]) << record;
            // A copy that found the folder taken wrote nothing: the record is the other one's.
            for (int k = 0; k < 2; ++k)
                if (locked[k]) EXPECT_EQ(fields[8], values[1 - k]) << record;
            EXPECT_TRUE(filesWith(data, ".tmp").empty());
        }
    }
    std::printf("%zu of %zu pairs overlapped\n", overlapped, pairs);
    EXPECT_GE(overlapped, wanted) << "too few pairs met on the folder to show the race";
}

// The first copy runs in a window at real-time pace, long enough for a loaded machine; the second
// starts once the first holds the folder (it has made its files) and must leave it alone.
TEST(SaveKeepingHarness, ASecondCopyReportsTheRunningOneAndSavesNothing) {
    TempDir dir;
    std::atomic<bool> firstDone{false};
    RunResult first;
    std::thread firstCopy([&] {
        first = runWindowed(dir, withDevice(kDevice, {"--set", "numScoreContinue=111"}), "at 10.0 quit\n");
        firstDone = true;
    });
    const fs::path control = dir / "data" / "control148.dgm";
    while (!firstDone && !fs::exists(control)) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_FALSE(firstDone) << "the first copy ended before it made its files: " << first.output;

    writeText(dir / "second.txt", "at 2.0 quit\n");
    auto second = runHeadless(dir, withDevice(kDevice, {"--set", "numScoreContinue=222", "--script", "second.txt"}));
    firstCopy.join();
    ASSERT_EQ(second.exitStatus, 0) << second.output;
    ASSERT_EQ(first.exitStatus, 0) << first.output;
    EXPECT_NE(second.output.find("another copy of the game is using the data folder"), std::string::npos)
        << second.output;
    EXPECT_EQ(first.output.find("another copy"), std::string::npos) << first.output;
    std::string record = decryptFor(kDevice, firstLine(dir / "data" / "var148.dgm"));
    auto fields = RecordText::split(record, '&');
    ASSERT_GT(fields.size(), 8u) << record;
    EXPECT_EQ(fields[8], "111");
}

TEST(SaveKeepingHarness, TemporaryFilesOfGoneWritersAreRemovedAtStart) {
    TempDir dir;
    const fs::path data = dir / "data";
    fs::create_directories(data);
    const std::string live = "var148.dgm." + std::to_string(::getpid()) + "-00000000000000ab.tmp";
    for (const std::string& name : {std::string("var148.dgm.999999999-0123456789abcdef.tmp"), live,
                                    std::string("notes.tmp"), std::string("var148.dgm.tmp")})
        writeText(data / name, "x");
    auto r = runHeadless(dir, withDevice(kDevice), "at 0.2 quit\n");
    ASSERT_EQ(r.exitStatus, 0) << r.output;
    EXPECT_FALSE(fs::exists(data / "var148.dgm.999999999-0123456789abcdef.tmp"));
    EXPECT_TRUE(fs::exists(data / live)) << "its writer is running";
    EXPECT_TRUE(fs::exists(data / "notes.tmp")) << "not one of ours";
    EXPECT_TRUE(fs::exists(data / "var148.dgm.tmp")) << "not one of ours";
}

TEST(SaveKeepingHarness, ADataFolderThatIsAFileIsReportedAndShownOnTheMenu) {
    TempDir dir;
    writeText(dir / "data", "not a folder");
    auto r = runHeadless(dir, withDevice(kDevice), std::string(kToMenu) + "at 3.6 dump a.json\nat 3.7 quit\n");
    ASSERT_EQ(r.exitStatus, 0) << r.output;
    const std::string folder = (dir / "data").string();
    EXPECT_NE(r.output.find("the data folder " + folder + " cannot be written"), std::string::npos) << r.output;
    auto a = readJson(dir / "a.json");
    ASSERT_TRUE(a);
    EXPECT_TRUE((*a)["canvases"]["CanvasNotice"].asBool());
    EXPECT_NE((*a)["texts"]["NoticeText"].asString().find(folder), std::string::npos);
    EXPECT_EQ(readText(dir / "data"), "not a folder");
}

}  // namespace
