// Resources.cpp -- lookup of asset files.
#include "engine/services/Resources.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

namespace engine {

namespace fs = std::filesystem;

Resources::Resources(fs::path assetRoot) : root_(std::move(assetRoot)) {}

static std::optional<std::string> slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::optional<std::string> Resources::file(const std::string& relativePath) const {
    fs::path rel(relativePath);
    if (rel.is_absolute()) return std::nullopt;
    for (auto& part : rel)
        if (part == "..") return std::nullopt;
    return slurp(root_ / rel);
}

std::optional<fs::path> Resources::locate(const std::string& name) const {
    if (auto it = overrides_.find(name); it != overrides_.end()) return it->second;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root_, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file() && it->path().stem() == name) return it->path();
    }
    return std::nullopt;
}

std::optional<std::string> Resources::text(const std::string& name) const {
    auto p = locate(name);
    if (!p) return std::nullopt;
    return slurp(*p);
}

fs::path Resources::defaultRoot() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        for (fs::path dir = exe.parent_path(); !dir.empty() && dir != dir.parent_path(); dir = dir.parent_path()) {
            if (fs::is_directory(dir / "assets", ec) && fs::exists(dir / "assets" / "ASSETS", ec)) return dir / "assets";
        }
    }
#ifdef ENGINE_SOURCE_ASSETS
    return fs::path(ENGINE_SOURCE_ASSETS);
#else
    return fs::current_path(ec) / "assets";
#endif
}

}  // namespace engine
