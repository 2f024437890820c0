// Saved control layouts applied to on-screen buttons and joysticks: the control line over six
// buttons of the game's custom canvas (and back into a line), and the joystick line, read,
// written and applied to the game's joystick canvas.
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/OnScreenJoystick.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UIImage.h"
#include "game/Balance.h"
#include "game/control/custom/ButtonControl.h"
#include "game/control/custom/ControlLine.h"
#include "game/control/custom/CustomControl.h"
#include "game/control/custom/DefaultControl.h"
#include "game/control/custom/GameCustomControl.h"
#include "game/control/custom/GameJoystick.h"
#include "game/control/custom/JoystickLine.h"
#include "tests/support/ControlLines.h"

using engine::GameObject;
using engine::UIElement;
using engine::UIImage;
using engine::Vec2;

namespace {

// Matches by substring over the lines the log holds, so what it finds depends on the last
// Log::clear(). The fixtures below clear the log in SetUp, which keeps one test's messages out of
// the next.
bool logged(const std::string& part) {
    for (auto& l : engine::Log::lines())
        if (l.text.find(part) != std::string::npos) return true;
    return false;
}

// Each change pairs a zero-based field index with its new text. Fields 0 to 35 come in runs of
// six, one per button: x, y, box x, box y, box width, box height. Then follow 36 background alpha,
// 37 symbol alpha, 38 scale and 39 button count, so {39, "6"} asks for two fire buttons.
std::string defaultWith(const std::vector<std::pair<int, std::string>>& changes) {
    return testing_support::defaultControlLineWith(changes);
}

// The six buttons of the game's custom canvas as the scene builds them: the default layout, discs
// tinted so that a lost colour channel shows, left and right at the lower left corner.
class CustomCanvas : public ::testing::Test {
protected:
    engine::Scene scene{"test"};
    GameCustomControl* custom = nullptr;
    // Indexed in the control line's order: left, right, down, up, fire 1, fire 2. A second call of
    // SetUp in the same scene builds new objects and points these at them.
    GameObject* buttons[ControlLine::kButtonCount] = {};

    void SetUp() override {
        // Balance and the log are shared by the whole process, so a button count or message from
        // an earlier test has to go before the canvas is built.
        Balance::resetToDefaults();
        engine::Log::clear();
        GameObject& canvas = scene.createObject("CanvasControlCustom");
        const ControlLine layout = DefaultControl::layout();
        for (int b = 0; b < ControlLine::kButtonCount; ++b) {
            const auto& l = layout.buttons[size_t(b)];
            GameObject& button = scene.createObject("button" + std::to_string(b), &canvas);
            // Left and right count x from the left edge, the other four from the right edge. That
            // is why the default x of down is -102: it lies 102 to the left of the right edge.
            button.addComponent<UIElement>().place(b < 2 ? Vec2{0, 0} : Vec2{1, 0}, l.position, {140, 140});
            button.addComponent<UIImage>().color = {0.9f, 0.8f, 0.7f, layout.backgroundAlpha};
            GameObject& symbol = scene.createObject("symbol", &button);
            symbol.addComponent<UIElement>().place({0.5f, 0.5f}, {0, 0}, {77, 77});
            symbol.addComponent<UIImage>().color = {1, 1, 1, layout.symbolAlpha};
            GameObject& box = scene.createObject("box", &button);
            box.addComponent<UIElement>().place({0.5f, 0.5f}, l.boxPosition, l.boxSize);
            // The touch box is an image with alpha 0: it draws nothing, yet its enabled flag still
            // shows whether the button takes touches.
            box.addComponent<UIImage>().color = {1, 1, 1, 0};
            buttons[b] = &button;
        }
        // The component is added first, its six references are filled next, and awake is called by
        // hand last.
        custom = &canvas.addComponent<GameCustomControl>();
        custom->but_left = buttons[0];
        custom->but_right = buttons[1];
        custom->but_down = buttons[2];
        custom->but_up = buttons[3];
        custom->but_fire1 = buttons[4];
        custom->but_fire2 = buttons[5];
        custom->awake();
    }
    void TearDown() override { Balance::resetToDefaults(); }

