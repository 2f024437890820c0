// Controls.cpp -- the controls scene "005_Controls".
//
// Eight screens, switched by CanvasManager: loading, the main screen (with the backdrop), the
// button editor, the screen-size editor, the joystick editor, the frame-rate choice, and the
// never-shown default layout. The editors lie over the preview level, which fills the view from its
// top edge down as in the game; their tool bar runs along the top, the controls sit in the lower
// corners where the game puts them. Button anchors follow the control line: left and right at the
// lower left corner, the rest at the lower right.
#include "scenes/Controls.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UIImage.h"
#include "game/Balance.h"
#include "game/PlayerInput.h"
#include "game/control/custom/ButtonControl.h"
#include "game/control/custom/CanvasManager.h"
#include "game/control/custom/ControlLine.h"
#include "game/control/custom/CustomControl.h"
#include "game/control/custom/CustomJoystick.h"
#include "game/control/custom/DefaultControl.h"
#include "game/control/custom/EditorTexts.h"
#include "game/control/custom/ScreenSize.h"
#include "game/levels/CreateTestLevel.h"
#include "game/loadsave/LoadSaveLine.h"
#include "game/menu/options/FPSSelect.h"
#include "game/tools/SetColorElement.h"
#include "game/tools/SoundManager.h"
#include "scenes/GameTemplates.h"
#include "scenes/StartupUi.h"

namespace {

using namespace engine;
namespace ui = startup_ui;

// A higher order draws on top: the backdrop lies behind the screens, the editors over both, and
// the loading canvas covers everything else in this scene.
constexpr int kOrderBackdrop = 0, kOrderScreen = 2, kOrderEditor = 4, kOrderLoad = 20;
// Anchors are fractions of the parent, with y pointing up, so {0.5, 1} is the middle of the top
// edge and positions below it are negative.
constexpr Vec2 kBottomLeft{0, 0}, kBottomRight{1, 0}, kCentre{0.5f, 0.5f}, kTop{0.5f, 1};
const Color kWhite{1, 1, 1, 1};
const Color kCaptionDark = Color::fromRgba(0x1a1420ff);
const Color kSecondary = Color::fromRgba(0xffffff30);
const Color kFrame = Color::fromRgba(0xffffff60);
const Color kBar = Color::fromRgba(0x0b0d14d0);
const Color kZone = Color::fromRgba(0xffd23cff);  // touch zones and their handles
const Color kFire = Color::fromRgba(0xe0a030ff);

// Captions come in two languages: a long one gets a smaller font rather than running over its
// button. The width is estimated from the letter count (bold capitals, about 0.8 em each).
float fittedFont(const std::string& caption, float width, float fontSize) {
    // Counts UTF-8 characters, not bytes: continuation bytes have the form 10xxxxxx and are
    // skipped, so a two-byte letter counts once.
    int letters = 0;
    for (unsigned char c : caption)
        if ((c & 0xC0) != 0x80) ++letters;
    // Keeps 8 units free on each side. A width of 16 or less leaves no room and would give a font
    // size of zero or below.
    const float room = width - 16;
    // Ten letters on a 130-wide button: room is 114, 114 / 8 = 14.25, so a requested 28 becomes
    // 14. Short captions keep the requested size, and an empty one returns early because the
    // division would be by zero.
    return letters == 0 ? fontSize : std::min(fontSize, std::floor(room / (0.8f * float(letters))));
}

// A disabled button's caption fades with it: the tint alone barely shows on the dark buttons.
class CaptionDim : public Behaviour {
public:
    // Both pointers must be set by whoever adds the component; until then update() does nothing.
    Button* button = nullptr;
    Text* caption = nullptr;
    // The alpha of the enabled caption. It is kept apart from the text's colour because update()
    // overwrites that alpha on each pass and could not recover the full value from it.
    float onAlpha = 1;
    void update() override {
        // Only the alpha is written, so a red, green or blue value set elsewhere survives. With
        // onAlpha at 1 a disabled caption shows at 0.35.
        if (button && caption) caption->color.a = button->interactable ? onAlpha : onAlpha * 0.35f;
    }
};

// Returns null when the sprite service is absent or the sprite is unknown, instead of asking the
// library for a missing name. Callers test the image's sprite afterwards and fall back to a plain
// translucent or square shape.
SpriteRef uiArt(const std::string& name) {
    const std::string full = scenes::uiSprite(name);
    if (!services().sprites || !sprites().has(full)) return nullptr;
    return sprites().get(full);
}

// The result is dereferenced unchecked, so pass only objects that carry a Canvas, such as those
// made by ui::canvas.
Canvas& canvasOf(GameObject& obj) { return *obj.getComponent<Canvas>(); }

// Base of the hand-placed pieces: a child object with a UIElement whose position is its centre
// relative to the anchor. By default it takes no touches, so decoration does not block the control
// beneath it; pass `catches` for anything that must be hit.
GameObject& element(Scene& scene, const std::string& name, GameObject& parent, Vec2 anchor, Vec2 pos, Vec2 size,
                    bool catches = false) {
    GameObject& obj = scene.createObject(name, &parent);
    auto& e = obj.addComponent<UIElement>().place(anchor, pos, size);
    // Positions name the centre, as the control line's do.
    e.pivot = kCentre;
    // Set explicitly in both cases, so whether an element takes touches depends on the argument
    // and not on the component's default.
    e.raycastTarget = catches;
    return obj;
}

UIImage& art(GameObject& obj, const std::string& sprite, Color c) {
    auto& img = obj.addComponent<UIImage>();
    img.sprite = uiArt(sprite);
    img.color = c;
    img.preserveAspect = true;
    return img;
}

// Bundles the scene with its colour lists so that each widget is both built and registered for
// theming in one call. It holds references only and lives on the stack of buildControls, so
// callbacks must capture the components themselves and not the builder.
struct Builder {
    Scene& scene;
    SetColorElement& colors;

