// Options.cpp -- the options scene "002_Options".
//
// Nine canvases, switched by OptionsCanvas: loading, the options list, the game settings, the skin
// tiles, the colour swatches, the frame-rate choice, the top ten, the backdrop and the credits.
// Every screen but the loading one lies over the backdrop; each has its title at the top, its
// controls in a grid in the middle and BACK at the bottom, sized to be read on a TV. Skin and
// scheme changes reload the scene, so everything here takes the current look once, as it is built.
#include "scenes/Options.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UIImage.h"
#include "game/Balance.h"
#include "game/menu/EscapeGuard.h"
#include "game/menu/HelpWindow.h"
#include "game/menu/options/ButtonSetting.h"
#include "game/menu/options/CanvasCredits.h"
#include "game/menu/options/CanvasLocalRating.h"
#include "game/menu/options/OptionsCanvas.h"
#include "game/menu/options/CanvasSetting.h"
#include "game/menu/options/ColorTheme.h"
#include "game/menu/options/FPSSelect.h"
#include "game/menu/options/OptionsTexts.h"
#include "game/menu/options/StyleBlock.h"
#include "game/menu/options/fps.h"
#include "game/tools/SetColorElement.h"
#include "game/tools/SoundManager.h"
#include "scenes/GameOverCanvases.h"
#include "scenes/StartupUi.h"

namespace {

using namespace engine;
namespace ui = startup_ui;

// Backdrop lowest, screens above it, loading on top of both. The gaps between the values leave
// room for a canvas to be slotted in without renumbering.
constexpr int kOrderBackdrop = 0, kOrderScreen = 2, kOrderLoad = 20;
constexpr Vec2 kCentre{0.5f, 0.5f}, kTop{0.5f, 1}, kBottom{0.5f, 0};
const Color kWhite{1, 1, 1, 1};
const Color kCaptionDark = Color::fromRgba(0x1a1420ff);
// The last byte is the alpha: 0x30 of 0xff is about 19 per cent white, so a secondary button
// lightens whatever scheme colour lies behind it.
const Color kSecondary = Color::fromRgba(0xffffff30);
const Color kFrame = Color::fromRgba(0xffffff60);
const Color kCard = Color::fromRgba(0x0c0a12c8);
const Color kChosen{1, 1, 1, 0.95f};
constexpr float kEscapeGuard = 0.5f;

// The object must carry a Canvas: the pointer is dereferenced without a test.
Canvas& canvasOf(GameObject& obj) { return *obj.getComponent<Canvas>(); }

// Null when there is no sprite library or it lacks the name. Callers pass the result on untested,
// as Builder::image accepts null and then leaves a plain tinted rectangle.
SpriteRef spriteOr(const std::string& name) {
    return services().sprites && sprites().has(name) ? sprites().get(name) : nullptr;
}
// skinArt(2, "brick/whole") gives "skin2/brick/whole".
std::string skinArt(int skin, const std::string& name) { return "skin" + std::to_string(skin) + "/" + name; }

// Escape or the pad's back button on a sub-screen without a behaviour of its own: back to the list,
// unless a help pop-up is open over it (Escape closes that first).
class BackToList : public Behaviour {
public:
    // Has to be set by whoever adds the component. While it is null, update still feeds the guard
    // but never leaves the screen.
    OptionsCanvas* options = nullptr;
    // Makes the guard's reset reachable by name, for callers that do not know this type.
    BackToList() { bind("resetEscapeGuard", [this] { guard_.reset(); }); }
    void update() override {
        // Runs on each update before the key is looked at, so the guard follows the canvas being
        // shown or hidden even while no key is down.
        guard_.watch(*this, EscapeGuard::ownCanvasShown(*this), kEscapeGuard);
        if (options && guard_.clear() && EscapeGuard::backHeld() && !options->helpOpen()) {
            // Held before the switch, so that a key still down from this press does not count as a
            // second one.
            guard_.hold(*this, kEscapeGuard);
            options->setGeneralCanvas();
        }
    }

private:
    EscapeGuard guard_;
};

// The frame-rate captions: dark on the light chosen button, white on the dark others.
class FpsCaptions : public Behaviour {
public:
    // The index is the frame-rate choice itself, 0 to 3. Null entries are skipped, so the
    // component may exist before its captions are filled in.
    std::array<Text*, 4> captions{};
    // Compares with the shared setting on each update instead of being told of changes, so a
    // choice made elsewhere shows too. A value outside 0 to 3 leaves all four captions white.
    void update() override {
        for (int i = 0; i < 4; ++i)
            if (captions[size_t(i)]) captions[size_t(i)]->color = i == Balance::frameRateChoice ? kCaptionDark : kWhite;
    }
};

// Helpers shared by the screen builders. It owns nothing and is a local of buildOptions, so click
// handlers must capture the components they call and never the Builder, which is gone by the time
// a button is pressed.
struct Builder {
    Scene& scene;
    SetColorElement& colors;
    // Null until buildList sets it; help() reads it to list its windows with the controller.
    OptionsCanvas* options = nullptr;