    // Looks the parts up anew on each call, so a test that applies a line and then calls this sees
    // the present state.
    ControlButtonParts parts(int b) const { return ControlButtonParts::of(buttons[b]); }
    ControlButtons all() const {
        ControlButtons out;
        for (int b = 0; b < ControlLine::kButtonCount; ++b) out[size_t(b)] = parts(b);
        return out;
    }
    // Rebuilds the line from the live components, not from the text that was applied, with the
    // count taken from Balance. Comparing it with the input therefore proves that the values
    // reached the buttons.
    std::string lineNow() const { return controlLineOf(all(), Balance::numButtons).format(); }
};

}  // namespace

// The count field decides whether fire 2 shows: 5 hides it, while 6 and 7 show it and both store
// 6. The background alpha decides whether the buttons take touches: at 0 or below, the symbol and
// box images are disabled. With steps of 0.05, four steps down from 0.1960784 give -0.0039216.
TEST_F(CustomCanvas, LinesAppliedToTheSixButtons) {
    struct Case {
        const char* what;
        std::string line;
        bool fire2Shown;
        int numButtons;
        bool takesTouches;
    } cases[] = {
        {"default, one fire button", DefaultControl::kLine, false, 5, true},
        {"two fire buttons", defaultWith({{39, "6"}}), true, 6, true},
        {"a count of 7", defaultWith({{39, "7"}}), true, 6, true},
        {"four steps below the default alpha", defaultWith({{36, "-0.0039216"}}), false, 5, false},
        {"alpha exactly 0", defaultWith({{36, "0"}, {39, "6"}}), true, 6, false},
    };
    for (const Case& c : cases) {
        // The framework has already run SetUp once. It runs again here so that each case starts
        // from freshly built buttons and default Balance values, not from the state the case
        // before left.
        SetUp();
        custom->setControlLine(c.line);
        EXPECT_EQ(buttons[5]->activeSelf(), c.fire2Shown) << c.what;
        EXPECT_EQ(Balance::numButtons, c.numButtons) << c.what;
        // One alpha field serves the whole layout, so all six buttons must switch together, the
        // hidden fire 2 included.
        for (int b = 0; b < ControlLine::kButtonCount; ++b) {
            EXPECT_EQ(parts(b).symbol->enabled, c.takesTouches) << c.what << " button " << b;
            EXPECT_EQ(parts(b).boxImage->enabled, c.takesTouches) << c.what << " button " << b;
        }
        // Fire 2 keeps its place in the line even while hidden, and the count 7 is written as 6.
        const std::string rebuilt = lineNow();
        // The text up to the last '&' holds fields 0 to 38 and must match exactly. The count is
        // compared apart from it, because it may differ from the input.
        EXPECT_EQ(rebuilt.substr(0, rebuilt.rfind('&')), c.line.substr(0, c.line.rfind('&'))) << c.what;
        EXPECT_EQ(rebuilt.substr(rebuilt.rfind('&') + 1), std::to_string(c.numButtons)) << c.what;
    }
}

// Button 0's own values sit six fields apart: x in 0, y in 6, box x in 12, box y in 18, width in
// 24 and height in 30. Each gets a number unlike its default, so a mix-up of fields would show.
TEST_F(CustomCanvas, AMovedLayoutReachesPositionsBoxesScaleAndAlphasButNotTheColours) {
    const std::string line = defaultWith({{0, "400"},
                                          {6, "250.5"},
                                          {12, "10"},
                                          {18, "-20"},
                                          {24, "300"},
                                          {30, "120"},
                                          {36, "0.5"},
                                          {37, "0.8"},
                                          {38, "1.25"}});
    custom->setControlLine(line);
    const ControlButtonParts left = parts(0);
    EXPECT_EQ(left.button->anchoredPosition, (Vec2{400, 250.5f}));
    EXPECT_EQ(left.box->anchoredPosition, (Vec2{10, -20}));
    EXPECT_EQ(left.box->sizeDelta, (Vec2{300, 120}));
    // Scale and the two alphas occur once in the line, so they must reach every button, not just
    // the moved one.
    for (int b = 0; b < ControlLine::kButtonCount; ++b) {
        const ControlButtonParts p = parts(b);
        EXPECT_EQ(p.button->scale, (Vec2{1.25f, 1.25f})) << b;
        EXPECT_FLOAT_EQ(p.background->color.a, 0.5f) << b;
        // This 0.8 is the green of the tint from SetUp. It merely equals the symbol alpha in field
        // 37; the background's own alpha is the 0.5 above.
        EXPECT_FLOAT_EQ(p.background->color.g, 0.8f) << b;
        EXPECT_FLOAT_EQ(p.symbol->color.a, 0.8f) << b;
    }
    EXPECT_EQ(lineNow(), line);
}

