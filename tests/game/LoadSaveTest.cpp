// Line files and their encryption: CrpData, LoadSaveLine, the settings, and writes cut short by a crash.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "engine/Engine.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/services/AppData.h"
#include "engine/services/Device.h"
#include "game/Balance.h"
#include "game/loadsave/AppSettings.h"
#include "game/loadsave/CrpData.h"
#include "game/loadsave/LoadSaveLine.h"
#include "game/loadsave/RecordText.h"
#include "game/loadsave/Records.h"
#include "game/menu/SaveRating.h"
#include "tests/support/Harness.h"

namespace {

namespace fs = std::filesystem;
using testing_support::readText;
using testing_support::TempDir;
using testing_support::writeText;

// Checks how one-line save files are encrypted, written and read back, with a real folder for each
// test. The fixture lends its app data, device, clock and scenes to the global services. CrpData
// makes its key from the device identifier found there, so a test switches keys by assigning
// device.identifier. LoadSaveLine sits in a scene because its delayed file creation needs frames,
// which runFor() supplies. Writes may finish later than the call, so waitIdle() comes before a
// look at the disk for a written file.
class LoadSaveTest : public ::testing::Test {
protected:
    TempDir dir;
    // Declared after dir because its path is built from it; members are destroyed in reverse, so
    // it is also gone before the folder object.
    engine::AppData data{dir / "data"};
    engine::Device device;
    engine::Clock clock;
    engine::SceneManager scenes;
    // Owned by the scene: null until the pending load is applied, and not to be used once the
    // scene is unloaded.
    LoadSaveLine* store = nullptr;

