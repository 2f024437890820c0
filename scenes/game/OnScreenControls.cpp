// OnScreenControls.cpp -- the on-screen controls: the buttons of the default and the saved layout,
// and the joystick layout. Every button and stick speaks to the touch dispatcher.
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/OnScreenJoystick.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UIImage.h"
#include "game/control/JoystickDispatcher.h"
#include "game/control/TouchDispatcher.h"
#include "game/control/custom/DefaultControl.h"
#include "game/control/custom/GameCustomControl.h"
#include "game/control/custom/GameJoystick.h"
#include "scenes/GameTemplates.h"
#include "scenes/game/Parts.h"
#include "scenes/kit/Builder.h"

namespace scenes::game {

using namespace engine;
using kit::kBottomLeft;
using kit::kBottomRight;
using kit::kCentre;
using kit::kWhite;
namespace ui = kit::ui;

namespace {

// An on-screen button's disc shows its pressed art while a finger holds it.
class PressLook : public Behaviour {
public:
    // controlButton sets all four fields after adding the component.
    Selectable* control = nullptr;
    UIImage* disc = nullptr;
    // Shown while released and while held. If either one is missing, update() leaves the disc
    // alone and it keeps the art that skinArt gave it.
    SpriteRef up, down;
    // Asks for the state each frame instead of using onPress and onRelease, which bindDirection
    // and bindFire take for the dispatcher.
    void update() override {
        if (control && disc && up && down) disc->sprite = control->isPressed() ? down : up;
    }
};

// One on-screen button: the visible disc and symbol, and the touch box that takes the finger.
struct ButtonLook {
    // Defaults. buildButtonCanvas replaces all three from the layout; buildJoystickCanvas replaces
    // the two alphas and keeps the scale of 1.
    float backgroundAlpha = 0.2f;
    float symbolAlpha = 0.4f;
    float scale = 1;
};

// Builds the disc as the root, with the symbol and the touch box as children, and puts Button and
// PressLook on the root. The caller still has to bind the returned button to the dispatcher.
Button& controlButton(Scene& scene, const std::string& name, GameObject& parent, Vec2 anchor, Vec2 position,
                      Vec2 boxPosition, Vec2 boxSize, const std::string& symbol, const ButtonLook& look,
                      Color symbolTint = kWhite) {
    constexpr float kDisc = 140;
    GameObject& button = ui::element(scene, parent, name, anchor, position, {kDisc, kDisc}, Pivot::Centre);
    // Set on the root, so the symbol and the touch box scale along: at 0.5 the 140 disc is drawn
    // 70 wide and a 170 box takes touches over 85.
    button.getComponent<UIElement>()->scale = {look.scale, look.scale};
    ui::skinArt(button, "button", withAlpha(kWhite, look.backgroundAlpha), withAlpha(kWhite, look.backgroundAlpha));
    GameObject& sym =
        ui::element(scene, button, "symbol", kCentre, {0, 0}, {kDisc * 0.55f, kDisc * 0.55f}, Pivot::Centre);
    ui::skinArt(sym, symbol, withAlpha(symbolTint, look.symbolAlpha), withAlpha(symbolTint, look.symbolAlpha));
    // Fully transparent but taking touches. Its position counts from the disc's centre, so the
    // area for the finger can be larger than the disc or shifted from it.
    ui::panel(scene, button, "box", kCentre, boxPosition, boxSize, Color{1, 1, 1, 0}, Pivot::Centre, Touches::Take);
    auto& b = button.addComponent<Button>();
    // Keeps the touch controls out of focus navigation.
    b.focusable = false;
    b.pressedColor = Color{0.7f, 0.7f, 0.7f, 1};
    auto& pressLook = button.addComponent<PressLook>();
    pressLook.control = &b;
    // Looked up on the root, so skinArt must have run before this. A null here would leave
    // PressLook idle.
    pressLook.disc = button.getComponent<UIImage>();
    pressLook.up = kit::spriteOrNone(scenes::uiSprite("button"));
    pressLook.down = kit::spriteOrNone(scenes::uiSprite("button_down"));
    return b;
}

// Direction buttons: held flags; fire buttons: a shot on press, BigFire while held.
void bindDirection(Button& b, TouchDispatcher& touch, void (TouchDispatcher::*set)(bool)) {
    // `set` is a member pointer kept by value, while the dispatcher is kept by reference and must
    // outlive the button. Press and release call the same setter, with true and then false.
    b.onPress = [&touch, set] { (touch.*set)(true); };
    b.onRelease = [&touch, set] { (touch.*set)(false); };
}
// Unlike a direction, a shot has no matching "off" call: `fire` runs once per press and only the
// BigFire state is ended on release.
void bindFire(Button& b, TouchDispatcher& touch, void (TouchDispatcher::*fire)()) {
    b.onPress = [&touch, fire] {
        (touch.*fire)();
        touch.setBigFireOn();
    };
    b.onRelease = [&touch] { touch.setBigFireOff(); };
}

// One on-screen joystick: its touch area, the base and the handle. The area grows from the lower
// left corner, so any scale keeps it in that corner.
OnScreenJoystick& joystick(Scene& scene, const std::string& name, GameObject& parent, JoystickKind kind,
                           TouchDispatcher& touch) {
    // The adaptive stick's base comes to the finger anywhere in this area.
    const Vec2 area{420, 380};
    // An invisible panel serves as the touch area, and the stick's component sits on this same
    // object.
    GameObject& obj =
        ui::panel(scene, parent, name, kBottomLeft, {0, 0}, area, Color{1, 1, 1, 0}, Pivot::Centre, Touches::Take)
            .gameObject();
    // The panel was made with a centre pivot, which at the corner would leave only a quarter of
    // the area on the canvas. Moving the pivot brings all of it in and makes it scale away from
    // the corner.
    obj.getComponent<UIElement>()->pivot = kBottomLeft;
    // The area's centre is at (210, 190), so the base rests at (170, 160) from the corner. With a
    // radius of 90 it keeps 80 free on the left and 70 below.
    GameObject& base = ui::element(scene, obj, "joyBase", kCentre, {-40, -30}, {180, 180}, Pivot::Centre);
    ui::skinArt(base, "joy_base", withAlpha(kWhite, 0.45f), withAlpha(kWhite, 0.14f));
    // A child of the base, so it travels along when the base moves to the finger.
    GameObject& handle = ui::element(scene, base, "joyHandle", kCentre, {0, 0}, {86, 86}, Pivot::Centre);
    ui::skinArt(handle, "joy_handle", withAlpha(kWhite, 0.8f), withAlpha(kWhite, 0.45f));

    auto& stick = obj.addComponent<OnScreenJoystick>();
    stick.kind = kind;
    stick.background = base.getComponent<UIElement>();
    stick.handle = handle.getComponent<UIElement>();
    stick.handleRange = 1;
    stick.deadZone = 0.1f;
    auto& dispatcher = obj.addComponent<JoystickDispatcher>();
    dispatcher.touchDispatcher = &touch;
    // Each stick has a dispatcher of its own, and only the pointer for its kind is filled in.
    if (kind == JoystickKind::Fixed)
        dispatcher.fixedJoystick = &stick;
    else
        dispatcher.floatingJoystick = &stick;
    return stick;
}

// A group of fire buttons, growing from the lower right corner.
GameObject& fireGroup(Scene& scene, GameObject& canvas, const std::string& name) {
    GameObject& group = ui::element(scene, canvas, name, kBottomRight, {0, 0}, {400, 200}, Pivot::Centre);
    // The same corner pivot as for the joystick, mirrored. Children are placed from the group's
    // centre, 200 left of the corner and 100 above it.
    group.getComponent<UIElement>()->pivot = kBottomRight;
    return group;
}

}  // namespace

// Left and right at the lower left corner, the others at the lower right.
GameObject& buildButtonCanvas(Scene& scene, const std::string& name, TouchDispatcher& touch) {
    // Also the base of the custom canvas: buildCustomButtonCanvas calls this and adds its
    // component on top, so a change here affects both layouts.
    GameObject& canvas = ui::canvas(scene, name, kOrderControls);
    // One line supplies the shared alphas and scale as well as each button's place and touch box.
    const ControlLine layout = DefaultControl::layout();
    ButtonLook look;
    look.backgroundAlpha = layout.backgroundAlpha;
    look.symbolAlpha = layout.symbolAlpha;
    look.scale = layout.scale;

    // Ties an object's name to its index in the layout and to the symbol drawn on it.
    struct Place {
        const char* name;
        ControlLine::Button index;
        const char* symbol;
    };
    // buildCustomButtonCanvas finds the buttons again by these names, so a name changed here must
    // be changed there too.
    const Place places[] = {
        {"but_left", ControlLine::Left, "arrow_left"},   {"but_right", ControlLine::Right, "arrow_right"},
        {"but_down", ControlLine::Down, "arrow_down"},   {"but_up", ControlLine::Up, "arrow_up"},
        {"but_fire1", ControlLine::Fire1, "fire_right"}, {"but_fire2", ControlLine::Fire2, "fire_left"},
    };
    // Filled by ControlLine index, not by row, so the rows may be reordered. Each of the six must
    // stay in the table, though, because the binds below dereference its entry without a check.
    Button* buttons[ControlLine::kButtonCount] = {};
    for (const Place& s : places) {
        const auto& b = layout.buttons[size_t(s.index)];
        // The layout's positions count from this corner, so a button moved to the other side needs
        // a different position as well.
        const Vec2 anchor = s.index == ControlLine::Left || s.index == ControlLine::Right ? kBottomLeft : kBottomRight;
        const bool fire = s.index == ControlLine::Fire1 || s.index == ControlLine::Fire2;
        buttons[s.index] = &controlButton(scene, s.name, canvas, anchor, b.position, b.boxPosition, b.boxSize, s.symbol,
                                          look, fire ? kAmber : kWhite);
    }
    bindDirection(*buttons[ControlLine::Left], touch, &TouchDispatcher::setLeftTouch);
    bindDirection(*buttons[ControlLine::Right], touch, &TouchDispatcher::setRightTouch);
    bindDirection(*buttons[ControlLine::Down], touch, &TouchDispatcher::setDownTouch);
    bindDirection(*buttons[ControlLine::Up], touch, &TouchDispatcher::setUpTouch);
    bindFire(*buttons[ControlLine::Fire1], touch, &TouchDispatcher::setFire1);
    bindFire(*buttons[ControlLine::Fire2], touch, &TouchDispatcher::setFire2);
    return canvas;
}

GameCustomControl& buildCustomButtonCanvas(Scene& scene, TouchDispatcher& touch) {
    GameObject& canvas = buildButtonCanvas(scene, "CanvasControlCustom", touch);
    auto& custom = canvas.addComponent<GameCustomControl>();
    // Only buttons from the canvas just built are looked up, by the names in the table of
    // buildButtonCanvas.
    auto button = [&canvas](const char* name) { return canvas.findChild(name); };
    custom.but_left = button("but_left");
    custom.but_right = button("but_right");
    custom.but_down = button("but_down");
    custom.but_up = button("but_up");
    custom.but_fire1 = button("but_fire1");
    custom.but_fire2 = button("but_fire2");
    return custom;
}

// GameJoystick shows the stick and the fire group the joystick line asks for, at its scales.
GameObject& buildJoystickCanvas(Scene& scene, TouchDispatcher& touch) {
    GameObject& canvas = ui::canvas(scene, "CanvasControlJoystick", kOrderControls);
    auto& layout = canvas.addComponent<GameJoystick>();
    // Both sticks are built at once so that GameJoystick only has to choose between them.
    layout.fixedJoystickObject =
        &joystick(scene, "fixedJoystickObject", canvas, JoystickKind::Fixed, touch).gameObject();
    layout.floatingJoystickObject =
        &joystick(scene, "floatingJoystickObject", canvas, JoystickKind::Adaptive, touch).gameObject();
    // Until GameJoystick decides, the adaptive stick is the active one. The fire groups start in a
    // similar way: the single button is off and the pair stays on.
    layout.fixedJoystickObject->setActive(false);

    ButtonLook look;
    look.backgroundAlpha = 0.28f;
    look.symbolAlpha = 0.75f;

    GameObject& one = fireGroup(scene, canvas, "buttonone");
    // The single button sits 110 left of the canvas's corner and 90 above it. Its box of 170
    // reaches 15 beyond the disc on each side.
    bindFire(controlButton(scene, "but_fire", one, kCentre, {90, -10}, {0, 0}, {170, 170}, "bigfire", look, kAmber),
             touch, &TouchDispatcher::setFire1);
    one.setActive(false);

    // The discs are 160 apart. Their boxes are shifted 5 outwards, so the right one spans 35 to
    // 195 and the left one -135 to 25 from the group's centre. The gap of 10 keeps one finger from
    // pressing both.
    GameObject& two = fireGroup(scene, canvas, "buttontwo");
    bindFire(
        controlButton(scene, "but_fireRight", two, kCentre, {110, -10}, {5, 0}, {160, 170}, "fire_right", look, kAmber),
        touch, &TouchDispatcher::setFire1);
    // The left button fires setFire2 and the right one setFire1, matching but_fire2 and but_fire1
    // with the same symbols on the button canvas.
    bindFire(
        controlButton(scene, "but_fireLeft", two, kCentre, {-50, -10}, {-5, 0}, {160, 170}, "fire_left", look, kAmber),
        touch, &TouchDispatcher::setFire2);
    layout.buttonone = &one;
    layout.buttontwo = &two;
    return canvas;
}

}  // namespace scenes::game
