// AppData.cpp -- plain POSIX file work on a writer thread; whole-file writes go through a
// temporary file and rename.
#include "engine/services/AppData.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <fstream>
#include <mutex>
#include <random>
#include <system_error>
#include <thread>
#include <unordered_map>

namespace engine {

namespace fs = std::filesystem;

namespace {
// What a file's queued writes add up to: its whole new content, or text for its end.
struct Job {
    bool replace = false;
    std::string bytes;
    std::vector<AppData::Done> done;
};

// "<name>.<pid>-<16 hex>.tmp": unique per writer, so two processes never write one temporary
// file, and the pid tells a later start whether its writer is still running.
constexpr const char* kTmpSuffix = ".tmp";
constexpr size_t kTmpHexDigits = 16;

fs::path temporaryFor(const fs::path& target) {
    thread_local std::mt19937_64 rng{std::random_device{}() ^ (uint64_t(::getpid()) << 32)};
    char part[48];
    std::snprintf(part, sizeof part, ".%d-%016llx", int(::getpid()), static_cast<unsigned long long>(rng()));
    fs::path tmp = target;
    tmp += part;
    tmp += kTmpSuffix;
    return tmp;
}

// The writer's pid when `file` is one of our temporary files, else -1.
long temporaryOwner(const std::string& file) {
    const size_t suffix = std::char_traits<char>::length(kTmpSuffix);
    if (file.size() <= suffix + kTmpHexDigits + 3 || file.compare(file.size() - suffix, suffix, kTmpSuffix) != 0)
        return -1;
    const size_t hexStart = file.size() - suffix - kTmpHexDigits;
    if (file[hexStart - 1] != '-') return -1;
    for (size_t i = hexStart; i < hexStart + kTmpHexDigits; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(file[i]))) return -1;
    size_t pidEnd = hexStart - 1, pidStart = pidEnd;
    while (pidStart > 0 && std::isdigit(static_cast<unsigned char>(file[pidStart - 1]))) --pidStart;
    if (pidStart == pidEnd || pidStart == 0 || file[pidStart - 1] != '.' || pidEnd - pidStart > 9) return -1;
    return std::stol(file.substr(pidStart, pidEnd - pidStart));
}

bool writeWhole(const fs::path& target, const std::string& bytes) {
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    const fs::path tmp = temporaryFor(target);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) {
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        done += size_t(n);
    }
    bool ok = ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok || ::rename(tmp.c_str(), target.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    // The rename itself must reach the disk too.
    int dfd = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

bool appendTo(const fs::path& target, const std::string& bytes) {
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    size_t done = 0;
    bool ok = true;
    while (ok && done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        ok = n > 0;
        if (ok) done += size_t(n);
    }
    return ::close(fd) == 0 && ok;
}

std::optional<std::string> readDisk(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// As std::getline would cut them: a last line without a break still counts.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(std::move(line));
        start = end + 1;
    }
    return out;
}
}  // namespace

struct AppData::Writer {
    mutable std::mutex mutex;
    std::condition_variable wake;
    mutable std::condition_variable changed;  // a job finished
    std::deque<std::string> order;  // files in the order they were first queued
    std::unordered_map<std::string, Job> queued;
    std::string currentFile;
    std::optional<Job> current;  // being written now
    std::vector<std::pair<std::vector<Done>, bool>> finished;
    WriteHook hook;
    bool stopping = false;
    std::thread thread;

    bool busyWith(const std::string& file) const { return current && currentFile == file; }

    // Takes the next queued file and writes it, without the lock while on the disk.
    void writeNext(std::unique_lock<std::mutex>& lock) {
        currentFile = std::move(order.front());
        order.pop_front();
        auto it = queued.find(currentFile);
        current = std::move(it->second);
        queued.erase(it);
        WriteHook h = hook;
        lock.unlock();
        const fs::path file(currentFile);
        if (h) h(file);
        bool ok = current->replace ? writeWhole(file, current->bytes) : appendTo(file, current->bytes);
        lock.lock();
        if (!current->done.empty()) finished.emplace_back(std::move(current->done), ok);
        current.reset();
        currentFile.clear();
        changed.notify_all();
        wake.notify_one();
    }