    // A text in the scheme's text colour: through the colour group while it has room.
    Text& text(GameObject& parent, const std::string& name, const std::string& s, Vec2 anchor, Vec2 pos, Vec2 size,
               float fontSize, TextAnchor align = TextAnchor::MiddleCenter) {
        auto& t = ui::label(scene, parent, name, s, anchor, pos, size, fontSize, align);
        // A full group refuses the object, and nothing would then colour the text, so the scheme's
        // colour is set directly. Reading it once is enough because a scheme change rebuilds the
        // scene.
        if (!SetColorElement::add(colors.arrObjtext, &t.gameObject()))
            t.color = SetColorElement::schemeColor(Balance::arrColor_5);
        return t;
    }
    // Returns the text so that callers can still change it; the screens here use that to make it
    // bold.
    Text& title(GameObject& canvas, const std::string& name, const std::string& s) {
        auto& t = text(canvas, name, s, kTop, {0, -56}, {1000, 84}, 64);
        return t;
    }
    // Relies on ui::button naming its caption after the button: "ButtonMenu" has the child
    // "ButtonMenuText". A button renamed after it was made would no longer be matched, and the
    // missing child is not tested for.
    static Text& captionOf(Button& b) {
        return *b.gameObject().findChild(b.gameObject().name + "Text")->getComponent<Text>();
    }
    // The main action: treasure-coloured with dark text.
    Button& primary(GameObject& parent, const std::string& name, const std::string& caption, Vec2 anchor, Vec2 pos,
                    Vec2 size, float fontSize = 36) {
        auto& b = ui::button(scene, parent, name, caption, anchor, pos, size, kWhite, fontSize);
        // The button is made white and takes its real colour here, from the group or, when that is
        // full, straight from the scheme.
        if (!SetColorElement::add(colors.chestObjects, &b.gameObject()))
            b.gameObject().getComponent<UIImage>()->color = SetColorElement::schemeColor(Balance::arrColor_1);
        captionOf(b).color = kCaptionDark;
        return b;
    }
    Button& secondary(GameObject& parent, const std::string& name, const std::string& caption, Vec2 anchor, Vec2 pos,
                      Vec2 size, float fontSize = 34) {
        // Joins no colour group: fill, caption and frame are fixed whites, translucent where they
        // cover an area, so they suit every scheme unchanged.
        auto& b = ui::button(scene, parent, name, caption, anchor, pos, size, kSecondary, fontSize);
        captionOf(b).color = kWhite;
        ui::frame(scene, b.gameObject(), name + "Frame", 3, kFrame);
        return b;
    }
    void background(GameObject& canvas, const std::string& name) {
        auto& img = ui::fill(scene, canvas, name, Color{0.2f, 0.1f, 0.1f, 1});
        // The fill covers the canvas, so it is taken out of pointer hits and cannot catch presses
        // meant for something else.
        img.gameObject().getComponent<UIElement>()->raycastTarget = false;
        if (!SetColorElement::add(colors.backgroundObjects, &img.gameObject()))
            img.color = SetColorElement::schemeColor(Balance::arrColor_6);
    }
    // A picture or, with a null sprite, a flat rectangle in the given colour. White leaves the
    // art's own colours as they are.
    UIImage& image(GameObject& parent, const std::string& name, SpriteRef sprite, Vec2 pos, Vec2 size, Color color) {
        auto& img = ui::panel(scene, parent, name, kCentre, pos, size, color);
        img.gameObject().getComponent<UIElement>()->raycastTarget = false;
        img.sprite = std::move(sprite);
        // Tests img.sprite and not the parameter, which has just been moved from. Without a sprite
        // there is no aspect to keep, and the rectangle fills its full size.
        img.preserveAspect = img.sprite != nullptr;
        return img;
    }
    // Builds the button without a handler; each screen sets onClick itself, since some leave
    // through their own controller and others straight through OptionsCanvas.
    Button& back(GameObject& canvas, const std::string& name) {
        auto& b = secondary(canvas, name, optionsText("BACK"), kBottom, {0, 62}, {300, 80});
        return b;
    }
    // A "?" at the top right with one of the shared help pages, or (page < 0) with one of the
    // options' own pages.
    void help(GameObject& canvas, const std::string& name, int page, const std::string& ownPage = "") {
        // The page number goes to ui::helpButton even when negative; the window's text is then
        // replaced by the options' own page below.
        HelpWindow& h = ui::helpButton(scene, canvas, name, page, {1, 1}, {-40, -68});
        if (page < 0 && h.textWindow) h.textWindow->text = optionsHelp(ownPage);
        // Without this the pop-up would be missing from the controller's list of help windows. It
        // needs options to be set, so buildList has to run before any other screen that calls
        // help().
        if (options && h.helpWindow) options->helpWindows.push_back(h.helpWindow);
    }
};

GameObject& buildBackdrop(Builder& b) {
    auto& pol = ui::canvas(b.scene, "canvasBackdrop", kOrderBackdrop);
    b.background(pol, "BackdropBackground");
    ui::brickRow(b.scene, pol, "BackdropBricksTop", kTop, {0, -20}, {1280, 40}, 32, &b.colors);
    ui::brickRow(b.scene, pol, "BackdropBricksBottom", kBottom, {0, 20}, {1280, 40}, 32, &b.colors);
    return pol;
}

GameObject& buildLoading(Builder& b) {
    auto& load = ui::canvas(b.scene, "canvasLoad", kOrderLoad);
    // Has a background of its own because the backdrop is among the canvases switched off until
    // the controller starts.
    b.background(load, "LoadBackground");
    b.text(load, "loadText", optionsText("LOADING"), kCentre, {0, 0}, {900, 80}, 56);
    return load;
}

// The options list; OptionsCanvas sits on it, so its Escape test watches this canvas.
struct ListScreen {
    // What buildOptions needs for the wiring. The members are references and raw pointers to
    // things the scene holds, so copying the struct copies no objects.
    GameObject& obj;
    OptionsCanvas& options;
    // In the order of the keys in buildList; buildOptions attaches the handlers by these indices.
    std::array<Button*, 6> entries;
    Button& menu;
    Button& privacy;
    Button& video;
};

ListScreen buildList(Builder& b) {
    auto& obj = ui::canvas(b.scene, "canvasOptions", kOrderScreen);
    auto& options = obj.addComponent<OptionsCanvas>();
    // Runs before the screens' own Escape tests, so they see this frame's help state.
    options.executionOrder = -1;
    // Set before the first help() call, here and in the screens built later.
    b.options = &options;
    b.title(obj, "OptionsTitle", optionsText("TITLE")).bold = true;

    // The two arrays run in parallel, and their order is a contract: buildOptions gives entry 0
    // the settings, 1 the skins, 2 the colours, 3 the frame rate, 4 the top ten and 5 the credits.
    // Reorder all three places together.
    const char* keys[] = {"SETTINGS", "SKIN", "COLOURS", "FRAME_RATE", "TOP_TEN", "CREDITS"};
    const char* names[] = {"ButtonSetting", "ButtonStyle", "ButtonColor", "ButtonFps", "ButtonTopTen", "ButtonCredits"};
    std::array<Button*, 6> entries{};
    for (int i = 0; i < 6; ++i) {
        // Two columns, three rows, filled row by row; i / 2 is a whole-number division. Entry 3
        // gets x = 260 and y = 122 - 118 = 4. At 480 wide, the columns leave 40 units between
        // them.
        const Vec2 pos{i % 2 == 0 ? -260.f : 260.f, 122.f - 118.f * float(i / 2)};
        entries[size_t(i)] = &b.secondary(obj, names[i], optionsText(keys[i]), kCentre, pos, {480, 96}, 38);
    }
    auto& menu = b.primary(obj, "ButtonMenu", optionsText("MENU"), kBottom, {0, 62}, {300, 84}, 40);
    auto& privacy = b.secondary(obj, "ButtonPrivacy", optionsText("PRIVACY"), kBottom, {-400, 66}, {320, 76}, 26);
    auto& video = b.secondary(obj, "ButtonDes", optionsText("SPECIAL_VIDEO"), kBottom, {400, 66}, {320, 76}, 26);

    // The frame-rate readout: an unmarked spot at the top left that five taps switch on and off.
    auto& readout = b.scene.createObject("fps", &obj);
    readout.addComponent<UIElement>().place({0, 1}, {24, -44}, {380, 52});
    // Alpha 0, so the spot shows nothing until the counter writes its text.
    readout.addComponent<UIImage>().color = {0, 0, 0, 0};
    auto& readoutText = readout.addComponent<Text>();
    readoutText.fontSize = 26;
    readoutText.bold = true;
    readoutText.alignment = TextAnchor::MiddleLeft;
    readoutText.color = SetColorElement::schemeColor(Balance::arrColor_5);
    auto& counter = readout.addComponent<fps>();
    counter.fpsText = &readoutText;
    auto& tap = readout.addComponent<Button>();
    // Keeps keyboard and pad focus from landing on a spot the player cannot see.
    tap.focusable = false;
    // The same colour in all three states, so that pointing at the spot or pressing it does not
    // give it away.
    tap.normalColor = tap.highlightedColor = tap.pressedColor = {1, 1, 1, 1};
    tap.onClick = [&counter] { counter.setClick(); };

    b.help(obj, "canvasOptionsHelp", -1, "list");
    return {obj, options, entries, menu, privacy, video};
}

// One switch of the settings screen: its caption on the left, ON and OFF on the right, and the lock
// picture over them while it is locked.
ButtonSetting& settingCard(Builder& b, GameObject& parent, int number, const std::string& caption, Vec2 pos,
                           Button*& out) {
    // The prefix for all the card's children: number 3 gives "but_03", "but_03On", "but_03Lock"
    // and so on.
    const std::string n = "but_0" + std::to_string(number);
    // Dark, so that the brick-coloured OFF reads in every scheme.
    auto& card = ui::button(b.scene, parent, n, "", kCentre, pos, {540, 84}, kCard);
    GameObject& obj = card.gameObject();
    ui::frame(b.scene, obj, n + "Frame", 3, kFrame);
    b.text(obj, n + "Caption", caption, {0, 0.5f}, {24, 0}, {330, 60}, 26, TextAnchor::MiddleLeft);
    auto& on = ui::label(b.scene, obj, n + "On", optionsText("ON"), {1, 0.5f}, {-112, 0}, {84, 56}, 28);
    auto& off = ui::label(b.scene, obj, n + "Off", optionsText("OFF"), {1, 0.5f}, {-14, 0}, {96, 56}, 28);
    // Made after ON and OFF, so it is drawn over them. Left visible here; ButtonSetting gets the
    // object through lockPic.
    auto& lock = b.image(obj, n + "Lock", spriteOr("menu/figures/lock"), {176, 0}, {56, 56}, kWhite);
    auto& setting = obj.addComponent<ButtonSetting>();
    // The click handler passes no argument, so this number is what tells the switches apart. It
    // has to be the CanvasSetting number the caption stands for.
    setting.buttonIndex = number;
    setting.onText = &on;
    setting.offText = &off;
    setting.lockPic = &lock.gameObject();
    card.onClick = [&setting] { setting.changeButton(); };
    // The second result: the caller needs the switch for CanvasSetting and the button for the
    // focus.
    out = &card;
    return setting;
}

GameObject& buildSettings(Builder& b, OptionsCanvas& options) {
    auto& obj = ui::canvas(b.scene, "canvasSetting", kOrderScreen);
    b.title(obj, "SettingTitle", optionsText("SETTINGS")).bold = true;
    auto& screen = obj.addComponent<CanvasSetting>();
    screen.canvasOptions = &options;
    // Left column: sound and how hard the game is; right: lives and BigFire. Toggle 7 drives
    // nothing and is not shown.
    struct Place {
        int number;
        const char* key;
        Vec2 pos;
    };
    // Rows are 96 units apart for cards 84 high, and the columns at -290 and 290 leave 40 between
    // cards 540 wide. The right column has three switches; its fourth place, at y = -148, goes to
    // the DEFAULT button.
    const Place places[] = {
        {CanvasSetting::kSound, "SOUND", {-290, 140}},
        {CanvasSetting::kEasyMode, "EASY_MODE", {-290, 44}},
        {CanvasSetting::kNoEnemy, "NO_ENEMY", {-290, -52}},
        {CanvasSetting::kOpenLevels, "OPEN_LEVELS", {-290, -148}},
        {CanvasSetting::kLives99, "LIVES99", {290, 140}},
        {CanvasSetting::kBigFire, "BIGFIRE", {290, 44}},
        {CanvasSetting::kBigFire99, "BIGFIRE99", {290, -52}},
    };
    // Indexed by toggle number, not by row in the table, so rows can be moved without touching the
    // wiring below. A number with no row stays null in both arrays.
    std::array<ButtonSetting*, CanvasSetting::kButtons> switches{};
    std::array<Button*, CanvasSetting::kButtons> cards{};
    for (const Place& p : places)
        switches[size_t(p.number)] = &settingCard(b, obj, p.number, optionsText(p.key), p.pos, cards[size_t(p.number)]);
    screen.but_00 = switches[0];
    screen.but_01 = switches[1];
    screen.but_02 = switches[2];
    screen.but_03 = switches[3];
    screen.but_04 = switches[4];
    screen.but_05 = switches[5];
    screen.but_06 = switches[6];
    // Fills the free fourth place of the right column, at the same size as the switch cards.
    auto& def = b.primary(obj, "ButtonDefault", optionsText("DEFAULT"), kCentre, {290, -148}, {540, 84}, 34);
    def.onClick = [&screen] { screen.setDefault(); };
    auto& back = b.back(obj, "ButtonSettingBack");
    // Leaves through CanvasSetting and not straight through OptionsCanvas; for the same reason no
    // BackToList is added to this screen.
    back.onClick = [&screen] { screen.setCloseButton(); };
    b.help(obj, "canvasSettingHelp", 0);
    // Focus opens on toggle number 0, so that number must keep a row in the table or the pointer
    // here is null.
    ui::focusOnShow(obj, {cards[0], &back});
    return obj;
}

// A small level in the skin's own art, 8 x 5 cells of 50 units, in the current scheme.
void skinPicture(Builder& b, GameObject& tile, int skin) {
    const std::string p = "Skin" + std::to_string(skin);
    auto& pic = b.scene.createObject(p + "Picture", &tile);
    // Out of pointer hits, like the images inside it, so that a press on the picture goes to the
    // tile's toggle.
    pic.addComponent<UIElement>().place(kCentre, {0, 60}, {400, 250}).raycastTarget = false;
    const Color fon = SetColorElement::schemeColor(Balance::arrColor_6);
    const Color brick = SetColorElement::schemeColor(Balance::arrColor_0);
    auto cell = [&](const std::string& name, const std::string& art, int col, int row, Color tint) {
        // Turns a cell into its centre, with row 0 at the top: cell (0, 0) lies at (-175, 100) and
        // cell (7, 4) at (175, -100). With 50-unit cells that exactly fills the 400 x 250 picture.
        b.image(pic, name, spriteOr(skinArt(skin, art)), {-175.f + 50.f * float(col), 100.f - 50.f * float(row)},
                {50, 50}, tint);
    };
    b.image(pic, p + "Background", nullptr, {0, 0}, {400, 250}, fon);
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 8; ++col) {
            const std::string n = p + "_" + std::to_string(col) + "_" + std::to_string(row);
            // Each cell's back is made before its brick or ladder, because later objects are drawn
            // on top.
            cell(n + "Back", "background/whole", col, row, fon);
            // The bottom row is a full floor and row 1 a ledge over columns 0 to 3. The figures
            // below depend on this: the chest in row 0 rests on the ledge, the runner and the
            // robot in row 3 stand on the floor.
            if (row == 4 || (row == 1 && col < 4)) cell(n + "Brick", "brick/whole", col, row, brick);
            // Stops at row 3, right above the floor.
            if (col == 6 && row < 4) cell(n + "Ladder", "ladder/whole", col, row, kWhite);
        }
    // The figures come after the whole grid, so that no cell's back is drawn over them.
    cell(p + "Chest", "chest/whole", 1, 0, SetColorElement::schemeColor(Balance::arrColor_1));
    cell(p + "Runner", "runner/stand", 1, 3, kWhite);
    cell(p + "Robot", "robot/stand", 4, 3, SetColorElement::schemeColor(Balance::arrColor_2));
}

