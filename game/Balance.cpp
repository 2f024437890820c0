// Balance.cpp -- the operations of the global state, its texts and its field table.
#include "game/Balance.h"

#include <clocale>
#include <cstdio>
#include <map>
#include <optional>
#include <type_traits>

#include "engine/Engine.h"
#include "engine/app/App.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/services/Device.h"
#include "engine/services/Image.h"
#include "engine/services/Resources.h"
#include "game/loadsave/AppSettings.h"
#include "game/loadsave/RecordText.h"
#include "game/loadsave/Records.h"

using engine::Json;

// ---------------------------------------------------------------------------------------------
// Texts

namespace {

// Tutorial sections are numbered from 1 ("tutorial 1" to "tutorial 7"), help sections from 0
// ("help 0" to "help 5"). Changing a count changes which sections fillTexts asks for.
constexpr int kTutorialPages = 7;
constexpr int kHelpPages = 6;

// Uses the engine's resources when they exist, else a temporary Resources over the default root,
// so texts can be read before any engine service is set up.
std::optional<std::string> assetFile(const std::string& path) {
    if (engine::services().resources) return engine::resources().file(path);
    return engine::Resources(engine::Resources::defaultRoot()).file(path);
}

// A text file of sections: a line "[name]" starts one, and its text runs to the next. Lines
// before the first section are comments. Empty lines at either end of a section are dropped and
// trailing blanks of every line, which a translator cannot see.
std::map<std::string, std::string> readSections(const std::string& text) {
    std::map<std::string, std::string> out;
    // Points at the open section's entry in the map. It stays good while more sections are added,
    // since std::map never moves its elements on insertion.
    std::string* current = nullptr;
    std::vector<std::string> lines;
    // Stores the collected lines in the open section. Before the first header there is no open
    // section and nothing to store.
    auto close = [&] {
        if (!current) return;
        while (!lines.empty() && lines.back().empty()) lines.pop_back();
        // Only the outer empty lines go: "", "a", "", "b", "" becomes "a\n\nb", with the empty
        // line in the middle kept.
        size_t first = 0;
        while (first < lines.size() && lines[first].empty()) ++first;
        std::string body;
        for (size_t i = first; i < lines.size(); ++i) {
            if (i > first) body += '\n';
            body += lines[i];
        }
        *current = std::move(body);
        lines.clear();
    };
    for (std::string line : RecordText::split(text, '\n')) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
        // The trailing blanks are already off, so "[story] \r" still counts as a header, while a
        // blank before the bracket makes the line plain text. The length test keeps "[]" as text,
        // so no section has an empty name.
        if (line.size() > 2 && line.front() == '[' && line.back() == ']') {
            close();
            // A repeated header gets the same entry again, so the later body replaces the earlier
            // one when it is closed.
            current = &out[line.substr(1, line.size() - 2)];
            continue;
        }
        if (current) lines.push_back(line);
    }
    // No header follows the last section, so it has to be closed here or its text would be lost.
    close();
    return out;
}

std::map<std::string, std::string> loadSections(const std::string& path) {
    auto text = assetFile(path);
    // A missing file gives an empty map, which the lookup in fillTexts treats like a file that
    // lacks every section.
    if (!text) {
        engine::Log::error(path + ": missing");
        return {};
    }
    return readSections(*text);
}

// textTutorial = "", the seven pages, the story; arrHelp = the six help pages. A section that
// the language lacks comes from English, so an unfinished translation still shows every page.
void fillTexts(const std::string& language) {
    auto english = loadSections("texts/eng.txt");
    auto chosen = language == "eng" ? english : loadSections("texts/" + language + ".txt");
    // Looks in the chosen language, then in English, and gives an empty string if both lack the
    // section. Something is returned in every case, so a missing section never shifts the pages
    // after it.
    auto text = [&](const std::string& name) {
        if (auto it = chosen.find(name); it != chosen.end()) return it->second;
        engine::Log::error("texts/" + language + ".txt: no section [" + name + "]");
        if (auto it = english.find(name); it != english.end()) return it->second;
        return std::string();
    };
    Balance::textTutorial.clear();
    // The empty entry at index 0 makes tutorial page i sit at index i; with seven pages the story
    // lands at index 8.
    Balance::textTutorial.push_back("");
    for (int i = 1; i <= kTutorialPages; ++i) Balance::textTutorial.push_back(text("tutorial " + std::to_string(i)));
    Balance::textTutorial.push_back(text("story"));
    std::vector<std::string> help;
    for (int i = 0; i < kHelpPages; ++i) help.push_back(text("help " + std::to_string(i)));
    Balance::arrHelp = std::move(help);
}

}  // namespace

std::map<std::string, std::string> Balance::readTextSections(const std::string& text) { return readSections(text); }

void Balance::setTutorialText_Eng() { fillTexts("eng"); }
void Balance::setTutorialText_Rus() { fillTexts("rus"); }

// ---------------------------------------------------------------------------------------------
// Operations

