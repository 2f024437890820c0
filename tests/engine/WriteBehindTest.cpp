// Files and the log written behind the caller: what readers see while the disk is slow or busy,
// how queued writes merge, and that a drained file is whole.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/services/AppData.h"
#include "tests/support/Harness.h"

namespace {

namespace fs = std::filesystem;
using engine::AppData;
using engine::Log;
using testing_support::readText;
using testing_support::TempDir;
using testing_support::writeText;

// Long next to the calls around it, so a read made straight after a save normally runs while that
// save is still pending.
constexpr auto kSlowWrite = std::chrono::milliseconds(50);

// Holds the writer inside its hook until released, so a test sees a write in flight for sure.
class Gate {
public:
    // Runs on the writer thread. The entry is counted before the wait so that waitForWriter can
    // see it, and the wait gives up the mutex so that open can take it. Once open_ is set it stays
    // set, so later writes pass without stopping.
    void pass() {
        std::unique_lock lock(mutex_);
        ++entered_;
        changed_.notify_all();
        changed_.wait(lock, [&] { return open_; });
    }
    // The count is the total of entries so far, not of writers held now, so the call returns at
    // once if that many have already come in.
    void waitForWriter(int count) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return entered_ >= count; });
    }
    // Has to come before waitIdle or flush in a test that holds the writer, or both threads would
    // wait for each other.
    void open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    // Both fields are read and changed only under mutex_.
    int entered_ = 0;
    bool open_ = false;
};

// Looks at the folder itself, not at its subfolders.
std::vector<std::string> leftovers(const fs::path& folder) {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(folder))
        if (e.path().extension() == ".tmp") out.push_back(e.path().filename().string());
    return out;
}

TEST(WriteBehind, OnASlowDiskAReadAfterASaveSeesTheNewRecordAndTheDrainedFileIsWhole) {
    TempDir dir;
    AppData data(dir.path());
    data.setWriteHook([](const fs::path&) { std::this_thread::sleep_for(kSlowWrite); });
    // Put on disk directly, past the store, so a read that ignored the queue would return this
    // text and fail the test.
    writeText(dir / "var148.dgm", "old record\n");
    for (int i = 1; i <= 6; ++i) {
        // Each round has its own fill letter, from 'b' for 1 to 'g' for 6, so a mix of two records
        // could not pass for a whole one.
        const std::string record = "record " + std::to_string(i) + "&" + std::string(200, char('a' + i));
        ASSERT_TRUE(data.writeLine("var148.dgm", record));
        EXPECT_EQ(data.readLines("var148.dgm"), std::vector<std::string>{record}) << i;
        // The extra byte is the newline that writeLine adds: "record 1&" is 9 characters, the fill
        // makes it 209, and the length is 210.
        EXPECT_EQ(data.length("var148.dgm"), int64_t(record.size() + 1)) << i;
        EXPECT_TRUE(data.exists("var148.dgm"));
    }
    data.waitIdle();
    EXPECT_EQ(readText(dir / "var148.dgm"), "record 6&" + std::string(200, 'g') + "\n");
    EXPECT_TRUE(leftovers(dir.path()).empty());
}

TEST(WriteBehind, AWriteInFlightHidesNothingAndTheLatestQueuedContentWins) {
    TempDir dir;
    AppData data(dir.path());
    Gate gate;
    data.setWriteHook([&](const fs::path&) { gate.pass(); });
    std::vector<std::pair<int, bool>> done;
    std::thread::id caller;
    // Builds a completion for one write. The number is captured by value because the parameter is
    // gone by the time the completion runs; done needs no lock as long as completions run in poll
    // on this thread, which the check of caller confirms.
    auto note = [&](int which) {
        return [&, which](bool ok) {
            done.push_back({which, ok});
            caller = std::this_thread::get_id();
        };
    };
    data.writeLine("control148.dgm", "first", note(1));
    gate.waitForWriter(1);  // "first" is being written now
    EXPECT_EQ(data.readLines("control148.dgm"), std::vector<std::string>{"first"});
    data.writeLine("control148.dgm", "second", note(2));
    data.writeLine("control148.dgm", "third", note(3));  // replaces "second" in the queue
    EXPECT_EQ(data.readLines("control148.dgm"), std::vector<std::string>{"third"});
    EXPECT_FALSE(fs::exists(dir / "control148.dgm")) << "nothing reaches the disk while the writer is held";
    EXPECT_FALSE(data.idle());
    data.poll();
    EXPECT_TRUE(done.empty()) << "completions wait for the write and for poll";

    gate.open();
    data.waitIdle();
    // Draining the queue does not run completions; they stay stored until this thread polls.
    EXPECT_TRUE(done.empty());
    data.poll();
    // The write of "second" was replaced before it started, yet its completion still runs, in call
    // order, and reports the success of the write that took its place.
    EXPECT_EQ(done, (std::vector<std::pair<int, bool>>{{1, true}, {2, true}, {3, true}}));
    EXPECT_EQ(caller, std::this_thread::get_id());
    EXPECT_EQ(readText(dir / "control148.dgm"), "third\n");
    data.poll();
    EXPECT_EQ(done.size(), 3u) << "each completion runs once";
}