// A skin tile: a toggle that reports its first state while the scene is built (which the
// controller ignores), and chooses its skin when pressed, even the current one.
Toggle& skinTile(Builder& b, GameObject& parent, OptionsCanvas& options, int skin, float x) {
    const std::string n = std::to_string(skin);
    auto& obj = b.scene.createObject("StyleBlock_" + n, &parent);
    obj.addComponent<UIElement>().place(kCentre, {x, 0}, {460, 390});
    obj.addComponent<UIImage>().color = kCard;
    auto& toggle = obj.addComponent<Toggle>();
    skinPicture(b, obj, skin);
    b.text(obj, "SkinName_" + n, optionsText("SKIN_" + n), kBottom, {0, 66}, {440, 56}, 42).bold = true;
    auto& hint = ui::label(b.scene, obj, "SkinHint_" + n, optionsText("SKIN_" + n + "_HINT"), kBottom, {0, 22},
                           {440, 40}, 24);
    hint.color = {1, 1, 1, 0.8f};
    // Carries the tile's skin number and its frame, so the tile can mark itself as the chosen one.
    auto& block = obj.addComponent<StyleBlock>();
    block.numSkin = skin;
    block.chosenFrame = &ui::frame(b.scene, obj, "ChosenFrame_" + n, 8, kChosen);
    // The bool is dropped on purpose: pressing the tile that is already on switches it off, and
    // that has to count as choosing it too. skin is captured by value, as the parameter is gone
    // when the tile is pressed.
    toggle.onValueChanged = [&options, skin](bool) { options.setSkin(skin); };
    // Comes after the handler is set, so this first state can already reach setSkin during the
    // build. With skin 2 current, tile 1 is given false and tile 2 true.
    toggle.setIsOn(Balance::numSkin == skin);
    return toggle;
}

