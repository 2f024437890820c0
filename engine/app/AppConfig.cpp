// AppConfig.cpp -- command-line parsing.
#include "engine/app/AppConfig.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/core/Untrusted.h"

namespace engine {

namespace {
// Reads argv from left to right into the caller's AppConfig, and builds the usage and help texts
// from that same config. The game has to fill gameOptions first: the parser looks an argument up
// there before it tries the built-in names, and both texts list the game's options after the
// built-in ones. The first bad option ends the parse with a message, and whatever was stored up to
// then stays in the config, so a caller must not run with it after a false.
std::string joined(const std::vector<std::string>& words, const std::string& between) {
    std::string out;
    for (auto& w : words) out += (out.empty() ? "" : between) + w;
    return out;
}
}  // namespace

std::string usage(const AppConfig& config) {
    const std::string& programName = config.programName;
    // As many blanks as the program name has letters, so that the continuation lines, which start
    // with seven blanks for "usage: ", line up under the first option.
    const std::string pad(programName.size(), ' ');
    std::string game;
    for (auto& o : config.gameOptions)
        game += " [" + o.name + " " + (o.choices.empty() ? o.valueName : joined(o.choices, "|")) + "]";
    return "usage: " + programName + " [--headless] [--data-dir DIR] [--scene NAME] [--set FIELD=VALUE]... [--seed N]\n"
           "       " + pad + " [--fps N] [--script FILE] [--max-seconds S] [--device-id TEXT] [--refresh-rate HZ]\n"
           "       " + pad + " [--screen WxH] [--record FILE] [--ca-file FILE] [--http-settle] [--pad-mappings FILE]\n"
           "       " + pad + " [--verbose] [--version] [--help]" + (game.empty() ? "" : "\n       " + pad + game) + "\n";
}

std::string help(const AppConfig& config) {
    std::vector<std::pair<std::string, std::string>> lines = {
        {"--headless", "run without a window or sound, driven by --script"},
        {"--data-dir DIR", "keep saves, log.txt and analytics.jsonl in DIR instead of the per-user folder"},
        {"--scene NAME", "open this scene instead of the start-up one"},
        {"--set FIELD=VALUE", "set a game field before the first scene (repeatable)"},
        {"--seed N", "seed the random numbers (headless default: 1)"},
        {"--fps N", "headless: frames drawn per second (the simulation always steps at 60)"},
        {"--script FILE", "run the input and dump commands of FILE"},
        {"--max-seconds S", "end after S seconds of game time"},
        {"--device-id TEXT", "use TEXT as the device's identifier"},
        {"--refresh-rate HZ", "pretend the display refreshes at HZ"},
        {"--screen WxH", "window or canvas size in pixels, for example 1280x720"},
        {"--record FILE", "write this session's input to FILE as a script"},
        {"--ca-file FILE", "also trust the certificate authorities of FILE (PEM)"},
        {"--http-settle", "headless: every step waits for web transfers to end"},
        {"--pad-mappings FILE", "read gamepad mappings from FILE instead of the assets' gamecontrollerdb.txt"},
        {"--verbose", "print the info lines of the log on stderr too"},
        {"--version", "print the version and end"},
        {"--help, -h", "print this help and end"},
    };
    for (auto& o : config.gameOptions)
        lines.emplace_back(o.name + " " + (o.choices.empty() ? o.valueName : joined(o.choices, "|")), o.help);
    // The longest left column sets where the texts start. The longest built-in entry,
    // "--pad-mappings FILE", has 19 characters, so "--headless" with 10 is followed by 19 - 10 + 2
    // = 11 blanks, unless a game option is longer still. As the maximum, width cannot be less than
    // a name's size, and the unsigned subtraction below does not wrap.
    size_t width = 0;
    for (auto& [name, text] : lines) width = std::max(width, name.size());
    std::string out = usage(config) + "\noptions:\n";
    for (auto& [name, text] : lines) out += "  " + name + std::string(width - name.size() + 2, ' ') + text + "\n";
    return out;
}

// Takes the text only if all of it is one number that fits T. from_chars skips no blanks and
// accepts no plus sign, and the pointer test refuses leftovers such as "60x". For an unsigned T a
// minus sign fails too, so a seed of -1 is refused and does not wrap round.
template <class T>
static bool number(const std::string& s, T& out) {
    if (s.empty()) return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool parseCommandLine(int argc, const char* const* argv, AppConfig& c, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Captures i by reference: taking the value also moves the loop past it. The next argument
        // is taken whatever it looks like, even when it starts with "--".
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = "option " + a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        const AppOption* gameOption = nullptr;
        for (auto& o : c.gameOptions)
            if (o.name == a) gameOption = &o;
        if (gameOption) {
            if (!value(v)) return false;
            auto& ch = gameOption->choices;
            // An empty choices list means that any value will do.
            if (!ch.empty() && std::find(ch.begin(), ch.end(), v) == ch.end()) {
                error = a + " is " + joined(ch, " or ") + ", got \"" + v + "\"";
                return false;
            }
            // Keyed by option name, so a repeated game option keeps its last value, while repeated
            // --set options pile up in order.
            c.gameOptionValues[a] = v;
        } else if (a == "--headless") {
            c.headless = true;
        } else if (a == "--help" || a == "-h") {
            // Only a flag: parsing goes on, and a bad option after --help still makes the whole
            // parse fail.
            c.showHelp = true;
        } else if (a == "--version") {
            c.showVersion = true;
        } else if (a == "--verbose") {
            c.verbose = true;
        } else if (a == "--data-dir") {
            if (!value(c.dataDir)) return false;
        } else if (a == "--scene") {
            if (!value(c.scene)) return false;
        } else if (a == "--script") {
            if (!value(c.script)) return false;
        } else if (a == "--record") {
            if (!value(c.record)) return false;
        } else if (a == "--ca-file") {
            if (!value(c.caFile)) return false;
            // An empty name would look the same as the option not being given, since empty is the
            // field's default.
            if (c.caFile.empty()) {
                error = "--ca-file needs a file name";
                return false;
            }
        } else if (a == "--pad-mappings") {
            if (!value(c.padMappings)) return false;
            if (c.padMappings.empty()) {
                error = "--pad-mappings needs a file name";
                return false;
            }
        } else if (a == "--http-settle") {
            c.httpSettle = true;
        } else if (a == "--device-id") {
            if (!value(c.deviceId)) return false;
        } else if (a == "--set") {
            if (!value(v)) return false;
            auto eq = v.find('=');
            // Only the first "=" splits: "a=b=c" sets field a to "b=c", and "a=" sets it to an
            // empty value. Position 0 would mean a field without a name.
            if (eq == std::string::npos || eq == 0) {
                error = "--set needs FIELD=VALUE, got \"" + v + "\"";
                return false;
            }
            c.sets.emplace_back(v.substr(0, eq), v.substr(eq + 1));
        } else if (a == "--seed") {
            if (!value(v)) return false;
            if (!number(v, c.seed)) {
                error = "--seed needs a whole number, got " + quotedExcerpt(v);
                return false;
            }
            // Tells an explicit --seed 0 from no seed at all, as both leave 0 in seed.
            c.seedGiven = true;
        } else if (a == "--fps") {
            if (!value(v)) return false;
            if (!number(v, c.fps) || c.fps < 1 || c.fps > 1000) {
                error = "--fps needs a number from 1 to 1000, got " + quotedExcerpt(v);
                return false;
            }
        } else if (a == "--max-seconds") {
            if (!value(v)) return false;
            char* end = nullptr;
            c.maxSeconds = std::strtod(v.c_str(), &end);
            // *end is not zero when strtod stopped before the end, as in "5s". The test is written
            // !(x > 0) because NaN fails every comparison and is refused that way; isfinite then
            // catches "inf" and overflows such as 1e999.
            if (v.empty() || *end || !(c.maxSeconds > 0) || !std::isfinite(c.maxSeconds)) {
                error = "--max-seconds needs a positive number, got " + quotedExcerpt(v);
                return false;
            }
        } else if (a == "--refresh-rate") {
            if (!value(v)) return false;
            // 0 is accepted, but the default of -1, which asks the display, cannot be given on the
            // command line.
            if (!number(v, c.refreshRate) || c.refreshRate < 0) {
                error = "--refresh-rate needs a whole number of Hz, got " + quotedExcerpt(v);
                return false;
            }
        } else if (a == "--screen") {
            if (!value(v)) return false;
            auto x = v.find('x');
            // "1280x720" splits at index 4 into 1280 and 720. A second x stays in the height part
            // and makes number() fail. The sizes are compared only after both halves have parsed,
            // and each must lie between 16 and 8192.
            if (x == std::string::npos || !number(v.substr(0, x), c.screenWidth) || !number(v.substr(x + 1), c.screenHeight) ||
                c.screenWidth < 16 || c.screenHeight < 16 || c.screenWidth > 8192 || c.screenHeight > 8192) {
                error = "--screen needs WxH, for example 1280x720, got " + quotedExcerpt(v);
                return false;
            }
        } else {
            error = "unknown option \"" + a + "\"\n" + usage(c);
            return false;
        }
    }
    return true;
}

}  // namespace engine
