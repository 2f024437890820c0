// JoystickLine.h -- the joystick line: joystick scale, fire-button scale, number of fire buttons
// and joystick kind, as 4 fields joined by "#" ("1.2#1.3#2#True" with the defaults).
#pragma once
#include <optional>
#include <string>

struct JoystickLine {
    float size1 = 1.2f;  // scale of the joystick
    float size2 = 1.3f;  // scale of the fire buttons
    int numButton = 2;  // 1: one fire button; any other value: two
    bool isAdaptive = true;  // true: the base comes to the finger; false: it stays where it is laid out
    bool operator==(const JoystickLine&) const = default;

    int fireButtons() const { return numButton == 1 ? 1 : 2; }
    std::string format() const;

    // The fields a line holds; an empty or missing field, or one that cannot be read, is absent.
    struct Fields {
        std::optional<float> size1, size2;
        std::optional<int> numButton;
        std::optional<bool> isAdaptive;
    };
    // `error` tells which fields were there but could not be read (empty when all could).
    static Fields read(const std::string& line, std::string* error = nullptr);
    // These settings with the fields of a line over them: what a line leaves out stays as it was.
    JoystickLine with(const Fields& fields) const;
    // The defaults with a line over them; an empty line gives the defaults.
    static JoystickLine parse(const std::string& line, std::string* error = nullptr) {
        return JoystickLine{}.with(read(line, error));
    }
};
