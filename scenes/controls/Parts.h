// Parts.h -- the pieces the controls scene's screens share (the editors' tool bar, the on-screen
// buttons, the joystick and fire-group pictures) and each screen's builder and wiring.
//
// Each screen is built by build...() into a struct of the parts its behaviour needs, and wired to
// that behaviour by wire(), right after it is built: the order in which objects and components
// are made decides drawing, update and focus order, so scenes/controls/ControlsScene.cpp builds and
// wires them in the order of the screens.
#pragma once
#include <array>
#include <string>

#include "engine/core/Math.h"
#include "game/control/custom/ControlLine.h"
#include "scenes/kit/Builder.h"

namespace engine {
class Button;
class GameObject;
class Scene;
class UIImage;
}  // namespace engine
class ButtonControl;
class CanvasManager;
class CustomControl;
class CustomJoystick;
class FPSSelect;
class ScreenSize;

namespace scenes::controls {

inline constexpr engine::Color kZone = engine::Color::fromRgba(0xffd23cff);  // touch zones and their handles
inline constexpr engine::Color kFire = engine::Color::fromRgba(0xe0a030ff);

// An element whose centre sits `pos` away from the anchor, as the control line places its buttons.
engine::GameObject& element(engine::Scene& scene, const std::string& name, engine::GameObject& parent,
                            engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size, bool catches = false);
// The skin's UI art `sprite` (scenes::uiSprite) on `obj`, kept to its aspect; no sprite when missing.
engine::UIImage& art(engine::GameObject& obj, const std::string& sprite, engine::Color c);

// The tool bar along the top of an editor: a dark band, groups of a caption over small buttons.
struct ToolBar {
    kit::Builder& b;
    engine::GameObject& bar;
    float x = 8;  // left edge of the next group, canvas units from the bar's left

    static constexpr float kHeight = 104, kButton = 52, kGap = 12;

    static ToolBar make(kit::Builder& b, engine::GameObject& canvas, const std::string& name);
    engine::Vec2 at(float width) const { return {x + width / 2 - 632, 0}; }
    // A captioned pair of small buttons ("Minus" and "Plus"); returns them left to right.
    std::array<engine::Button*, 2> pair(const std::string& name, const std::string& caption, const char* a,
                                        const char* c2, float buttonWidth = kButton);
    engine::Button& single(const std::string& name, const std::string& caption, float width, bool primaryLook);
    void help(const std::string& canvasName, int page);
    // A hint text of `width` in the bar's full height.
    engine::Text& hint(const std::string& name, const std::string& text, float width, float fontSize);
};

// The three buttons at the right end of an editor's tool bar.
struct EditorEnd {
    engine::Button& reset;
    engine::Button& save;
    engine::Button& close;
};
EditorEnd editorEnd(ToolBar& bar, const std::string& prefix, float resetWidth, float saveWidth);

// One on-screen button: disc, symbol and touch box; with `handles` also the four edge handles.
struct OnScreenButton {
    engine::GameObject* obj;
    ButtonControl* control;
};
OnScreenButton onScreenButton(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                              ControlLine::Button index, bool handles);
// The six buttons' object names, in ControlLine order.
inline constexpr const char* kButtonNames[] = {"but_left", "but_right", "but_down", "but_up", "but_fire1", "but_fire2"};
// The stick at the lower left, sized as the game's stick area.
engine::GameObject& joystickImage(engine::Scene& scene, engine::GameObject& parent, const std::string& name);
// The one-button and two-button fire groups of the joystick layout.
std::array<engine::GameObject*, 2> fireGroups(engine::Scene& scene, engine::GameObject& parent,
                                              const std::string& prefix);

// The main screen "canvasManager": the two mode cards, the row of actions and MENU.
struct MainScreen {
    engine::GameObject& obj;
    CanvasManager& manager;
    engine::Button& buttonsCard;
    engine::UIImage& buttonsMark;
    engine::Button& joystickCard;
    engine::UIImage& joystickMark;
    engine::Button& screen;
    engine::Button& test;
    engine::Button& fps;
    engine::Button& defaults;
    engine::Button& menu;
};
MainScreen buildMainScreen(kit::Builder& b);
void wire(MainScreen& s);

// The button editor "CustomControl": the six buttons with handles under the tool bar.
struct ButtonsEditor {
    engine::GameObject& obj;
    CustomControl& custom;
    std::array<engine::GameObject*, 6> buttons;
    std::array<engine::Button*, 6> presses;  // each button's own press, to choose it
    std::array<engine::Button*, 2> fire, transparency, size;
    EditorEnd end;
};
ButtonsEditor buildButtonsEditor(kit::Builder& b);
void wire(ButtonsEditor& e, CanvasManager& manager);

// The screen-size editor "CustomScreen": the chosen controls as a preview, the camera zone's markers.
struct ScreenSizeEditor {
    engine::GameObject& obj;
    ScreenSize& screen;
    std::array<engine::GameObject*, 6> previews;
    engine::GameObject& joystick;
    std::array<engine::GameObject*, 2> fireGroups;
    engine::GameObject& zoneLeft;
    engine::GameObject& zoneRight;
    std::array<engine::Button*, 2> size, zone;
    EditorEnd end;
};
ScreenSizeEditor buildScreenSizeEditor(kit::Builder& b);
void wire(ScreenSizeEditor& e, CanvasManager& manager, engine::GameObject& level);

// The joystick editor "CanvasJoystick": the stick and the fire groups under the tool bar.
struct JoystickEditor {
    engine::GameObject& obj;
    CustomJoystick& joystick;
    engine::GameObject& stick;
    std::array<engine::GameObject*, 2> fireGroups;
    std::array<engine::Button*, 2> stickSize, buttonSize, fire, type;
    engine::Text& typeName;
    EditorEnd end;
};
JoystickEditor buildJoystickEditor(kit::Builder& b);
void wire(JoystickEditor& e, CanvasManager& manager);

// The frame-rate choice "canvasFPS".
struct FrameRateScreen {
    engine::GameObject& obj;
    FPSSelect& select;
    std::array<engine::Button*, 4> choices;
    engine::Button& back;
};
FrameRateScreen buildFrameRateScreen(kit::Builder& b);
void wire(FrameRateScreen& s, CanvasManager& manager);

}  // namespace scenes::controls
