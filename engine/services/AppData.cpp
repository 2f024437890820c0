// AppData.cpp -- plain POSIX file work; writes go through a temporary file and rename.
#include "engine/services/AppData.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

AppData::AppData(fs::path folder) : folder_(std::move(folder)) {
    std::error_code ec;
    fs::create_directories(folder_, ec);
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

bool AppData::exists(const std::string& name) const {
    auto p = path(name);
    std::error_code ec;
    return p && fs::is_regular_file(*p, ec);
}

int64_t AppData::length(const std::string& name) const {
    auto p = path(name);
    std::error_code ec;
    if (!p || !fs::is_regular_file(*p, ec)) return -1;
    auto n = fs::file_size(*p, ec);
    return ec ? -1 : int64_t(n);
}

std::vector<std::string> AppData::readLines(const std::string& name) const {
    std::vector<std::string> out;
    auto p = path(name);
    if (!p) return out;
    std::ifstream in(*p, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(line);
    }
    return out;
}

std::optional<std::vector<uint8_t>> AppData::readAllBytes(const std::string& name) const {
    auto p = path(name);
    if (!p) return std::nullopt;
    std::ifstream in(*p, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

static bool writeWhole(const fs::path& target, const char* data, size_t size) {
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    fs::path tmp = target;
    tmp += ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    size_t done = 0;
    while (done < size) {
        ssize_t n = ::write(fd, data + done, size - done);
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

bool AppData::writeLine(const std::string& name, const std::string& line) {
    auto p = path(name);
    if (!p) return false;
    std::string text = line + "\n";
    return writeWhole(*p, text.data(), text.size());
}

bool AppData::writeBytes(const std::string& name, const std::vector<uint8_t>& bytes) {
    auto p = path(name);
    if (!p) return false;
    return writeWhole(*p, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

bool AppData::create(const std::string& name) {
    auto p = path(name);
    if (!p) return false;
    std::error_code ec;
    fs::create_directories(p->parent_path(), ec);
    std::ofstream out(*p, std::ios::binary | std::ios::trunc);
    return bool(out);
}

bool AppData::move(const std::string& from, const std::string& to) {
    auto a = path(from), b = path(to);
    if (!a || !b) return false;
    std::error_code ec;
    fs::create_directories(b->parent_path(), ec);
    fs::rename(*a, *b, ec);
    return !ec;
}

bool AppData::remove(const std::string& name) {
    auto p = path(name);
    if (!p) return false;
    std::error_code ec;
    return fs::remove(*p, ec);
}

}  // namespace engine
