// SpriteLibrary.cpp -- the .sprite text format and name lookup.
#include "engine/render/SpriteLibrary.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <optional>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Untrusted.h"
#include "engine/services/Resources.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Also the pixel that '.' stands for in a row, and what framePart writes over the pixels that
// belong to the other part.
constexpr uint32_t kTransparent = 0x00000000;
// Our largest sheet file is a few KB; this leaves room for any art we will draw, not for a mistake.
constexpr size_t kMaxFileBytes = 4 * kMiB;
// Holds '\r' so that files with CRLF line ends read the same. '\n' is not needed, since getline
// has already removed it.
constexpr const char* kBlanks = " \t\r\f\v";

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(kBlanks);
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(kBlanks);
    return s.substr(a, b - a + 1);
}

// Takes six or eight hex digits, with or without the '#'. Six digits are shifted up and given full
// alpha, so "#FF8000" becomes 0xFF8000FF, while eight are kept as RRGGBBAA. The end pointer must
// reach the end of the string, or "12345G" would pass as 0x12345. out is written only on success.
bool parseHexColour(std::string s, uint32_t& out) {
    if (!s.empty() && s[0] == '#') s.erase(0, 1);
    if (s.size() != 6 && s.size() != 8) return false;
    uint32_t v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v, 16);
    if (ec != std::errc() || p != s.data() + s.size()) return false;
    out = s.size() == 6 ? (v << 8) | 0xFF : v;
    return true;
}

