// Parts.h -- what the options scene's screens share (the title, BACK, the help button, Escape back
// to the list) and each screen's builder and wiring.
//
// Every screen but the loading one lies over the backdrop; each has its title at the top, its
// controls in a grid in the middle and BACK at the bottom, sized to be read on a TV. Each screen is
// built by build...() into a struct of the parts its behaviour needs and wired by wire() right
// after it is built, in the order of the screens (scenes/options/OptionsScene.cpp): the order in
// which objects and components are made decides drawing, update and focus order.
#pragma once
#include <array>
#include <string>

#include "engine/scene/Behaviour.h"
#include "game/menu/EscapeGuard.h"
#include "scenes/kit/Builder.h"

namespace engine {
class Button;
class GameObject;
class Scene;
class Text;
class Toggle;
}  // namespace engine
class CanvasCredits;
class CanvasSetting;
class ButtonSetting;
class FPSSelect;
class HelpWindow;
class OptionsCanvas;

namespace scenes::options {

inline constexpr float kEscapeGuard = 0.5f;

// The name of a skin's sprite: "skin1/NAME" or "skin2/NAME".
inline std::string skinArt(int skin, const std::string& name) { return "skin" + std::to_string(skin) + "/" + name; }

// Escape or the pad's back button on a sub-screen without a behaviour of its own: back to the list,
// unless a help pop-up is open over it (Escape closes that first).
class BackToList : public engine::Behaviour {
public:
    OptionsCanvas* options = nullptr;
    BackToList();
    void update() override;

private:
    EscapeGuard guard_;
};

// The screen's title at the top.
engine::Text& title(kit::Builder& b, engine::GameObject& canvas, const std::string& name, const std::string& s);
// BACK at the bottom.
engine::Button& back(kit::Builder& b, engine::GameObject& canvas, const std::string& name);
// A "?" at the top right with one of the shared help pages, or (page < 0) with one of the options'
// own pages (`ownPage`).
HelpWindow& help(kit::Builder& b, engine::GameObject& canvas, const std::string& name, int page,
                 const std::string& ownPage = "");
// OptionsCanvas closes the pop-up of `help` first when Escape is held.
void addHelpWindow(OptionsCanvas& options, HelpWindow& help);

// The options list "canvasOptions"; OptionsCanvas sits on it, so its Escape test watches this canvas.
struct ListScreen {
    engine::GameObject& obj;
    OptionsCanvas& options;
    std::array<engine::Button*, 6> entries;  // settings, skin, colours, frame rate, top ten, credits
    engine::Button& menu;
    engine::Button& privacy;
    engine::Button& video;
    HelpWindow& help;
};
ListScreen buildList(kit::Builder& b);
void wire(ListScreen& s);

// The game settings "canvasSetting": seven switches and DEFAULT.
struct SettingsScreen {
    engine::GameObject& obj;
    CanvasSetting& screen;
    std::array<ButtonSetting*, 8> switches;  // by CanvasSetting::Setting; the spare one is not built
    std::array<engine::Button*, 8> cards;
    engine::Button& defaults;
    engine::Button& back;
    HelpWindow& help;
};
SettingsScreen buildSettings(kit::Builder& b);
void wire(SettingsScreen& s, OptionsCanvas& options);

// The skin choice "canvasStyle": a tile for each skin.
struct SkinScreen {
    engine::GameObject& obj;
    std::array<engine::Toggle*, 2> tiles;  // skins 1 and 2
    engine::Button& back;
    BackToList& escape;
    HelpWindow& help;
};
SkinScreen buildSkins(kit::Builder& b);
void wire(SkinScreen& s, OptionsCanvas& options);

// The colour schemes "canvasColor": a swatch for each of the six.
struct ColoursScreen {
    engine::GameObject& obj;
    std::array<engine::Button*, 6> swatches;
    engine::Button& back;
    BackToList& escape;
    HelpWindow& help;
};
ColoursScreen buildColours(kit::Builder& b);
void wire(ColoursScreen& s, OptionsCanvas& options);

// The frame-rate choice "canvasFps".
class FpsCaptions;
struct FrameRateScreen {
    engine::GameObject& obj;
    FPSSelect& select;
    std::array<engine::Button*, 4> choices;
    FpsCaptions& captions;
    engine::Button& back;
    BackToList& escape;
    HelpWindow& help;
};
FrameRateScreen buildFrameRate(kit::Builder& b);
void wire(FrameRateScreen& s, OptionsCanvas& options);

// The top ten "CanvasLocalRating", the main menu's own canvas with the options' captions.
engine::GameObject& buildTopTen(kit::Builder& b, OptionsCanvas& options);

// The credits "canvasCredits".
struct CreditsScreen {
    engine::GameObject& obj;
    CanvasCredits& credits;
    engine::Button& back;
};
CreditsScreen buildCredits(kit::Builder& b);
void wire(CreditsScreen& s, OptionsCanvas& options);

}  // namespace scenes::options
