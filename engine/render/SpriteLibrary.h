// SpriteLibrary.h -- every sprite sheet under assets/sprites, parsed from text, found by name.
//
// Names: "file/sheet" is a sheet (file = path under assets/sprites without ".sprite"), "file/sheet#2"
// its third frame, "file" the first sheet of that file. A sheet name alone means its first frame.
// The format is described in assets/sprites/FORMAT.md.
#pragma once
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

class Resources;

class SpriteLibrary {
public:
    explicit SpriteLibrary(const Resources& resources);

    // Adds the sheets of one file's text. fileName ("hero.sprite", "skin2/hero.sprite") gives
    // the names' first part. A sheet with a fault is left out and described in errors as
    // "fileName:line: what"; the other sheets of the file still count. False when anything failed.
    // A text over 4 MiB is refused as a whole.
    bool parse(const std::string& text, const std::string& fileName, std::vector<std::string>& errors);

    // Reads every .sprite file under assets/sprites (the first lookup does this on its own).
    // False with the faults in error (also logged) when a file could not be read or parsed.
    bool loadAll(std::string& error);

    // A frame by name. An unknown name gives a magenta placeholder and logs one error for it.
    SpriteRef get(const std::string& name);
    // The frames of a sheet in order; an unknown sheet gives one placeholder (and one error).
    std::vector<SpriteRef> frames(const std::string& sheetName);
    bool has(const std::string& name);
    std::vector<std::string> sheetNames() const;

    static SpriteRef makePlaceholder(const std::string& name);

private:
    void ensureLoaded();
    const std::vector<SpriteRef>* findSheet(const std::string& base) const;
    void reportMissing(const std::string& name);

    const Resources& resources_;
    std::map<std::string, std::vector<SpriteRef>> sheets_;  // "file/sheet" -> frames
    std::map<std::string, std::string> firstSheet_;  // "file" -> "file/sheet"
    std::unordered_map<std::string, SpriteRef> cache_;  // every name asked for, placeholders too
    std::set<std::string> reported_;
    bool loaded_ = false;
};

}  // namespace engine