GameObject& buildStyle(Builder& b, OptionsCanvas& options) {
    auto& obj = ui::canvas(b.scene, "canvasStyle", kOrderScreen);
    b.title(obj, "StyleTitle", optionsText("SKIN")).bold = true;
    auto& one = skinTile(b, obj, options, 1, -250);
    auto& two = skinTile(b, obj, options, 2, 250);
    auto& back = b.back(obj, "ButtonStyleBack");
    back.onClick = [&options] { options.setGeneralCanvas(); };
    obj.addComponent<BackToList>().options = &options;
    b.help(obj, "canvasStyleHelp", -1, "skin");
    // Opens on the current skin's tile; any value but 2 falls to the first. Choosing once is
    // enough, as a new skin rebuilds the scene.
    ui::focusOnShow(obj, {Balance::numSkin == 2 ? &two : &one, &back});
    return obj;
}

// A colour swatch: a little scene in the swatch's own scheme, the number, and the frame on the
// current scheme's swatch.
Button& swatch(Builder& b, GameObject& parent, int scheme, Vec2 pos) {
    // scheme counts from 0 and indexes the colour tables directly, so it must lie within them;
    // buildColors passes 0 to 5.
    const std::string n = std::to_string(scheme);
    auto& btn = ui::button(b.scene, parent, "ColorTheme_" + n, "", kCentre, pos, {360, 212}, kCard);
    GameObject& obj = btn.gameObject();
    // Any value but 1 takes the art of skin 2, so the sprite names below stay within the two
    // skins.
    const int skin = Balance::numSkin == 1 ? 1 : 2;
    // Reads the table at this swatch's own index. schemeColor would give the current scheme, and
    // all the swatches would look alike.
    b.image(obj, "SwatchBackground_" + n, nullptr, {0, 8}, {336, 172}, Balance::arrColor_6[size_t(scheme)]);
    auto& theme = obj.addComponent<ColorTheme>();
    theme.numColor = scheme;
    const SpriteRef brick = spriteOr(skinArt(skin, "brick/whole"));
    // Seven bricks of 48 units, centred from x = -144 to 144, span 336, the width of the
    // background. They are made white, with the scheme's colours left to ColorTheme.
    std::array<UIImage*, 7> row{};
    for (int i = 0; i < 7; ++i)
        row[size_t(i)] =
            &b.image(obj, "SwatchBrick_" + n + "_" + std::to_string(i), brick, {-144.f + 48.f * float(i), -54}, {48, 48},
                     kWhite);
    theme.bl_1 = row[0];
    theme.bl_2 = row[1];
    theme.bl_3 = row[2];
    theme.bl_4 = row[3];
    // The slots do not follow the row from here on: bl_5 is the last brick, at index 6, while
    // indices 4 and 5 belong to bl_7 and bl_8.
    theme.bl_5 = row[6];
    // The burning pair between the bricks, as a BigFire leaves them.
    theme.bl_7 = row[4];
    theme.bl_8 = row[5];
    theme.bl_6 = &b.image(obj, "SwatchChest_" + n, spriteOr(skinArt(skin, "chest/whole")), {-110, 6}, {60, 60}, kWhite);
    theme.bl_9 = &b.image(obj, "SwatchRobot_" + n, spriteOr(skinArt(skin, "robot/stand")), {100, 12}, {72, 72}, kWhite);
    // Shown counting from 1: scheme 0 is labelled "1". The swatch's own text colour keeps it
    // matched to the background it lies on.
    auto& number = ui::label(b.scene, obj, "SwatchNumber_" + n, std::to_string(scheme + 1), {0, 1}, {22, -16},
                             {60, 48}, 36, TextAnchor::UpperLeft);
    number.color = Balance::arrColor_5[size_t(scheme)];
    theme.chosenFrame = &ui::frame(b.scene, obj, "ChosenFrame_" + n, 8, kChosen);
    // Takes no argument, as the theme already knows its scheme from numColor.
    btn.onClick = [&theme] { theme.setColor(); };
    return btn;
}

