// Script.cpp -- parsing of harness scripts.
#include "engine/app/Script.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/core/Untrusted.h"
#include "engine/input/Input.h"

namespace engine {

namespace {
// A recorded session of an hour is about a megabyte; no line we write comes near a kilobyte.
constexpr size_t kMaxScriptBytes = 16 * kMiB;
constexpr size_t kMaxLineBytes = 64 * kKiB;
// Positions are canvas units; this is far off any canvas, yet a float holds it exactly.
constexpr double kMaxPosition = 1e6;
// Pads a script may have connected at once; more than a console's worth is not a test of anything.
constexpr int kMaxScriptPads = 8;

// NaN and the infinities are refused: a time of NaN would never fall due and hold back every
// command after it.
bool toDouble(const std::string& s, double& out) {
    // strtod on an empty text would stop at once on the terminating zero and pass for a complete
    // number 0.
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // The end test refuses trailing text such as "1.5s". `out` is written even when the result is
    // false, so callers must not use it then.
    return *end == 0 && std::isfinite(out);
}
bool toInt(const std::string& s, int& out) {
    double d;
    if (!toDouble(s, d)) return false;
    // Going through a double loses nothing, as it holds every 32-bit int exactly. `out` changes
    // only on success.
    auto i = wholeInt(d);
    if (!i) return false;
    out = *i;
    return true;
}
bool toPosition(const std::string& s, double& out) { return toDouble(s, out) && std::abs(out) <= kMaxPosition; }
std::string lower(std::string s) {
    // The cast is needed because tolower is undefined for a negative char, which a non-ASCII byte
    // can be.
    for (auto& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
}  // namespace

namespace {
// The reason a line does not read, or nothing when it does.
using Why = std::optional<std::string>;
using Words = std::vector<std::string>;

std::optional<ScriptCommand::Phase> phaseOf(const std::string& p, bool allowMove) {
    std::string l = lower(p);
    if (l == "down") return ScriptCommand::Phase::Down;
    if (l == "up") return ScriptCommand::Phase::Up;
    if (allowMove && l == "move") return ScriptCommand::Phase::Move;
    return std::nullopt;
}

bool padNumberOf(const std::string& s, int& number) {
    return toInt(s, number) && number >= 1 && number <= kMaxScriptPads;
}
std::string padNumberRange() { return "a pad number from 1 to " + std::to_string(kMaxScriptPads); }

// at T pad connect N TYPE, at T pad remove N
Why readPadPlug(const Words& w, ScriptCommand& c) {
    const size_t n = w.size();
    const bool connect = lower(w[3]) == "connect";
    if (n != (connect ? 6u : 5u))
        return connect ? "expected \"at T pad connect N TYPE\"" : "expected \"at T pad remove N\"";
    int padNumber = 0;
    if (!padNumberOf(w[4], padNumber)) return "expected " + padNumberRange() + ", got " + quotedExcerpt(w[4]);
    c.id = padNumber;
    c.kind = connect ? ScriptCommand::Kind::PadConnect : ScriptCommand::Kind::PadRemove;
    if (connect) {
        auto type = Input::padTypeFromName(w[5]);
        if (!type) return "unknown pad type " + quotedExcerpt(w[5]);
        c.code = int(*type);
    }
    return std::nullopt;
}

// at T pad N down|up BUTTON, at T pad N stick X Y
Why readNumberedPad(const Words& w, ScriptCommand& c) {
    const size_t n = w.size();
    int padNumber = 0;
    if (!padNumberOf(w[3], padNumber)) return "expected " + padNumberRange() + ", got " + quotedExcerpt(w[3]);
    c.id = padNumber;
    std::string what = n >= 5 ? lower(w[4]) : "";
    double x, y;
    if (what == "stick") {
        if (n != 7 || !toDouble(w[5], x) || !toDouble(w[6], y) || std::abs(x) > 1 || std::abs(y) > 1)
            return "expected \"at T pad N stick X Y\" with X and Y from -1 to 1";
        c.kind = ScriptCommand::Kind::PadStick;
        c.x = float(x);
        c.y = float(y);
        return std::nullopt;
    }
    auto ph = n == 6 ? phaseOf(w[4], false) : std::nullopt;
    if (!ph) return "expected \"at T pad N down|up BUTTON\" or \"at T pad N stick X Y\"";
    auto b = Input::padButtonFromName(w[5]);
    if (!b) return "unknown gamepad button " + quotedExcerpt(w[5]);
    c.kind = ScriptCommand::Kind::PadButton;
    c.phase = *ph;
    c.code = int(*b);
    return std::nullopt;
}

// at T key down|up NAME, at T pad down|up BUTTON
Why readKeyOrPad(const Words& w, const std::string& cmd, ScriptCommand& c) {
    if (w.size() != 5) return "expected \"at T " + cmd + " down|up NAME\"";
    auto ph = phaseOf(w[3], false);
    if (!ph) return "expected down or up";
    c.phase = *ph;
    if (cmd == "key") {
        auto sc = Input::scancodeFromName(w[4]);
        if (!sc) return "unknown key " + quotedExcerpt(w[4]);
        c.kind = ScriptCommand::Kind::Key;
        c.code = int(*sc);
    } else {
        auto b = Input::padButtonFromName(w[4]);
        if (!b) return "unknown gamepad button " + quotedExcerpt(w[4]);
        c.kind = ScriptCommand::Kind::Pad;
        c.code = int(*b);
    }
    return std::nullopt;
}

// at T stick X Y, at T touch down|move|up ID X Y, at T tap X Y
Why readPointer(const Words& w, const std::string& cmd, ScriptCommand& c) {
    const size_t n = w.size();
    double x, y;
    if (cmd == "stick") {
        if (n != 5 || !toDouble(w[3], x) || !toDouble(w[4], y) || std::abs(x) > 1 || std::abs(y) > 1)
            return "expected \"at T stick X Y\" with X and Y from -1 to 1";
        c.kind = ScriptCommand::Kind::Stick;
    } else if (cmd == "touch") {
        if (n != 7) return "expected \"at T touch down|move|up ID X Y\"";
        auto ph = phaseOf(w[3], true);
        if (!ph) return "expected \"at T touch down|move|up ID X Y\"";
        if (!toInt(w[4], c.id) || c.id < 0)
            return "the touch id " + quotedExcerpt(w[4]) + " is not a whole number from 0 to 2147483647";
        if (!toPosition(w[5], x) || !toPosition(w[6], y))
            return "expected \"at T touch down|move|up ID X Y\" with X and Y numbers of canvas units";
        c.kind = ScriptCommand::Kind::Touch;
        c.phase = *ph;
    } else {
        if (n != 5 || !toPosition(w[3], x) || !toPosition(w[4], y)) return "expected \"at T tap X Y\"";
        c.kind = ScriptCommand::Kind::Tap;
    }
    c.x = float(x);
    c.y = float(y);
    return std::nullopt;
}

// at T text STRING: words would lose the blanks between them, so the text is the raw rest of the line.
Why readText(const std::string& raw, ScriptCommand& c) {
    size_t at = 0;
    for (int word = 0; word < 3; ++word) {
        at = raw.find_first_not_of(" \t", at);
        at = raw.find_first_of(" \t", at);
    }
    std::string typed = at == std::string::npos ? "" : raw.substr(at + 1);
    while (!typed.empty() && typed.back() == '\r') typed.pop_back();
    if (typed.empty()) return "expected \"at T text STRING\"";
    c.kind = ScriptCommand::Kind::Text;
    c.text = typed;
    return std::nullopt;
}

// The command after "at T", from the line's words W (at least three) and the line itself.
Why readCommand(const Words& w, const std::string& raw, ScriptCommand& c) {
    std::string cmd = lower(w[2]);
    size_t n = w.size();
    if (cmd == "pad" && n >= 4 && (lower(w[3]) == "connect" || lower(w[3]) == "remove")) return readPadPlug(w, c);
    if (double number; cmd == "pad" && n >= 4 && toDouble(w[3], number)) return readNumberedPad(w, c);
    if (cmd == "key" || cmd == "pad") return readKeyOrPad(w, cmd, c);
    if (cmd == "stick" || cmd == "touch" || cmd == "tap") return readPointer(w, cmd, c);
    if (cmd == "press" || cmd == "dump" || cmd == "shot") {
        if (n != 4) return "expected \"at T " + cmd + " " + (cmd == "press" ? "NAME" : "FILE") + "\"";
        c.kind = cmd == "press"  ? ScriptCommand::Kind::Press
                 : cmd == "dump" ? ScriptCommand::Kind::Dump
                                 : ScriptCommand::Kind::Shot;
        c.text = w[3];
        return std::nullopt;
    }
    if (cmd == "text") return readText(raw, c);
    if (cmd == "quit") {
        if (n != 3) return "quit takes nothing more";
        c.kind = ScriptCommand::Kind::Quit;
        return std::nullopt;
    }
    return "unknown command " + quotedExcerpt(w[2]);
}

// One line with its comment cut off: its "at T", then its command. LAST_TIME is the time of the
// line before, and becomes this one's.
Why readLine(const std::string& raw, const Words& w, double& lastTime, ScriptCommand& c) {
    if (w.size() < 2 || lower(w[0]) != "at") return "expected \"at T COMMAND\"";
    if (!toDouble(w[1], c.time) || c.time < 0)
        return "the time " + quotedExcerpt(w[1]) + " is not a number of seconds from 0 on";
    if (w.size() < 3) return "expected \"at T COMMAND\"";
    if (c.time < lastTime) return "times must not go backwards";
    lastTime = c.time;
    return readCommand(w, raw, c);
}
}  // namespace

std::optional<Script> Script::parse(const std::string& text, std::string& error) {
    if (text.size() > kMaxScriptBytes) {
        error =
            "the script is larger than " + sizeText(kMaxScriptBytes) + " (" + std::to_string(text.size()) + " bytes)";
        return std::nullopt;
    }
    Script script;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    double lastTime = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        if (raw.size() > kMaxLineBytes) {
            error = "script line " + std::to_string(lineNo) + ": longer than " + sizeText(kMaxLineBytes) + ": " +
                    quotedExcerpt(raw);
            return std::nullopt;
        }
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream ls(raw);
        Words w;
        for (std::string t; ls >> t;) w.push_back(t);
        if (w.empty()) continue;
        ScriptCommand c;
        c.line = lineNo;
        if (Why why = readLine(raw, w, lastTime, c)) {
            error = "script line " + std::to_string(lineNo) + ": " + *why + ": " + quotedExcerpt(raw);
            return std::nullopt;
        }
        script.commands_.push_back(std::move(c));
    }
    return script;
}

std::optional<Script> Script::load(const std::string& path, std::string& error) {
    std::string why;
    // The cap is applied while reading as well as in parse(), which can also be given text that
    // did not come from a file.
    auto text = readFileCapped(path, kMaxScriptBytes, why);
    if (!text) {
        error = "the script " + quotedExcerpt(path) + " " + why;
        return std::nullopt;
    }
    return parse(*text, error);
}

// Moves next_ past everything it returns. With commands at 0.5, 0.5 and 2.0, due(1.0) returns the
// first two, a second due(1.0) returns none, and a late call returns all that was missed.
std::vector<ScriptCommand> Script::due(double now) {
    std::vector<ScriptCommand> out;
    // A small tolerance: "at 1.5" at a fixed 60 Hz step is due in the frame whose clock reads 1.5.
    while (next_ < commands_.size() && commands_[next_].time <= now + 1e-6) out.push_back(commands_[next_++]);
    return out;
}

bool Script::shotDueBy(double time) const {
    // Starts at next_ without moving it, and uses the same tolerance as due(), so it answers for
    // exactly the commands that due(time) would hand out next.
    for (size_t i = next_; i < commands_.size() && commands_[i].time <= time + 1e-6; ++i)
        if (commands_[i].kind == ScriptCommand::Kind::Shot) return true;
    return false;
}

}  // namespace engine
