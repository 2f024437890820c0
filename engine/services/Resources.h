// Resources.h -- the app's own files under assets/, found by name.
// "Levels_XML_150" finds assets/**/Levels_XML_150.* ; the harness can point a name at another file.
#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Resources {
public:
    explicit Resources(std::filesystem::path assetRoot);
    const std::filesystem::path& root() const { return root_; }

    // A file under the asset root by relative path ("sprites/hero.sprite").
    std::optional<std::string> file(const std::string& relativePath) const;
    // A text resource by bare name; overrides win.
    std::optional<std::string> text(const std::string& name) const;
    std::optional<std::filesystem::path> locate(const std::string& name) const;
    void overrideText(const std::string& name, std::filesystem::path file) { overrides_[name] = std::move(file); }

    // Of these relative paths, the ones not readable under the root: a name ending in "/" must be
    // a folder that can be listed, any other a file that can be read.
    std::vector<std::string> missing(const std::vector<std::string>& required) const;

    // The asset folder: one beside the executable or above it (a build tree), else the installed
    // one relative to the executable (bin/../share/brickfire), else the compiled-in install
    // prefix's, else the source tree's.
    static std::filesystem::path defaultRoot();
    // The same search from a given executable's path, for the tests.
    static std::filesystem::path rootFor(const std::filesystem::path& executable);

private:
    std::filesystem::path root_;
    std::map<std::string, std::filesystem::path> overrides_;
};

}  // namespace engine
