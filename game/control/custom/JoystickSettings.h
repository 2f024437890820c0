// JoystickSettings.h -- the joystick line as the controls editor reads and writes it: joystick
// scale, fire-button scale, one or two fire buttons and the joystick kind, joined by "#".
#pragma once
#include <string>

struct JoystickSettings {
    float size1 = 1.2f;  // joystick scale
    float size2 = 1.3f;  // fire-button scale
    int numButton = 2;
    bool isAdaptive = true;  // the base comes to the finger ("DYNAM"); false: fixed ("FIXED")
    bool operator==(const JoystickSettings&) const = default;

    // `base` with every field the line has: an empty or unreadable field keeps base's value,
    // missing fields are not read. Field 2 is 1 for one button, any other number for two.
    static JoystickSettings read(const std::string& line, const JoystickSettings& base);
    // "1.2#1.3#2#True".
    std::string format() const;
};
