// PadMappings.cpp -- checks and loads gamepad mapping lines, and starts SDL's pad subsystems.
#include "engine/input/PadMappings.h"

#include <SDL.h>

#include <cctype>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Untrusted.h"

namespace engine {

namespace {

// A real mapping line is a few hundred bytes and a whole community database well under a
// megabyte; anything far beyond is not a mapping file.
constexpr size_t kMaxFileBytes = 4 * kMiB;
constexpr size_t kMaxLineBytes = 4 * kKiB;
constexpr size_t kGuidDigits = 32;

bool allDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// "b3", "h0.4", "a2", "+a1", "-a1", "a5~": a button, a hat bit or an axis (half, inverted).
bool validSource(std::string_view v) {
    if (v.size() >= 2 && v[0] == 'b') return allDigits(v.substr(1));
    if (v.size() >= 2 && v[0] == 'h') {
        size_t dot = v.find('.');
        return dot != std::string_view::npos && allDigits(v.substr(1, dot - 1)) && allDigits(v.substr(dot + 1));
    }
    if (!v.empty() && (v[0] == '+' || v[0] == '-')) v.remove_prefix(1);
    if (!v.empty() && v.back() == '~') v.remove_suffix(1);
    return v.size() >= 2 && v[0] == 'a' && allDigits(v.substr(1));
}

// A button or an axis of SDL's, an axis possibly halved ("+leftx").
bool validTarget(std::string_view key) {
    std::string k(key);
    if (!k.empty() && (k[0] == '+' || k[0] == '-')) k.erase(0, 1);
    if (k.empty()) return false;
    return SDL_GameControllerGetButtonFromString(k.c_str()) != SDL_CONTROLLER_BUTTON_INVALID ||
           SDL_GameControllerGetAxisFromString(k.c_str()) != SDL_CONTROLLER_AXIS_INVALID;
}

// Fields SDL reads that bind nothing.
bool isMetaKey(std::string_view key) {
    return key == "platform" || key == "crc" || key == "hint" || key == "sdk>=" || key == "sdk<=";
}

std::vector<std::string_view> fields(std::string_view line) {
    std::vector<std::string_view> out;
    for (size_t start = 0;;) {
        size_t comma = line.find(',', start);
        out.push_back(line.substr(start, comma == std::string_view::npos ? comma : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    // SDL's lines end in a comma; that leaves no field.
    if (!out.empty() && out.back().empty()) out.pop_back();
    return out;
}

bool gStarted = false;

}  // namespace

std::optional<std::string> padMappingProblem(std::string_view line) {
    if (line.size() > kMaxLineBytes) return "longer than " + sizeText(kMaxLineBytes);
    for (unsigned char c : line)
        if (c < 0x20 || c == 0x7F) return std::string("it holds a control character");
    auto f = fields(line);
    if (f.size() < 3) return std::string("expected \"GUID,name,binding:source,...\"");
    if (f[0].size() != kGuidDigits) return "the GUID " + quotedExcerpt(f[0]) + " is not 32 hex digits";
    for (char c : f[0])
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return "the GUID " + quotedExcerpt(f[0]) + " is not 32 hex digits";
    if (f[1].find_first_not_of(' ') == std::string_view::npos) return std::string("the pad has no name");
    int bindings = 0;
    for (size_t i = 2; i < f.size(); ++i) {
        size_t colon = f[i].find(':');
        if (colon == std::string_view::npos || colon == 0)
            return "the field " + quotedExcerpt(f[i]) + " is not \"name:source\"";
        std::string_view key = f[i].substr(0, colon), value = f[i].substr(colon + 1);
        if (isMetaKey(key)) continue;
        if (!validTarget(key)) return "unknown button or axis " + quotedExcerpt(key);
        if (!validSource(value))
            return "the source " + quotedExcerpt(value) + " of " + quotedExcerpt(key) +
                   " is none of bN, hN.M, aN (+aN, -aN, aN~)";
        ++bindings;
    }
    if (bindings == 0) return std::string("it binds no button or axis");
    return std::nullopt;
}

std::string padMappingPlatform(std::string_view line) {
    for (auto f : fields(line))
        if (f.substr(0, 9) == "platform:") return std::string(f.substr(9));
    return "";
}

PadMappingsReport addPadMappings(const std::string& text, const std::string& source) {
    PadMappingsReport report;
    const std::string here = SDL_GetPlatform();
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        line.erase(0, first);
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
        auto refuse = [&](const std::string& why) {
            report.refused.push_back(source + " line " + std::to_string(number) + ": refused: " + why + ": " +
                                     quotedExcerpt(line));
        };
        if (auto problem = padMappingProblem(line)) {
            refuse(*problem);
            continue;
        }
        const std::string platform = padMappingPlatform(line);
        if (!platform.empty() && SDL_strcasecmp(platform.c_str(), here.c_str()) != 0) {
            ++report.otherPlatform;
            continue;
        }
        if (SDL_GameControllerAddMapping(line.c_str()) < 0) {
            refuse(std::string("SDL says: ") + SDL_GetError());
            continue;
        }
        ++report.added;
    }
    return report;
}

PadMappingsReport loadPadMappingsFile(const std::filesystem::path& file) {
    static bool missingLogged = false;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        if (!missingLogged) Log::info("no pad mappings at " + file.string() + ": SDL's own database only");
        missingLogged = true;
        return {};
    }
    std::string why;
    auto text = readFileCapped(file, kMaxFileBytes, why);
    if (!text) {
        PadMappingsReport report;
        report.refused.push_back("pad mappings " + quotedExcerpt(file.string()) + " " + why);
        Log::warning(report.refused.back());
        return report;
    }
    auto report = addPadMappings(*text, file.filename().string());
    for (auto& message : report.refused) Log::warning(message);
    std::string summary = "pad mappings from " + file.string() + ": " + std::to_string(report.added) + " added";
    if (report.otherPlatform) summary += ", " + std::to_string(report.otherPlatform) + " for other systems";
    if (!report.refused.empty()) summary += ", " + std::to_string(report.refused.size()) + " refused";
    Log::info(summary);
    return report;
}

bool startPads(const std::filesystem::path& mappingsFile, std::string& error) {
    if (gStarted) return true;
    // The game binds buttons by where they sit (fire on the bottom one), so a Nintendo pad's
    // bottom button must be SDL's A like everyone else's; the menus name it by its label instead.
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    // Headless, the events subsystem starts here: the program keeps its own SIGTERM handling.
    if (!SDL_WasInit(SDL_INIT_EVENTS)) SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) {
        error = SDL_GetError();
        return false;
    }
    // Between the two: the controller subsystem announces the pads already attached as it starts,
    // matching them against the mappings it has by then.
    if (!mappingsFile.empty()) loadPadMappingsFile(mappingsFile);
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        return false;
    }
    gStarted = true;
    return true;
}

void stopPads() {
    if (!gStarted) return;
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK);
    gStarted = false;
}

bool padsStarted() { return gStarted; }

}  // namespace engine
