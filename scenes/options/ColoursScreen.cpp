// ColoursScreen.cpp -- the colour schemes "canvasColor": a swatch for each of the six.
#include "engine/scene/Scene.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/Balance.h"
#include "game/menu/options/ColorTheme.h"
#include "game/menu/options/OptionsCanvas.h"
#include "game/menu/options/OptionsTexts.h"
#include "scenes/options/Parts.h"

namespace scenes::options {

using namespace engine;
using kit::kCentre;

namespace {

// A colour swatch: a little scene in the swatch's own scheme, the number, and the frame on the
// current scheme's swatch. Pressed, it chooses its scheme.
Button& swatch(kit::Builder& b, GameObject& parent, int scheme, Vec2 pos) {
    const std::string n = std::to_string(scheme);
    auto& btn = kit::ui::button(b.scene, parent, "ColorTheme_" + n, "", kCentre, pos, {360, 212}, kit::kCard);
    GameObject& obj = btn.gameObject();
    // Any numSkin other than 1 is drawn with skin 2's art, so the sprite names below start with
    // "skin1/" or "skin2/" whatever the setting holds.
    const int skin = Balance::numSkin == 1 ? 1 : 2;
    // The colours are indexed by this swatch's own scheme, not the current one, so scheme must
    // stay within 0 to 5.
    b.image(obj, "SwatchBackground_" + n, nullptr, kCentre, {0, 8}, {336, 172}, Balance::arrColor_6[size_t(scheme)]);
    auto& theme = obj.addComponent<ColorTheme>();
    theme.numColor = scheme;
    const SpriteRef brick = kit::spriteOrNone(skinArt(skin, "brick/whole"));
    std::array<UIImage*, 7> row{};
    // Seven 48-unit bricks are centred from x = -144 to 144, so the row spans 336 units, exactly
    // the background's width.
    for (int i = 0; i < 7; ++i)
        row[size_t(i)] = &b.image(obj, "SwatchBrick_" + n + "_" + std::to_string(i), brick, kCentre,
                                  {-144.f + 48.f * float(i), -54}, {48, 48});
    theme.bl_1 = row[0];
    theme.bl_2 = row[1];
    theme.bl_3 = row[2];
    theme.bl_4 = row[3];
    // The bl_ numbers do not follow the row: bl_5 is the last brick, since places 4 and 5 go to
    // bl_7 and bl_8.
    theme.bl_5 = row[6];
    // The burning pair between the bricks, as a BigFire leaves them.
    theme.bl_7 = row[4];
    theme.bl_8 = row[5];
    theme.bl_6 = &b.image(obj, "SwatchChest_" + n, kit::spriteOrNone(skinArt(skin, "chest/whole")), kCentre, {-110, 6},
                          {60, 60});
    theme.bl_9 = &b.image(obj, "SwatchRobot_" + n, kit::spriteOrNone(skinArt(skin, "robot/stand")), kCentre, {100, 12},
                          {72, 72});
    // Schemes count from 0 but the player sees 1 to 6, so scheme 0 is labelled "1".
    auto& number = b.plainText(obj, "SwatchNumber_" + n, std::to_string(scheme + 1), kit::kTopLeft, {22, -16}, {60, 48},
                               36, TextAnchor::UpperLeft);
    number.color = Balance::arrColor_5[size_t(scheme)];
    theme.chosenFrame = &kit::ui::frame(b.scene, obj, "ChosenFrame_" + n, kit::kChosenWidth, kit::kChosen);
    // The theme sits on the same object as the button, so the reference lasts as long as the
    // button can be pressed.
    btn.onClick = [&theme] { theme.setColor(); };
    return btn;
}

}  // namespace

ColoursScreen buildColours(kit::Builder& b) {
    GameObject& obj = b.canvas("canvasColor", kit::kOrderScreen);
    title(b, obj, "ColorTitle", optionsText("COLOURS"));
    std::array<Button*, 6> swatches{};
    // Three columns by two rows: swatch 4 gets 4 % 3 = 1, so x = 0, and lies in the lower row at y
    // = -104.
    for (int i = 0; i < 6; ++i)
        swatches[size_t(i)] = &swatch(b, obj, i, {-390.f + 390.f * float(i % 3), i < 3 ? 116.f : -104.f});
    auto& backButton = back(b, obj, "ButtonColorBack");
    auto& escape = obj.addComponent<BackToList>();
    // Page -1 selects the options' own help page, here "colours", instead of a shared one.
    HelpWindow& h = help(b, obj, "canvasColorHelp", -1, "colours");
    return {obj, swatches, backButton, escape, h};
}

void wire(ColoursScreen& s, OptionsCanvas& options) {
    addHelpWindow(options, s.help);
    s.back.onClick = [&options] { options.setGeneralCanvas(); };
    s.escape.options = &options;
    // The scheme is used as an array index below, so a value outside 0 to 5, such as -1 or 6,
    // falls back to the first swatch.
    const int current = Balance::colorScheme >= 0 && Balance::colorScheme < 6 ? Balance::colorScheme : 0;
    kit::ui::focusOnShow(s.obj, {s.swatches[size_t(current)], &s.back});
}

}  // namespace scenes::options
