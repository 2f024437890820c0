// Script.h -- the harness's input script: one timed command a line.
//
//   at T key down|up NAME        at T pad down|up BUTTON     at T stick X Y
//   at T pad connect N TYPE      at T pad remove N           (a real SDL pad, numbered N)
//   at T pad N down|up BUTTON    at T pad N stick X Y        (input on that pad)
//   at T touch down|move|up ID X Y                           at T tap X Y
//   at T press NAME              at T dump FILE              at T shot FILE      at T quit
//   at T text STRING             (typed text: the rest of the line after one blank, blanks kept)
//
// T is seconds of unscaled time since start; commands due at a frame run in file order before that
// frame's update. "#" starts a comment. Window sessions recorded with --record use the same form.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct ScriptCommand {
    enum class Kind {
        Key,
        Pad,
        Stick,
        Touch,
        Tap,
        Text,
        Press,
        Dump,
        Shot,
        Quit,
        PadConnect,
        PadRemove,
        PadButton,
        PadStick
    };
    enum class Phase { Down, Up, Move };
    double time = 0;
    Kind kind = Kind::Quit;
    Phase phase = Phase::Down;
    int code = 0;  // scancode, game-controller button or pad type
    int id = 0;  // touch id, or the number of a connected pad
    float x = 0, y = 0;  // stick value, or canvas units from the top-left
    std::string text;  // object name, file or typed text
    int line = 0;
};

class Script {
public:
    // Parses the whole text; on the first bad line returns nothing and a message naming the line.
    static std::optional<Script> parse(const std::string& text, std::string& error);
    static std::optional<Script> load(const std::string& path, std::string& error);

    // Commands due at `now`, in file order; each is handed out once.
    std::vector<ScriptCommand> due(double now);
    bool finished() const { return next_ >= commands_.size(); }
    // Whether a shot is among the commands still to come that fall due by `time`.
    bool shotDueBy(double time) const;
    const std::vector<ScriptCommand>& commands() const { return commands_; }

private:
    std::vector<ScriptCommand> commands_;
    size_t next_ = 0;
};

}  // namespace engine
