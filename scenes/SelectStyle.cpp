// SelectStyle.cpp -- the style scene "000_SelectStyle": two skin tiles, each a small picture of
// play in that look, a "do not ask again" toggle and the start button.
#include "scenes/SelectStyle.h"

#include "engine/Engine.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UIImage.h"
#include "game/Balance.h"
#include "game/menu/options/SelectStyle.h"
#include "game/menu/options/StyleBlock.h"
#include "game/tools/SceneTexts.h"
#include "game/tools/SetColorElement.h"
#include "game/tools/SoundManager.h"
#include "scenes/kit/Ui.h"

namespace {

using namespace engine;
using namespace scenes::kit::ui;

// Black at 35 % opacity, so the scene's background still shows through the tile's button.
constexpr Color kTile = {0, 0, 0, 0.35f};

// Centre-anchored panel that serves purely as decoration. The default colour is looked up anew on
// each call that omits it, so it follows the scheme in force while the scene is being built.
UIImage& rect(Scene& scene, GameObject& parent, const std::string& name, Vec2 pos, Vec2 size,
              Color color = SetColorElement::schemeColor(Balance::arrColor_0)) {
    auto& img = panel(scene, parent, name, {0.5f, 0.5f}, pos, size, color);
    // Lets pointer hits pass through to the tile button or toggle that holds the rectangle. The
    // line relies on panel() having put a UIElement on the object, as the result is used without a
    // null test.
    img.gameObject().getComponent<UIElement>()->raycastTarget = false;
    return img;
}

// One cell of the tile's picture: the skin's sprite tinted like its play element, or a plain
// square in that tint when the sprite is missing.
void cell(Scene& scene, GameObject& pic, const std::string& name, int skin, const std::string& sprite, int col, int row,
          Color tint) {
    constexpr float kCell = 50;
    // Cell centres, with rows counted downwards: column 0 lies at x = -175 and column 7 at 175,
    // row 0 at y = 100 and row 4 at -100. With half a cell added on each side this fills the 400 x
    // 250 picture exactly.
    Vec2 pos{-175.f + kCell * float(col), 100.f - kCell * float(row)};
    auto& img = rect(scene, pic, name, pos, {kCell, kCell}, tint);
    std::string full = "skin" + std::to_string(skin) + "/" + sprite;
    // The service pointer is tested first, so sprites() isn't called without a sprite library.
    // When either test fails, the square made above stays as it is.
    if (services().sprites && sprites().has(full)) {
        img.sprite = sprites().get(full);
        img.preserveAspect = true;
    }
}

// A small level in the skin's own art, 8 x 5 cells of 50 units, coloured by the current scheme.
void skinPicture(Scene& scene, GameObject& tile, int skin) {
    // Capitalised prefix for object names; cell() builds the lower-case "skin1/..." sprite path
    // itself from the number.
    const std::string p = "Skin" + std::to_string(skin);
    auto& pic = scene.createObject(p + "Picture", &tile);
    // Raised by 50 in the 380-high tile, the picture covers y = -75 to 175 and leaves the lowest
    // 115 units for the two texts.
    pic.addComponent<UIElement>().place({0.5f, 0.5f}, {0, 50}, {400, 250}).raycastTarget = false;
    const Color wall = SetColorElement::schemeColor(Balance::arrColor_6);
    const Color brick = SetColorElement::schemeColor(Balance::arrColor_0);
    const Color chest = SetColorElement::schemeColor(Balance::arrColor_1);
    const Color robot = SetColorElement::schemeColor(Balance::arrColor_2);
    const Color plain{1, 1, 1, 1};
    rect(scene, pic, p + "Background", {0, 0}, {400, 250}, wall);
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 8; ++col) {
            // Column and row make the name unique within the picture, e.g. "Skin1_6_2Ladder".
            const std::string n = p + "_" + std::to_string(col) + "_" + std::to_string(row);
            cell(scene, pic, n + "Back", skin, "background/whole", col, row, wall);
            // Bricks form the full floor in row 4 and a ledge over columns 0 to 3 in row 1; the
            // ladder fills column 6 from row 0 down to the floor.
            if (row == 4 || (row == 1 && col < 4)) cell(scene, pic, n + "Brick", skin, "brick/whole", col, row, brick);
            if (col == 6 && row < 4) cell(scene, pic, n + "Ladder", skin, "ladder/whole", col, row, plain);
        }
    // Figures come after the grid and stand one row above bricks: the chest at row 0 on the ledge,
    // runner and robot at row 3 on the floor. Move them together with the brick condition.
    cell(scene, pic, p + "Chest", skin, "chest/whole", 1, 0, chest);
    cell(scene, pic, p + "Runner", skin, "runner/stand", 1, 3, plain);
    cell(scene, pic, p + "Robot", skin, "robot/stand", 4, 3, robot);
}

