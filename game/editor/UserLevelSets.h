// UserLevelSets.h -- the player's own level sets: XML files in the app data folder, one a set, in
// the shipped set's format. The folder is outside input: every file is read under caps, and one
// that cannot be played is listed with the reason instead.
#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

class UserLevelSets {
public:
    // Under the app data folder.
    static constexpr const char* kFolder = "levels";
    static constexpr size_t kMaxFileBytes = size_t(1) << 20;  // a full set of 200 levels is ~320 KiB
    static constexpr int kMaxLevels = 200;
    static constexpr int kMaxSets = 64;  // files listed; more are left out, and the log says so
    static constexpr size_t kMaxNameBytes = 60;

    struct Level {
        std::string name;
        std::string level;  // the level string, as the file holds it
    };
    struct Set {
        std::string file;  // the file name inside the folder ("my_levels.xml")
        std::string title;  // what the lists show: the file name without ".xml"
        std::vector<Level> levels;
        std::string broken;  // why the set cannot be played; empty for a good set
        bool ok() const { return broken.empty(); }
    };

    // Every "*.xml" file of the folder, good and broken, by file name.
    static std::vector<Set> list(const std::filesystem::path& folder);
    // The same in the app data folder.
    static std::vector<Set> list();
    static Set read(const std::filesystem::path& file);
    // The same for a file's text (no file name or title).
    static Set parse(const std::string& text);
    // The set's file text: the shipped set's layout, a record with a name and the level's 22 rows.
    static std::string toXml(const Set& set);
    // Queues an atomic write of the set into the app data folder; false when it is refused (a file
    // name that is not a plain "*.xml" name of the folder, or a set over the size cap).
    static bool save(const Set& set);
    // A file name made of the title: lower-case ASCII letters, digits and "_", never a path.
    static std::string safeFileName(const std::string& title);
    // The set as Balance::levelsArray holds one: "" first, then each level.
    static std::vector<std::string> levelsArray(const Set& set);
    // A level name cut to kMaxNameBytes at a character boundary, control bytes dropped.
    static std::string cleanName(const std::string& name);
};