    void run() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [&] { return !current && (stopping || !order.empty()); });
            if (order.empty()) return;  // stopping, and everything written
            writeNext(lock);
        }
    }
};

AppData::AppData(fs::path folder) : folder_(std::move(folder)), writer_(std::make_unique<Writer>()) {
    std::error_code ec;
    fs::create_directories(folder_, ec);
}

AppData::~AppData() {
    {
        std::lock_guard lock(writer_->mutex);
        writer_->stopping = true;
    }
    writer_->wake.notify_all();
    if (writer_->thread.joinable()) writer_->thread.join();
    // The lock goes with the descriptor; the file stays, so a waiting copy never locks a file
    // that is being removed.
    if (lockFd_ >= 0) ::close(lockFd_);
}

void AppData::stopWriter() {
    Writer& w = *writer_;
    std::thread writer;
    {
        std::lock_guard lock(w.mutex);
        if (!w.thread.joinable()) return;
        w.stopping = true;
        writer = std::move(w.thread);
    }
    w.wake.notify_all();
    writer.join();  // it leaves once the queue is empty
    std::lock_guard lock(w.mutex);
    w.stopping = false;
}

AppData::Claim AppData::claim() {
    if (claim_ != Claim::Unclaimed) return claim_;
    std::error_code ec;
    if (!fs::is_directory(folder_, ec) || ::access(folder_.c_str(), W_OK | X_OK) != 0) {
        claim_ = Claim::Unusable;
        return claim_;
    }
    const fs::path lockFile = folder_ / kLockName;
    lockFd_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lockFd_ < 0) {
        claim_ = Claim::Unusable;
        return claim_;
    }
    if (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
        ::close(lockFd_);
        lockFd_ = -1;
        claim_ = Claim::Busy;
        return claim_;
    }
    claim_ = Claim::Owned;
    removeStaleTemporaries();
    return claim_;
}