    Text& text(GameObject& parent, const std::string& name, const std::string& s, Vec2 anchor, Vec2 pos, Vec2 size,
               float fontSize, bool themed = true) {
        // `t` refers to the component in the scene, so callers may go on adjusting the returned
        // text, for example its bold flag.
        auto& t = ui::label(scene, parent, name, s, anchor, pos, size, fontSize);
        if (themed) SetColorElement::add(colors.arrObjtext, &t.gameObject());
        return t;
    }
    Button& primary(GameObject& parent, const std::string& name, const std::string& caption, Vec2 anchor, Vec2 pos,
                    Vec2 size, float fontSize = 36) {
        // White is only the starting face colour; the object is then entered in chestObjects,
        // which puts it among the scene's themed elements.
        auto& b = ui::button(scene, parent, name, caption, anchor, pos, size, kWhite, fontSize);
        SetColorElement::add(colors.chestObjects, &b.gameObject());
        captionOf(b).color = kCaptionDark;
        auto& dim = b.gameObject().addComponent<CaptionDim>();
        dim.button = &b;
        // The dimmer's onAlpha stays at its default of 1, which matches the opaque caption colour
        // set just above. A translucent caption would need onAlpha set as well.
        dim.caption = &captionOf(b);
        return b;
    }
    // Unlike primary(), this button is not entered in a colour list: it keeps the faint white face
    // and gets a frame to mark its edge.
    Button& secondary(GameObject& parent, const std::string& name, const std::string& caption, Vec2 anchor, Vec2 pos,
                      Vec2 size, float fontSize = 32) {
        auto& b = ui::button(scene, parent, name, caption, anchor, pos, size, kSecondary, fontSize);
        captionOf(b).color = kWhite;
        ui::frame(scene, b.gameObject(), name + "Frame", 3, kFrame);
        auto& dim = b.gameObject().addComponent<CaptionDim>();
        dim.button = &b;
        dim.caption = &captionOf(b);
        return b;
    }
    // Finds the caption by the name ui::button gives it: the button's own name plus "Text", so
    // "ButtonSave" has "ButtonSaveText". Neither lookup is checked, so renaming the button object
    // before this call breaks it. It also has to work for an empty caption, since modeCard()
    // passes one.
    static Text& captionOf(Button& b) {
        return *b.gameObject().findChild(b.gameObject().name + "Text")->getComponent<Text>();
    }
    // The dark red is a starting value; registering the fill in backgroundObjects places it under
    // the scene's colour scheme.
    void background(GameObject& canvas, const std::string& name) {
        auto& img = ui::fill(scene, canvas, name, Color{0.2f, 0.1f, 0.1f, 1});
        SetColorElement::add(colors.backgroundObjects, &img.gameObject());
    }
};

// The tool bar along the top of an editor: a dark band, groups of a caption over small buttons.
struct ToolBar {
    // The groups are laid out by a running cursor: pair(), single() and help() each place their
    // piece at x and then move x on. The order of the calls is therefore the order on screen from
    // left to right.
    Builder& b;
    GameObject& bar;
    float x = 8;  // left edge of the next group, canvas units from the bar's left

    static constexpr float kHeight = 104, kButton = 52, kGap = 12;

