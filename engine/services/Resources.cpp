// Resources.cpp -- lookup of asset files.
#include "engine/services/Resources.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

namespace engine {

namespace fs = std::filesystem;

// Finds asset files below one root folder and reads them whole. file() takes a path relative to
// the root, while text() goes through locate(), which checks the overrides and then searches the
// tree by name without extension. defaultRoot() and rootFor() choose a root to construct with, and
// missing() reports which required entries cannot be read.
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
    // Joining an absolute path to root_ would discard root_ altogether.
    if (rel.is_absolute()) return std::nullopt;
    // Whole components are compared, so a name such as "a..b" is still allowed.
    for (auto& part : rel)
        if (part == "..") return std::nullopt;
    return slurp(root_ / rel);
}

std::optional<fs::path> Resources::locate(const std::string& name) const {
    if (auto it = overrides_.find(name); it != overrides_.end()) return it->second;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root_, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        // stem() drops the last extension, so "brick" matches "textures/brick.png". When several
        // files share a stem, the first one met is returned, and the iteration order is
        // unspecified.
        if (it->is_regular_file() && it->path().stem() == name) return it->path();
    }
    return std::nullopt;
}

std::optional<std::string> Resources::text(const std::string& name) const {
    auto p = locate(name);
    if (!p) return std::nullopt;
    return slurp(*p);
}

std::vector<std::string> Resources::missing(const std::vector<std::string>& required) const {
    std::vector<std::string> out;
    for (auto& name : required) {
        std::error_code ec;
        bool ok;
        // A trailing slash marks a required folder; other names must be regular files that open
        // for reading.
        if (!name.empty() && name.back() == '/') {
            fs::directory_iterator it(root_ / name, ec);  // listing fails on a folder without read permission
            ok = !ec;
        } else {
            std::ifstream in(root_ / name, std::ios::binary);
            ok = in && fs::is_regular_file(root_ / name, ec);
        }
        if (!ok) out.push_back(name);
    }
    return out;
}

namespace {
// A folder counts as the assets only with its marker file, so a stray "assets" folder is passed over.
bool isAssetRoot(const fs::path& dir) {
    std::error_code ec;
    return fs::is_regular_file(dir / "ASSETS", ec);
}
}  // namespace

fs::path Resources::rootFor(const fs::path& executable) {
    if (!executable.empty()) {
        // For /a/build/game this tries /a/build/assets, then /a/assets. The walk ends at the
        // filesystem root, which is its own parent.
        for (fs::path dir = executable.parent_path(); !dir.empty() && dir != dir.parent_path(); dir = dir.parent_path())
            if (isAssetRoot(dir / "assets")) return dir / "assets";
        fs::path installed = (executable.parent_path().parent_path() / "share" / "brickfire").lexically_normal();
        if (isAssetRoot(installed)) return installed;
    }
#ifdef ENGINE_INSTALL_ASSETS
    if (isAssetRoot(ENGINE_INSTALL_ASSETS)) return fs::path(ENGINE_INSTALL_ASSETS);
#endif
#ifdef ENGINE_SOURCE_ASSETS
    return fs::path(ENGINE_SOURCE_ASSETS);
#else
    std::error_code ec;
    return fs::current_path(ec) / "assets";
#endif
}

fs::path Resources::defaultRoot() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // If the link cannot be read, an empty path makes rootFor() skip the searches based on the
    // executable.
    return rootFor(ec ? fs::path() : exe);
}

}  // namespace engine