// Only the lock holder writes, so a temporary file of a writer that is gone is a write that
// never finished; the file it was meant to replace is still whole.
void AppData::removeStaleTemporaries() const {
    std::error_code ec;
    const long self = long(::getpid());
    for (auto it = fs::recursive_directory_iterator(folder_, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const long pid = temporaryOwner(it->path().filename().string());
        if (pid <= 0 || pid == self) continue;
        if (::kill(pid_t(pid), 0) == 0 || errno != ESRCH) continue;
        std::error_code rm;
        fs::remove(it->path(), rm);
    }
}

std::optional<fs::path> AppData::path(const std::string& name) const {
    std::string n = name;
    while (!n.empty() && n.front() == '/') n.erase(n.begin());  // "/contentMB/x" means inside the folder
    if (n.empty()) return std::nullopt;
    fs::path rel(n);
    if (rel.is_absolute()) return std::nullopt;
    for (auto& part : rel)
        if (part == "..") return std::nullopt;
    return folder_ / rel;
}

bool AppData::enqueue(const std::string& name, bool replace, std::string bytes, Done onDone) {
    auto p = path(name);
    if (!p || !writable()) return false;
    Writer& w = *writer_;
    {
        std::lock_guard lock(w.mutex);
        auto [it, fresh] = w.queued.try_emplace(p->string());
        Job& job = it->second;
        if (fresh) w.order.push_back(p->string());
        if (replace || fresh) {
            job.replace = replace;
            job.bytes = std::move(bytes);
        } else {
            job.bytes += bytes;
        }
        if (onDone) job.done.push_back(std::move(onDone));
        // Started on first use: a process forked from one that never wrote gets a writer of its own.
        if (!w.thread.joinable()) w.thread = std::thread([&w] { w.run(); });
    }
    w.wake.notify_one();
    return true;
}

// The file's content once its queued writes are done, or nothing when none are queued.
std::optional<std::string> AppData::queuedContent(const fs::path& file) const {
    const std::string key = file.string();
    Writer& w = *writer_;
    std::unique_lock lock(w.mutex);
    for (;;) {
        auto it = w.queued.find(key);
        const Job* next = it == w.queued.end() ? nullptr : &it->second;
        const bool inFlight = w.busyWith(key);
        if (!next && !inFlight) return std::nullopt;
        if (next && next->replace) return next->bytes;
        const std::string tail = next ? next->bytes : "";
        if (inFlight && w.current->replace) return w.current->bytes + tail;
        // An append is going to the disk right now: what is there is neither before nor after.
        if (inFlight) {
            w.changed.wait(lock);
            continue;
        }
        // Only text to append is queued, and the writer cannot start on it while we hold the lock.
        return readDisk(file).value_or("") + tail;
    }
}

void AppData::waitFor(const fs::path& file) const {
    const std::string key = file.string();
    Writer& w = *writer_;
    std::unique_lock lock(w.mutex);
    w.changed.wait(lock, [&] { return !w.queued.count(key) && !w.busyWith(key); });
}

bool AppData::exists(const std::string& name) const {
    auto p = path(name);
    if (!p) return false;
    if (queuedContent(*p)) return true;
    std::error_code ec;
    return fs::is_regular_file(*p, ec);
}

int64_t AppData::length(const std::string& name) const {
    auto p = path(name);
    if (!p) return -1;
    if (auto queued = queuedContent(*p)) return int64_t(queued->size());
    std::error_code ec;
    if (!fs::is_regular_file(*p, ec)) return -1;
    auto n = fs::file_size(*p, ec);
    return ec ? -1 : int64_t(n);
}

std::vector<std::string> AppData::readLines(const std::string& name) const {
    auto p = path(name);
    if (!p) return {};
    auto text = queuedContent(*p);
    if (!text) text = readDisk(*p);
    return text ? splitLines(*text) : std::vector<std::string>{};
}

std::optional<std::vector<uint8_t>> AppData::readAllBytes(const std::string& name) const {
    auto p = path(name);
    if (!p) return std::nullopt;
    auto text = queuedContent(*p);
    if (!text) text = readDisk(*p);
    if (!text) return std::nullopt;
    return std::vector<uint8_t>(text->begin(), text->end());
}

bool AppData::writeLine(const std::string& name, const std::string& line, Done onDone) {
    return enqueue(name, true, line + "\n", std::move(onDone));
}

bool AppData::writeBytes(const std::string& name, const std::vector<uint8_t>& bytes, Done onDone) {
    return enqueue(name, true, std::string(bytes.begin(), bytes.end()), std::move(onDone));
}

bool AppData::appendText(const std::string& name, const std::string& text, Done onDone) {
    return enqueue(name, false, text, std::move(onDone));
}

bool AppData::create(const std::string& name, Done onDone) { return enqueue(name, true, "", std::move(onDone)); }

bool AppData::move(const std::string& from, const std::string& to) {
    auto a = path(from), b = path(to);
    if (!a || !b || !writable()) return false;
    waitFor(*a);
    waitFor(*b);
    std::error_code ec;
    fs::create_directories(b->parent_path(), ec);
    fs::rename(*a, *b, ec);
    return !ec;
}

bool AppData::remove(const std::string& name) {
    auto p = path(name);
    if (!p || !writable()) return false;
    waitFor(*p);
    std::error_code ec;
    return fs::remove(*p, ec);
}

void AppData::poll() {
    std::vector<std::pair<std::vector<Done>, bool>> finished;
    {
        std::lock_guard lock(writer_->mutex);
        finished.swap(writer_->finished);
    }
    // Outside the lock: a completion may queue the next write.
    for (auto& [callbacks, ok] : finished)
        for (auto& done : callbacks) done(ok);
}

void AppData::waitIdle() {
    Writer& w = *writer_;
    std::unique_lock lock(w.mutex);
    // A caller that waits anyway writes what is queued itself rather than wait for the writer to
    // be scheduled; one file is written at a time either way.
    while (!w.order.empty() || w.current) {
        if (w.current)
            w.changed.wait(lock);
        else
            w.writeNext(lock);
    }
}

bool AppData::idle() const {
    std::lock_guard lock(writer_->mutex);
    return writer_->order.empty() && !writer_->current;
}

void AppData::setWriteHook(WriteHook hook) {
    std::lock_guard lock(writer_->mutex);
    writer_->hook = std::move(hook);
}

}  // namespace engine