void Balance::setStart() {
    // The filled tutorial list doubles as the mark that setup has run. fillTexts adds its entries
    // even when the text files are missing, so a second call stops here in that case too.
    if (!textTutorial.empty()) return;
    engine::Log::info("setStart");
    auto& s = engine::services();
    if (s.app) {
        engine::app().setKeepScreenAwake(true);
    } else if (s.device) {
        s.device->keepAwake = true;
    }
    // Records convert numbers through <charconv>, which ignores the locale; this keeps any other
    // number text of the program on "." as well.
    std::setlocale(LC_NUMERIC, "C");
    // An address that is already set is kept; the settings only fill in an empty one, and only
    // when they are valid.
    if (urlLink.empty()) {
        const AppSettings& settings = AppSettings::current();
        if (settings.valid) urlLink = settings.newsFeedUrl();
    }
    // English is the default, also when there is no device. For a Russian system the second call
    // rebuilds both lists in full, so it has to come after the English one.
    setTutorialText_Eng();
    if (s.device && s.device->systemLanguage == "Russian") setTutorialText_Rus();
}

void Balance::setReset() {
    setPause = true;
    offAnimation = false;
    chestsLeft = 0;
    pauseStart = true;
    // The full stock needs bigFire99 and no test run; a test run gets 5 even with bigFire99 set.
    numBigFire = bigFire99 && !onTest ? numBigFireMax : 5;
    arrayLevel = Grid{};
    // This only forgets the pointers; the objects they referred to are not destroyed here.
    arrayLevelObject = ObjectGrid{};
}

std::string Balance::saveVarString() { return Records::varRecord(); }

void Balance::resetToDefaults() {
// The arguments after the name are the field's initial value, and none at all gives a
// value-initialised field. type_identity_t lets T be a pointer type, as "X*{}" is not a valid
// expression by itself.
#define BALANCE_RESET_FIELD(T, name, ...) name = std::type_identity_t<T>{__VA_ARGS__};
    BALANCE_FIELDS(BALANCE_RESET_FIELD)
#undef BALANCE_RESET_FIELD
}

// ---------------------------------------------------------------------------------------------
// The field table

