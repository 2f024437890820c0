// UserLevelSets.cpp -- reading, listing and writing the player's level sets.
#include "game/editor/UserLevelSets.h"

#include <algorithm>
#include <pugixml.hpp>
#include <system_error>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Untrusted.h"
#include "engine/services/AppData.h"
#include "game/editor/EditorGrid.h"
#include "game/levels/LevelString.h"
#include "game/tools/LevelSetLoader.h"

namespace fs = std::filesystem;

namespace {

// Lays out one level's text for the set file. A level without a line break becomes a single row,
// and a final line break adds no empty row after it.
std::string indentRows(const std::string& level) {
    // Six spaces before each row, as the shipped set is laid out; the reader strips them.
    std::string out;
    size_t start = 0;
    while (start < level.size()) {
        size_t end = level.find('\n', start);
        if (end == std::string::npos) end = level.size();
        out += "\n      " + level.substr(start, end - start);
        start = end + 1;
    }
    // The closing line break and four spaces put the end tag under its opening tag, which toXml
    // writes two levels deep at two spaces each.
    return out + "\n    ";
}

}  // namespace

std::string UserLevelSets::cleanName(const std::string& name) {
    std::string out;
    // Read as unsigned, the bytes of UTF-8 letters are 0x80 and up and pass the test; as signed
    // chars they would be negative and be dropped.
    for (unsigned char c : name)
        if (c >= 0x20 && c != 0x7f) out += char(c);
    if (out.size() > kMaxNameBytes) {
        // The limit is in bytes and may fall inside a character. While the first byte to be cut is
        // a continuation byte the cut moves back, so a two-byte letter straddling the limit goes
        // as a whole.
        size_t cut = kMaxNameBytes;
        while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xc0) == 0x80) --cut;
        out.resize(cut);
    }
    return out;
}

// Lowercases ASCII letters, keeps digits and turns each run of other bytes into one underscore,
// with none at either end: "My Levels!" gives "my_levels.xml". Titles that differ only in case or
// punctuation therefore share a file name.
std::string UserLevelSets::safeFileName(const std::string& title) {
    std::string stem;
    for (unsigned char c : title) {
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            stem += char(c);
        else if (c >= 'A' && c <= 'Z')
            stem += char(c - 'A' + 'a');
        else if (!stem.empty() && stem.back() != '_')
            stem += '_';
        if (stem.size() >= 40) break;
    }
    while (!stem.empty() && stem.back() == '_') stem.pop_back();
    if (stem.empty()) {
        // A title with no ASCII letters at all (a Russian one) still needs a name of its own.
        uint32_t h = 2166136261u;
        for (unsigned char c : title) h = (h ^ c) * 16777619u;
        // The number depends on the title's bytes alone, so the same title gets the same file name
        // each time.
        stem = "set_" + std::to_string(h % 1000000);
    }
    return stem + ".xml";
}

UserLevelSets::Set UserLevelSets::read(const fs::path& file) {
    Set set;
    set.file = file.filename().string();
    set.title = file.stem().string();
    std::string error;
    auto text = engine::readFileCapped(file, kMaxFileBytes, error);
    if (!text) {
        set.broken = "the file " + error;
        return set;
    }
    Set parsed = parse(*text);
    // parse builds a new Set that knows nothing of the path, so file and title are put back here,
    // for a broken set too.
    parsed.file = set.file;
    parsed.title = set.title;
    return parsed;
}

