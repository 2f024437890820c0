// SelectStyle.cpp -- the style scene "000_SelectStyle": two skin tiles, each a small picture of
// play in that look, a "do not ask again" toggle and the start button.
#include "scenes/SelectStyle.h"

#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UIImage.h"
#include "game/Balance.h"
#include "game/menu/options/SelectStyle.h"
#include "game/menu/options/StyleBlock.h"
#include "game/tools/SetColorElement.h"
#include "scenes/StartupUi.h"

namespace {

using namespace engine;
using namespace startup_ui;

constexpr Color kTile = {0, 0, 0, 0.35f};
constexpr Color kRunner = {0.95f, 0.95f, 0.95f, 1};
constexpr Color kLadder = {0.85f, 0.75f, 0.45f, 1};

UIImage& rect(Scene& scene, GameObject& parent, const std::string& name, Vec2 pos, Vec2 size,
              Color color = SetColorElement::schemeColor(Balance::arrColor_0)) {
    auto& img = panel(scene, parent, name, {0.5f, 0.5f}, pos, size, color);
    img.gameObject().getComponent<UIElement>()->raycastTarget = false;
    return img;
}

// A figure of a head and a body; skin 2 draws it taller and slimmer.
void figure(Scene& scene, GameObject& parent, const std::string& name, Vec2 feet, int skin, Color color,
            SetColorElement* robotGroup) {
    const float w = skin == 1 ? 34 : 26, h = skin == 1 ? 46 : 56, head = skin == 1 ? 24 : 22;
    auto& body = rect(scene, parent, name + "Body", {feet.x, feet.y + h / 2}, {w, h}, color);
    auto& top = rect(scene, parent, name + "Head", {feet.x, feet.y + h + head / 2 + 2}, {head, head}, color);
    if (robotGroup) {
        SetColorElement::add(robotGroup->arrObjRob, &body.gameObject());
        SetColorElement::add(robotGroup->arrObjRob, &top.gameObject());
    }
}

// A small level scene in the skin's look, inside a 400 x 250 area centred on the tile.
void skinPicture(Scene& scene, GameObject& tile, int skin, SetColorElement& colors) {
    const std::string p = "Skin" + std::to_string(skin);
    auto& pic = scene.createObject(p + "Picture", &tile);
    pic.addComponent<UIElement>().place({0.5f, 0.5f}, {0, 50}, {400, 250}).raycastTarget = false;
    SetColorElement::add(colors.arrObjFon, &rect(scene, pic, p + "Fon", {0, 0}, {400, 250}).gameObject());

    // Floor: skin 1 as separate pixel bricks, skin 2 as one smooth slab with a light edge.
    const float floorY = -100;
    if (skin == 1) {
        for (int i = 0; i < 8; ++i) {
            auto& b = rect(scene, pic, p + "Brick" + std::to_string(i), {-175.f + 50.f * float(i), floorY}, {46, 46});
            SetColorElement::add(colors.arrObjPol, &b.gameObject());
        }
    } else {
        auto& slab = rect(scene, pic, p + "Slab", {0, floorY}, {396, 46});
        SetColorElement::add(colors.arrObjPol, &slab.gameObject());
        rect(scene, pic, p + "SlabEdge", {0, floorY + 19}, {396, 8}, {1, 1, 1, 0.3f});
    }
    // A ladder up the right side and a chest on the left.
    rect(scene, pic, p + "RailL", {110, 0}, {6, 160}, kLadder);
    rect(scene, pic, p + "RailR", {150, 0}, {6, 160}, kLadder);
    for (int i = 0; i < 5; ++i) rect(scene, pic, p + "Rung" + std::to_string(i), {130, -60.f + 30.f * float(i)}, {40, 5}, kLadder);
    auto& chest = rect(scene, pic, p + "Chest", {-150, floorY + 40}, {40, 30});
    SetColorElement::add(colors.arrObjKlad, &chest.gameObject());
    figure(scene, pic, p + "Runner", {-60, floorY + 23}, skin, kRunner, nullptr);
    figure(scene, pic, p + "Robot", {40, floorY + 23}, skin, {}, &colors);
}

StyleBlock& skinTile(Scene& scene, GameObject& canvasObj, int skin, float x, SetColorElement& colors,
                     Color frameColor) {
    const std::string n = std::to_string(skin);
    auto& button = startup_ui::button(scene, canvasObj, "StyleBlock_" + n, "", {0.5f, 0.5f}, {x, -20}, {460, 380}, kTile);
    GameObject& tile = button.gameObject();
    // The empty caption object stays; the tile's own texts follow.
    skinPicture(scene, tile, skin, colors);
    auto& name = label(scene, tile, "SkinName_" + n, skin == 1 ? "CLASSIC" : "SMOOTH", {0.5f, 0}, {0, 62}, {440, 60}, 44);
    SetColorElement::add(colors.arrObjtext, &name.gameObject());
    auto& hint = label(scene, tile, "SkinHint_" + n, skin == 1 ? "Crisp pixels, arcade speed" : "Soft look, relaxed speed",
                       {0.5f, 0}, {0, 18}, {440, 40}, 26);
    hint.color = {1, 1, 1, 0.8f};
    auto& ramka = frame(scene, tile, "Ramka_" + n, 8, frameColor);
    auto& block = tile.addComponent<StyleBlock>();
    block.numSkin = skin;
    block.ramka = &ramka;
    button.onClick = [&block, skin] { block.setStyle(skin); };
    return block;
}

}  // namespace