// Queued writes of one file add up to what the file will hold; readers see that sum before the
// writer has done anything.
TEST(WriteBehind, QueuedWritesOfAFileMergeInOrder) {
    // One queued step: replace goes through writeBytes and sets the whole content, otherwise
    // appendText adds to the end.
    struct Op {
        bool replace;
        std::string text;
    };
    struct Case {
        const char* name;
        const char* onDisk;  // nullptr: no file
        std::vector<Op> ops;
        std::string expected;
    } cases[] = {
        {"append to a missing file", nullptr, {{false, "a\n"}, {false, "b\n"}}, "a\nb\n"},
        {"append to what is there", "old\n", {{false, "new\n"}}, "old\nnew\n"},
        {"append after a replacement", "old\n", {{true, "line\n"}, {false, "more\n"}}, "line\nmore\n"},
        {"replacement drops earlier appends", "old\n", {{false, "x\n"}, {true, "only\n"}}, "only\n"},
        {"empty replacement", "old\n", {{true, ""}}, ""},
    };
    for (const Case& c : cases) {
        TempDir dir;
        AppData data(dir.path());
        Gate gate;
        data.setWriteHook([&](const fs::path&) { gate.pass(); });
        // Has to be there before the ops, since appends without a replacement build on what the
        // disk holds.
        if (c.onDisk) writeText(dir / "f.txt", c.onDisk);
        // A write of another file holds the writer, so every op below is still queued.
        data.writeLine("other.txt", "held");
        gate.waitForWriter(1);
        for (const Op& op : c.ops) {
            if (op.replace)
                data.writeBytes("f.txt", std::vector<uint8_t>(op.text.begin(), op.text.end()));
            else
                data.appendText("f.txt", op.text);
        }
        auto bytes = data.readAllBytes("f.txt");
        ASSERT_TRUE(bytes) << c.name;
        EXPECT_EQ(std::string(bytes->begin(), bytes->end()), c.expected) << c.name;
        // For "append after a replacement" the old line is dropped, then 5 bytes and 5 more make a
        // length of 10 while the disk still holds "old\n".
        EXPECT_EQ(data.length("f.txt"), int64_t(c.expected.size())) << c.name;
        gate.open();
        data.waitIdle();
        EXPECT_EQ(readText(dir / "f.txt"), c.expected) << c.name;
    }
}

TEST(WriteBehind, AFailedWriteReportsFalseAndLeavesNoFile) {
    TempDir dir;
    AppData data(dir.path());
    // A plain file takes the name the folder needs, so the path below it cannot be created and the
    // write is bound to fail.
    writeText(dir / "blocker", "a file where a folder would have to be\n");
    int calls = 0;
    // Starts as true so that the check below passes only if the completion really delivered false.
    bool result = true;
    // The return value only says that the write was accepted; its failure comes later, through the
    // completion.
    ASSERT_TRUE(data.writeLine("blocker/var148.dgm", "line", [&](bool ok) {
        ++calls;
        result = ok;
    }));
    data.waitIdle();
    data.poll();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(result);
    EXPECT_FALSE(data.exists("blocker/var148.dgm"));
    EXPECT_FALSE(data.writeLine("../outside.dgm", "line")) << "a refused name is not queued";
}

TEST(WriteBehind, MoveAndRemoveActOnTheQueuedContent) {
    TempDir dir;
    AppData data(dir.path());
    data.setWriteHook([](const fs::path&) { std::this_thread::sleep_for(kSlowWrite); });
    data.writeLine("contentMB/part.jpg", "picture");
    // The write of part.jpg is normally still pending here, so the move has to carry the content
    // along and not rely on a file on disk.
    ASSERT_TRUE(data.move("contentMB/part.jpg", "contentMB/done.jpg"));
    EXPECT_EQ(data.readLines("contentMB/done.jpg"), std::vector<std::string>{"picture"});
    EXPECT_FALSE(data.exists("contentMB/part.jpg"));
    data.writeLine("gone.txt", "x");
    ASSERT_TRUE(data.remove("gone.txt"));
    // The disk is checked only after the drain, when a late write would have had its chance to
    // recreate either file.
    data.waitIdle();
    EXPECT_FALSE(fs::exists(dir / "gone.txt")) << "the queued write did not bring it back";
    EXPECT_FALSE(fs::exists(dir / "contentMB" / "part.jpg"));
}