namespace {

using Field = Balance::Field;
using FieldType = Balance::FieldType;

// Eight upper-case hex digits in the order red, green, blue, alpha: channels 255, 0, 0, 128 give
// "FF000080".
std::string colorText(const engine::Color& c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", c.r8(), c.g8(), c.b8(), c.a8());
    return buf;
}

// Keeps the order of the items. The grids and colour tables nest it, with a callback that calls
// arrayOf again for each inner range.
template <class Range, class Each>
Json arrayOf(const Range& items, Each each) {
    Json out = Json::array();
    for (const auto& item : items) out.push(each(item));
    return out;
}

// References outlive the scene that made them; a destroyed object reads as none.
Json objectName(const engine::GameObject* obj) { return engine::GameObject::alive(obj) ? Json(obj->name) : Json(); }

// The setter of a field read from one word of text.
template <class T, class Parse>
std::function<bool(const std::string&, std::string&)> parsed(T& field, Parse parse, const char* expected) {
    // The field is held by reference, so it must outlive the setter, and so must the expected
    // text, which is a literal in each call. The field is written only after the whole text has
    // parsed; a refused "abc" leaves an int as it was and reports "abc" is not a whole number.
    return [&field, parse, expected](const std::string& text, std::string& error) {
        auto v = parse(text);
        if (!v) {
            error = "\"" + text + "\" is not " + expected;
            return false;
        }
        field = *v;
        return true;
    };
}

// The row overloads pick a field's type tag, getter and setter from its C++ type. Getters capture
// the field by reference and so give its value at the time of the call. The last parameter is the
// type's spelling, which the macro passes to every overload though only the pointer template uses
// it.
Field row(const char* name, bool& v, const char*) {
    return {name, FieldType::Bool, [&v] { return Json(v); }, parsed(v, RecordText::parseBool, "True or False")};
}
Field row(const char* name, int& v, const char*) {
    return {name, FieldType::Int, [&v] { return Json(v); }, parsed(v, RecordText::parseInt, "a whole number")};
}
Field row(const char* name, float& v, const char*) {
    return {name, FieldType::Float, [&v] { return Json(v); }, parsed(v, RecordText::parseFloat, "a number")};
}
Field row(const char* name, std::string& v, const char*) {
    return {name, FieldType::Text, [&v] { return Json(v); },
            [&v](const std::string& text, std::string&) {
                // Any text is accepted, the empty one included, so this setter never reports an
                // error.
                v = text;
                return true;
            }};
}
Field row(const char* name, engine::Vec2& v, const char*) {
    auto parseVec = [](const std::string& text) -> std::optional<engine::Vec2> {
        auto parts = RecordText::split(text, ',');
        // Exactly two parts are needed: "1.5,-2" gives x 1.5 and y -2, while "1" and "1,2,3" are
        // refused. Both must parse before either is stored, so a bad y cannot leave a new x
        // behind.
        if (parts.size() != 2) return std::nullopt;
        auto x = RecordText::parseFloat(parts[0]), y = RecordText::parseFloat(parts[1]);
        if (!x || !y) return std::nullopt;
        return engine::Vec2{*x, *y};
    };
    return {name, FieldType::Vec2,
            [&v] {
                Json j = Json::array();
                j.push(Json(v.x));
                j.push(Json(v.y));
                return j;
            },
            parsed(v, parseVec, "two numbers \"x,y\"")};
}
Field row(const char* name, Balance::TextList& v, const char*) {
    // The empty braces at the end leave the setter unset, which setField reports as a field that
    // cannot be set. The rows below do the same.
    return {name, FieldType::TextList, [&v] { return arrayOf(v, [](const std::string& s) { return Json(s); }); }, {}};
}
Field row(const char* name, Balance::TopNames& v, const char*) {
    return {name, FieldType::TopNames, [&v] { return arrayOf(v, [](const std::string& s) { return Json(s); }); }, {}};
}
Field row(const char* name, Balance::TopScores& v, const char*) {
    return {name, FieldType::TopScores, [&v] { return arrayOf(v, [](int s) { return Json(s); }); }, {}};
}
Field row(const char* name, Balance::Grid& v, const char*) {
    return {
        name,
        FieldType::Grid,
        [&v] { return arrayOf(v, [](const auto& column) { return arrayOf(column, [](int c) { return Json(c); }); }); },
        {}};
}
Field row(const char* name, Balance::ObjectGrid& v, const char*) {
    return {name,
            FieldType::ObjectGrid,
            [&v] { return arrayOf(v, [](const auto& column) { return arrayOf(column, objectName); }); },
            {}};
}
// Being no template, this overload wins over the pointer template below, so a GameObject shows by
// its own name and not by its class.
Field row(const char* name, engine::GameObject*& v, const char*) {
    return {name, FieldType::Reference, [&v] { return objectName(v); }, {}};
}
// Behaviours of other parts are only declared here: a set reference shows as its class name.
template <class T>
Field row(const char* name, T*& v, const char* typeName) {
    std::string type = typeName;
    // The spelling comes from the field list with its star: "Foo*" is shown as "Foo".
    if (!type.empty() && type.back() == '*') type.pop_back();
    return {name, FieldType::Reference, [&v, type] { return v ? Json(type) : Json(); }, {}};
}
Field row(const char* name, Balance::ColorTable& v, const char*) {
    return {name,
            FieldType::ColorTable,
            [&v] { return arrayOf(v, [](const engine::Color& c) { return Json(colorText(c)); }); },
            {}};
}
Field row(const char* name, Balance::ColorTables& v, const char*) {
    return {name,
            FieldType::ColorTables,
            [&v] {
                // Each table is taken as a view of exactly six colours; a table of another fixed
                // size would not compile here.
                return arrayOf(v, [](std::span<engine::Color, 6> table) {
                    return arrayOf(table, [](const engine::Color& c) { return Json(colorText(c)); });
                });
            },
            {}};
}
Field row(const char* name, Balance::ImageList& v, const char*) {
    auto image = [](const std::shared_ptr<engine::Image>& img) {
        // Only the size is shown, such as "640x480", and null for an empty entry; the pixels stay
        // out of the dump.
        return img ? Json(std::to_string(img->width()) + "x" + std::to_string(img->height())) : Json();
    };
    return {name, FieldType::ImageList, [&v, image] { return arrayOf(v, image); }, {}};
}
Field row(const char* name, Balance::NewsList& v, const char*) {
    return {
        name,
        FieldType::NewsList,
        [&v] { return arrayOf(v, [](const std::shared_ptr<NewsItem>& n) { return n ? Json("NewsItem") : Json(); }); },
        {}};
}
Field row(const char* name, Balance::NewsRef& v, const char*) {
    return {name, FieldType::NewsItem, [&v] { return v ? Json("NewsItem") : Json(); }, {}};
}

}  // namespace

const std::vector<Balance::Field>& Balance::fields() {
    // Built once, on first use, in the order of BALANCE_FIELDS. The rows refer to the static
    // fields themselves, so the table never needs rebuilding when values change.
    static const std::vector<Field> table = [] {
        std::vector<Field> rows;
#define BALANCE_FIELD_ROW(T, name, ...) rows.push_back(row(#name, Balance::name, #T));
        BALANCE_FIELDS(BALANCE_FIELD_ROW)
#undef BALANCE_FIELD_ROW
        return rows;
    }();
    return table;
}

bool Balance::setField(const std::string& name, const std::string& text, std::string& error) {
    // Names must match exactly, case included.
    for (const Field& f : fields()) {
        if (name != f.name) continue;
        // Calling an empty std::function would throw, so read-only fields have to be turned away
        // before the call below.
        if (!f.set) {
            error = name + " cannot be set";
            return false;
        }
        return f.set(text, error);
    }
    error = "no field named \"" + name + "\"";
    return false;
}

void Balance::dump(Json& out) {
    // Includes the read-only fields, since every row has a getter even where it has no setter.
    for (const Field& f : fields()) out[f.name] = f.get();
}