GameObject& buildColors(Builder& b, OptionsCanvas& options) {
    auto& obj = ui::canvas(b.scene, "canvasColor", kOrderScreen);
    b.title(obj, "ColorTitle", optionsText("COLOURS")).bold = true;
    std::array<Button*, 6> swatches{};
    // Three columns 390 apart in two rows: swatch 4 gets x = -390 + 390 = 0 and y = -104.
    for (int i = 0; i < 6; ++i)
        swatches[size_t(i)] = &swatch(b, obj, i, {-390.f + 390.f * float(i % 3), i < 3 ? 116.f : -104.f});
    auto& back = b.back(obj, "ButtonColorBack");
    back.onClick = [&options] { options.setGeneralCanvas(); };
    obj.addComponent<BackToList>().options = &options;
    b.help(obj, "canvasColorHelp", -1, "colours");
    // A stored scheme outside 0 to 5 falls back to the first swatch, so the index below stays
    // inside the array.
    const int current = Balance::colorScheme >= 0 && Balance::colorScheme < 6 ? Balance::colorScheme : 0;
    ui::focusOnShow(obj, {swatches[size_t(current)], &back});
    return obj;
}

GameObject& buildFps(Builder& b, OptionsCanvas& options) {
    auto& obj = ui::canvas(b.scene, "canvasFps", kOrderScreen);
    b.title(obj, "FpsTitle", optionsText("FRAME_RATE")).bold = true;
    auto& select = obj.addComponent<FPSSelect>();
    // The position is the value of Balance::frameRateChoice: it is passed to chooseFps and
    // compared in FpsCaptions. A new order here would change what a stored choice means.
    const char* keys[] = {"FPS_DEVICE", "FPS_60", "FPS_45", "FPS_30"};
    std::array<Button*, 4> buttons{};
    for (int i = 0; i < 4; ++i) {
        const std::string n = "ButtonFps" + std::to_string(i);
        // Centres at x = -405, -135, 135 and 405, with 30 units between the buttons.
        auto& btn = ui::button(b.scene, obj, n, optionsText(keys[i]), kCentre, {-405 + 270 * float(i), 20}, {240, 120},
                               kWhite, 32);
        Builder::captionOf(btn).color = kWhite;
        ui::frame(b.scene, btn.gameObject(), n + "Frame", 3, kFrame);
        // i is captured by value; each button has to keep its own number after the loop has ended.
        btn.onClick = [&select, i] { select.chooseFps(i); };
        buttons[size_t(i)] = &btn;
    }
    auto& captions = obj.addComponent<FpsCaptions>();
    for (int i = 0; i < 4; ++i) captions.captions[size_t(i)] = &Builder::captionOf(*buttons[size_t(i)]);
    // FPSSelect gets the button images and FpsCaptions the texts on them. Both use the same order,
    // so a caption's colour fits the button under it.
    select.but_0 = buttons[0]->gameObject().getComponent<UIImage>();
    select.but_1 = buttons[1]->gameObject().getComponent<UIImage>();
    select.but_2 = buttons[2]->gameObject().getComponent<UIImage>();
    select.but_3 = buttons[3]->gameObject().getComponent<UIImage>();
    b.text(obj, "FpsHint", optionsText("FPS_HINT"), kCentre, {0, -120}, {1000, 40}, 26).bold = false;
    auto& back = b.back(obj, "ButtonFpsBack");
    back.onClick = [&options] { options.setGeneralCanvas(); };
    obj.addComponent<BackToList>().options = &options;
    b.help(obj, "canvasFpsHelp", 1);
    // An out-of-range choice goes to the nearest button: 7 would focus button 3, and -1 button 0.
    ui::focusOnShow(obj, {buttons[size_t(std::clamp(Balance::frameRateChoice, 0, 3))], &back});
    return obj;
}