TEST_F(CustomCanvas, TheDefaultLineComesBackCharacterForCharacter) {
    // defaultControlLine() also writes Balance::screenSize, so this call changes shared state; the
    // reset in TearDown undoes it.
    custom->setControlLine(DefaultControl::defaultControlLine());
    EXPECT_EQ(lineNow(), DefaultControl::kLine);
}

// A line is refused as a whole: one bad field among 40 leaves every button as it was built. An
// empty line changes nothing either, but counts as no line at all and is not logged.
TEST_F(CustomCanvas, EmptyShortAndNonNumericLinesLeaveTheBuiltLayout) {
    // Taken before any line is applied, with the count 6 that each case sets below, so the two
    // texts can be compared in full.
    const std::string built = controlLineOf(all(), 6).format();
    struct Case {
        const char* what;
        std::string line;
        bool loggedUnreadable;
    } cases[] = {
        {"empty", "", false},
        {"39 fields", defaultWith({}).substr(0, defaultWith({}).rfind('&')), true},
        {"a word", defaultWith({{7, "up"}}), true},
        {"a comma decimal", defaultWith({{36, "0,5"}}), true},
    };
    for (const Case& c : cases) {
        SetUp();
        // The default line carries the count 5. Starting from 6 means that falling back to the
        // default layout would change the count, hide fire 2 and fail the checks.
        Balance::numButtons = 6;
        custom->setControlLine(c.line);
        EXPECT_EQ(controlLineOf(all(), Balance::numButtons).format(), built) << c.what;
        EXPECT_TRUE(buttons[5]->activeSelf()) << c.what;
        // SetUp cleared the log for this case, so a message from a case before it cannot be
        // mistaken for one of its own.
        EXPECT_EQ(logged("unreadable control line"), c.loggedUnreadable) << c.what;
    }
}

// Pulling back works per button: up and fire 1 return to default places, while left keeps x -20
// because part of its 140 width still shows. The remaining fields of the same line stay in force.
TEST_F(CustomCanvas, AButtonWhollyOffTheCanvasComesBackToItsDefaultPlace) {
    // Up pushed past the right edge; fire 1's touch box far above the top; left only half off.
    custom->setControlLine(defaultWith({{3, "200"}, {22, "900"}, {0, "-20"}, {36, "0.3"}, {39, "6"}}));
    // Buttons 3 and 4 are compared with the default layout, which here equals the built one.
    // Button 0 is compared with the line's own x and the default y of 96.
    const ControlLine defaults = DefaultControl::layout();
    EXPECT_EQ(parts(3).button->anchoredPosition, defaults.buttons[3].position);
    EXPECT_EQ(parts(4).box->anchoredPosition, defaults.buttons[4].boxPosition);
    EXPECT_EQ(parts(0).button->anchoredPosition, (Vec2{-20, 96}));
    // The rest of the line still holds for the buttons brought back.
    EXPECT_FLOAT_EQ(parts(3).background->color.a, 0.3f);
    EXPECT_TRUE(logged("button up lies off the screen"));
    EXPECT_TRUE(logged("button fire1 lies off the screen"));
    // The message is written only for buttons that were moved back, so left, still partly visible,
    // must not appear in the log.
    EXPECT_FALSE(logged("button left"));
}