// from_chars also accepts "inf" and "nan", so isfinite has to turn them away: a NaN compares false
// with both ends of a range and would slip through the callers' limits. out can be written even
// when the result is false.
bool parseFloat(const std::string& s, float& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

// The whole string must be a number that fits an int: "", "3x" and an overflowing value are all
// refused. "3x" still leaves 3 in out, so use out only when the result is true.
bool parseInt(const std::string& s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// '/' and '#' are kept out because they build the lookup names: '/' joins the file key to the
// sheet name and '#' starts the frame number.
bool validSheetName(const std::string& s) {
    if (s.empty()) return false;
    return std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

// Turns a relative file name into the prefix of its sheets' names: "ui\hud.sprite" becomes
// "ui/hud". A name that is nothing but ".sprite" stays whole, so the extension is never cut down
// to an empty key.
std::string fileKey(std::string fileName) {
    std::replace(fileName.begin(), fileName.end(), '\\', '/');
    const std::string ext = ".sprite";
    if (fileName.size() > ext.size() && fileName.compare(fileName.size() - ext.size(), ext.size(), ext) == 0)
        fileName.resize(fileName.size() - ext.size());
    return fileName;
}

// "sheet#3" -> ("sheet", 3); a name without a frame number is its frame 0.
std::pair<std::string, int> splitFrame(const std::string& name) {
    // What follows the last '#' counts only if it is a whole number from 0 up. "hud#-1" and
    // "hud#x" come back unsplit with frame 0, and will then be looked up under that full name.
    size_t hash = name.rfind('#');
    int i = 0;
    if (hash != std::string::npos && parseInt(name.substr(hash + 1), i) && i >= 0) return {name.substr(0, hash), i};
    return {name, 0};
}

// One sheet while its lines come in.
struct SheetDraft {
    std::string name;
    int frameWidth = 0, frameHeight = 0;  // 0: the whole grid is one frame
    float pixelsPerUnit = 16;
    Vec2 pivot{0.5f, 0.5f};
    std::vector<std::vector<uint32_t>> rows;
    std::vector<std::vector<bool>> fixedRows;  // per pixel: its palette entry is "fixed"
    // Set by any fault while this sheet is open. Its remaining lines are still consumed, but
    // finishSheet makes nothing of it.
    bool failed = false;
};

// The part of a frame whose pixels are (keep) or are not (!keep) marked in mask, the rest clear.
std::shared_ptr<Sprite> framePart(const Sprite& whole, const std::vector<bool>& mask, bool keep, const char* suffix) {
    auto part = std::make_shared<Sprite>();
    part->name = whole.name + suffix;
    part->width = whole.width;
    part->height = whole.height;
    part->pixelsPerUnit = whole.pixelsPerUnit;
    part->pivot = whole.pivot;
    part->rgba = whole.rgba;
    // mask holds one entry per pixel in the order of rgba. Calling this once with keep true and
    // once with false puts each pixel in exactly one of the two parts, at its old place, so both
    // parts line up with the whole frame.
    for (size_t i = 0; i < part->rgba.size(); ++i)
        if (mask[i] != keep) part->rgba[i] = kTransparent;
    return part;
}

// A frame's pixels cut out of the sheet's grid; its fixed and tinted parts when it has fixed colours.
SpriteRef cutFrame(const SheetDraft& d, const std::string& name, int f, int fw, int fh) {
    // Frame f takes columns f * fw up to (f + 1) * fw of each row: with fw 16, frame 2 is columns
    // 32 to 47. The iterators are not checked here; finishSheet has made sure that the grid is fh
    // rows high and a whole number of frames wide, and readPixelLine that its rows are equally
    // long.
    auto s = std::make_shared<Sprite>();
    s->name = name;
    s->width = fw;
    s->height = fh;
    s->pixelsPerUnit = d.pixelsPerUnit;
    s->pivot = d.pivot;
    s->rgba.reserve(size_t(fw) * size_t(fh));
    std::vector<bool> fixed;
    fixed.reserve(size_t(fw) * size_t(fh));
    for (int y = 0; y < fh; ++y) {
        s->rgba.insert(s->rgba.end(), d.rows[y].begin() + f * fw, d.rows[y].begin() + (f + 1) * fw);
        fixed.insert(fixed.end(), d.fixedRows[y].begin() + f * fw, d.fixedRows[y].begin() + (f + 1) * fw);
    }
    // Without a fixed pixel both parts stay null, which marks a frame that takes the renderer's
    // colour as a whole.
    if (std::find(fixed.begin(), fixed.end(), true) != fixed.end()) {
        s->tintedPart = framePart(*s, fixed, false, ":tinted");
        s->fixedPart = framePart(*s, fixed, true, ":fixed");
    }
    return s;
}

// One file's lines, read into finished sheets; faults go to errors as "fileName:line: what".
class SheetFileReader {
public:
    // fileName and errors are kept by reference, so both must outlive the reader.
    SheetFileReader(const std::string& fileName, std::vector<std::string>& errors)
        : fileName_(fileName), key_(fileKey(fileName)), errors_(errors) {}

    void read(const std::string& text);

    const std::string& key() const { return key_; }
    std::map<std::string, std::vector<SpriteRef>> made;  // sheet name -> frames
    std::vector<std::string> order;  // sheet names in file order

private:
    void fail(const std::string& what);
    void finishSheet();
    void readPixelLine(const std::string& line);
    bool decodeRow(const std::string& line, std::vector<uint32_t>& row, std::vector<bool>& fixedRow);
    void readCommandLine(const std::string& line);
    void readColour(const std::vector<std::string>& w);
    void startSheet(const std::vector<std::string>& w);
    void readSize(const std::vector<std::string>& w);
    void readPixelsPerUnit(const std::vector<std::string>& w);
    void readPivot(const std::vector<std::string>& w);

    const std::string& fileName_;
    const std::string key_;
    std::vector<std::string>& errors_;
    // The palette belongs to the file, not to a sheet: later sheets go on using it. Rows are
    // turned into colours as they are read, so redefining a character affects only the rows after
    // it.
    std::unordered_map<char, uint32_t> palette_;
    std::unordered_map<char, bool> fixedColour_;
    std::optional<SheetDraft> draft_;
    // True only while draft_ holds a sheet; readPixelLine and decodeRow use draft_ without
    // checking because of this.
    bool inPixels_ = false;
    int lineNo_ = 0;
};

// Each line goes to one of two readers, depending on whether a "pixels" block is open. At the end
// of the text an open block is a fault, as its sheet may be cut short. A sheet that never reached
// "pixels" goes to finishSheet, which reports that it has no rows.
void SheetFileReader::read(const std::string& text) {
    std::istringstream in(text);
    for (std::string raw; std::getline(in, raw);) {
        ++lineNo_;
        const std::string line = trim(raw);
        if (inPixels_)
            readPixelLine(line);
        else
            readCommandLine(line);
    }
    if (inPixels_)
        fail("sheet " + quotedExcerpt(draft_->name) + " has no \"end\"");
    else if (draft_)
        finishSheet();
}

// Besides recording the message, this spoils the open sheet, if there is one. A bad colour line
// between "sheet" and "pixels" therefore costs that sheet, while one ahead of any sheet is only
// reported.
void SheetFileReader::fail(const std::string& what) {
    errors_.push_back(fileName_ + ":" + std::to_string(lineNo_) + ": " + what);
    if (draft_) draft_->failed = true;
}

// Turns the open draft into frames, or into a fault. It leaves draft_ in place, so the caller has
// to reset or replace it.
void SheetFileReader::finishSheet() {
    const SheetDraft& d = *draft_;
    if (d.failed) return;
    if (d.rows.empty()) return fail("sheet \"" + d.name + "\" has no pixel rows");
    const int gridWidth = int(d.rows[0].size()), gridHeight = int(d.rows.size());
    // Neither size can be zero here: blank lines add no row and a decoded row has at least one
    // pixel, so the remainder and division by fw below are well defined.
    const int fw = d.frameWidth > 0 ? d.frameWidth : gridWidth;
    const int fh = d.frameHeight > 0 ? d.frameHeight : gridHeight;
    // Frames lie side by side in a single strip, so the grid must be exactly one frame high.
    if (gridHeight != fh)
        return fail("sheet \"" + d.name + "\" has " + std::to_string(gridHeight) + " rows, its frames are " +
                    std::to_string(fh) + " high");
    if (gridWidth % fw != 0)
        return fail("sheet \"" + d.name + "\" is " + std::to_string(gridWidth) +
                    " pixels wide, not a whole number of frames " + std::to_string(fw) + " wide");
    // A 48-pixel-wide grid with "size 16 16" gives 3 frames. For sheet "bar" in "ui/hud.sprite"
    // they are named "ui/hud/bar#0" to "ui/hud/bar#2"; a lone frame is named without a number.
    const int count = gridWidth / fw;
    std::vector<SpriteRef> frames;
    for (int f = 0; f < count; ++f)
        frames.push_back(cutFrame(d, key_ + "/" + d.name + (count > 1 ? "#" + std::to_string(f) : ""), f, fw, fh));
    made[d.name] = std::move(frames);
    order.push_back(d.name);
}

void SheetFileReader::readPixelLine(const std::string& line) {
    // Only the unbroken word closes the block. A pixel row made of those three palette characters
    // can be written "e n d", since blanks between pixels are skipped.
    if (line == "end") {
        inPixels_ = false;
        finishSheet();
        draft_.reset();
        return;
    }
    // Once the sheet has failed its rows are passed over up to "end", so one bad row doesn't bring
    // a message for each row after it.
    if (line.empty() || draft_->failed) return;
    std::vector<uint32_t> row;
    std::vector<bool> fixedRow;
    if (!decodeRow(line, row, fixedRow)) return;
    // The first row sets the width for the sheet. cutFrame takes the same columns from every row
    // and would read past the end of a shorter one.
    if (!draft_->rows.empty() && row.size() != draft_->rows[0].size()) {
        fail("row of " + std::to_string(row.size()) + " pixels in sheet \"" + draft_->name + "\", the first has " +
             std::to_string(draft_->rows[0].size()));
        return;
    }
    draft_->rows.push_back(std::move(row));
    draft_->fixedRows.push_back(std::move(fixedRow));
}

// A row's characters through the palette; false (and the fault told) at the first unknown one.
bool SheetFileReader::decodeRow(const std::string& line, std::vector<uint32_t>& row, std::vector<bool>& fixedRow) {
    for (char c : line) {
        // Blanks are only spacing between pixels; a transparent pixel has to be written as '.'.
        if (c == ' ' || c == '\t') continue;
        if (c == '.') {
            row.push_back(kTransparent);
            fixedRow.push_back(false);
            continue;
        }
        auto it = palette_.find(c);
        if (it == palette_.end()) {
            fail("unknown colour " + quotedExcerpt(std::string(1, c), '\'') + " in sheet " +
                 quotedExcerpt(draft_->name));
            return false;
        }
        row.push_back(it->second);
        // The entry is there whenever the palette has c, because readColour writes both maps
        // together.
        fixedRow.push_back(fixedColour_[c]);
    }
    return true;
}

void SheetFileReader::readCommandLine(const std::string& line) {
    // '#' starts a comment only outside a pixel block. Inside one it is looked up like any other
    // character.
    if (line.empty() || line[0] == '#') return;
    const auto w = words(line);
    if (w.empty()) return;
    const std::string& cmd = w[0];
    // Colours and "sheet" are tried before the check for an open sheet, so a palette may stand at
    // the top of the file. The commands after that check can use draft_ freely.
    if (cmd == "colour" || cmd == "color")
        readColour(w);
    else if (cmd == "sheet")
        startSheet(w);
    else if (!draft_)
        fail(quotedExcerpt(cmd) + " before any sheet");
    else if (cmd == "size")
        readSize(w);
    else if (cmd == "ppu")
        readPixelsPerUnit(w);
    else if (cmd == "pivot")
        readPivot(w);
    else if (cmd == "pixels")
        inPixels_ = true;
    else
        fail("unknown line " + quotedExcerpt(cmd));
}

void SheetFileReader::readColour(const std::vector<std::string>& w) {
    uint32_t v = 0;
    const bool fixed = w.size() == 4 && w[3] == "fixed";
    // The character must be a single byte, so a letter that takes several bytes in UTF-8 is
    // refused.
    if ((w.size() != 3 && !fixed) || w[1].size() != 1) {
        fail("expected: colour CHAR #RRGGBB[AA] [fixed]");
    } else if (w[1][0] == '.' || w[1][0] == '#') {
        fail(std::string("'") + w[1][0] + "' cannot be a palette colour");
    } else if (!parseHexColour(w[2], v)) {
        fail("bad colour " + quotedExcerpt(w[2]));
    } else {
        palette_[w[1][0]] = v;
        fixedColour_[w[1][0]] = fixed;
    }
}

void SheetFileReader::startSheet(const std::vector<std::string>& w) {
    // A sheet closed by "end" has already been reset, so a draft still open here never had its
    // pixels and finishSheet reports it.
    if (draft_) finishSheet();  // a sheet without pixels
    // The draft is made before the name is checked, so that a fault marks this sheet as failed and
    // its following lines still have a sheet to belong to.
    draft_.emplace();
    draft_->name = w.size() > 1 ? w[1] : "";
    if (w.size() != 2 || !validSheetName(w[1]))
        fail("expected: sheet NAME (letters, digits, _ and -)");
    else if (made.count(w[1]))
        fail("sheet " + quotedExcerpt(w[1]) + " appears twice");
}

void SheetFileReader::readSize(const std::vector<std::string>& w) {
    // The numbers are parsed straight into the draft. A bad one may stay there, but fail marks the
    // sheet and finishSheet then returns before using it.
    if (w.size() != 3 || !parseInt(w[1], draft_->frameWidth) || !parseInt(w[2], draft_->frameHeight) ||
        draft_->frameWidth <= 0 || draft_->frameHeight <= 0)
        fail("expected: size WIDTH HEIGHT (pixels above 0)");
}

void SheetFileReader::readPixelsPerUnit(const std::vector<std::string>& w) {
    // Bounded, so that a sprite's size in world units stays a number the renderer can place.
    if (w.size() != 2 || !parseFloat(w[1], draft_->pixelsPerUnit) || draft_->pixelsPerUnit < 0.01f ||
        draft_->pixelsPerUnit > 65536)
        fail("expected: ppu PIXELS_PER_UNIT (from 0.01 to 65536)");
}

void SheetFileReader::readPivot(const std::vector<std::string>& w) {
    // The pivot may lie outside the frame, hence a range wider than 0 to 1; the limit keeps the
    // offset bounded.
    if (w.size() != 3 || !parseFloat(w[1], draft_->pivot.x) || !parseFloat(w[2], draft_->pivot.y) ||
        std::abs(draft_->pivot.x) > 64 || std::abs(draft_->pivot.y) > 64)
        fail("expected: pivot X Y (fractions of the frame, from -64 to 64)");
}

}  // namespace

SpriteLibrary::SpriteLibrary(const Resources& resources) : resources_(resources) {}

// Adds one file's sheets to the library. Sheets that read well are kept even when others in the
// file fail, so false means that something was reported, not that nothing was added.
bool SpriteLibrary::parse(const std::string& text, const std::string& fileName, std::vector<std::string>& errors) {
    if (text.size() > kMaxFileBytes) {
        errors.push_back(fileName + ": is larger than " + sizeText(kMaxFileBytes));
        return false;
    }
    // errors may already hold messages from earlier files, so the result compares the count
    // instead of testing for empty.
    const size_t errorsBefore = errors.size();
    SheetFileReader reader(fileName, errors);
    reader.read(text);
    const std::string& key = reader.key();
    // A sheet of the same full name is replaced. Sprites already handed out live on through their
    // shared pointers.
    for (auto& [name, frames] : reader.made) sheets_[key + "/" + name] = std::move(frames);
    // Lets a file's key alone stand for its first good sheet. An existing entry is kept, which is
    // why loadAll erases it before parsing a file again.
    if (!reader.order.empty() && !firstSheet_.count(key)) firstSheet_[key] = key + "/" + reader.order.front();
    // The cache may hold old frames, or placeholders for names that exist now.
    cache_.clear();
    return errors.size() == errorsBefore;
}

bool SpriteLibrary::loadAll(std::string& error) {
    // Set before any work, so that a missing folder or faulty files don't start another load at
    // each lookup.
    loaded_ = true;
    error.clear();
    const fs::path dir = resources_.root() / "sprites";
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        Log::info("no sprite folder at " + dir.string());
        return true;
    }
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".sprite") files.push_back(it->path());
    // Directory order is unspecified; sorting gives the same order of parsing and of messages on
    // every run.
    std::sort(files.begin(), files.end());

    std::vector<std::string> errors;
    for (auto& f : files) {
        // Relative to the sprite folder and with '/' on every platform, so the lookup names don't
        // depend on where the resources lie.
        std::string rel = f.lexically_relative(dir).generic_string();
        std::string why;
        auto text = readFileCapped(f, kMaxFileBytes, why);
        if (!text) {
            errors.push_back(rel + ": " + why);
            continue;
        }
        firstSheet_.erase(fileKey(rel));  // a reload may change which sheet comes first
        parse(*text, rel, errors);
    }
    for (auto& e : errors) {
        Log::error("sprites: " + e);
        error += (error.empty() ? "" : "\n") + e;
    }
    return errors.empty();
}