GameObject& buildCredits(Builder& b, OptionsCanvas& options) {
    auto& obj = ui::canvas(b.scene, "canvasCredits", kOrderScreen);
    b.title(obj, "CreditsTitle", optionsText("CREDITS")).bold = true;
    auto& credits = obj.addComponent<CanvasCredits>();
    credits.canvasOptions = &options;
    // Made before the text, so that it lies behind it. It is 50 wider and 30 higher than the text
    // box, which gives the margins.
    ui::panel(b.scene, obj, "CreditsPanel", kCentre, {0, 0}, {1160, 400}, kCard);
    auto& body = ui::label(b.scene, obj, "CreditsText", optionsSection("credits"), kCentre, {0, 0}, {1110, 370}, 23,
                           TextAnchor::UpperLeft);
    body.bold = false;
    auto& back = b.back(obj, "ButtonCreditsBack");
    // CanvasCredits does the closing, so there is no BackToList on this screen.
    back.onClick = [&credits] { credits.setCloseButton(); };
    ui::focusOnShow(obj, {&back});
    return obj;
}

}  // namespace

namespace scenes {

void buildOptions(Scene& scene) {
    SetColorElement& colors = ui::themedScene(scene);
    Builder b{scene, colors};

    // Creation order is drawing order within a sort order, and the order behaviours run in.
    GameObject& pol = buildBackdrop(b);
    // Has to come before the other screens: it creates the OptionsCanvas their handlers point to
    // and sets the builder's pointer to it.
    ListScreen list = buildList(b);
    OptionsCanvas& options = list.options;
    GameObject& settingObj = buildSettings(b, options);
    GameObject& styleObj = buildStyle(b, options);
    GameObject& colorObj = buildColors(b, options);
    GameObject& fpsObj = buildFps(b, options);
    CanvasLocalRating* rating = addLocalRatingCanvas(scene, nullptr, &options);
    GameObject& ratingObj = rating->gameObject();
    // The canvas comes from a builder kept elsewhere, with its own wording. A child that is not
    // found is passed over and that wording stays.
    if (auto* t = ratingObj.findChild("RatingTitle")) t->getComponent<Text>()->text = optionsText("TOP_TEN");
    if (auto* t = ratingObj.findChild("RatingCloseText")) t->getComponent<Text>()->text = optionsText("BACK");
    GameObject& creditsObj = buildCredits(b, options);
    GameObject& loadObj = buildLoading(b);

    // The wiring waits until all the screens exist.
    options.canvasLoad = &canvasOf(loadObj);
    options.canvasOptions = &canvasOf(list.obj);
    options.canvasSetting = &canvasOf(settingObj);
    options.canvasStyle = &canvasOf(styleObj);
    options.canvasColor = &canvasOf(colorObj);
    options.canvasFps = &canvasOf(fpsObj);
    options.canvasLocalRating = &canvasOf(ratingObj);
    options.canvasBackdrop = &canvasOf(pol);
    options.canvasCredits = &canvasOf(creditsObj);
    options.ppButton = &list.privacy.gameObject();
    options.buttonDes = &list.video.gameObject();
    options.firstFocus = list.entries[0];

    // The handlers refer to the OptionsCanvas component and not to this function's locals, so they
    // stay valid after it returns. The indices follow the keys in buildList.
    list.entries[0]->onClick = [&options] { options.setSetting(); };
    list.entries[1]->onClick = [&options] { options.setStyle(); };
    list.entries[2]->onClick = [&options] { options.setColor(); };
    list.entries[3]->onClick = [&options] { options.setFps(); };
    list.entries[4]->onClick = [&options] { options.setLocalTop(); };
    list.entries[5]->onClick = [&options] { options.setCredits(); };
    list.menu.onClick = [&options] { options.setCloseButton(); };
    list.privacy.onClick = [&options] { options.setPrivacyPolicy(); };
    list.video.onClick = [&options] { options.setDES(); };

    // Only the loading screen until the controller starts.
    for (GameObject* c : {&pol, &list.obj, &settingObj, &styleObj, &colorObj, &fpsObj, &ratingObj, &creditsObj})
        canvasOf(*c).enabled = false;
    // Comes last, so that the scene handed over already holds the buttons of all nine canvases.
    SoundManager::addClicks(scene);
}

}  // namespace scenes