    void SetUp() override {
        device.identifier = "5f1c9a7e-device";
        auto& s = engine::services();
        s.appData = &data;
        s.device = &device;
        s.clock = &clock;
        s.scenes = &scenes;
        scenes.registerScene("files", [this](engine::Scene& scene) {
            store = &scene.createObject("loadSave").addComponent<LoadSaveLine>();
        });
        scenes.load("files");
        scenes.applyPendingLoad();
        Balance::resetToDefaults();
    }
    void TearDown() override {
        scenes.unloadCurrent();
        engine::services() = engine::Services{};
        Balance::resetToDefaults();
    }
    void runFor(double seconds) {
        // Whole frames of 0.1 s are run, so the time is rounded up: runFor(0.35) makes four
        // frames, 0.4 s.
        for (double t = 0; t < seconds; t += 0.1) {
            clock.advance(0.1);
            engine::Scene& s = *scenes.current();
            s.runFrame();
        }
    }
    fs::path file(const std::string& name) { return dir / "data" / name; }
};

// ---------------------------------------------------------------------------------------------
// CrpData

TEST_F(LoadSaveTest, RecordsRoundTripOnTheSameDevice) {
    const std::string cases[] = {
        "",
        "x",
        "abcd",  // 8 bytes of UTF-16: a whole block of padding follows
        "True&&False&True&False&False&False&&100&0&0&6&&&1.1&&&False&0&2&True&True&0&&False&4.459876&400",
        Records::ratingRecord(),
        "edge \xC2\x80 of the range",  // U+0080 is still accepted
        std::string(5000, '&'),
    };
    for (const std::string& record : cases) {
        std::string line = CrpData::encrypt(record);
        EXPECT_EQ(line.size() % 4, 0u);
        // A line break inside the text would be fatal, because loadData returns only the last line
        // of a file.
        EXPECT_EQ(line.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
                  std::string::npos);
        EXPECT_EQ(CrpData::decrypt(line), record) << record.substr(0, 40);
    }
}

TEST_F(LoadSaveTest, KnownCipherText) {
    // Made independently: printf 'True&&False' | iconv -t UTF-16LE |
    //   openssl enc -des-cbc -K 6162636465666768 -iv <iv of app.xml> -base64
    device.identifier = "abcdefgh-and-the-rest";
    // 11 characters are 22 bytes of UTF-16, padded to 24, which is three cipher blocks and 32
    // Base64 characters.
    EXPECT_EQ(CrpData::encrypt("True&&False"), "J1qXg3sQ/LE66/xqNT4hS9vXy9fA0eTQ");
    EXPECT_EQ(CrpData::decrypt("J1qXg3sQ/LE66/xqNT4hS9vXy9fA0eTQ"), "True&&False");
    // The key is the first eight characters of the identifier; the rest plays no part.
    EXPECT_EQ(std::string(CrpData::key.begin(), CrpData::key.end()), "abcdefgh");
}

TEST_F(LoadSaveTest, AnotherDeviceReadsNothing) {
    const std::string line = CrpData::encrypt(Balance::saveVarString());
    device.identifier = "0b2d4f6a-other";
    // A wrong key has to give an empty string, the same result as an empty save, and not garbled
    // fields.
    EXPECT_EQ(CrpData::decrypt(line), "");
    // Only the first 8 characters make the key.
    device.identifier = "5f1c9a7e-changed-tail";
    EXPECT_EQ(CrpData::decrypt(line), Balance::saveVarString());
    // No identifier: the fallback key, which is different again.
    device.identifier = "";
    EXPECT_EQ(CrpData::decrypt(line), "");
    // The fallback key still has to work with itself, so a device without an identifier can read
    // its own files.
    EXPECT_EQ(CrpData::decrypt(CrpData::encrypt("plain")), "plain");
}

TEST_F(LoadSaveTest, CharacterAboveCode128IsRejected) {
    // One character past the limit costs the whole record: the result is empty, not "caf".
    EXPECT_EQ(CrpData::decrypt(CrpData::encrypt("caf\xC3\xA9")), "");  // e acute, 233
    EXPECT_EQ(CrpData::decrypt(CrpData::encrypt("\xC2\x81")), "");  // 129
    EXPECT_EQ(CrpData::decrypt(CrpData::encrypt("\xC2\x80")), "\xC2\x80");
}

TEST_F(LoadSaveTest, DamagedLinesDecryptToNothing) {
    std::string good = CrpData::encrypt("True&&False&True");
    std::string flipped = good;
    // The text is 32 bytes, so a full block of padding makes 40, or 56 Base64 characters.
    // Character 50 falls in byte 37, inside the last block (32 to 39), which holds nothing but
    // padding. The choice between A and B makes sure the character really changes.
    flipped[flipped.size() - 6] = flipped[flipped.size() - 6] == 'A' ? 'B' : 'A';  // last block: padding breaks
    // The cases fail at different stages. Dropping four characters leaves valid Base64 for 39
    // bytes, which is no multiple of 8, while the row of slashes gives 3000 bytes, exactly 375
    // blocks, and gets past both of those checks.
    const std::string cases[] = {
        "",
        "not base64!",
        "QUJD",  // 3 bytes, not a whole block
        "QUJDREVGR0g=",  // 8 bytes of plain text: bad padding
        good.substr(0, good.size() - 4),  // cut short
        good.substr(0, good.size() - 1),  // padding character missing
        flipped,
        std::string(4000, '/'),
    };
    for (const std::string& line : cases) EXPECT_EQ(CrpData::decrypt(line), "") << line;
}

TEST_F(LoadSaveTest, KeyFromShortOrForeignIdentifiers) {
    // Handed in directly, so the expected keys do not depend on the app's settings file.
    const std::array<uint8_t, 8> fallback = {'F', 'A', 'L', 'L', 'B', 'A', 'C', 'K'};
    struct Case {
        const char* identifier;
        const char* key;
    } cases[] = {
        {"", "FALLBACK"},
        {"abc", "abcLBACK"},
        {"1234567", "1234567K"},
        {"12345678", "12345678"},
        {"123456789", "12345678"},
        {"ключ-01",
         "????"
         "-01K"},
        {"\xF0\x9F\x94\x91key", "?keyBACK"},  // one character, one "?"
        {"ab\xFF"
         "cd",
         "ab?cdACK"},  // a stray byte too
    };
    // Characters of the identifier fill the key from the front, and the fallback supplies the
    // remaining places at their own positions: "abc" takes places 0 to 2 and "LBACK" comes from
    // places 3 to 7. A character outside ASCII becomes one "?" however many bytes it has, so four
    // Cyrillic letters use four places, not eight.
    for (const Case& c : cases) {
        auto key = CrpData::keyFor(c.identifier, fallback);
        EXPECT_EQ(std::string(key.begin(), key.end()), c.key) << c.identifier;
    }
    device.identifier = "abc";
    EXPECT_EQ(CrpData::decrypt(CrpData::encrypt("short id")), "short id");
}

TEST(AppSettingsTest, ParsesTheFileAndRefusesBrokenOnes) {
    std::string error;
    // The key mixes upper and lower case on purpose: hex digits of both kinds must be read.
    auto good = AppSettings::parse(
        "<settings><saveFiles iv='0011223344556677' fallbackKey='8899aabbCCDDEEFF'/><newsFeed host='a.example'/>"
        "</settings>",
        error);
    ASSERT_TRUE(good) << error;
    EXPECT_TRUE(good->valid);
    EXPECT_EQ(good->iv[1], 0x11);
    EXPECT_EQ(good->fallbackKey[7], 0xFF);
    EXPECT_EQ(good->newsFeedUrl(), "https://a.example/Gildmole/gmnews_1_48/news.xml");

    // Each text breaks one thing: an iv of seven bytes, a digit that is not hex, no fallback key,
    // no news feed, a host that carries more than a host name, and an element left open.
    for (const char* bad : {
             "<settings><saveFiles iv='00112233445566' fallbackKey='8899aabbccddeeff'/><newsFeed host='a'/></settings>",
             "<settings><saveFiles iv='001122334455667g' fallbackKey='8899aabbccddeeff'/><newsFeed "
             "host='a'/></settings>",
             "<settings><saveFiles iv='0011223344556677'/><newsFeed host='a'/></settings>",
             "<settings><saveFiles iv='0011223344556677' fallbackKey='8899aabbccddeeff'/></settings>",
             "<settings><saveFiles iv='0011223344556677' fallbackKey='8899aabbccddeeff'/>"
             "<newsFeed host='evil.example/x?'/></settings>",
             "<settings>",
         }) {
        // Emptied first, so the check below proves that this very call gave a reason.
        error.clear();
        EXPECT_FALSE(AppSettings::parse(bad, error)) << bad;
        EXPECT_FALSE(error.empty());
    }
}

// The iv in this file also shapes the fixed text in KnownCipherText, so changing it breaks that
// test and the reading of files saved before.
TEST(AppSettingsTest, TheAppFileIsValid) { EXPECT_TRUE(AppSettings::current().valid); }

// ---------------------------------------------------------------------------------------------
// LoadSaveLine

TEST_F(LoadSaveTest, MissingFileReadsEmptyAndIsCreatedHalfASecondLater) {
    engine::Log::clear();
    EXPECT_EQ(store->loadData("var148.dgm"), "");
    EXPECT_EQ(store->fileRecord, (dir / "data").string() + "/var148.dgm");
    EXPECT_FALSE(fs::exists(file("var148.dgm")));
    // Four frames bring the clock to 0.4 s, just short of the delay; the three frames of the next
    // call take it to 0.7 s.
    runFor(0.35);
    EXPECT_FALSE(fs::exists(file("var148.dgm")));
    runFor(0.3);
    EXPECT_TRUE(data.exists("var148.dgm"));  // at once for readers, on the disk once written
    data.waitIdle();
    ASSERT_TRUE(fs::exists(file("var148.dgm")));
    // Created with no bytes at all, unlike a saved empty line, which leaves a line break in the
    // file.
    EXPECT_EQ(fs::file_size(file("var148.dgm")), 0u);
    // The line comes with the write's outcome, which poll() delivers.
    data.poll();
    bool logged = false;
    for (auto& l : engine::Log::lines()) logged |= l.text == "create new file " + store->fileRecord;
    EXPECT_TRUE(logged);
}

TEST_F(LoadSaveTest, CreationUsesTheFileOfItsOwnTime) {
    // The start-up loader reads the next file only after the creation call has run.
    store->loadData("control148.dgm");
    // Six frames carry the clock past the half-second delay, so the first creation has run before
    // the next file is named.
    runFor(0.6);
    store->loadData("var148.dgm");
    runFor(0.6);
    data.waitIdle();
    EXPECT_TRUE(fs::exists(file("control148.dgm")));
    EXPECT_TRUE(fs::exists(file("var148.dgm")));
}

TEST_F(LoadSaveTest, ReadingTakesTheLastLine) {
    // A final line break ends a line and does not start another, so "one" and a break gives "one".
    // With two breaks the last line is the empty one, and it hides the text before it.
    struct Case {
        const char* content;
        const char* line;
    } cases[] = {
        {"", ""},
        {"one\n", "one"},
        {"first\nsecond\n", "second"},
        {"first\nsecond", "second"},
        {"first\r\nsecond\r\n", "second"},
        {"line\n\n", ""},
    };
    for (const Case& c : cases) {
        writeText(file("rating148.dgm"), c.content);
        EXPECT_EQ(store->loadData("rating148.dgm"), c.line) << c.content;
    }
    // One byte over the limit, and no line break, so the size alone can be the cause. The file is
    // refused whole, not cut to fit.
    writeText(file("rating148.dgm"), std::string(LoadSaveLine::kMaxFileBytes + 1, 'A'));
    EXPECT_EQ(store->loadData("rating148.dgm"), "");
}

TEST_F(LoadSaveTest, SavingReplacesTheFileWithOneLine) {
    // The file has to exist beforehand, because saveData creates none.
    writeText(file("var148.dgm"), "old\nlines\n");
    store->saveData("var148.dgm", "new");
    data.waitIdle();
    EXPECT_EQ(readText(file("var148.dgm")), "new\n");
    // The busy flag must be down again after a save, or the next read or write would be refused.
    EXPECT_FALSE(store->getPause());
    // The empty line is stored as it is and reads back as nothing saved.
    store->saveData("var148.dgm", "");
    data.waitIdle();
    EXPECT_EQ(readText(file("var148.dgm")), "\n");
    EXPECT_EQ(store->loadData("var148.dgm"), "");
}

TEST_F(LoadSaveTest, SavingToAMissingFileLeavesNoFile) {
    store->saveData("var148.dgm", "line");
    EXPECT_FALSE(fs::exists(file("var148.dgm")));
    // An empty folder also rules out a helper file left beside the missing one.
    EXPECT_TRUE(fs::is_empty(dir / "data"));
}

TEST_F(LoadSaveTest, BusyFlagBlocksReadsAndWrites) {
    writeText(file("var148.dgm"), "kept\n");
    store->pausedPose = true;
    EXPECT_EQ(store->loadData("var148.dgm"), "");
    // Raised again so that the save meets a raised flag whatever the read did with it.
    store->pausedPose = true;
    store->saveData("var148.dgm", "lost");
    EXPECT_EQ(readText(file("var148.dgm")), "kept\n");
}

TEST_F(LoadSaveTest, SaveRatingWritesTheEncryptedTopTen) {
    writeText(file("rating148.dgm"), "");
    // Set before the save, since the record is built from Balance; the name must come back as
    // field 0.
    Balance::nameTopLocal[0] = "ANNA";
    SaveRating(*store);
    const std::string line = store->loadData("rating148.dgm");
    EXPECT_EQ(CrpData::decrypt(line), Records::ratingRecord());
    EXPECT_EQ(RecordText::split(CrpData::decrypt(line), '&')[0], "ANNA");
}

// A writer killed at any moment leaves the last record or the one before it, never a broken file.
// The parent paces itself on the writer's own reports, never on the clock, so a loaded machine
// only makes the test slower; a file beside the record after a kill shows the kill cut a write short.
TEST_F(LoadSaveTest, WriteKilledAtRandomMomentsLeavesAWholeRecord) {
    writeText(file("var148.dgm"), CrpData::encrypt(Balance::saveVarString()) + "\n");
    // A fixed seed repeats the same counts and pauses on each run; only the machine's timing still
    // varies.
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> writesBeforeKill(1, 3);
    std::uniform_int_distribution<int> pause(0, 3000);  // microseconds into the writes that follow
    int lastScore = Balance::numScoreContinue, killedInAWrite = 0;
    constexpr int kRounds = 150;
    for (int round = 0; round < kRounds; ++round) {
        int pipeFd[2];
        ASSERT_EQ(::pipe(pipeFd), 0);
        // Rounds start 100000 apart, far more than a writer manages before it is killed, so scores
        // rise from round to round and a record left by an earlier round shows up as too low.
        const int base = (round + 1) * 100000;
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFd[0]);
            LoadSaveLine writer;  // saving needs no scene
            for (int i = 0;; ++i) {
                Balance::numScoreContinue = base + i;
                writer.saveData("var148.dgm", CrpData::encrypt(Balance::saveVarString()));
                // Without this wait a number could reach the parent before its record is on the
                // disk, and the comparison after the kill would fail for no fault.
                engine::appData().waitIdle();  // reported only once on the disk
                int done = base + i;
                // _exit runs no destructors, so the child cannot tear down the fixture it was
                // copied from. An int is small enough for the pipe to take in one piece, so the
                // parent reads whole numbers.
                if (::write(pipeFd[1], &done, sizeof done) != sizeof done) ::_exit(2);
            }
        }
        ::close(pipeFd[1]);
        // The parent has closed its own write end by now; otherwise the reading loop after the
        // kill would wait for ever, since the pipe would never report its end.
        int reported = 0, v = 0;
        // With a draw of 2 the parent waits for base and base + 1, so the kill comes during the
        // write of base + 2 or a later one.
        for (int n = writesBeforeKill(rng); n > 0; --n) {
            ASSERT_EQ(::read(pipeFd[0], &v, sizeof v), ssize_t(sizeof v)) << "round " << round << ": the writer died";
            reported = v;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(pause(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // The child has been reaped here, so nothing changes the folder any more. Numbers still in
        // the pipe are read next, to learn the last write it reported.
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the writer stopped by itself";
        while (::read(pipeFd[0], &v, sizeof v) == sizeof v) reported = v;
        ::close(pipeFd[0]);

        // Every round wrote at least once, so a leftover comes from this round's last write.
        for (auto& entry : fs::directory_iterator(dir / "data"))
            if (entry.path().filename() != "var148.dgm") {
                ++killedInAWrite;
                // One leftover is enough: the count is of rounds, not of files.
                break;
            }
        auto lines = data.readLines("var148.dgm");
        ASSERT_EQ(lines.size(), 1u) << "round " << round;
        const std::string record = CrpData::decrypt(lines[0]);
        // A damaged line decrypts to an empty text, which splits into one field and stops the test
        // here, before std::stoi could throw on it.
        ASSERT_EQ(RecordText::split(record, '&').size(), 27u) << "round " << round;
        // Field 8 is numScoreContinue, the value the writer raises with each save. If 300002 was
        // reported last, the disk may hold 300002 or 300003.
        const int score = std::stoi(RecordText::split(record, '&')[8]);
        // The last reported write, or the next one when the kill came between rename and report.
        EXPECT_TRUE(score == reported || score == reported + 1)
            << "round " << round << ": " << score << " after " << reported;
        EXPECT_GT(score, lastScore) << "round " << round;
        lastScore = score;
    }
    // At least 15 of the 150 kills must have left a file behind; with fewer, the rounds would say
    // little about interrupted writes.
    EXPECT_GE(killedInAWrite, kRounds / 10) << "the kills hardly ever came inside a write";
    RecordProperty("killedInAWrite", killedInAWrite);
}

}  // namespace