void SpriteLibrary::ensureLoaded() {
    if (loaded_) return;
    std::string error;
    loadAll(error);  // faults are logged there
}

// A full sheet name is tried first, then a file key that stands for its first sheet: "ui/hud"
// leads to "ui/hud/bar" if bar comes first in that file. The pointer refers to the vector inside
// sheets_, so don't hold it across a parse.
const std::vector<SpriteRef>* SpriteLibrary::findSheet(const std::string& base) const {
    if (auto it = sheets_.find(base); it != sheets_.end()) return &it->second;
    if (auto f = firstSheet_.find(base); f != firstSheet_.end())
        if (auto it = sheets_.find(f->second); it != sheets_.end()) return &it->second;
    return nullptr;
}

void SpriteLibrary::reportMissing(const std::string& name) {
    // insert tells whether the name is new, so each missing name is logged once, even after a
    // parse has cleared the cache.
    if (reported_.insert(name).second) Log::error("no sprite named \"" + name + "\"");
}

SpriteRef SpriteLibrary::makePlaceholder(const std::string& name) {
    // A magenta and black checkerboard: nothing in our art looks like it.
    auto s = std::make_shared<Sprite>();
    s->name = name;
    s->width = s->height = 16;
    s->pixelsPerUnit = 16;
    s->rgba.resize(16 * 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) s->rgba[size_t(y * 16 + x)] = ((x / 4 + y / 4) % 2) ? 0x000000FF : 0xFF00FFFF;
    return s;
}

