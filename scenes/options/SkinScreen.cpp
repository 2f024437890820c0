// SkinScreen.cpp -- the skin choice "canvasStyle": a tile for each skin, a small level in its art.
#include "engine/scene/Scene.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UIImage.h"
#include "game/Balance.h"
#include "game/menu/options/OptionsCanvas.h"
#include "game/menu/options/OptionsTexts.h"
#include "game/menu/options/StyleBlock.h"
#include "game/tools/SetColorElement.h"
#include "scenes/options/Parts.h"

namespace scenes::options {

using namespace engine;
using kit::kCentre;

namespace {

// A small level in the skin's own art, 8 x 5 cells of 50 units, in the current scheme.
void skinPicture(kit::Builder& b, GameObject& tile, int skin) {
    const std::string p = "Skin" + std::to_string(skin);
    auto& pic = b.scene.createObject(p + "Picture", &tile);
    // 400 by 250 is exactly 8 by 5 cells of 50. The picture ignores the pointer, so a press on it
    // reaches the tile's toggle.
    pic.addComponent<UIElement>().place(kCentre, {0, 60}, {400, 250}).raycastTarget = false;
    const Color wall = SetColorElement::schemeColor(Balance::arrColor_6);
    const Color brick = SetColorElement::schemeColor(Balance::arrColor_0);
    // Turns a column and row into a cell centre, with rows counted downwards: (0, 0) lies at
    // (-175, 100) and (7, 4) at (175, -100).
    auto cell = [&](const std::string& name, const std::string& art, int col, int row, Color tint) {
        b.image(pic, name, kit::spriteOrNone(skinArt(skin, art)), kCentre,
                {-175.f + 50.f * float(col), 100.f - 50.f * float(row)}, {50, 50}, tint);
    };
    // Made first because creation order is drawing order, so the cells and figures come out on top
    // of it.
    b.image(pic, p + "Background", nullptr, kCentre, {0, 0}, {400, 250}, wall);
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 8; ++col) {
            // The skin's prefix keeps object names distinct between the two tiles, for example
            // "Skin1_6_0" and "Skin2_6_0".
            const std::string n = p + "_" + std::to_string(col) + "_" + std::to_string(row);
            cell(n + "Back", "background/whole", col, row, wall);
            // Row 4 is the floor across all eight columns, and row 1 a platform over columns 0 to
            // 3.
            if (row == 4 || (row == 1 && col < 4)) cell(n + "Brick", "brick/whole", col, row, brick);
            // The ladder fills rows 0 to 3 of column 6, ending right above the floor.
            if (col == 6 && row < 4) cell(n + "Ladder", "ladder/whole", col, row, kit::kWhite);
        }
    // The chest in row 0 rests on the platform, and the runner and robot in row 3 stand on the
    // floor. They come after the loop so that no cell covers them.
    cell(p + "Chest", "chest/whole", 1, 0, SetColorElement::schemeColor(Balance::arrColor_1));
    cell(p + "Runner", "runner/stand", 1, 3, kit::kWhite);
    cell(p + "Robot", "robot/stand", 4, 3, SetColorElement::schemeColor(Balance::arrColor_2));
}

// A skin tile: a toggle that chooses its skin when pressed, even the current one.
Toggle& skinTile(kit::Builder& b, GameObject& parent, int skin, float x) {
    const std::string n = std::to_string(skin);
    auto& obj = b.scene.createObject("StyleBlock_" + n, &parent);
    obj.addComponent<UIElement>().place(kCentre, {x, 0}, {460, 390});
    obj.addComponent<UIImage>().color = kit::kCard;
    auto& toggle = obj.addComponent<Toggle>();
    skinPicture(b, obj, skin);
    // The text keys are built from the skin number, so skin 1 needs both "SKIN_1" and
    // "SKIN_1_HINT" in the options' texts.
    b.text(obj, "SkinName_" + n, optionsText("SKIN_" + n), kit::kBottom, {0, 66}, {440, 56}, 42).bold = true;
    auto& hint =
        b.plainText(obj, "SkinHint_" + n, optionsText("SKIN_" + n + "_HINT"), kit::kBottom, {0, 22}, {440, 40}, 24);
    hint.color = {1, 1, 1, 0.8f};
    auto& block = obj.addComponent<StyleBlock>();
    block.numSkin = skin;
    block.chosenFrame = &kit::ui::frame(b.scene, obj, "ChosenFrame_" + n, kit::kChosenWidth, kit::kChosen);
    return toggle;
}

}  // namespace

SkinScreen buildSkins(kit::Builder& b) {
    GameObject& obj = b.canvas("canvasStyle", kit::kOrderScreen);
    title(b, obj, "StyleTitle", optionsText("SKIN"));
    // The tiles are 460 wide and centred at -250 and 250, which leaves a gap of 40 between them.
    Toggle& one = skinTile(b, obj, 1, -250);
    Toggle& two = skinTile(b, obj, 2, 250);
    auto& backButton = back(b, obj, "ButtonStyleBack");
    auto& escape = obj.addComponent<BackToList>();
    HelpWindow& h = help(b, obj, "canvasStyleHelp", -1, "skin");
    // Skin 1 must come first, since wire finds a tile as tiles[skin - 1].
    return {obj, {&one, &two}, backButton, escape, h};
}

void wire(SkinScreen& s, OptionsCanvas& options) {
    addHelpWindow(options, s.help);
    // Each tile reports its first state now, while the scene is built (the controller ignores it).
    for (int skin = 1; skin <= 2; ++skin) {
        Toggle& tile = *s.tiles[size_t(skin - 1)];
        // The handler ignores the new state and names its own skin, so a press that switches the
        // current tile off still chooses that skin. It is set before setIsOn so that the first
        // state reaches it.
        tile.onValueChanged = [&options, skin](bool) { options.setSkin(skin); };
        tile.setIsOn(Balance::numSkin == skin);
    }
    s.back.onClick = [&options] { options.setGeneralCanvas(); };
    s.escape.options = &options;
    // Any skin number other than 2 focuses the first tile, so there is a valid target even if
    // neither tile is on.
    kit::ui::focusOnShow(s.obj, {Balance::numSkin == 2 ? s.tiles[1] : s.tiles[0], &s.back});
}

}  // namespace scenes::options