    // The band is 104 high and centred 104 / 2 + 4 = 56 below the top edge, which leaves a 4-unit
    // margin. It catches touches itself, so a tap between two buttons does not fall through to a
    // control lying under the bar.
    static ToolBar make(Builder& b, GameObject& canvas, const std::string& name) {
        GameObject& bar = element(b.scene, name + "Bar", canvas, kTop, {0, -kHeight / 2 - 4}, {1264, kHeight}, true);
        bar.addComponent<UIImage>().color = kBar;
        ui::frame(b.scene, bar, name + "BarFrame", 2, kFrame);
        return {b, bar};
    }
    // Turns the cursor, a left edge, into a centre measured from the middle of the bar; 632 is
    // half of its 1264 width. With x = 8 and width 80 the centre is 8 + 40 - 632 = -584. The
    // cursor does not move, so a caller that places its own element must advance x itself.
    Vec2 at(float width) const { return {x + width / 2 - 632, 0}; }
    // A captioned group of `count` small buttons; returns them left to right.
    std::array<Button*, 2> pair(const std::string& name, const std::string& caption, const char* a, const char* c2,
                                float buttonWidth = kButton) {
        // Two 52-wide buttons with 8 between them need 112, so the minimum of 130 applies and
        // leaves room for the label. With 64-wide buttons the group is 136.
        const float width = std::max(2 * buttonWidth + 8, 130.0f);
        const Vec2 centre = at(width);
        const float labelWidth = width + 8;
        // For a 130-wide group the label is 138 wide with 122 usable: six letters still fit at 22,
        // while seven give 122 / 5.6 and drop to 21.
        const float labelFont = fittedFont(caption, labelWidth, 22);
        b.text(bar, name + "Label", caption, kCentre, {centre.x, 26}, {labelWidth, 30}, labelFont);
        // Each centre lies half a button plus 4 from the middle of the group, which makes the gap
        // of 8 counted in `width`. For the default size the offsets are -30 and +30.
        auto& left = b.secondary(bar, name + "Minus", a, kCentre, {centre.x - buttonWidth / 2 - 4, -18},
                                 {buttonWidth, kButton}, 30);
        auto& right = b.secondary(bar, name + "Plus", c2, kCentre, {centre.x + buttonWidth / 2 + 4, -18},
                                  {buttonWidth, kButton}, 30);
        // Moved only after both buttons and the label were placed from the old cursor. A default
        // group takes 130 + 12 = 142 units.
        x += width + kGap;
        // Index 0 is the left button and index 1 the right; callers wire their actions by these
        // positions.
        return {&left, &right};
    }
    // A lone button across the middle of the bar. 28 is the largest font; fittedFont() shrinks it
    // for longer captions, so a translation needs no new layout.
    Button& single(const std::string& name, const std::string& caption, float width, bool primaryLook) {
        const Vec2 centre = at(width);
        const float font = fittedFont(caption, width, 28);
        Button& btn = primaryLook ? b.primary(bar, name, caption, kCentre, centre, {width, 64}, font)
                                  : b.secondary(bar, name, caption, kCentre, centre, {width, 64}, font);
        x += width + kGap;
        return btn;
    }
    // Takes a fixed 80 units plus the gap; `page` is handed on to the help button.
    void help(const std::string& canvasName, int page) {
        ui::helpButton(b.scene, bar, canvasName + "Help", page, kCentre, at(80));
        x += 80 + kGap;
    }
};

// One on-screen button: disc, symbol and touch box; with `handles` also the four edge handles.
struct OnScreenButton {
    // Plain pointers to objects already placed in the scene; copying this struct copies no button.
    GameObject* obj;
    ButtonControl* control;
};

OnScreenButton onScreenButton(Scene& scene, GameObject& parent, const std::string& name, ControlLine::Button index,
                              bool handles) {
    // Indexed by ControlLine::Button, so the order must follow that enumeration, just like the
    // `names` list in buildControls(): left, right, down, up, then the two fire buttons.
    static const char* const symbols[] = {"arrow_left", "arrow_right", "arrow_down", "arrow_up", "fire_right",
                                          "fire_left"};
    const auto& d = DefaultControl::layout().buttons[size_t(index)];
    // The default layout's position is applied relative to this corner, so the anchor and the
    // stored positions have to agree; changing one alone would move the button across the screen.
    const Vec2 anchor = index == ControlLine::Left || index == ControlLine::Right ? kBottomLeft : kBottomRight;
    const bool fire = index == ControlLine::Fire1 || index == ControlLine::Fire2;
    constexpr float kDisc = 140;
    // In the editor the disc takes touches itself, so a switched-off button can still be chosen.
    GameObject& button = element(scene, name, parent, anchor, d.position, {kDisc, kDisc}, handles);
    auto& disc = art(button, "button", kWhite);
    // Without the sprite an opaque white square would hide the symbol and the level, so it is made
    // translucent.
    if (!disc.sprite) disc.color = {1, 1, 1, 0.3f};
    GameObject& sym = element(scene, "symbol", button, kCentre, {0, 0}, {kDisc * 0.55f, kDisc * 0.55f});
    art(sym, symbols[index], fire ? kFire : kWhite);
    GameObject& box = element(scene, "box", button, kCentre, d.boxPosition, d.boxSize, handles);
    // The editor shows the touch box as a faint tint so its size can be judged. The preview keeps
    // the same box with alpha 0, so it exists for ButtonControl but is not seen.
    box.addComponent<UIImage>().color = handles ? Color{kZone.r, kZone.g, kZone.b, 0.14f} : Color{1, 1, 1, 0};
    auto& bc = button.addComponent<ButtonControl>();
    bc.symbol = &sym;
    bc.box = &box;
    if (handles) {
        const char* names[] = {"point_1", "point_2", "point_3", "point_4"};
        GameObject* points[4];
        for (int i = 0; i < 4; ++i) {
            // All four handles start on the centre of the disc; this function gives them no other
            // position and only passes them to the ButtonControl.
            GameObject& p = element(scene, names[i], button, kCentre, {0, 0}, {34, 34}, true);
            p.addComponent<UIImage>().color = kZone;
            auto& pb = p.addComponent<Button>();
            // Handles are dragged by pointer or finger, so pad and keyboard focus must pass over
            // them.
            pb.focusable = false;
            // onPress brings no position, so it is taken from a touch that began in this frame.
            // The captured references name scene objects rather than locals, so they stay usable
            // after this function has returned.
            pb.onPress = [&bc, &p] {
                for (const auto& t : input().touches())
                    if (t.phase == Touch::Phase::Began) bc.onDownPoint(&p, t.position);
            };
            // The drag carries a position but no handle; which handle is moving is told only by
            // the preceding onDownPoint call.
            pb.onDrag = [&bc](Vec2 at) { bc.onDragBut(at); };
            points[i] = &p;
        }
        // The points are passed in the order of their names. For a preview button this block is
        // skipped and the four members keep their initial values.
        bc.point_1 = points[0];
        bc.point_2 = points[1];
        bc.point_3 = points[2];
        bc.point_4 = points[3];
    }
    return {&button, &bc};
}

// Draws a still picture of the stick for the editors; the returned outer object is the one to
// scale or move, since base and handle are its descendants.
GameObject& joystickImage(Scene& scene, GameObject& parent, const std::string& name) {
    // Bottom-left, sized as the game's stick area so that its scale reads the same.
    const Vec2 area{420, 380};
    // The centre is (252, 228). At a scale of 1.2 the area is 504 by 456, so its left and bottom
    // edges then lie exactly on the canvas corner.
    GameObject& obj = element(scene, name, parent, kBottomLeft, {area.x / 2 * 1.2f, area.y / 2 * 1.2f}, area);
    GameObject& base = element(scene, name + "Base", obj, kCentre, {-40, -30}, {180, 180});
    auto& img = art(base, "joy_base", {1, 1, 1, 0.6f});
    if (!img.sprite) img.color = {1, 1, 1, 0.2f};
    // A child of the base rather than of the area, so it stays centred on the base wherever that
    // is placed.
    GameObject& handle = element(scene, name + "Handle", base, kCentre, {0, 0}, {86, 86});
    art(handle, "joy_handle", {1, 1, 1, 0.85f});
    return obj;
}

// The one-button and two-button fire groups of the joystick layout.
std::array<GameObject*, 2> fireGroups(Scene& scene, GameObject& parent, const std::string& prefix) {
    // At the scale of 1.3 a group measures 520 by 260, so the centre at (-260, 130) puts its right
    // and bottom edges on the lower right corner of the canvas.
    const Vec2 groupSize{400, 200};
    // Placed for the default scale of 1.3, as the game places them.
    const Vec2 pos{-groupSize.x / 2 * 1.3f, groupSize.y / 2 * 1.3f};
    // Uses the faint fallback colour as in joystickImage(). The names are built from the caller's
    // prefix, which keeps the two editors' sets apart.
    auto disc = [&](GameObject& group, const std::string& name, Vec2 at, const char* symbol) {
        GameObject& d = element(scene, name, group, kCentre, at, {150, 150});
        auto& img = art(d, "button", {1, 1, 1, 0.5f});
        if (!img.sprite) img.color = {1, 1, 1, 0.2f};
        art(element(scene, name + "Symbol", d, kCentre, {0, 0}, {80, 80}), symbol, kFire);
    };
    // Both groups get the same position and would overlap. Nothing here hides either one; the
    // caller stores them in a component that can tell them apart.
    GameObject& one = element(scene, prefix + "one", parent, kBottomRight, pos, groupSize);
    disc(one, prefix + "oneFire", {90, -10}, "bigfire");
    GameObject& two = element(scene, prefix + "two", parent, kBottomRight, pos, groupSize);
    disc(two, prefix + "twoRight", {110, -10}, "fire_right");
    disc(two, prefix + "twoLeft", {-50, -10}, "fire_left");
    return {&one, &two};
}

// The backdrop has a canvas of its own, so the manager can switch it separately from the screens
// and leave the preview level visible behind an editor.
GameObject& buildBackdrop(Builder& b) {
    auto& pol = ui::canvas(b.scene, "canvasBackdrop", kOrderBackdrop);
    b.background(pol, "BackdropBackground");
    ui::brickRow(b.scene, pol, "BackdropBricksTop", {0.5f, 1}, {0, -20}, {1280, 40}, 32, &b.colors);
    ui::brickRow(b.scene, pol, "BackdropBricksBottom", {0.5f, 0}, {0, 20}, {1280, 40}, 32, &b.colors);
    return pol;
}

// This canvas is the one that buildControls() does not switch off at its end, so it covers the
// view while the rest is prepared.
GameObject& buildLoading(Builder& b) {
    auto& load = ui::canvas(b.scene, "canvasLoad", kOrderLoad);
    b.background(load, "LoadBackground");
    b.text(load, "loadText", editorText("LOADING"), kCentre, {0, 0}, {900, 80}, 56);
    return load;
}

// A mode card: the mark (an icon lit when the mode is chosen), the caption, and the whole card as
// the button that opens the mode's editor.
Button& modeCard(Builder& b, GameObject& parent, const std::string& name, const std::string& caption,
                 const std::string& icon, float x, UIImage*& mark) {
    // The button's own caption is empty because the text goes below the icon as a separate label.
    auto& card = b.secondary(parent, name, "", kCentre, {x, 60}, {400, 220});
    GameObject& iconObj = element(b.scene, name + "Mark", card.gameObject(), kCentre, {0, 20}, {140, 140});
    // `mark` refers to the manager's own member, so this assignment is what gives the manager the
    // image to light up. The icon does not catch touches, so a tap on it reaches the card.
    mark = &art(iconObj, icon, kWhite);
    // With no sprite there are no proportions to keep, and the mark is a plain square of the
    // element's size.
    if (!mark->sprite) mark->preserveAspect = false;
    b.text(card.gameObject(), name + "Caption", caption, kCentre, {0, -80}, {380, 50}, 40).bold = true;
    return card;
}

}  // namespace