// Never returns null: an unknown sheet or a frame number past the end gives a placeholder. That is
// cached too, so later calls for the name return the same sprite.
SpriteRef SpriteLibrary::get(const std::string& name) {
    ensureLoaded();
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    auto [base, index] = splitFrame(name);
    SpriteRef found;
    if (const auto* frames = findSheet(base); frames && size_t(index) < frames->size())
        found = (*frames)[size_t(index)];
    if (!found) {
        reportMissing(name);
        found = makePlaceholder(name);
    }
    cache_[name] = found;
    return found;
}

// Returns a copy of the list, never an empty one: when no sheet has this name, the list holds the
// one sprite that get returns.
std::vector<SpriteRef> SpriteLibrary::frames(const std::string& sheetName) {
    ensureLoaded();
    if (const auto* frames = findSheet(sheetName)) return *frames;
    reportMissing(sheetName);
    return {get(sheetName)};
}

// Asks the same question as get but neither reports a missing name nor caches a placeholder for
// it.
bool SpriteLibrary::has(const std::string& name) {
    ensureLoaded();
    auto [base, index] = splitFrame(name);
    const auto* frames = findSheet(base);
    return frames && size_t(index) < frames->size();
}

// Doesn't trigger loading, unlike the lookups above, so it lists only what has been parsed so far.
// The names are full ones, file key and sheet, without frame numbers.
std::vector<std::string> SpriteLibrary::sheetNames() const {
    std::vector<std::string> out;
    for (auto& [k, v] : sheets_) out.push_back(k);
    return out;
}

}  // namespace engine