TEST(WriteBehind, TheEndOfTheStoreWaitsForItsWrites) {
    TempDir dir;
    {
        // The inner scope ends the store without waitIdle or poll, so the checks after it rest on
        // the destructor alone.
        AppData data(dir.path());
        data.setWriteHook([](const fs::path&) { std::this_thread::sleep_for(kSlowWrite); });
        data.writeLine("rating148.dgm", "top ten");
        data.create("control148.dgm");
        data.appendText("analytics.jsonl", "{}\n");
    }
    EXPECT_EQ(readText(dir / "rating148.dgm"), "top ten\n");
    ASSERT_TRUE(fs::exists(dir / "control148.dgm"));
    EXPECT_EQ(fs::file_size(dir / "control148.dgm"), 0u);
    EXPECT_EQ(readText(dir / "analytics.jsonl"), "{}\n");
}

// The log keeps its lines at once; the file gets them from the writer thread, in order, and a
// change of file sends what was pending to the old one.
class WriteBehindLog : public ::testing::Test {
protected:
    TempDir dir;
    void SetUp() override { Log::setEcho(false); }
    // The log is shared by the whole process, so its file, hook and echo are put back for later
    // tests. This runs after the locals of the test body are gone but before dir is destroyed; a
    // hook may refer to such locals, so a test must flush its lines before it returns.
    void TearDown() override {
        Log::setFile("");
        Log::setWriteHook({});
        Log::setEcho(true);
    }
};

TEST_F(WriteBehindLog, LinesAreThereAtOnceAndReachTheFileInOrder) {
    Log::setFile((dir / "log.txt").string());
    Gate gate;
    Log::setWriteHook([&] { gate.pass(); });
    // Lines of earlier tests may still be in the log, so the check counts from here.
    const size_t before = Log::lines().size();
    Log::info("first");
    Log::error("second");
    Log::info("third");
    ASSERT_EQ(Log::lines().size(), before + 3);
    EXPECT_EQ(Log::lines().back().text, "third");
    gate.waitForWriter(1);
    EXPECT_EQ(readText(dir / "log.txt"), "") << "the writer is held before its first write";
    gate.open();
    Log::flush();
    // The file gets the "ERROR: " prefix for error lines, while info lines go in bare.
    EXPECT_EQ(readText(dir / "log.txt"), "first\nERROR: second\nthird\n");
}

TEST_F(WriteBehindLog, ChangingTheFileSendsPendingLinesToTheOldOne) {
    Log::setWriteHook([] { std::this_thread::sleep_for(kSlowWrite); });
    Log::setFile((dir / "a.txt").string());
    Log::info("to a");
    Log::setFile((dir / "b.txt").string());
    Log::info("to b");
    // One flush covers both files, the line left over for the old one included.
    Log::flush();
    EXPECT_EQ(readText(dir / "a.txt"), "to a\n");
    EXPECT_EQ(readText(dir / "b.txt"), "to b\n");
}

}  // namespace

// A process that ends its writer threads before fork() leaves the child able to write, wait for
// its writes and exit; without that the child waits for a thread it does not have.
TEST_F(WriteBehindLog, AfterTheWritersStopAForkedChildWritesAndTheParentGoesOn) {
    Log::setFile((dir / "log.txt").string());
    AppData data(dir.path());
    Log::info("before");
    data.writeLine("before.txt", "parent");
    // fork copies only the calling thread, so the log and the store must both have ended their
    // writers by then.
    Log::stopWriter();
    data.stopWriter();
    EXPECT_EQ(readText(dir / "before.txt"), "parent\n") << "stopping writes what was queued";
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::alarm(20);  // a child that hangs is killed, and the test fails
        Log::info("child");
        Log::flush();
        data.writeLine("child.txt", "child");
        // _exit skips destructors, so the store would not drain by itself in the child; the wait
        // has to be explicit.
        data.waitIdle();
        ::_exit(readText(dir / "child.txt") == "child\n" ? 0 : 3);
    }
    int status = 0;
    // The parent logs again only after the child has ended, which fixes the order of the lines in
    // the shared log file.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child was killed by signal " << WTERMSIG(status);
    // The child exits with 0 if it read its own file back as written and with 3 if not.
    EXPECT_EQ(WEXITSTATUS(status), 0);
    Log::info("after");
    data.writeLine("after.txt", "parent again");
    Log::flush();
    data.waitIdle();
    EXPECT_EQ(readText(dir / "after.txt"), "parent again\n") << "a new writer starts on the next write";
    EXPECT_EQ(readText(dir / "log.txt"), "before\nchild\nafter\n");
}
