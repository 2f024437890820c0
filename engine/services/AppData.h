// AppData.h -- files in the app data folder.
// Names are relative to the folder ("var148.dgm", "contentMB/x.jpg"); a name that would leave
// the folder (absolute, or with "..") is refused, since some names come from outside input.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class AppData {
public:
    explicit AppData(std::filesystem::path folder);
    const std::filesystem::path& folder() const { return folder_; }

    // The full path of a name, or nothing when the name is refused.
    std::optional<std::filesystem::path> path(const std::string& name) const;

    bool exists(const std::string& name) const;
    int64_t length(const std::string& name) const;  // -1 when missing
    std::vector<std::string> readLines(const std::string& name) const;  // line breaks removed
    std::optional<std::vector<uint8_t>> readAllBytes(const std::string& name) const;
    // Replaces the file with `line` and a line break. The new text goes to a temporary file in the
    // same folder, is flushed to disk and renamed over the old one, so a crash leaves either file whole.
    bool writeLine(const std::string& name, const std::string& line);
    bool writeBytes(const std::string& name, const std::vector<uint8_t>& bytes);
    bool create(const std::string& name);   // an empty file; folders on the way are made
    bool move(const std::string& from, const std::string& to);
    bool remove(const std::string& name);

private:
    std::filesystem::path folder_;
};

}  // namespace engine