namespace scenes {

// Builds the scene in one pass. Components come first and are then linked by pointers: the
// manager, the level builder and the editors refer to one another, so the manager's canvas and
// editor links are filled only near the end, when each target exists. Canvases are switched off
// after that, and click sounds are added last.
void buildControls(Scene& scene) {
    PlayerInput::ensureCreated();
    SetColorElement& colors = ui::themedScene(scene);
    // A scene without a main camera still gets its screens; only the view size and background
    // colour are skipped.
    if (Camera* cam = scene.mainCamera()) {
        // The zone markers are matched to this view height, so another value here would make the
        // drawn zone differ from the stored world width.
        cam->halfHeight = ScreenSize::kViewHalfHeight;
        cam->background = SetColorElement::schemeColor(Balance::arrColor_6);
    }
    Builder b{scene, colors};

    GameObject& managerObj = scene.createObject("CanvasManager");
    // Mind the two similar names: the object "CanvasManager" carries only LoadSaveLine, while the
    // CanvasManager component is added to the canvas object "canvasManager" further down.
    auto& loadSave = managerObj.addComponent<LoadSaveLine>();

    // The preview level; the builder lays it out 0.5 s after the scene starts.
    GameObject& level = scene.createObject("Level");
    // The level starts at the depth the manager uses for a hidden one, so building it does not
    // show it.
    level.localPosition = {0, 0, CanvasManager::kLevelHiddenZ};
    addGameTemplates(scene);
    GameObject& builderObj = scene.createObject("CreateLevel");
    auto& builder = builderObj.addComponent<CreateTestLevel>();
    // The same level object is later given to the screen-size editor and to the manager, so all
    // three work on one preview.
    builder.parentLevels = &level;

    GameObject& pol = buildBackdrop(b);

    // Main screen.
    GameObject& main = ui::canvas(scene, "canvasManager", kOrderScreen);
    auto& manager = main.addComponent<CanvasManager>();
    // The link goes both ways: the builder gets the manager here and the manager gets the builder
    // at the end of this function.
    builder.canvasManager = &manager;
    b.text(main, "ManagerTitle", editorText("TITLE"), kTop, {0, -40}, {1100, 90}, 72).bold = true;
    // Clear of the help button; a long one takes two lines.
    b.text(main, "ManagerSubtitle", editorText("SUBTITLE"), kTop, {0, -112}, {900, 64}, 24).bold = false;
    auto& buttonsCard = modeCard(b, main, "ButtonButtons", editorText("BUTTONS"), "button", -220, manager.buttonsBut);
    auto& joyCard = modeCard(b, main, "ButtonJoystick", editorText("JOYSTICK"), "joy_base", 220, manager.joystickButton);
    buttonsCard.onClick = [&manager] { manager.setEditcontrol(); };
    joyCard.onClick = [&manager] { manager.setEditJoy(); };
    // Four buttons, each 200 wide, stand 220 apart from -330 to 330, which leaves gaps of 20 and
    // centres the row.
    const float rowY = -110;
    auto& screenBtn = b.secondary(main, "ButtonScreen", editorText("SCREEN"), kCentre, {-330, rowY}, {200, 80});
    auto& testBtn = b.primary(main, "ButtonTest", editorText("TEST"), kCentre, {-110, rowY}, {200, 80}, 40);
    auto& fpsBtn = b.secondary(main, "ButtonFps", editorText("FPS"), kCentre, {110, rowY}, {200, 80});
    auto& defaultBtn = b.secondary(main, "ButtonDefault", editorText("DEFAULT"), kCentre, {330, rowY}, {200, 80}, 26);
    screenBtn.onClick = [&manager] { manager.setEditScreen(); };
    testBtn.onClick = [&manager] { manager.startTestControl(); };
    fpsBtn.onClick = [&manager] { manager.setFPS(); };
    defaultBtn.onClick = [&manager] { manager.setDefault(); };
    auto& menuBtn = b.secondary(main, "ButtonMenu", editorText("MENU"), {0.5f, 0}, {0, 70}, {260, 76});
    // The editors' close buttons and the frame-rate screen's back button make this same call. It
    // has no argument to say which screen asked, so the manager has to go by its own state.
    menuBtn.onClick = [&manager] { manager.setCloseButton(); };
    ui::helpButton(scene, main, "canvasManagerHelp", 2, {1, 1}, {-80, -100});
    // The first screen of the scene: a TV player lands on a mode at once.
    ui::focusOnShow(main, {&buttonsCard, &joyCard, &testBtn}, true);

    // The never-shown default layout.
    GameObject& defaultObj = ui::canvas(scene, "DefaultControl", kOrderScreen);

    // Button editor.
    GameObject& customObj = ui::canvas(scene, "CustomControl", kOrderEditor);
    auto& custom = customObj.addComponent<CustomControl>();
    // The position in this list is the ControlLine::Button value, and the but_ members below are
    // filled by the same index. The preview buttons reuse the names with a prefix, so a change of
    // order affects both editors.
    const char* names[] = {"but_left", "but_right", "but_down", "but_up", "but_fire1", "but_fire2"};
    std::array<OnScreenButton, 6> editable{};
    for (int i = 0; i < 6; ++i) {
        editable[size_t(i)] = onScreenButton(scene, customObj, names[i], ControlLine::Button(i), true);
        GameObject* obj = editable[size_t(i)].obj;
        // This Button on the disc does the choosing and moving, while the ones on the four handles
        // resize through ButtonControl.
        auto& press = obj->addComponent<Button>();
        // `obj` is a pointer local to the loop and must be copied; `custom` is a component of the
        // scene and may be captured by reference. The press names the chosen button, since the
        // drag below passes only a position.
        press.onPress = [&custom, obj] { custom.onPress(obj); };
        press.onDrag = [&custom](Vec2 at) { custom.onDrag(at); };
    }
    custom.but_left = editable[0].obj;
    custom.but_right = editable[1].obj;
    custom.but_down = editable[2].obj;
    custom.but_up = editable[3].obj;
    custom.but_fire1 = editable[4].obj;
    custom.but_fire2 = editable[5].obj;
    {
        // The block limits `bar`, `fire`, `size` and the rest to this editor, so the later editors
        // can use the same short names. The scene objects behind them live on.
        ToolBar bar = ToolBar::make(b, customObj, "CustomControl");
        bar.help("CustomControl", 3);
        auto fire = bar.pair("ButtonFire", editorText("FIRE"), "1", "2");
        auto transp = bar.pair("ButtonTransp", editorText("TRANSP"), "-", "+");
        auto size = bar.pair("ButtonSize", editorText("SIZE"), "-", "+");
        // The hint is placed by hand at the cursor, because at() does not advance it. The width of
        // 300 appears here and in the step below, and the two must stay equal or the next button
        // overlaps or leaves a hole.
        b.text(bar.bar, "CustomHint", editorText("HINT_BUTTONS"), kCentre, {bar.at(300).x, 0}, {300, 96}, 16)
            .bold = false;
        bar.x += 300 + ToolBar::kGap;
        auto& reset = bar.single("ButtonReset", editorText("RESET"), 130, false);
        auto& save = bar.single("ButtonSave", editorText("SAVE"), 150, true);
        auto& close = bar.single("ButtonClose", editorText("CLOSE_MARK"), 64, false);
        custom.but_5 = fire[0];
        custom.but_6 = fire[1];
        custom.but_reset = &reset;
        // Captions 1 and 2 pass 5 and 6: the four direction buttons plus one or two for fire.
        fire[0]->onClick = [&custom] { custom.setNbutton(5); };
        fire[1]->onClick = [&custom] { custom.setNbutton(6); };
        transp[0]->onClick = [&custom] { custom.setTransp(false); };
        transp[1]->onClick = [&custom] { custom.setTransp(true); };
        size[0]->onClick = [&custom] { custom.setSize(false); };
        size[1]->onClick = [&custom] { custom.setSize(true); };
        reset.onClick = [&custom] { custom.setReset(); };
        // Saving goes through the manager here, whereas the other two editors save through their
        // own component.
        save.onClick = [&manager] { manager.saveEditorControl(); };
        close.onClick = [&manager] { manager.setCloseButton(); };
        ui::focusOnShow(customObj, {editable[0].obj->getComponent<Button>(), &save});
    }

    // Screen-size editor, with the chosen controls as a preview.
    GameObject& screenObj = ui::canvas(scene, "CustomScreen", kOrderEditor);
    auto& screen = screenObj.addComponent<ScreenSize>();
    // Built without handles, so neither disc nor box takes touches: these buttons only show how
    // the layout looks.
    for (int i = 0; i < 6; ++i)
        screen.buttons[size_t(i)] =
            onScreenButton(scene, screenObj, std::string("preview_") + names[i], ControlLine::Button(i), false).obj;
    screen.joy = &joystickImage(scene, screenObj, "previewJoy");
    auto screenGroups = fireGroups(scene, screenObj, "previewButton");
    screen.buttonone = screenGroups[0];
    screen.buttontwo = screenGroups[1];
    {
        // Scaled so that the stored default pair (400 canvas units, 4.459876 world units) agrees
        // with this camera: a marker's world x is read from where it is drawn.
        GameObject& field = element(scene, "ZoneField", screenObj, kCentre, {0, -20}, {1280, 600});
        // A marker at 400 inside the field is drawn at 400 * 0.8027777 = 321.11 canvas units;
        // 4.459876 / 321.11 is 1/72 of a world unit per canvas unit. Only x is scaled, so heights
        // are unaffected.
        field.getComponent<UIElement>()->scale = {0.8027777f, 1};
        // Both markers start on the centre line, and ScreenSize is given them to place. They must
        // stay children of the field, or its scale would no longer apply to their positions.
        auto marker = [&](const char* name) -> GameObject& {
            GameObject& m = element(scene, name, field, kCentre, {0, 0}, {8, 560});
            m.addComponent<UIImage>().color = {kZone.r, kZone.g, kZone.b, 0.85f};
            return m;
        };
        screen.zoneLeft = &marker("zoneLeft");
        screen.zoneRight = &marker("zoneRight");
        b.text(field, "ZoneCaption", editorText("CAMERA_ZONE"), kCentre, {0, 250}, {400, 36}, 26);
    }
    {
        ToolBar bar = ToolBar::make(b, screenObj, "CustomScreen");
        bar.help("CustomScreen", 5);
        auto size = bar.pair("ButtonScreenSize", editorText("SIZE"), "-", "+");
        // The wider buttons make this group 136 instead of 130. "<>" passes false to setZone() and
        // "><" passes true.
        auto zone = bar.pair("ButtonZone", editorText("ZONE"), "<>", "><", 64);
        b.text(bar.bar, "ScreenHint", editorText("HINT_SCREEN"), kCentre, {bar.at(420).x, 0}, {420, 96}, 19)
            .bold = false;
        bar.x += 420 + ToolBar::kGap;
        auto& reset = bar.single("ButtonScreenReset", editorText("RESET"), 130, false);
        auto& save = bar.single("ButtonScreenSave", editorText("SAVE"), 150, true);
        auto& close = bar.single("ButtonScreenClose", editorText("CLOSE_MARK"), 64, false);
        screen.but_reset = &reset;
        size[0]->onClick = [&screen] { screen.setSize(false); };
        size[1]->onClick = [&screen] { screen.setSize(true); };
        zone[0]->onClick = [&screen] { screen.setZone(false); };
        zone[1]->onClick = [&screen] { screen.setZone(true); };
        reset.onClick = [&screen] { screen.setReset(); };
        save.onClick = [&screen] { screen.saveEditorScreen(); };
        close.onClick = [&manager] { manager.setCloseButton(); };
        ui::focusOnShow(screenObj, {&save});
    }
    // The editor needs the level as well as the canvas because the screen size concerns the world
    // view and not just the controls.
    screen.levelObject = &level;
    screen.canvasManager = &manager;

    // Joystick editor.
    GameObject& joyObj = ui::canvas(scene, "CanvasJoystick", kOrderEditor);
    auto& joystick = joyObj.addComponent<CustomJoystick>();
    // Both wordings of the stick type are handed over in the current language, so the component
    // can change the label without looking texts up.
    joystick.textAdaptive = editorText("DYNAM");
    joystick.textFixed = editorText("FIXED");
    joystick.joy = &joystickImage(scene, joyObj, "joy");
    auto joyGroups = fireGroups(scene, joyObj, "button");
    joystick.buttonOne = joyGroups[0];
    joystick.buttonTwo = joyGroups[1];
    {
        ToolBar bar = ToolBar::make(b, joyObj, "CanvasJoystick");
        bar.help("CanvasJoystick", 4);
        auto size1 = bar.pair("ButtonSizeJ", editorText("SIZE_J"), "-", "+");
        auto size2 = bar.pair("ButtonSizeB", editorText("SIZE_B"), "-", "+");
        auto fire = bar.pair("ButtonJoyFire", editorText("FIRE"), "1", "2");
        auto type = bar.pair("ButtonType", editorText("TYPE"), "<", ">", 52);
        // The position given here is temporary; the next statement replaces it once the two type
        // buttons' places are known.
        joystick.nameType = &b.text(bar.bar, "nameType", editorText("DYNAM"), kCentre, {bar.at(0).x - 78, -18}, {100, 40}, 24);
        // Midway between the two buttons, at the height of a group label. The group begins at x =
        // 526, so its buttons are centred at -71 and -11 and the text at -41.
        joystick.nameType->gameObject().getComponent<UIElement>()->anchoredPosition = {
            type[0]->gameObject().getComponent<UIElement>()->anchoredPosition.x / 2 +
                type[1]->gameObject().getComponent<UIElement>()->anchoredPosition.x / 2,
            26};
        // The caption of the type group is its current kind.
        if (auto* label = bar.bar.findChild("ButtonTypeLabel")) label->setActive(false);
        b.text(bar.bar, "JoyHint", editorText("HINT_JOYSTICK"), kCentre, {bar.at(200).x, 0}, {200, 96}, 15).bold =
            false;
        // This is the fullest of the three bars: after the close button the last edge is at 1228
        // of 1264, so only 36 units remain for anything wider.
        bar.x += 200 + ToolBar::kGap;
        auto& reset = bar.single("ButtonJoyReset", editorText("RESET"), 120, false);
        auto& save = bar.single("ButtonJoySave", editorText("SAVE"), 140, true);
        auto& close = bar.single("ButtonJoyClose", editorText("CLOSE_MARK"), 64, false);
        // The component gets the fire and type buttons themselves, besides being called by them,
        // so it can change their state.
        joystick.buttonFireMinus = fire[0];
        joystick.buttonFirePlus = fire[1];
        joystick.buttonTypeMinus = type[0];
        joystick.buttonTypePlus = type[1];
        joystick.reset = &reset;
        size1[0]->onClick = [&joystick] { joystick.setSize1(false); };
        size1[1]->onClick = [&joystick] { joystick.setSize1(true); };
        size2[0]->onClick = [&joystick] { joystick.setSize2(false); };
        size2[1]->onClick = [&joystick] { joystick.setSize2(true); };
        fire[0]->onClick = [&joystick] { joystick.setNumButton(false); };
        fire[1]->onClick = [&joystick] { joystick.setNumButton(true); };
        type[0]->onClick = [&joystick] { joystick.setType(false); };
        type[1]->onClick = [&joystick] { joystick.setType(true); };
        reset.onClick = [&joystick] { joystick.resetSetting(); };
        save.onClick = [&joystick] { joystick.saveSetting(); };
        close.onClick = [&manager] { manager.setCloseButton(); };
        ui::focusOnShow(joyObj, {&save});
    }
    joystick.canvasManager = &manager;

    // Frame rate.
    GameObject& fpsObj = ui::canvas(scene, "canvasFPS", kOrderScreen);
    auto& fps = fpsObj.addComponent<FPSSelect>();
    b.text(fpsObj, "FpsTitle", editorText("FRAME_RATE"), kTop, {0, -110}, {1100, 90}, 64).bold = true;
    // The index is the frame-rate choice itself: it goes to chooseFps(), selects the caption slot
    // and is compared with Balance::frameRateChoice for the first focus.
    const char* fpsKeys[] = {"FPS_DEVICE", "FPS_60", "FPS_45", "FPS_30"};
    std::array<Button*, 4> fpsButtons{};
    for (int i = 0; i < 4; ++i) {
        // Centres are -405, -135, 135 and 405; with a width of 240 that leaves gaps of 30. These
        // buttons bypass Builder::primary() and secondary(), so no CaptionDim touches their
        // captions and their colours are left to FPSSelect.
        auto& btn = ui::button(scene, fpsObj, "ButtonFps" + std::to_string(i), editorText(fpsKeys[i]), kCentre,
                               {-405 + 270 * float(i), 30}, {240, 110}, kWhite, 32);
        Builder::captionOf(btn).color = kWhite;
        ui::frame(scene, btn.gameObject(), "ButtonFps" + std::to_string(i) + "Frame", 3, kFrame);
        // `i` is copied because each button must keep its own number after the loop has moved on.
        btn.onClick = [&fps, i] { fps.chooseFps(i); };
        fpsButtons[size_t(i)] = &btn;
        fps.captions[size_t(i)] = &Builder::captionOf(btn);
    }
    // The chosen button's caption turns dark; the others were given white above.
    fps.captionOnChosen = kCaptionDark;
    fps.but_0 = fpsButtons[0]->gameObject().getComponent<UIImage>();
    fps.but_1 = fpsButtons[1]->gameObject().getComponent<UIImage>();
    fps.but_2 = fpsButtons[2]->gameObject().getComponent<UIImage>();
    fps.but_3 = fpsButtons[3]->gameObject().getComponent<UIImage>();
    auto& fpsBack = b.secondary(fpsObj, "ButtonFpsBack", editorText("BACK"), {0.5f, 0}, {0, 70}, {260, 76});
    fpsBack.onClick = [&manager] { manager.setCloseButton(); };
    ui::helpButton(scene, fpsObj, "canvasFPSHelp", 1, {1, 1}, {-80, -100});
    // Focus starts on the current choice. The clamp keeps the array index valid for a stored value
    // outside 0 to 3: -1 selects the first button and 7 the last.
    ui::focusOnShow(fpsObj, {fpsButtons[size_t(std::clamp(Balance::frameRateChoice, 0, 3))], &fpsBack});

    GameObject& loadObj = buildLoading(b);

    // From here on the manager receives its links. Members that differ only in the first letter's
    // case are different things: CustomControl is the canvas that is shown or hidden,
    // customControl the editor component on it.
    manager.canvasLoad = &canvasOf(loadObj);
    manager.canvasManager = &canvasOf(main);
    manager.DefaultControl = &canvasOf(defaultObj);
    manager.CustomControl = &canvasOf(customObj);
    manager.CustomScreen = &canvasOf(screenObj);
    manager.CanvasJoystick = &canvasOf(joyObj);
    manager.canvasBackdrop = &canvasOf(pol);
    manager.canvasFPS = &canvasOf(fpsObj);
    manager.customControl = &custom;
    manager.customScreen = &screen;
    manager.customJoystick = &joystick;
    // This is the component on the separate "CanvasManager" object, not one on the main canvas.
    manager.loadSave = &loadSave;
    manager.buttonDefault = &defaultBtn;
    manager.level = &level;
    manager.createLevel = &builder;

    // Only the loading screen until the controller starts.
    for (GameObject* c : {&pol, &main, &defaultObj, &customObj, &screenObj, &joyObj, &fpsObj})
        canvasOf(*c).enabled = false;
    // Has to stay the final step: it works on the buttons that exist and on the actions they
    // already have, so a button or onClick added below it would have no click sound.
    SoundManager::addClicks(scene);
}

}  // namespace scenes