namespace scenes {

void buildSelectStyle(Scene& scene) {
    auto& colorsObj = scene.createObject("SetColorElement");
    auto& colors = colorsObj.addComponent<SetColorElement>();
    colors.brick = &SetColorElement::brickMaterial;
    const Color textColor = SetColorElement::schemeColor(Balance::arrColor_5);

    auto& cam = scene.createObject("Main Camera");
    cam.localPosition = {0, 0, -10};
    cam.addComponent<Camera>().background = SetColorElement::schemeColor(Balance::arrColor_6);

    auto& loadObj = canvas(scene, "CanvasLoad", 1);
    SetColorElement::add(colors.arrObjFon, &fill(scene, loadObj, "LoadBackground", {}).gameObject());
    auto& loadText = label(scene, loadObj, "LoadText", "LOADING ...", {0.5f, 0.5f}, {0, 0}, {800, 70}, 48);
    SetColorElement::add(colors.arrObjtext, &loadText.gameObject());

    auto& selectObj = canvas(scene, "CanvasSelect");
    SetColorElement::add(colors.arrObjFon, &fill(scene, selectObj, "SelectBackground", {}).gameObject());
    brickRow(scene, selectObj, "BricksTop", {0.5f, 1}, {0, -14}, {1240, 20}, 16, nullptr);
    auto& title = label(scene, selectObj, "Title", "CHOOSE YOUR STYLE", {0.5f, 1}, {0, -36}, {1100, 80}, 64);
    SetColorElement::add(colors.arrObjtext, &title.gameObject());
    auto& sub = label(scene, selectObj, "Subtitle", "You can change it later in the options", {0.5f, 1}, {0, -120},
                      {1100, 40}, 28);
    sub.color = {1, 1, 1, 0.8f};

    skinTile(scene, selectObj, 1, -250, colors, textColor);
    skinTile(scene, selectObj, 2, 250, colors, textColor);

    // "Do not ask again" toggle, bottom left.
    auto& toggleObj = scene.createObject("ChoiseToggle", &selectObj);
    toggleObj.addComponent<UIElement>().place({0, 0}, {40, 50}, {420, 80});
    toggleObj.addComponent<UIImage>().color = {0, 0, 0, 0};
    auto& toggle = toggleObj.addComponent<Toggle>();
    rect(scene, toggleObj, "ChoiseBox", {-170, 0}, {56, 56}, {1, 1, 1, 0.9f});
    auto& check = rect(scene, toggleObj, "ChoiseCheck", {-170, 0}, {34, 34});
    SetColorElement::add(colors.arrObjPol, &check.gameObject());
    toggle.checkmark = &check;
    auto& choiseText = label(scene, toggleObj, "ChoiseText", "DON'T ASK AT START", {0.5f, 0.5f}, {40, 0}, {340, 60}, 26,
                             TextAnchor::MiddleLeft);
    SetColorElement::add(colors.arrObjtext, &choiseText.gameObject());

    auto& confirm = button(scene, selectObj, "ButtonSelect", "START", {0.5f, 0}, {0, 26}, {380, 104},
                           SetColorElement::schemeColor(Balance::arrColor_0), 52);

    auto& controllerObj = scene.createObject("SelectStyle");
    auto& select = controllerObj.addComponent<SelectStyle>();
    select.canvasloading = loadObj.getComponent<Canvas>();
    select.canvasSelect = selectObj.getComponent<Canvas>();
    select.choise = &toggle;
    toggle.onValueChanged = [&select](bool on) { select.setSaveChoise(on); };
    confirm.onClick = [&select] { select.setSelect(); };
}

}  // namespace scenes