// Calls applyControlLine directly, without GameCustomControl. With TouchBoxes::Keep the position
// and scale are taken over, while box x (field 12) and box width (field 24) are ignored.
TEST_F(CustomCanvas, ThePreviewApplierKeepsTheTouchBoxes) {
    const std::string line = defaultWith({{0, "400"}, {12, "10"}, {24, "300"}, {38, "1.5"}});
    const ControlLine parsed = *ControlLine::parse(line);
    applyControlLine(parsed, all(), TouchBoxes::Keep);
    EXPECT_EQ(parts(0).button->anchoredPosition.x, 400);
    EXPECT_EQ(parts(0).button->scale.x, 1.5f);
    // The line asks for box x 10 and width 300. Keeping the built box means it still has x -12.5
    // and width 185.
    EXPECT_EQ(parts(0).box->anchoredPosition, DefaultControl::layout().buttons[0].boxPosition);
    EXPECT_EQ(parts(0).box->sizeDelta, DefaultControl::layout().buttons[0].boxSize);
}

// The editor's six buttons: each with its ButtonControl and edge handles, so the alphas live in
// the ButtonControl (a switched-off button's lie below 0, which a drawn colour cannot hold).
class EditorButtons : public ::testing::Test {
protected:
    engine::Scene scene{"test"};
    CustomControl* custom = nullptr;
    engine::Button reset;
    // Same order as the fields of the control line, so index 0 is left and index 5 is fire 2.
    ButtonControl* controls[ControlLine::kButtonCount] = {};

    void SetUp() override {
        Balance::resetToDefaults();
        engine::Log::clear();
        GameObject& canvas = scene.createObject("CustomControl");
        const ControlLine& layout = DefaultControl::layout();
        GameObject* objs[ControlLine::kButtonCount];
        for (int b = 0; b < ControlLine::kButtonCount; ++b) {
            const auto& l = layout.buttons[size_t(b)];
            GameObject& button = scene.createObject("button" + std::to_string(b), &canvas);
            button.addComponent<UIElement>().place(b < 2 ? Vec2{0, 0} : Vec2{1, 0}, l.position, {140, 140});
            button.addComponent<UIImage>().color = {0.9f, 0.8f, 0.7f, 1};
            GameObject& symbol = scene.createObject("symbol", &button);
            symbol.addComponent<UIElement>();
            symbol.addComponent<UIImage>();
            GameObject& box = scene.createObject("box", &button);
            // The box starts centred at 100 by 100, a size none of the default boxes has. If a
            // line failed to reach it, the width and height read back would be wrong.
            box.addComponent<UIElement>().place({0.5f, 0.5f}, {0, 0}, {100, 100});
            box.addComponent<UIImage>();
            auto& bc = button.addComponent<ButtonControl>();
            // The symbol, the box and the four handles are handed to ButtonControl as references
            // before its awake is called.
            bc.symbol = &symbol;
            bc.box = &box;
            GameObject* points[4];
            for (int i = 0; i < 4; ++i) {
                points[i] = &scene.createObject("point_" + std::to_string(i + 1), &button);
                points[i]->addComponent<UIElement>();
            }
            bc.point_1 = points[0];
            bc.point_2 = points[1];
            bc.point_3 = points[2];
            bc.point_4 = points[3];
            objs[b] = &button;
            controls[b] = &bc;
        }
        custom = &canvas.addComponent<CustomControl>();
        custom->but_left = objs[0];
        custom->but_right = objs[1];
        custom->but_down = objs[2];
        custom->but_up = objs[3];
        custom->but_fire1 = objs[4];
        custom->but_fire2 = objs[5];
        custom->but_reset = &reset;
        // The six ButtonControls are awakened first, and the CustomControl that works through them
        // last.
        for (auto* c : controls) c->awake();
        custom->awake();
    }
    void TearDown() override { Balance::resetToDefaults(); }
};

