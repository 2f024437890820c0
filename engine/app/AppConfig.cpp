// AppConfig.cpp -- command-line parsing.
#include "engine/app/AppConfig.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/core/Untrusted.h"

namespace engine {

namespace {
// The separator goes in only once there is text before it, so {"a", "b"} with "|" gives "a|b", and
// an empty list gives an empty string.
std::string joined(const std::vector<std::string>& words, const std::string& between) {
    std::string out;
    for (auto& w : words) out += (out.empty() ? "" : between) + w;
    return out;
}
}  // namespace

// Also ends the message for an unknown option. The continuation lines start with seven spaces, the
// width of "usage: ", plus `pad`, so their options line up under those of the first line whatever
// the program's name.
std::string usage(const AppConfig& config) {
    const std::string& programName = config.programName;
    const std::string pad(programName.size(), ' ');
    std::string game;
    // A game option with fixed choices shows them in place of a value name, as in " [NAME a|b]".
    // With no game options the last usage line is left out.
    for (auto& o : config.gameOptions)
        game += " [" + o.name + " " + (o.choices.empty() ? o.valueName : joined(o.choices, "|")) + "]";
    return "usage: " + programName +
           " [--headless] [--data-dir DIR] [--scene NAME] [--set FIELD=VALUE]... [--seed N]\n"
           "       " +
           pad +
           " [--fps N] [--script FILE] [--max-seconds S] [--device-id TEXT] [--refresh-rate HZ]\n"
           "       " +
           pad +
           " [--screen WxH] [--record FILE] [--ca-file FILE] [--http-settle] [--pad-mappings FILE]\n"
           "       " +
           pad + " [--verbose] [--version] [--help]" + (game.empty() ? "" : "\n       " + pad + game) + "\n";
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
    // The descriptions start in one column, two spaces past the longest name. With "--pad-mappings
    // FILE" (19 characters) the longest, "--set FIELD=VALUE" (17) is followed by 19 - 17 + 2 = 4
    // spaces. Game options must be in `lines` before this, or a long one would make the unsigned
    // subtraction below wrap.
    size_t width = 0;
    for (auto& [name, text] : lines) width = std::max(width, name.size());
    std::string out = usage(config) + "\noptions:\n";
    for (auto& [name, text] : lines) out += "  " + name + std::string(width - name.size() + 2, ' ') + text + "\n";
    return out;
}

namespace {
// The whole string must be the number: from_chars stops at the "x" of "12x", so the pointer test
// refuses it. Leading spaces, a "+" and values too large for T fail as well. `out` may already be
// written when this returns false.
template <class T>
bool number(const std::string& s, T& out) {
    if (s.empty()) return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// The arguments, and the one being read.
struct Arguments {
    int argc;
    const char* const* argv;
    // Index of the option being read. value() moves it onto the option's value, so the caller's
    // next increment steps past both.
    int i;
    std::string& error;

    std::string option() const { return argv[i]; }
    // The option's value, the next argument.
    bool value(std::string& out) {
        // Checked before `i` moves, so option() still names the option in the message. The next
        // argument is taken whatever it looks like: "--scene --headless" asks for a scene called
        // "--headless".
        if (i + 1 >= argc) {
            error = "option " + option() + " needs a value";
            return false;
        }
        out = argv[++i];
        return true;
    }
};

// What reading one option came to: not this kind of option, read, or bad (with a message).
enum class Read { NotMine, Done, Bad };
// For results of Arguments::value(), which has already set the message when it returns false.
Read done(bool ok) { return ok ? Read::Done : Read::Bad; }
Read bad(std::string& error, const std::string& message) {
    error = message;
    return Read::Bad;
}

Read readGameOption(Arguments& args, const std::string& a, AppConfig& c) {
    const AppOption* gameOption = nullptr;
    // The search runs to the end, so of two game options with the same name the later one counts.
    for (auto& o : c.gameOptions)
        if (o.name == a) gameOption = &o;
    if (!gameOption) return Read::NotMine;
    std::string v;
    if (!args.value(v)) return Read::Bad;
    auto& ch = gameOption->choices;
    // An empty list of choices accepts any value.
    if (!ch.empty() && std::find(ch.begin(), ch.end(), v) == ch.end())
        return bad(args.error, a + " is " + joined(ch, " or ") + ", got \"" + v + "\"");
    c.gameOptionValues[a] = v;
    return Read::Done;
}

// Options without a value.
Read readSwitch(const std::string& a, AppConfig& c) {
    // These only set flags, so reading goes on after --help or --version, and a bad option later
    // in the line still makes the parse fail.
    if (a == "--headless")
        c.headless = true;
    else if (a == "--help" || a == "-h")
        c.showHelp = true;
    else if (a == "--version")
        c.showVersion = true;
    else if (a == "--verbose")
        c.verbose = true;
    else if (a == "--http-settle")
        c.httpSettle = true;
    else
        return Read::NotMine;
    return Read::Done;
}

// Options whose value is kept as it is given: a file, a folder, a name.
Read readText(Arguments& args, const std::string& a, AppConfig& c) {
    // An empty value passes here. For the data folder, the scene and the device id, App treats it
    // like an option not given.
    if (a == "--data-dir") return done(args.value(c.dataDir));
    if (a == "--scene") return done(args.value(c.scene));
    if (a == "--script") return done(args.value(c.script));
    if (a == "--record") return done(args.value(c.record));
    if (a == "--device-id") return done(args.value(c.deviceId));
    if (a == "--ca-file") {
        if (!args.value(c.caFile)) return Read::Bad;
        if (c.caFile.empty()) return bad(args.error, "--ca-file needs a file name");
        return Read::Done;
    }
    // App takes an empty name to mean the assets' own mappings, so an empty value is refused here
    // instead of being silently ignored.
    if (a == "--pad-mappings") {
        if (!args.value(c.padMappings)) return Read::Bad;
        if (c.padMappings.empty()) return bad(args.error, "--pad-mappings needs a file name");
        return Read::Done;
    }
    return Read::NotMine;
}

Read readSet(Arguments& args, AppConfig& c) {
    std::string v;
    if (!args.value(v)) return Read::Bad;
    // Split at the first "=", so "a=b=c" sets field "a" to "b=c" and "a=" sets it to an empty
    // value. Whether the field exists is settled later by GameHooks::setField, which gets the
    // pairs in command-line order.
    auto eq = v.find('=');
    if (eq == std::string::npos || eq == 0) return bad(args.error, "--set needs FIELD=VALUE, got \"" + v + "\"");
    c.sets.emplace_back(v.substr(0, eq), v.substr(eq + 1));
    return Read::Done;
}

// Options whose value is a number, or numbers, in a range.
Read readNumber(Arguments& args, const std::string& a, AppConfig& c) {
    // Must come before value(), which would otherwise consume the argument after an option that is
    // not a number.
    if (a != "--seed" && a != "--fps" && a != "--max-seconds" && a != "--refresh-rate" && a != "--screen")
        return Read::NotMine;
    std::string v;
    if (!args.value(v)) return Read::Bad;
    if (a == "--seed") {
        if (!number(v, c.seed)) return bad(args.error, "--seed needs a whole number, got " + quotedExcerpt(v));
        // Tells a given seed from the default: without it App seeds with 1 when headless and at
        // random in a window.
        c.seedGiven = true;
    } else if (a == "--fps") {
        // App divides by this rate to share out the steps of headless frames, so it must not be 0.
        if (!number(v, c.fps) || c.fps < 1 || c.fps > 1000)
            return bad(args.error, "--fps needs a number from 1 to 1000, got " + quotedExcerpt(v));
    } else if (a == "--max-seconds") {
        char* end = nullptr;
        c.maxSeconds = std::strtod(v.c_str(), &end);
        // `*end` catches trailing text such as "10s". Writing !(x > 0) instead of x <= 0 also
        // refuses "nan", and isfinite refuses "inf" and overflows such as "1e400".
        if (v.empty() || *end || !(c.maxSeconds > 0) || !std::isfinite(c.maxSeconds))
            return bad(args.error, "--max-seconds needs a positive number, got " + quotedExcerpt(v));
    } else if (a == "--refresh-rate") {
        // 0 is allowed. A negative rate is what makes App ask the platform for the real one, so it
        // cannot be given here.
        if (!number(v, c.refreshRate) || c.refreshRate < 0)
            return bad(args.error, "--refresh-rate needs a whole number of Hz, got " + quotedExcerpt(v));
    } else {
        // "1280x720" splits into "1280" and "720". A second "x", as in "800x600x2", leaves
        // "600x2", which number() refuses. The range tests run only after both halves have parsed.
        auto x = v.find('x');
        if (x == std::string::npos || !number(v.substr(0, x), c.screenWidth) ||
            !number(v.substr(x + 1), c.screenHeight) || c.screenWidth < 16 || c.screenHeight < 16 ||
            c.screenWidth > 8192 || c.screenHeight > 8192)
            return bad(args.error, "--screen needs WxH, for example 1280x720, got " + quotedExcerpt(v));
    }
    return Read::Done;
}

// One option (and its value): the game's own first, so that one of them may take any name.
Read readOption(Arguments& args, AppConfig& c) {
    // A copy taken now, because once a value is read option() would return that value instead.
    const std::string a = args.option();
    // Each reader is tried only while the ones before it answered NotMine, so no option is read
    // twice and a Bad result keeps its own message.
    Read r = readGameOption(args, a, c);
    if (r == Read::NotMine) r = readSwitch(a, c);
    if (r == Read::NotMine) r = readText(args, a, c);
    if (r == Read::NotMine && a == "--set") r = readSet(args, c);
    if (r == Read::NotMine) r = readNumber(args, a, c);
    if (r != Read::NotMine) return r;
    // Plain words without dashes end here too, since there are no positional arguments.
    args.error = "unknown option \"" + a + "\"\n" + usage(c);
    return Read::Bad;
}
}  // namespace

// `c.gameOptions` must be filled in beforehand, as the game's options are looked up there. Reading
// starts after the program's name in argv[0] and stops at the first bad option; whatever was read
// before it stays in `c`.
bool parseCommandLine(int argc, const char* const* argv, AppConfig& c, std::string& error) {
    Arguments args{argc, argv, 1, error};
    for (; args.i < argc; ++args.i)
        if (readOption(args, c) == Read::Bad) return false;
    return true;
}

}  // namespace engine
