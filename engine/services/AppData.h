// AppData.h -- files in the app data folder.
// Names are relative to the folder ("var148.dgm", "contentMB/x.jpg"); a name that would leave
// the folder (absolute, or with "..") is refused, since some names come from outside input.
//
// Writes are queued and done by a background thread, so a slow disk delays the file, never the
// caller. A name's queued writes merge (a later whole-file write replaces what was queued, text to
// append is added to it), and reads see the content the queue will leave. Completions run on the
// caller's thread inside poll(), which the frame loop calls once a frame.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class AppData {
public:
    // Whether the write reached the disk. A write replaced in the queue by a later one of the same
    // file shares that one's outcome.
    using Done = std::function<void(bool ok)>;

    explicit AppData(std::filesystem::path folder);

    // Who may write the folder, once claim() was called.
    enum class Claim {
        Unclaimed,  // claim() not called: writes go ahead (tools and tests)
        Owned,  // this process holds the folder's lock
        Busy,  // another running copy holds it: writes are refused
        Unusable,  // not a folder we can write (a file, no permission): writes will fail
    };
    static constexpr const char* kLockName = "data-folder.lock";
    // Takes the folder's lock for the life of this object, so that a second copy of the game
    // cannot tear the first one's files. The owner also removes the temporary files left by
    // writers that are gone.
    Claim claim();
    Claim claimed() const { return claim_; }
    // False once another copy was found holding the folder.
    bool writable() const { return claim_ != Claim::Busy; }
    // Waits for the queued writes; completions not yet delivered by poll() are dropped.
    ~AppData();
    AppData(const AppData&) = delete;
    AppData& operator=(const AppData&) = delete;

    const std::filesystem::path& folder() const { return folder_; }

    // The full path of a name, or nothing when the name is refused.
    std::optional<std::filesystem::path> path(const std::string& name) const;

    bool exists(const std::string& name) const;
    int64_t length(const std::string& name) const;  // -1 when missing
    std::vector<std::string> readLines(const std::string& name) const;  // line breaks removed
    std::optional<std::vector<uint8_t>> readAllBytes(const std::string& name) const;

    // Queue a replacement of the file with `line` and a line break; false when the name is
    // refused. The new text goes to a temporary file in the same folder, is flushed to disk and
    // renamed over the old one, so a crash leaves either file whole.
    bool writeLine(const std::string& name, const std::string& line, Done onDone = {});
    bool writeBytes(const std::string& name, const std::vector<uint8_t>& bytes, Done onDone = {});
    // Queue text to add at the end of the file (made when missing).
    bool appendText(const std::string& name, const std::string& text, Done onDone = {});
    bool create(const std::string& name, Done onDone = {});  // queues an empty file; folders on the way are made
    // These wait for the queued writes of the names involved, then act at once.
    bool move(const std::string& from, const std::string& to);
    bool remove(const std::string& name);

    // Runs the completions of the writes finished since the last call.
    void poll();
    // Blocks until every queued write is done: for the end of the program and for tests.
    void waitIdle();
    // Writes everything queued, then ends the writer thread; the next write starts a new one.
    // A process calls this before fork(), so the child has neither a missing thread nor a held lock.
    void stopWriter();
    bool idle() const;

    // Runs on the writer thread before each file write, with the file's full path: a stand-in
    // for a slow disk in tests and benchmarks.
    using WriteHook = std::function<void(const std::filesystem::path& file)>;
    void setWriteHook(WriteHook hook);

private:
    struct Writer;
    std::optional<std::string> queuedContent(const std::filesystem::path& file) const;
    bool enqueue(const std::string& name, bool replace, std::string bytes, Done onDone);
    void waitFor(const std::filesystem::path& file) const;

    void removeStaleTemporaries() const;

    std::filesystem::path folder_;
    std::unique_ptr<Writer> writer_;
    Claim claim_ = Claim::Unclaimed;
    int lockFd_ = -1;
};

}  // namespace engine