// Reading the line back must give the very text applied, even with a negative alpha. The
// switched-off case lowers both alphas by 0.2: 0.1960784 becomes -0.0039216 and 0.403 becomes
// 0.203.
TEST_F(EditorButtons, LinesComeBackCharacterForCharacterEvenSwitchedOff) {
    struct Case {
        const char* what;
        std::string line;
        bool on;
    } cases[] = {
        {"default", DefaultControl::kLine, true},
        {"four steps below the default alpha", defaultWith({{36, "-0.0039216"}, {37, "0.203"}, {39, "6"}}), false},
        {"moved and scaled", defaultWith({{1, "333.5"}, {25, "240"}, {38, "0.75"}}), true},
    };
    for (const Case& c : cases) {
        SetUp();
        // Reset is enabled and a handle shown beforehand, so the disabled state checked below has
        // to come from setControlLine itself.
        reset.interactable = true;
        controls[0]->showPoint(true);
        custom->setControlLine(c.line);
        EXPECT_EQ(custom->currentControlLine(), c.line) << c.what;
        EXPECT_FALSE(reset.interactable) << c.what << ": applying a line ends with Reset disabled";
        for (int b = 0; b < ControlLine::kButtonCount; ++b) {
            const ControlButtonParts p = ControlButtonParts::of(&controls[b]->gameObject());
            // The sign of the background alpha decides this: -0.0039216 switches all six buttons
            // off, although the image is drawn with an alpha no lower than 0.
            EXPECT_EQ(controls[b]->switchedOn(), c.on) << c.what << " button " << b;
            EXPECT_EQ(p.symbol->enabled, c.on) << c.what << " button " << b;
            EXPECT_GE(p.background->color.a, 0) << c.what << ": the drawn alpha stops at 0";
            EXPECT_FLOAT_EQ(p.background->color.g, 0.8f) << c.what << ": the built colour stays";
        }
    }
    // The top handle sits on the applied box's top edge: 3 + 200 / 2.
    controls[0]->showPoint(true);
    // The last case set scale 0.75 and left this button's box alone. The handle's 103 is therefore
    // in the button's own units; with the scale applied to it, it would be 77.25.
    EXPECT_FLOAT_EQ(controls[0]->point_1->getComponent<UIElement>()->anchoredPosition.y, 103);
}

// Here the editor differs from the game canvas: an unreadable line replaces the current layout
// with the default one, where the game keeps what was built. An empty line leaves the current
// layout in both.
TEST_F(EditorButtons, AnUnreadableLineGivesTheDefaultLayoutAndAnEmptyOneNothing) {
    // Moves right's y to 333.5 and sets the count to 6, so that both keeping this layout and
    // falling back to the default can be told apart afterwards.
    custom->setControlLine(defaultWith({{1, "333.5"}, {39, "6"}}));
    const std::string moved = custom->currentControlLine();
    custom->setControlLine("");
    EXPECT_EQ(custom->currentControlLine(), moved);
    custom->setControlLine("1&2&3");
    EXPECT_EQ(custom->currentControlLine(), DefaultControl::kLine);
    // The fallback takes the default count along: the 6 from the first line becomes 5.
    EXPECT_EQ(Balance::numButtons, 5);
    EXPECT_TRUE(logged("CustomControl: unreadable control line"));
}

