// Resources.h -- the app's own files under assets/, found by name.
// "Levels_XML_150" finds assets/**/Levels_XML_150.* ; the harness can point a name at another file.
#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>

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

    // The asset folder: the one beside the executable, else the one of the source tree.
    static std::filesystem::path defaultRoot();

private:
    std::filesystem::path root_;
    std::map<std::string, std::filesystem::path> overrides_;
};

}  // namespace engine
