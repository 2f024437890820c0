// Parts.cpp -- the pieces the controls scene's screens share.
#include "scenes/controls/Parts.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UIImage.h"
#include "game/control/custom/ButtonControl.h"
#include "game/control/custom/DefaultControl.h"
#include "game/control/custom/EditorTexts.h"
#include "scenes/GameTemplates.h"

namespace scenes::controls {

using namespace engine;
using kit::kCentre;
using kit::kWhite;

// Positions name the centre, as the control line's do.
GameObject& element(Scene& scene, const std::string& name, GameObject& parent, Vec2 anchor, Vec2 pos, Vec2 size,
                    bool catches) {
    return kit::ui::element(scene, parent, name, anchor, pos, size, kit::ui::Pivot::Centre,
                            catches ? kit::ui::Touches::Take : kit::ui::Touches::Pass);
}

// The sprite stays null when the skin lacks this art, so callers that want a fallback test it on
// the returned image and then set a fainter colour.
UIImage& art(GameObject& obj, const std::string& sprite, Color c) { return kit::ui::skinArt(obj, sprite, c, c); }

// Hangs the bar from the canvas top: its centre is 56 units down, so it covers 4 to 108. The width
// 1264 is twice the 632 that at() subtracts to turn a distance from the left edge into an offset
// from the centre; change both together. The bar takes touches itself, and x keeps its starting
// value of 8.
ToolBar ToolBar::make(kit::Builder& b, GameObject& canvas, const std::string& name) {
    GameObject& bar = element(b.scene, name + "Bar", canvas, kit::kTop, {0, -kHeight / 2 - 4}, {1264, kHeight}, true);
    bar.addComponent<UIImage>().color = kit::kBar;
    kit::ui::frame(b.scene, bar, name + "BarFrame", 2, kit::kFrame);
    return {b, bar};
}

std::array<Button*, 2> ToolBar::pair(const std::string& name, const std::string& caption, const char* a, const char* c2,
                                     float buttonWidth) {
    // Two 52-unit buttons with 8 between them need 112, so the minimum of 130 applies and leaves
    // the caption more room. With x at 100 the group's centre is 100 + 65 - 632 = -467, the
    // buttons sit at -497 and -437, and x moves on to 242.
    const float width = std::max(2 * buttonWidth + 8, 130.0f);
    const Vec2 centre = at(width);
    // The label may reach 4 units past the group on either side; the 12-unit gap still leaves 4
    // between neighbouring labels.
    const float labelWidth = width + 8;
    const float labelFont = kit::fittedFont(caption, labelWidth, 22);
    b.text(bar, name + "Label", caption, kCentre, {centre.x, 26}, {labelWidth, 30}, labelFont);
    auto& left =
        b.secondary(bar, name + "Minus", a, kCentre, {centre.x - buttonWidth / 2 - 4, -18}, {buttonWidth, kButton}, 30);
    auto& right =
        b.secondary(bar, name + "Plus", c2, kCentre, {centre.x + buttonWidth / 2 + 4, -18}, {buttonWidth, kButton}, 30);
    x += width + kGap;
    return {&left, &right};
}

// Adds one button without a label, centred in the bar's height, and moves x past it. The caption's
// font is fitted to the button's width.
Button& ToolBar::single(const std::string& name, const std::string& caption, float width, bool primaryLook) {
    const Vec2 centre = at(width);
    const float font = kit::fittedFont(caption, width, 28);
    Button& btn = primaryLook ? b.primary(bar, name, caption, kCentre, centre, {width, 64}, font)
                              : b.secondary(bar, name, caption, kCentre, centre, {width, 64}, font);
    x += width + kGap;
    return btn;
}

// Reserves a slot of 80 units for the help button. Called first on a new bar, it centres the
// button at 8 + 40 - 632 = -584 and leaves x at 100.
void ToolBar::help(const std::string& canvasName, int page) {
    kit::ui::helpButton(b.scene, bar, canvasName + "Help", page, kCentre, at(80));
    x += 80 + kGap;
}

Text& ToolBar::hint(const std::string& name, const std::string& text, float width, float fontSize) {
    Text& t = b.text(bar, name, text, kCentre, {at(width).x, 0}, {width, 96}, fontSize);
    t.bold = false;
    x += width + kGap;
    return t;
}

// Each call advances the bar's x, so the order of these statements is the order on screen. The
// prefix goes into the object names: "Joy" gives "ButtonJoyReset", an empty one "ButtonReset".
// Only the save button has the primary look.
EditorEnd editorEnd(ToolBar& bar, const std::string& prefix, float resetWidth, float saveWidth) {
    auto& reset = bar.single("Button" + prefix + "Reset", editorText("RESET"), resetWidth, false);
    auto& save = bar.single("Button" + prefix + "Save", editorText("SAVE"), saveWidth, true);
    auto& close = bar.single("Button" + prefix + "Close", editorText("CLOSE_MARK"), 64, false);
    return {reset, save, close};
}

namespace {

// The four edge handles of an editable button, each dragging its side of the touch box.
void addHandles(Scene& scene, GameObject& button, ButtonControl& bc) {
    const char* names[] = {"point_1", "point_2", "point_3", "point_4"};
    GameObject* points[4];
    for (int i = 0; i < 4; ++i) {
        // All four handles are created at the button's centre; which side each one drags is left
        // to ButtonControl, which tells them apart by its point_1 to point_4 fields.
        GameObject& p = element(scene, names[i], button, kCentre, {0, 0}, {34, 34}, true);
        p.addComponent<UIImage>().color = kZone;
        auto& pb = p.addComponent<Button>();
        // Handles are for touch only, so they are kept out of the focus order.
        pb.focusable = false;
        // The press callback carries no position, so it is taken from the touches that have just
        // begun. onDownPoint also receives the handle, which the drag callback below does not
        // pass.
        pb.onPress = [&bc, &p] {
            for (const auto& t : input().touches())
                if (t.phase == Touch::Phase::Began) bc.onDownPoint(&p, t.position);
        };
        pb.onDrag = [&bc](Vec2 at) { bc.onDragBut(at); };
        points[i] = &p;
    }
    bc.point_1 = points[0];
    bc.point_2 = points[1];
    bc.point_3 = points[2];
    bc.point_4 = points[3];
}

}  // namespace

// Builds a button from its entry in the default layout. The index chooses the position, anchor,
// symbol and colour, so it must be one of the six ControlLine buttons. Children are made in the
// order symbol, box, handles, which puts the handles on top.
OnScreenButton onScreenButton(Scene& scene, GameObject& parent, const std::string& name, ControlLine::Button index,
                              bool handles) {
    // The order must follow ControlLine: left, right, down, up, first fire, second fire. The first
    // fire button thus shows "fire_right" and the second "fire_left".
    static const char* const symbols[] = {"arrow_left", "arrow_right", "arrow_down",
                                          "arrow_up",   "fire_right",  "fire_left"};
    const auto& d = DefaultControl::layout().buttons[size_t(index)];
    // The layout's position is an offset from this anchor, so a different corner would move the
    // button across the screen.
    const Vec2 anchor =
        index == ControlLine::Left || index == ControlLine::Right ? kit::kBottomLeft : kit::kBottomRight;
    const bool fire = index == ControlLine::Fire1 || index == ControlLine::Fire2;
    constexpr float kDisc = 140;
    // In the editor the disc takes touches itself, so a switched-off button can still be chosen.
    GameObject& button = element(scene, name, parent, anchor, d.position, {kDisc, kDisc}, handles);
    auto& disc = art(button, "button", kWhite);
    // Without the disc art the image would be a solid white block, so it is made mostly
    // transparent.
    if (!disc.sprite) disc.color = {1, 1, 1, 0.3f};
    GameObject& sym = element(scene, "symbol", button, kCentre, {0, 0}, {kDisc * 0.55f, kDisc * 0.55f});
    art(sym, symbols[index], fire ? kFire : kWhite);
    GameObject& box = element(scene, "box", button, kCentre, d.boxPosition, d.boxSize, handles);
    // In the editor the touch box is a faint tint of the zone colour. Elsewhere the image is still
    // there, but with zero alpha it is invisible, and the box lets touches pass.
    box.addComponent<UIImage>().color = handles ? Color{kZone.r, kZone.g, kZone.b, 0.14f} : Color{1, 1, 1, 0};
    auto& bc = button.addComponent<ButtonControl>();
    bc.symbol = &sym;
    bc.box = &box;
    if (handles) addHandles(scene, button, bc);
    return {&button, &bc};
}

GameObject& joystickImage(Scene& scene, GameObject& parent, const std::string& name) {
    // Bottom-left, sized as the game's stick area so that its scale reads the same.
    const Vec2 area{420, 380};
    // The centre lies at (252, 228), which is 1.2 times half the area. Scaled by 1.2 about its
    // centre, the area then just meets the screen's left and bottom edges.
    GameObject& obj = element(scene, name, parent, kit::kBottomLeft, {area.x / 2 * 1.2f, area.y / 2 * 1.2f}, area);
    // The base hangs on the area and the handle on the base, so scaling the returned object scales
    // the whole stick.
    GameObject& base = element(scene, name + "Base", obj, kCentre, {-40, -30}, {180, 180});
    auto& img = art(base, "joy_base", {1, 1, 1, 0.6f});
    if (!img.sprite) img.color = {1, 1, 1, 0.2f};
    GameObject& handle = element(scene, name + "Handle", base, kCentre, {0, 0}, {86, 86});
    art(handle, "joy_handle", {1, 1, 1, 0.85f});
    return obj;
}

// Returns the one-button group first and the two-button group second. Both are built at the same
// place, centred 260 units left of and 130 above the corner, so at scale 1.3 their 520 by 260
// units end exactly at the screen's edges. Showing one instead of the other is left to the holder
// of the array.
std::array<GameObject*, 2> fireGroups(Scene& scene, GameObject& parent, const std::string& prefix) {
    const Vec2 groupSize{400, 200};
    // Placed for the default scale of 1.3, as the game places them.
    const Vec2 pos{-groupSize.x / 2 * 1.3f, groupSize.y / 2 * 1.3f};
    auto disc = [&](GameObject& group, const std::string& name, Vec2 at, const char* symbol) {
        GameObject& d = element(scene, name, group, kCentre, at, {150, 150});
        auto& img = art(d, "button", {1, 1, 1, 0.5f});
        if (!img.sprite) img.color = {1, 1, 1, 0.2f};
        art(element(scene, name + "Symbol", d, kCentre, {0, 0}, {80, 80}), symbol, kFire);
    };
    GameObject& one = element(scene, prefix + "one", parent, kit::kBottomRight, pos, groupSize);
    disc(one, prefix + "oneFire", {90, -10}, "bigfire");
    GameObject& two = element(scene, prefix + "two", parent, kit::kBottomRight, pos, groupSize);
    // The centres at 110 and -50 are 160 apart, which leaves 10 units between the 150-unit discs
    // and keeps the right one inside the group's half width of 200.
    disc(two, prefix + "twoRight", {110, -10}, "fire_right");
    disc(two, prefix + "twoLeft", {-50, -10}, "fire_left");
    return {&one, &two};
}

}  // namespace scenes::controls