// Four fields parted by '#': stick scale, fire scale, number of fire buttons and whether the stick
// is adaptive. Unlike the control line, each field stands alone: an empty or absent one takes its
// default silently, an unreadable one takes it and reports an error. "True" and "False" are read
// in any case, and further fields are ignored.
TEST(JoystickLine, ReadOverTheDefaults) {
    struct Case {
        const char* line;
        JoystickLine want;
        bool error;
    } cases[] = {
        {"", {1.2f, 1.3f, 2, true}, false},
        {"#1.5##", {1.2f, 1.5f, 2, true}, false},
        {"1.2#1.3#1#False", {1.2f, 1.3f, 1, false}, false},
        {"1.9#2.5#2#true", {1.9f, 2.5f, 2, true}, false},
        {"0.8#1#3#FALSE#more", {0.8f, 1.0f, 3, false}, false},
        {"1.5", {1.5f, 1.3f, 2, true}, false},
        {"1.4#1.1", {1.4f, 1.1f, 2, true}, false},
        {"big#1,4#one#maybe", {1.2f, 1.3f, 2, true}, true},
        {"1e30#1.4#2#True", {1.2f, 1.4f, 2, true}, true},
    };
    for (const Case& c : cases) {
        std::string error;
        // The error text is a new string for each case. In "1e30#1.4#2#True" the first field is a
        // number but far too large, so it becomes 1.2 with an error while 1.4 is still taken.
        EXPECT_EQ(JoystickLine::parse(c.line, &error), c.want) << c.line;
        EXPECT_EQ(!error.empty(), c.error) << c.line << ": " << error;
    }
    // An empty field keeps what the editor had, not the default.
    const JoystickLine editor{1.9f, 2.2f, 1, false};
    // read() keeps track of which fields were given and with() lays only those over the editor's
    // values: 1.5 replaces 2.2, and 1.9, 1 and false stay.
    EXPECT_EQ(editor.with(JoystickLine::read("#1.5##")), (JoystickLine{1.9f, 1.5f, 1, false}));
    // The stored count need not be 1 or 2; fireButtons() turns it into a usable number, here 0
    // into 2.
    EXPECT_EQ(JoystickLine::parse("3#1#0#True").fireButtons(), 2);
}

// Whole numbers are written without a decimal point, so 2.0 becomes "2", and the flag is written
// with a capital letter. Reading that text must give an equal value.
TEST(JoystickLine, WritingAndReadingBack) {
    EXPECT_EQ(JoystickLine{}.format(), "1.2#1.3#2#True");
    const JoystickLine one{2.0f, 1.1f, 1, false};
    EXPECT_EQ(one.format(), "2#1.1#1#False");
    EXPECT_EQ(JoystickLine::parse(one.format()), one);
}

TEST(LayoutLines, NumbersUnderALocaleThatWritesACommaStayWithAPoint) {
    // The locale holds for the whole process. If it cannot be set, setlocale returns null and
    // changes nothing, so leaving the test at this point needs no restoring.
    ASSERT_TRUE(std::setlocale(LC_ALL, "de_DE.UTF-8")) << "de_DE.UTF-8 is not installed: tools/install-deps sets it up";
    const std::string joystick = JoystickLine{1.1f, 2.4f, 1, true}.format();
    // A copy, so changing its scale and x leaves the default layout untouched for the checks
    // below.
    ControlLine layout = DefaultControl::layout();
    layout.scale = 1.1f;
    layout.buttons[0].position.x = -0.5f;
    const std::string control = layout.format();
    const JoystickLine readBack = JoystickLine::parse("1.1#2.4#1#True");
    // All writing and reading under the comma locale is done by now. Going back to "C" before the
    // checks means that no failing check can leave the locale behind for later tests.
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(joystick, "1.1#2.4#1#True");
    EXPECT_EQ(readBack, (JoystickLine{1.1f, 2.4f, 1, true}));
    EXPECT_EQ(control, defaultWith({{0, "-0.5"}, {38, "1.1"}}));
}

namespace {

// The game's joystick canvas: both sticks, both fire groups, as the scene builds them.
class JoystickCanvas : public ::testing::Test {
protected:
    engine::Scene scene{"test"};
    GameJoystick* layout = nullptr;
    GameObject *fixed = nullptr, *adaptive = nullptr, *one = nullptr, *two = nullptr;

