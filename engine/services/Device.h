// Device.h -- facts the device reports; the harness may set each one.
#pragma once
#include <string>

namespace engine {

struct Device {
    std::string identifier;  // unique per device and stable across runs
    std::string languageCode;  // the system's preferred language: "ru", "en", ...; "" unknown
    std::string systemLanguage = "English";  // the game's name for the language it shows: "Russian", "English", ...
    int screenWidth = 1280, screenHeight = 720;  // pixels
    int refreshRate = 60;  // Hz; 0 when the display does not say
    bool keepAwake = false;  // the screen is kept from sleeping
};

}  // namespace engine
