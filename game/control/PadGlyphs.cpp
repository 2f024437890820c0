// PadGlyphs.cpp -- button names by pad type.
#include "game/control/PadGlyphs.h"

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "game/tools/SceneTexts.h"

namespace {

// Replaces place names such as {south} in a text with the button captions of the pad in use. The
// pad type gives a family, family and place make a caption key, and padText fetches the caption.
// PadLabelText applies this to a label and repeats it when the pad type changes, starting each
// time from its unchanged pattern.
std::string padText(const std::string& key) { return sceneCaption("pad buttons", key); }

const char* familyKey(PadFamily f) {
    switch (f) {
        case PadFamily::PlayStation: return "PS";
        case PadFamily::Nintendo: return "NINTENDO";
        default: return "XBOX";
    }
}

// Of the pause button the name changed with each generation.
std::string backKey(SDL_GameControllerType type) {
    switch (type) {
        case SDL_CONTROLLER_TYPE_XBOXONE: return "XBOXONE_BACK";
        case SDL_CONTROLLER_TYPE_PS3: return "PS3_BACK";
        case SDL_CONTROLLER_TYPE_PS4: return "PS4_BACK";
        case SDL_CONTROLLER_TYPE_PS5: return "PS5_BACK";
        // Types without a key of their own use the family's: a Switch Pro pad gives
        // "NINTENDO_BACK".
        default: return std::string(familyKey(padFamily(type))) + "_BACK";
    }
}

}  // namespace

PadFamily padFamily(SDL_GameControllerType type) {
    switch (type) {
        case SDL_CONTROLLER_TYPE_PS3:
        case SDL_CONTROLLER_TYPE_PS4:
        case SDL_CONTROLLER_TYPE_PS5: return PadFamily::PlayStation;
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR: return PadFamily::Nintendo;
        // Luna, Stadia, Shield and pads SDL cannot place carry Xbox's letters where Xbox has them.
        default: return PadFamily::Xbox;
    }
}

// On a PS5 pad {south} looks up "PS_SOUTH" but {back} looks up "PS5_BACK", since only the back key
// depends on the generation.
std::string withPadLabels(const std::string& text, SDL_GameControllerType type) {
    const std::string family = familyKey(padFamily(type));
    const std::pair<const char*, std::string> places[] = {
        {"{south}", family + "_SOUTH"}, {"{east}", family + "_EAST"}, {"{west}", family + "_WEST"},
        {"{north}", family + "_NORTH"}, {"{back}", backKey(type)},
    };
    std::string out = text;
    for (auto& [place, key] : places) {
        // The caption is looked up only for places that occur in the text.
        const std::string name = out.find(place) == std::string::npos ? "" : padText(key);
        // The search goes on behind the inserted name, so a caption that itself contained the
        // place name could not loop forever.
        for (size_t at = out.find(place); at != std::string::npos; at = out.find(place, at + name.size()))
            out.replace(at, std::string(place).size(), name);
    }
    return out;
}

SDL_GameControllerType padInUse() {
    return engine::services().input ? engine::input().padType() : SDL_CONTROLLER_TYPE_UNKNOWN;
}

void PadLabelText::start() { fill(); }

void PadLabelText::update() {
    // Once filled, only a change of pad type fills the label again; a pattern set later waits for
    // that.
    if (!filled_ || padInUse() != shownFor_) fill();
}

void PadLabelText::fill() {
    // Without a label filled_ stays false, so update tries again each frame until one is set.
    if (!text) return;
    shownFor_ = padInUse();
    text->text = withPadLabels(pattern, shownFor_);
    filled_ = true;
}
