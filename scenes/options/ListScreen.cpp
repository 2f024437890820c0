// ListScreen.cpp -- the options list "canvasOptions": six entries, MENU, the privacy policy, the
// special video, and the hidden frame-rate readout.
#include "engine/scene/Scene.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UIImage.h"
#include "game/Balance.h"
#include "game/menu/options/OptionsCanvas.h"
#include "game/menu/options/OptionsTexts.h"
#include "game/menu/options/fps.h"
#include "game/tools/SetColorElement.h"
#include "scenes/options/Parts.h"

namespace scenes::options {

using namespace engine;

namespace {

// The frame-rate readout: an unmarked spot at the top left that five taps switch on and off.
void fpsReadout(kit::Builder& b, GameObject& canvas) {
    auto& readout = b.scene.createObject("fps", &canvas);
    readout.addComponent<UIElement>().place(kit::kTopLeft, {24, -44}, {380, 52});
    readout.addComponent<UIImage>().color = {0, 0, 0, 0};
    auto& readoutText = readout.addComponent<Text>();
    readoutText.fontSize = 26;
    readoutText.bold = true;
    readoutText.alignment = TextAnchor::MiddleLeft;
    // The colour is taken once, which is enough because a scheme change reloads the scene.
    readoutText.color = SetColorElement::schemeColor(Balance::arrColor_5);
    auto& counter = readout.addComponent<fps>();
    counter.fpsText = &readoutText;
    auto& tap = readout.addComponent<Button>();
    // Keyboard and pad focus must not land on a spot the player cannot see.
    tap.focusable = false;
    // The three states share one colour, so hovering or pressing does not give the spot away.
    tap.normalColor = tap.highlightedColor = tap.pressedColor = {1, 1, 1, 1};
    tap.onClick = [&counter] { counter.setClick(); };
}

}  // namespace

ListScreen buildList(kit::Builder& b) {
    GameObject& obj = b.canvas("canvasOptions", kit::kOrderScreen);
    // The controller is created here, with the list, and the other screens' wire functions take it
    // as an argument. The list therefore has to be built before them.
    auto& options = obj.addComponent<OptionsCanvas>();
    // Runs before the screens' own Escape tests, so they see this frame's help state.
    options.executionOrder = -1;
    title(b, obj, "OptionsTitle", optionsText("TITLE"));
    // keys and names run in parallel, and wire picks its handlers by the same positions, so a
    // change of order must be made in all three places.
    const char* keys[] = {"SETTINGS", "SKIN", "COLOURS", "FRAME_RATE", "TOP_TEN", "CREDITS"};
    const char* names[] = {"ButtonSetting", "ButtonStyle", "ButtonColor", "ButtonFps", "ButtonTopTen", "ButtonCredits"};
    std::array<Button*, 6> entries{};
    for (int i = 0; i < 6; ++i) {
        // Fills two columns row by row. Entry 3 is odd, so x = 260, and 3 / 2 = 1 in whole
        // numbers, so y = 122 - 118 = 4.
        const Vec2 pos{i % 2 == 0 ? -260.f : 260.f, 122.f - 118.f * float(i / 2)};
        entries[size_t(i)] = &b.secondary(obj, names[i], optionsText(keys[i]), kit::kCentre, pos, {480, 96}, 38);
    }
    auto& menu = b.primary(obj, "ButtonMenu", optionsText("MENU"), kit::kBottom, {0, 62}, {300, 84}, 40);
    auto& privacy = b.secondary(obj, "ButtonPrivacy", optionsText("PRIVACY"), kit::kBottom, {-400, 66}, {320, 76}, 26);
    auto& video = b.secondary(obj, "ButtonDes", optionsText("SPECIAL_VIDEO"), kit::kBottom, {400, 66}, {320, 76}, 26);
    fpsReadout(b, obj);
    HelpWindow& h = help(b, obj, "canvasOptionsHelp", -1, "list");
    return {obj, options, entries, menu, privacy, video, h};
}

// Takes no OptionsCanvas, unlike the other screens' wire functions, because the list carries the
// controller itself.
void wire(ListScreen& s) {
    OptionsCanvas& options = s.options;
    addHelpWindow(options, s.help);
    options.ppButton = &s.privacy.gameObject();
    options.buttonDes = &s.video.gameObject();
    // The first focus is left to the controller here, where the sub-screens call focusOnShow.
    options.firstFocus = s.entries[0];
    // The handlers capture the controller and not s, so they do not depend on the struct's
    // lifetime. The controller must outlive the buttons, which it does as a component of their own
    // canvas.
    s.entries[0]->onClick = [&options] { options.setSetting(); };
    s.entries[1]->onClick = [&options] { options.setStyle(); };
    s.entries[2]->onClick = [&options] { options.setColor(); };
    s.entries[3]->onClick = [&options] { options.setFps(); };
    s.entries[4]->onClick = [&options] { options.setLocalTop(); };
    s.entries[5]->onClick = [&options] { options.setCredits(); };
    s.menu.onClick = [&options] { options.setCloseButton(); };
    s.privacy.onClick = [&options] { options.setPrivacyPolicy(); };
    s.video.onClick = [&options] { options.setDES(); };
}

}  // namespace scenes::options
