// PadMappings.h -- bringing up SDL's gamepad support: its own controller database plus the lines of
// our gamecontrollerdb.txt for pads it does not know, checked one by one.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// SDL's mapping line: "GUID,name,binding:source,...". Nothing when SDL may be given the line, else
// why not, in words that follow "refused: ".
std::optional<std::string> padMappingProblem(std::string_view line);

// The platform a line is for ("platform:Linux"), empty when it names none and so serves every one.
std::string padMappingPlatform(std::string_view line);

struct PadMappingsReport {
    int added = 0;
    int otherPlatform = 0;  // lines for another system, skipped as SDL's loader skips them
    std::vector<std::string> refused;  // one message a refused line, naming the file and line
};

// Gives SDL every good line of `text` meant for this system; `source` names the file in messages.
PadMappingsReport addPadMappings(const std::string& text, const std::string& source);

// Reads the file (an optional asset: a missing one is logged once), adds its lines and logs the
// refused ones as warnings.
PadMappingsReport loadPadMappingsFile(const std::filesystem::path& file);

// SDL's joystick and game-controller subsystems with the file's mappings in place before any pad
// is seen, so pads plugged in before the start are matched with them too. False with SDL's error.
bool startPads(const std::filesystem::path& mappingsFile, std::string& error);
void stopPads();
bool padsStarted();

}  // namespace engine