// Stops at the first fault and gives its reason in broken; a set comes back with levels only when
// every one of them passed.
UserLevelSets::Set UserLevelSets::parse(const std::string& text) {
    Set set;
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed) {
        set.broken = std::string("not XML: ") + parsed.description() + " at byte " + std::to_string(parsed.offset);
        return set;
    }
    if (!doc.document_element() || std::string_view(doc.document_element().name()) != "levels") {
        set.broken = "the root element is not <levels>";
        return set;
    }
    // The levels come through the shipped set's own reader, so the game plays what is listed here.
    std::vector<std::string> levels;
    LevelSetLoader::readSet(doc, levels);
    // Index 0 is a filler entry, so a size of 1 means no level, and the real count is size minus
    // one.
    if (levels.size() <= 1) {
        set.broken = "the set holds no level";
        return set;
    }
    if (levels.size() - 1 > size_t(kMaxLevels)) {
        set.broken = "the set holds " + std::to_string(levels.size() - 1) + " levels, at most " +
                     std::to_string(kMaxLevels) + " are played";
        return set;
    }
    // Record k pairs with levels[k], starting at 1 past the filler. This walk must count records
    // just as readSet does, or names would go to the wrong levels.
    size_t k = 1;
    for (pugi::xml_node record : doc.document_element().children()) {
        // Text between records is a node as well; counting it would shift the pairing.
        if (record.type() != pugi::node_element) continue;
        Level level;
        level.name = cleanName(record.child_value("name"));
        level.level = levels[k];
        std::string why;
        // What the level builder would refuse, and what the editor could not show.
        if (!LevelString::read(level.level, why) || !EditorGrid::parse(level.level, why)) {
            set.broken = "level " + std::to_string(k) + ": " + why;
            set.levels.clear();
            return set;
        }
        set.levels.push_back(std::move(level));
        ++k;
    }
    return set;
}

std::vector<UserLevelSets::Set> UserLevelSets::list(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    // A folder that is missing or can't be opened sets ec, and the result is an empty list instead
    // of an exception.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        if (p.extension() != ".xml") continue;
        files.push_back(p);
    }
    // Directory order is unspecified; sorting before the cut below keeps the same files listed
    // from one call to the next.
    std::sort(files.begin(), files.end());
    if (files.size() > size_t(kMaxSets)) {
        engine::Log::warning("level sets: " + std::to_string(files.size()) + " files, the first " +
                             std::to_string(kMaxSets) + " are listed");
        files.resize(size_t(kMaxSets));
    }
    std::vector<Set> sets;
    for (const fs::path& p : files) {
        std::error_code typeError;
        // A folder named like a set, or a file whose type can't be read, is still listed, with its
        // reason.
        if (!fs::is_regular_file(p, typeError)) {
            Set s;
            s.file = p.filename().string();
            s.title = p.stem().string();
            s.broken = "not a plain file";
            sets.push_back(std::move(s));
            continue;
        }
        sets.push_back(read(p));
    }
    return sets;
}

std::vector<UserLevelSets::Set> UserLevelSets::list() {
    if (!engine::services().appData) return {};
    return list(engine::appData().folder() / kFolder);
}

std::string UserLevelSets::toXml(const Set& set) {
    pugi::xml_document doc;
    auto decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "utf-8";
    doc.append_child(pugi::node_comment)
        .set_value("\n  A Brickfire level set made in the game's editor: the same layout as the shipped set.\n");
    auto root = doc.append_child("levels");
    for (const Level& level : set.levels) {
        auto record = root.append_child("record");
        // Cleaned here too, since a set built in memory has not been through parse.
        record.append_child("name").text() = cleanName(level.name).c_str();
        record.append_child("level").text() = indentRows(level.level).c_str();
    }
    // pugixml hands over its output in pieces; this writer joins them into one string.
    struct Out : pugi::xml_writer {
        std::string text;
        void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
    } out;
    doc.save(out, "  ", pugi::format_indent, pugi::encoding_utf8);
    return out.text;
}

bool UserLevelSets::save(const Set& set) {
    // A file of the folder itself: a name made by safeFileName or one listed from the folder.
    if (!engine::services().appData || set.file.empty() || set.file.find_first_of("/\\") != std::string::npos ||
        set.file.front() == '.' || fs::path(set.file).extension() != ".xml")
        return false;
    const std::string text = toXml(set);
    // The same cap as in read: a larger file would be refused when listed again.
    if (text.size() > kMaxFileBytes) return false;
    return engine::appData().writeBytes(std::string(kFolder) + "/" + set.file,
                                        std::vector<uint8_t>(text.begin(), text.end()));
}

// Puts the empty entry back at index 0, so level k sits at index k: three levels give four
// strings, and LevelSetInPlay then sets maxLevel to 3.
std::vector<std::string> UserLevelSets::levelsArray(const Set& set) {
    std::vector<std::string> out{""};
    for (const Level& l : set.levels) out.push_back(l.level);
    return out;
}
