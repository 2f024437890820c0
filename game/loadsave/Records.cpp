// Records.cpp -- one table of var record slots serves both writing and reading.
#include "game/loadsave/Records.h"

#include <array>
#include <limits>
#include <variant>

#include "game/Balance.h"
#include "game/loadsave/RecordText.h"

namespace {

// A follow-zone border pair is stored as its right value; the left one is its negative.
struct Mirrored {
    float* right;
    float* left;
};
// Ints that index tables elsewhere are held to the range those tables have.
struct Ranged {
    int* value;
    int min;
    int max;
};
using Slot = std::variant<std::monostate, bool*, int*, Ranged, float*, std::string*, Mirrored>;
// As an upper bound this lets every parsed int through, so only the lower bound of such a slot can
// refuse a value.
constexpr int kNoMax = std::numeric_limits<int>::max();
// A continued game adds points to its score; a saved score near the int limit would overflow.
constexpr int kMaxScore = 999'999'999;

// A slot's position in the array is its field number in the record, for writing and reading alike.
// Inserting or moving a slot would shift the meaning of every later field in files already saved.
// The table is built once, on the first call, and holds pointers, so each use sees the current
// Balance values.
const std::array<Slot, Records::kSettingFields>& varSlots() {
    static const std::array<Slot, Records::kSettingFields> slots = {
        &Balance::onSound,  // 0
        std::monostate{},  // 1
        &Balance::onSlowMode,  // 2
        &Balance::onAI,  // 3
        &Balance::unlockLevels,  // 4
        &Balance::lives99,  // 5
        &Balance::bigFire99,  // 6
        std::monostate{},  // 7
        Ranged{&Balance::numScoreContinue, 0, kMaxScore},  // 8
        Ranged{&Balance::numLivesContinue, 0, kNoMax},  // 9
        Ranged{&Balance::numLevelContinue, 0, kNoMax},  // 10
        Ranged{&Balance::openLevel, 0, kNoMax},  // 11
        std::monostate{},  // 12
        std::monostate{},  // 13
        &Balance::screenSize,  // 14
        &Balance::urlNewsID,  // 15
        &Balance::urlAlarmID,  // 16
        &Balance::isTutorial,  // 17
        Ranged{&Balance::colorScheme, 0, 5},  // 18
        Ranged{&Balance::numSkin, 1, 2},  // 19
        &Balance::skinSelect,  // 20
        &Balance::joystickOn,  // 21
        &Balance::frameRateChoice,  // 22
        &Balance::lineJoystick,  // 23
        &Balance::onDisableButtons,  // 24
        Mirrored{&Balance::rightPosition, &Balance::leftPosition},  // 25
        Mirrored{&Balance::rightPositionScreen, &Balance::leftPositionScreen},  // 26
    };
    return slots;
}

// std::visit picks the overload for the type a slot holds. A monostate slot gives empty text, so
// an unused position still takes its place between two separators. The bounds of a Ranged slot
// play no part in writing; they are checked on reading only.
struct Writer {
    std::string operator()(std::monostate) const { return ""; }
    std::string operator()(bool* v) const { return RecordText::boolText(*v); }
    std::string operator()(int* v) const { return RecordText::intText(*v); }
    std::string operator()(Ranged r) const { return RecordText::intText(*r.value); }
    std::string operator()(float* v) const { return RecordText::floatText(*v); }
    std::string operator()(std::string* v) const { return RecordText::fieldText(*v); }
    std::string operator()(Mirrored m) const { return RecordText::floatText(*m.right); }
};

// Each overload assigns only after a successful conversion, so text that does not convert leaves
// the old value. The struct holds a reference to the field's text and must not outlive it.
struct Reader {
    const std::string& text;
    void operator()(std::monostate) const {}
    void operator()(bool* v) const {
        if (auto b = RecordText::parseBool(text)) *v = *b;
    }
    void operator()(int* v) const {
        if (auto i = RecordText::parseInt(text)) *v = *i;
    }
    // A value out of range is dropped, not clamped: for colorScheme "5" is taken, while "6" leaves
    // the current scheme.
    void operator()(Ranged r) const {
        if (auto i = RecordText::parseInt(text); i && *i >= r.min && *i <= r.max) *r.value = *i;
    }
    void operator()(float* v) const {
        if (auto f = RecordText::parseFloat(text)) *v = *f;
    }
    void operator()(std::string* v) const { *v = text; }
    // Sets both borders from the one stored number, so "2.5" gives 2.5 on the right and -2.5 on
    // the left.
    void operator()(Mirrored m) const {
        if (auto f = RecordText::parseFloat(text)) {
            *m.right = *f;
            *m.left = -*f;
        }
    }
};

// The inverse of RecordText::split: {"a", "", "b"} becomes "a&&b". It escapes nothing, so a field
// must hold no "&" of its own; fieldText and nameField see to that for free text.
std::string joined(const std::vector<std::string>& fields) {
    std::string out;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i) out += '&';
        out += fields[i];
    }
    return out;
}

}  // namespace

std::string Records::varRecord() {
    std::vector<std::string> fields;
    // Every slot adds a field, an empty one too, which keeps field numbers equal to slot numbers.
    for (const Slot& slot : varSlots()) fields.push_back(std::visit(Writer{}, slot));
    // Until a name is entered the record stays the 27 fields every build writes.
    if (Balance::isNamePlayer) fields.push_back(RecordText::nameField(Balance::namePlayer));
    return joined(fields);
}

void Records::readVar(const std::string& record) {
    if (record.empty()) return;
    auto fields = RecordText::split(record, '&');
    const auto& slots = varSlots();
    // Bounded by both sizes: a short record sets only its leading fields, and fields beyond the
    // table are left to the name check below.
    for (size_t i = 0; i < fields.size() && i < slots.size(); ++i) {
        // Needed for the string slots above all: Reader copies their text unchecked, so an empty
        // field would wipe the current value.
        if (fields[i].empty()) continue;
        std::visit(Reader{fields[i]}, slots[i]);
    }
    if (fields.size() > size_t(kNameField)) {
        // Decoding has to come before cleaning. "%" is not an allowed name character, so cleaning
        // first would strip the escapes' marks and leave their hex digits in the name.
        std::string name = RecordText::cleanName(RecordText::nameFromField(fields[kNameField]));
        if (!name.empty()) {
            Balance::namePlayer = name;
            Balance::isNamePlayer = true;
        }
    }
}

// All names come first and then all scores, so readRating finds the name of row i in field i and
// its score in field 10 + i.
std::string Records::ratingRecord() {
    std::vector<std::string> fields;
    for (const auto& name : Balance::nameTopLocal) fields.push_back(RecordText::nameField(name));
    for (int score : Balance::valueTopLocal) fields.push_back(RecordText::intText(score));
    return joined(fields);
}

void Records::readRating(const std::string& record) {
    if (record.empty()) return;
    auto fields = RecordText::split(record, '&');
    // The exact count is also what makes the fixed indices below valid, up to fields[19].
    if (fields.size() != size_t(kRatingFields)) return;
    // All or nothing: a row that kept its default score would sit out of order in the table.
    std::array<int, 10> scores{};
    // This pass only fills the local array. Balance is first touched in the second loop, when all
    // ten scores have converted.
    for (size_t i = 0; i < 10; ++i) {
        auto score = RecordText::parseInt(fields[10 + i]);
        if (!score) return;
        scores[i] = *score;
    }
    for (size_t i = 0; i < 10; ++i) {
        Balance::nameTopLocal[i] = RecordText::nameFromField(fields[i]);
        Balance::valueTopLocal[i] = scores[i];
    }
}