    // Builds one stick with its UIElement, which the scale is read from, and the joystick
    // component of the given kind.
    GameObject& stick(const char* name, engine::JoystickKind kind, GameObject& parent) {
        GameObject& o = scene.createObject(name, &parent);
        o.addComponent<UIElement>();
        o.addComponent<engine::OnScreenJoystick>().kind = kind;
        return o;
    }
    // Unlike the button fixtures, this one does not call awake: GameJoystick reads
    // Balance::lineJoystick there, so each test sets its Balance values first and then calls awake
    // itself.
    void SetUp() override {
        Balance::resetToDefaults();
        engine::Log::clear();
        GameObject& canvas = scene.createObject("CanvasControlJoystick");
        fixed = &stick("fixed", engine::JoystickKind::Fixed, canvas);
        adaptive = &stick("adaptive", engine::JoystickKind::Adaptive, canvas);
        one = &scene.createObject("buttonone", &canvas);
        one->addComponent<UIElement>();
        two = &scene.createObject("buttontwo", &canvas);
        two->addComponent<UIElement>();
        layout = &canvas.addComponent<GameJoystick>();
        layout->fixedJoystickObject = fixed;
        layout->floatingJoystickObject = adaptive;
        layout->buttonone = one;
        layout->buttontwo = two;
    }
    void TearDown() override { Balance::resetToDefaults(); }
    // Reads x alone, so a scale that differed between x and y would go unseen here.
    static float scaleOf(GameObject* o) { return o->getComponent<UIElement>()->scale.x; }
};

}  // namespace

// One fire button shows the group "buttonone" and stores the count 5; two show "buttontwo" and
// store 6. A missing flag leaves the adaptive stick chosen, as in "0.8#1#1". An unreadable scale
// falls back to 1.2 while the rest of its line still applies.
TEST_F(JoystickCanvas, TheLineChoosesTheStickTheFireButtonsAndTheirScales) {
    struct Case {
        const char* line;
        bool adaptive;
        float stickScale, fireScale;
        int numButtons;
    } cases[] = {
        {"", true, 1.2f, 1.3f, 6},        {"1.2#1.3#1#False", false, 1.2f, 1.3f, 5},
        {"#1.5##", true, 1.2f, 1.5f, 6},  {"1.9#2.5#2#True", true, 1.9f, 2.5f, 6},
        {"0.8#1#1", true, 0.8f, 1.0f, 5}, {"x#1.1#2#False", false, 1.2f, 1.1f, 6},
    };
    for (const Case& c : cases) {
        SetUp();
        // Starts from 0, a count no case expects, so the 5 or 6 found afterwards must have been
        // written by awake.
        Balance::numButtons = 0;
        Balance::lineJoystick = c.line;
        layout->awake();
        GameObject* shown = c.adaptive ? adaptive : fixed;
        GameObject* hidden = c.adaptive ? fixed : adaptive;
        EXPECT_TRUE(shown->activeSelf()) << c.line;
        EXPECT_FALSE(hidden->activeSelf()) << c.line;
        // joy must point at the component of the stick that is shown, never at that of the hidden
        // one.
        EXPECT_EQ(layout->joy, shown->getComponent<engine::OnScreenJoystick>()) << c.line;
        EXPECT_FLOAT_EQ(scaleOf(shown), c.stickScale) << c.line;
        EXPECT_FLOAT_EQ(scaleOf(one), c.fireScale) << c.line;
        // The fire scale goes to both groups, the hidden one as well; for the sticks only the
        // shown one is checked.
        EXPECT_FLOAT_EQ(scaleOf(two), c.fireScale) << c.line;
        EXPECT_EQ(one->activeSelf(), c.numButtons == 5) << c.line;
        EXPECT_EQ(two->activeSelf(), c.numButtons == 6) << c.line;
        EXPECT_EQ(Balance::numButtons, c.numButtons) << c.line;
    }
    // Fields are numbered from 0 in the message. SetUp cleared the log before the last case, so
    // this message belongs to "x#1.1#2#False".
    EXPECT_TRUE(logged("joystick line field 0 is not readable: \"x\""));
}

// The line asks for one fire button and the fixed stick. Had it been read, the count would be 5
// and joy would be set; with joystickOn false, joy stays null, size1 stays 0 and the count is 6.
TEST_F(JoystickCanvas, WithButtonsChosenTheLineIsNotRead) {
    Balance::joystickOn = false;
    Balance::lineJoystick = "1.2#1.3#1#False";
    layout->awake();
    EXPECT_EQ(layout->joy, nullptr);
    EXPECT_EQ(Balance::numButtons, 6);
    EXPECT_EQ(layout->size1, 0);
}
