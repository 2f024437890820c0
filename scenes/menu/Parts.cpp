// Parts.cpp -- what the main menu's screens share.
#include "scenes/menu/Parts.h"

#include "engine/scene/Scene.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UIImage.h"
#include "game/Balance.h"
#include "game/levels/CreateScreen.h"
#include "game/menu/LevelPreviewCanvas.h"
#include "game/tools/SetColorElement.h"

namespace scenes::menu {

using namespace engine;
using kit::firstSprite;

namespace {

// Every screen image under `obj` in one colour (for bricks beyond the colour groups' slots).
void tintImages(GameObject& obj, Color c) {
    if (auto* img = obj.getComponent<UIImage>()) img->color = c;
    // The walk goes on below objects that have no image of their own, so nested parts of a frame
    // are coloured too.
    for (auto* ch : obj.children()) tintImages(*ch, c);
}

}  // namespace

Text& title(kit::Builder& b, GameObject& parent, const std::string& name, const std::string& text, Vec2 pos,
            float size) {
    // The height follows the font size: the new game title at 60 gets a rect 78 high.
    return b.text(parent, name, text, kit::kTop, pos, {1100, size * 1.3f}, size);
}

RawImage& preview(kit::Builder& b, GameObject& parent, const std::string& name, Vec2 pos, Vec2 size, float dim) {
    auto& obj = b.scene.createObject(name, &parent);
    // The picture takes no pointer hits, so it can't catch a press meant for a control.
    obj.addComponent<UIElement>().place(kit::kCentre, pos, size).raycastTarget = false;
    auto& raw = obj.addComponent<RawImage>();
    // Only the three colour channels are scaled and alpha stays 1: a preview at 0.5 gets darker
    // without letting the background through.
    raw.color = {dim, dim, dim, 1};
    // Full brightness gets a nearly opaque white frame, anything below 1 the common frame colour.
    kit::ui::frame(b.scene, obj, name + "Frame", 4, dim < 1 ? kit::kFrame : Color{1, 1, 1, 0.9f});
    return raw;
}

GameObject& window(kit::Builder& b, GameObject& canvas, const std::string& name, Vec2 size) {
    auto& p = kit::ui::panel(b.scene, canvas, name, kit::kCentre, {0, 0}, size, Color::fromRgba(0x0c0a12e8));
    auto& f = kit::ui::frame(b.scene, p.gameObject(), name + "Frame", 6, {1, 1, 1, 1});
    // The frame is built white and then coloured here once, with the scheme's colour at the time
    // of building.
    tintImages(f, SetColorElement::schemeColor(Balance::arrColor_0));
    // The panel is returned, not the frame, so that callers hang their texts and buttons on it and
    // place them relative to the window.
    return p.gameObject();
}

void setTiles(CreateScreen& cs) {
    cs.block_1 = firstSprite({"skin1/brick/whole", "skin1/brick"});
    cs.block_2 = firstSprite({"skin1/ladder/whole", "skin1/ladder"});
    cs.block_3 = firstSprite({"skin1/concrete/whole", "skin1/concrete"});
    cs.block_4 = firstSprite({"skin1/chain/whole", "skin1/chain"});
    cs.block_5 = firstSprite({"skin1/chest/whole", "menu/figures/chest"});
    // The game tints its background tile; previews are not tinted there, so they use a dark tile.
    cs.block_6 = firstSprite({"menu/figures/empty"});
    cs.block_8 = firstSprite({"skin1/robot/stand", "skin1/robot", "menu/figures/robot"});
    cs.block_9 = firstSprite({"skin1/runner/stand", "skin1/runner", "menu/figures/runner1"});
    // The second skin's brick, ladder, concrete and chain end with the first skin's tile, so a gap
    // in skin2 still leaves something to draw.
    cs.block_1_m = firstSprite({"skin2/brick/whole", "skin2/brick", "skin1/brick/whole"});
    cs.block_2_m = firstSprite({"skin2/ladder/whole", "skin2/ladder", "skin1/ladder/whole"});
    cs.block_3_m = firstSprite({"skin2/concrete/whole", "skin2/concrete", "skin1/concrete/whole"});
    cs.block_4_m = firstSprite({"skin2/chain/whole", "skin2/chain", "skin1/chain/whole"});
    cs.block_5_m = firstSprite({"skin2/chest/whole", "skin2/chest", "menu/figures/chest"});
    cs.block_6_m = firstSprite({"menu/figures/empty2"});
    // Robot and runner fall back to the menu figures instead of skin1; the runner has a separate
    // figure for each skin.
    cs.block_8_m = firstSprite({"skin2/robot/stand", "skin2/robot", "menu/figures/robot"});
    cs.block_9_m = firstSprite({"skin2/runner/stand", "skin2/runner", "menu/figures/runner2"});
}

// The picker's fields are references, so these addresses are those of the scene's components and
// stay good after the picker struct is gone.
void wire(LevelPicker& p, LevelPreviewCanvas& canvas, MainMenuHub& menu) {
    canvas.screen_center_raw = &p.centre;
    canvas.screen_left_raw = &p.left;
    canvas.screen_right_raw = &p.right;
    canvas.levelText = &p.level;
    canvas.livesText = &p.lives;
    canvas.menuHub = &menu;
}

}  // namespace scenes::menu