// Builds one selectable tile centred at x and ties its click to a StyleBlock on the same object.
// Any skin number other than 1 gets the captions of skin 2, so a third skin needs its own case
// here.
StyleBlock& skinTile(Scene& scene, GameObject& canvasObj, int skin, float x, SetColorElement& colors,
                     Color frameColor) {
    const std::string n = std::to_string(skin);
    // The full qualification is needed: the new variable is already in scope in its own
    // initialiser and would hide the function button().
    auto& button =
        scenes::kit::ui::button(scene, canvasObj, "StyleBlock_" + n, "", {0.5f, 0.5f}, {x, -20}, {460, 380}, kTile);
    GameObject& tile = button.gameObject();
    // The empty caption object stays; the tile's own texts follow.
    skinPicture(scene, tile, skin);
    auto& name = label(scene, tile, "SkinName_" + n, sceneCaption("style", skin == 1 ? "SKIN_1" : "SKIN_2"), {0.5f, 0},
                       {0, 62}, {440, 60}, 44);
    SetColorElement::add(colors.arrObjtext, &name.gameObject());
    auto& hint = label(scene, tile, "SkinHint_" + n, sceneCaption("style", skin == 1 ? "SKIN_1_HINT" : "SKIN_2_HINT"),
                       {0.5f, 0}, {0, 18}, {440, 40}, 26);
    // Fixed translucent white; unlike the name above, the hint isn't entered in the colour lists.
    hint.color = {1, 1, 1, 0.8f};
    auto& chosenFrame = frame(scene, tile, "ChosenFrame_" + n, 8, frameColor);
    auto& block = tile.addComponent<StyleBlock>();
    block.numSkin = skin;
    block.chosenFrame = &chosenFrame;
    // The handler holds the block by reference and the number by value, so the block has to live
    // as long as the button it shares an object with.
    button.onClick = [&block, skin] { block.setStyle(skin); };
    return block;
}

}  // namespace

namespace scenes {

// Builds the loading canvas, then the selection canvas, and last the controller, which takes
// pointers to objects of both. A tile click goes to its StyleBlock, while the toggle and START
// report to SelectStyle.
void buildSelectStyle(Scene& scene) {
    auto& colors = themedScene(scene);

    auto& loadObj = canvas(scene, "CanvasLoad", 1);
    SetColorElement::add(colors.backgroundObjects, &fill(scene, loadObj, "LoadBackground", {}).gameObject());
    auto& loadText =
        label(scene, loadObj, "LoadText", sceneCaption("style", "LOADING"), {0.5f, 0.5f}, {0, 0}, {800, 70}, 48);
    SetColorElement::add(colors.arrObjtext, &loadText.gameObject());

    auto& selectObj = canvas(scene, "CanvasSelect");
    SetColorElement::add(colors.backgroundObjects, &fill(scene, selectObj, "SelectBackground", {}).gameObject());
    brickRow(scene, selectObj, "BricksTop", {0.5f, 1}, {0, -14}, {1240, 20}, 16, nullptr);
    auto& title = label(scene, selectObj, "Title", sceneCaption("style", "TITLE"), {0.5f, 1}, {0, -36}, {1100, 80}, 64);
    SetColorElement::add(colors.arrObjtext, &title.gameObject());
    auto& sub =
        label(scene, selectObj, "Subtitle", sceneCaption("style", "SUBTITLE"), {0.5f, 1}, {0, -120}, {1100, 40}, 28);
    sub.color = {1, 1, 1, 0.8f};

    // The chosen skin's frame in white, apart from the yellow focus frame of keyboard and pad.
    const Color chosen{1, 1, 1, 0.95f};
    // At 460 wide, the tiles span x = -480 to -20 and 20 to 480, a gap of 40 between them.
    skinTile(scene, selectObj, 1, -250, colors, chosen);
    skinTile(scene, selectObj, 2, 250, colors, chosen);

    // "Do not ask again" toggle under the first tile, START under the second: side by side they
    // keep clear of each other in both languages.
    auto& toggleObj = scene.createObject("ChoiceToggle", &selectObj);
    toggleObj.addComponent<UIElement>().place({0.5f, 0}, {-330, 78}, {420, 80});
    // Zero alpha keeps the toggle's 420 x 80 area invisible; only box, check and text are seen.
    toggleObj.addComponent<UIImage>().color = {0, 0, 0, 0};
    auto& toggle = toggleObj.addComponent<Toggle>();
    rect(scene, toggleObj, "ChoiceBox", {-170, 0}, {56, 56}, {1, 1, 1, 0.9f});
    // Shares the box's centre, leaving a rim of (56 - 34) / 2 = 11 units around the check.
    auto& check = rect(scene, toggleObj, "ChoiceCheck", {-170, 0}, {34, 34});
    SetColorElement::add(colors.backdropObjects, &check.gameObject());
    toggle.checkmark = &check;
    auto& choiceText = label(scene, toggleObj, "ChoiceText", sceneCaption("style", "DONT_ASK"), {0.5f, 0.5f}, {40, 0},
                             {340, 60}, 26, TextAnchor::MiddleLeft);
    SetColorElement::add(colors.arrObjtext, &choiceText.gameObject());

    auto& confirm = button(scene, selectObj, "ButtonSelect", sceneCaption("style", "START"), {0.5f, 0}, {250, 26},
                           {380, 104}, SetColorElement::schemeColor(Balance::arrColor_0), 52);

    auto& controllerObj = scene.createObject("SelectStyle");
    auto& select = controllerObj.addComponent<SelectStyle>();
    // Both canvases are handed over as components, not objects, so canvas() must have attached a
    // Canvas to each.
    select.canvasloading = loadObj.getComponent<Canvas>();
    select.canvasSelect = selectObj.getComponent<Canvas>();
    select.choiceToggle = &toggle;
    select.firstFocus = &confirm;
    // Both handlers refer to the controller, hence they are set after it exists and need it to
    // outlive the controls.
    toggle.onValueChanged = [&select](bool on) { select.setSaveChoice(on); };
    confirm.onClick = [&select] { select.setSelect(); };
    // Runs last, when the tiles, the toggle and START are all in the scene it is given.
    SoundManager::addClicks(scene);
}

}  // namespace scenes
