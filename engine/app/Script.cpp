// Script.cpp -- parsing of harness scripts.
#include "engine/app/Script.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/input/Input.h"

namespace engine {

namespace {
bool toDouble(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return *end == 0;
}
bool toInt(const std::string& s, int& out) {
    double d;
    if (!toDouble(s, d) || d != double(int(d))) return false;
    out = int(d);
    return true;
}
std::string lower(std::string s) {
    for (auto& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
}  // namespace

std::optional<Script> Script::parse(const std::string& text, std::string& error) {
    Script script;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    double lastTime = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::istringstream ls(raw);
        std::vector<std::string> w;
        for (std::string t; ls >> t;) w.push_back(t);
        if (w.empty()) continue;
        auto bad = [&](const std::string& why) {
            error = "script line " + std::to_string(lineNo) + ": " + why + ": \"" + raw + "\"";
            return std::nullopt;
        };
        ScriptCommand c;
        c.line = lineNo;
        if (w.size() < 3 || lower(w[0]) != "at" || !toDouble(w[1], c.time) || c.time < 0) return bad("expected \"at T COMMAND\"");
        if (c.time < lastTime) return bad("times must not go backwards");
        lastTime = c.time;
        std::string cmd = lower(w[2]);
        size_t n = w.size();
        auto phaseOf = [&](const std::string& p, bool allowMove) -> std::optional<ScriptCommand::Phase> {
            std::string l = lower(p);
            if (l == "down") return ScriptCommand::Phase::Down;
            if (l == "up") return ScriptCommand::Phase::Up;
            if (allowMove && l == "move") return ScriptCommand::Phase::Move;
            return std::nullopt;
        };
        if (cmd == "key" || cmd == "pad") {
            if (n != 5) return bad("expected \"at T " + cmd + " down|up NAME\"");
            auto ph = phaseOf(w[3], false);
            if (!ph) return bad("expected down or up");
            c.phase = *ph;
            if (cmd == "key") {
                auto sc = Input::scancodeFromName(w[4]);
                if (!sc) return bad("unknown key \"" + w[4] + "\"");
                c.kind = ScriptCommand::Kind::Key;
                c.code = int(*sc);
            } else {
                auto b = Input::padButtonFromName(w[4]);
                if (!b) return bad("unknown gamepad button \"" + w[4] + "\"");
                c.kind = ScriptCommand::Kind::Pad;
                c.code = int(*b);
            }
        } else if (cmd == "stick") {
            double x, y;
            if (n != 5 || !toDouble(w[3], x) || !toDouble(w[4], y) || std::abs(x) > 1 || std::abs(y) > 1)
                return bad("expected \"at T stick X Y\" with X and Y from -1 to 1");
            c.kind = ScriptCommand::Kind::Stick;
            c.x = float(x);
            c.y = float(y);
        } else if (cmd == "touch") {
            double x, y;
            if (n != 7) return bad("expected \"at T touch down|move|up ID X Y\"");
            auto ph = phaseOf(w[3], true);
            if (!ph || !toInt(w[4], c.id) || c.id < 0 || !toDouble(w[5], x) || !toDouble(w[6], y))
                return bad("expected \"at T touch down|move|up ID X Y\"");
            c.kind = ScriptCommand::Kind::Touch;
            c.phase = *ph;
            c.x = float(x);
            c.y = float(y);
        } else if (cmd == "tap") {
            double x, y;
            if (n != 5 || !toDouble(w[3], x) || !toDouble(w[4], y)) return bad("expected \"at T tap X Y\"");
            c.kind = ScriptCommand::Kind::Tap;
            c.x = float(x);
            c.y = float(y);
        } else if (cmd == "press" || cmd == "dump" || cmd == "shot") {
            if (n != 4) return bad("expected \"at T " + cmd + " " + (cmd == "press" ? "NAME" : "FILE") + "\"");
            c.kind = cmd == "press" ? ScriptCommand::Kind::Press : cmd == "dump" ? ScriptCommand::Kind::Dump : ScriptCommand::Kind::Shot;
            c.text = w[3];
        } else if (cmd == "quit") {
            if (n != 3) return bad("quit takes nothing more");
            c.kind = ScriptCommand::Kind::Quit;
        } else {
            return bad("unknown command \"" + w[2] + "\"");
        }
        script.commands_.push_back(std::move(c));
    }
    return script;
}

std::optional<Script> Script::load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read script \"" + path + "\"";
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return parse(ss.str(), error);
}

std::vector<ScriptCommand> Script::due(double now) {
    std::vector<ScriptCommand> out;
    // A small tolerance: "at 1.5" at a fixed 60 Hz step is due in the frame whose clock reads 1.5.
    while (next_ < commands_.size() && commands_[next_].time <= now + 1e-6) out.push_back(commands_[next_++]);
    return out;
}

bool Script::shotDueBy(double time) const {
    for (size_t i = next_; i < commands_.size() && commands_[i].time <= time + 1e-6; ++i)
        if (commands_[i].kind == ScriptCommand::Kind::Shot) return true;
    return false;
}

}  // namespace engine
