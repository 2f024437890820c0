// Screen UI: rect layout, touches on controls, focus navigation, markup and wrapping, the
// on-screen joystick, and what the dump and the harness's "press" see.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/OnScreenJoystick.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace {

// Drives the screen UI without a window or renderer: scenes are built in memory, scripted touches
// and keys go into Input, and a frame hands them to UISystem, which works the buttons, the focus
// and the joystick. Layout is checked on the rects that elements report, and markup, wrapping and
// joystick shaping as plain functions. Expected rects and touches count from the top left of the
// canvas, while anchors and offsets count up from the bottom, so y is flipped between the two.
// Callbacks count into small logs held by reference, which must live as long as frames can reach
// their buttons.
void expectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.w, w, 1e-3f);
    EXPECT_NEAR(r.h, h, 1e-3f);
}

// A scene with canvases and controls, and the frame loop's UI step with scripted touches.
struct UiFixture : ::testing::Test {
    Scene scene{"ui-test"};
    Input input;
    UISystem ui;
    // At this window size one pixel is one canvas unit, so touch positions, hit points and rects
    // can be compared without scaling.
    Viewport viewport = Viewport::forWindow(1280, 720);

    Canvas& canvas(const std::string& name, int sortOrder = 0) {
        auto& c = scene.createObject(name).addComponent<Canvas>();
        c.sortOrder = sortOrder;
        return c;
    }
    // An element at a canvas position (top-left origin, like touches), its pivot at its centre.
    UIElement& element(const std::string& name, GameObject& parent, Rect r) {
        auto& e = scene.createObject(name, &parent).addComponent<UIElement>();
        // Turns r into an offset from the bottom-left corner to the rect's centre. For a parent
        // that fills the canvas, {100, 100, 200, 100} becomes (200, 720 - 150) = (200, 570).
        e.place({0, 0}, {r.x + r.w / 2, kCanvasHeight - (r.y + r.h / 2)}, {r.w, r.h});
        // Must follow place, which puts the pivot on the anchor; left there, the offset would name
        // the rect's bottom-left corner instead of its centre.
        e.pivot = {0.5f, 0.5f};
        return e;
    }
    // Exact counts, so that a callback coming twice shows as well as one that is missing.
    struct Log {
        int press = 0, release = 0, click = 0;
    };
    Button& button(const std::string& name, GameObject& parent, Rect r, Log& log) {
        auto& e = element(name, parent, r);
        e.gameObject().addComponent<UIImage>();
        auto& b = e.gameObject().addComponent<Button>();
        // The callbacks keep a reference to the log, so it must not move or go away while a frame
        // can still press or release this button.
        b.onPress = [&log] { ++log.press; };
        b.onRelease = [&log] { ++log.release; };
        b.onClick = [&log] { ++log.click; };
        return b;
    }

    void frame() {
        // The UI reads the input before beginFrame moves on to the next frame. The other way
        // round, the events just queued would already count as old.
        ui.processInput(scene, input, viewport);
        input.beginFrame();
    }
    // Runs a whole frame for one event. Tests that need two events in the same frame call
    // input.touchEvent themselves.
    void touch(Touch::Phase phase, int id, Vec2 at) {
        input.touchEvent(phase, id, at);
        frame();
    }
    void tap(Vec2 at, int id = 1) {
        touch(Touch::Phase::Began, id, at);
        touch(Touch::Phase::Ended, id, at);
    }
    // Down for one frame and up for the next, so that a following call with the same key is a new
    // press and not a held one.
    void key(SDL_Scancode sc) {
        input.keyEvent(sc, true);
        frame();
        input.keyEvent(sc, false);
        frame();
    }
};

// --- layout ---

struct LayoutCase {
    const char* what;
    // Anchors are fractions of the parent measured from its bottom-left corner, the pivot a
    // fraction of the element itself. The position moves the pivot, with y up, and the size is
    // added to the span between the anchors.
    Vec2 anchorMin, anchorMax, pivot, position, size;
    Rect expected;  // canvas units, top-left origin
};

// Stretched along the bottom, for instance, the span is 1280 and the size -40, so the width is
// 1240; centred on 640 it starts at x 20. It stands on the bottom edge with height 80, so its top
// is at 720 - 80 = 640.
TEST(UiLayout, AnchorsPivotAndSizeFollowTheParentRect) {
    const LayoutCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {200, 100}, {640, 260, 200, 100}},
        {"bottom-left corner, pivot there", {0, 0}, {0, 0}, {0, 0}, {20, 30}, {100, 40}, {20, 650, 100, 40}},
        {"top-right corner, pivot there", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 40}, {1170, 10, 100, 40}},
        {"stretched along the bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {-40, 80}, {20, 640, 1240, 80}},
        {"stretched both ways with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {10, 10, 1260, 700}},
        {"pivot off-centre moves the rect, not the anchor",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 1},
         {0, 0},
         {100, 100},
         {640, 360, 100, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Scene scene("layout");
        auto& root = scene.createObject("Canvas");
        root.addComponent<Canvas>();
        auto& e = scene.createObject("E", &root).addComponent<UIElement>();
        e.anchorMin = c.anchorMin;
        e.anchorMax = c.anchorMax;
        e.pivot = c.pivot;
        e.anchoredPosition = c.position;
        e.sizeDelta = c.size;
        expectRect(e.rectInCanvas(), c.expected.x, c.expected.y, c.expected.w, c.expected.h);
    }
}

TEST(UiLayout, ScaleActsAboutThePivotAndCarriesToChildren) {
    Scene scene("layout");
    auto& root = scene.createObject("Canvas");
    root.addComponent<Canvas>();
    auto& parent = scene.createObject("Panel", &root).addComponent<UIElement>();
    parent.sizeDelta = {400, 200};
    parent.scale = {2, 2};
    // A plain object in between passes the panel's rect on.
    auto& group = scene.createObject("Group", &parent.gameObject());
    auto& child = scene.createObject("Corner", &group).addComponent<UIElement>();
    // Anchor and pivot both sit at the panel's top-right corner, with the offset pointing 10 to
    // the left.
    child.place({1, 1}, {-10, 0}, {50, 50});

    // 400 x 200 about the canvas centre (640, 360) doubles to 800 x 400, which puts the left edge
    // at 640 - 400 = 240 and the top at 360 - 200 = 160.
    expectRect(parent.rectInCanvas(), 240, 160, 800, 400);
    // Inside the doubled panel the child's size and offset double too.
    expectRect(child.rectInCanvas(), 1040 - 20 - 100, 160, 100, 100);
    EXPECT_EQ(child.lossyScale(), Vec2(2, 2));

    // An element scaled about a bottom-left pivot grows up and to the right.
    auto& grow = scene.createObject("Grow", &root).addComponent<UIElement>();
    grow.place({0, 0}, {0, 0}, {100, 100});
    grow.scale = {2, 2};
    // The bottom-left corner stays where it is, so the height of 200 reaches up to 720 - 200 =
    // 520.
    expectRect(grow.rectInCanvas(), 0, 520, 200, 200);

    // The canvas object's own element does not move the canvas: it always spans the reference area.
    auto& own = root.addComponent<UIElement>();
    own.anchoredPosition = {300, 300};
    own.scale = {0.5f, 0.5f};
    // The same rect as before shows that neither the root element's offset nor its half scale got
    // through to the panel.
    expectRect(parent.rectInCanvas(), 240, 160, 800, 400);
}

TEST(UiLayout, SetPivotInCanvasLandsOnThePointInsideAScaledParent) {
    Scene scene("layout");
    auto& root = scene.createObject("Canvas");
    root.addComponent<Canvas>();
    auto& parent = scene.createObject("Panel", &root).addComponent<UIElement>();
    parent.place({0.25f, 0.5f}, {0, 0}, {300, 300});
    parent.scale = {1.5f, 0.5f};
    auto& child = scene.createObject("Knob", &parent.gameObject()).addComponent<UIElement>();
    child.sizeDelta = {40, 40};

    // The parent's scale has to be divided out, differently for each axis: 30 canvas units
    // sideways are an offset of 20 under 1.5, and 30 upwards an offset of 60 under 0.5. The point
    // lies outside the panel, so nothing may clamp it to the parent either.
    child.setPivotInCanvas({700, 100});
    Vec2 p = child.pivotInCanvas();
    EXPECT_NEAR(p.x, 700, 1e-3f);
    EXPECT_NEAR(p.y, 100, 1e-3f);
}

// --- touches ---

TEST_F(UiFixture, HitTestPicksTheTopMostShownInteractableControl) {
    Log lowLog, highLog, laterLog;
    auto& low = canvas("Low", 0);
    auto& high = canvas("High", 5);
    Button& under = button("Under", low.gameObject(), {100, 100, 200, 100}, lowLog);
    Button& over = button("Over", high.gameObject(), {100, 100, 200, 100}, highLog);
    // Later siblings are drawn over earlier ones on the same canvas.
    Button& later = button("Later", low.gameObject(), {250, 100, 200, 100}, laterLog);

    // The lower buttons span x 100 to 300 and 250 to 450. So 150 is on Under, 270 on both, and 320
    // on Later alone, clear of Over, which covers the same area as Under.
    EXPECT_EQ(ui.hitTest(scene, {150, 150}), &over);  // the higher sort order, though made later
    EXPECT_EQ(ui.hitTest(scene, {270, 150}), &over);
    EXPECT_EQ(ui.hitTest(scene, {320, 150}), &later);
    EXPECT_EQ(ui.hitTest(scene, {50, 50}), nullptr);

    high.shown = false;
    EXPECT_EQ(ui.hitTest(scene, {150, 150}), &under);
    EXPECT_EQ(ui.hitTest(scene, {270, 150}), &later);

    // A switched-off control lets the touch through to the one below.
    later.interactable = false;
    EXPECT_EQ(ui.hitTest(scene, {270, 150}), &under);
    EXPECT_EQ(ui.hitTest(scene, {400, 150}), nullptr);

    // So does a disabled canvas component, or an inactive canvas object.
    high.shown = true;
    high.enabled = false;
    EXPECT_EQ(ui.hitTest(scene, {150, 150}), &under);
    high.enabled = true;
    high.gameObject().setActive(false);
    EXPECT_EQ(ui.hitTest(scene, {150, 150}), &under);
    // With the upper canvas inactive and both lower buttons switched off, no control is left under
    // the finger, and the tap must not fall back to one of them.
    under.interactable = false;
    tap({150, 150});
    EXPECT_EQ(lowLog.press + highLog.press + laterLog.press, 0);
}

TEST_F(UiFixture, CanvasesOfOneSortOrderStackInSceneOrderWhenTheyGainTheirCanvasLate) {
    // The first object gets its canvas only after the second one has its own: scene order, not
    // the order the canvases came, puts the second one on top.
    Log firstLog, secondLog;
    auto& first = scene.createObject("First");
    auto& second = canvas("Second");
    Button& top = button("Top", second.gameObject(), {100, 100, 200, 100}, secondLog);
    first.addComponent<Canvas>();
    Button& below = button("Below", first, {100, 100, 200, 100}, firstLog);
    EXPECT_EQ(ui.hitTest(scene, {150, 150}), &top);
    // The sort order outranks the scene order: -1 puts the second canvas below the first, whose
    // order is 0.
    second.sortOrder = -1;
    EXPECT_EQ(ui.hitTest(scene, {150, 150}), &below);

    // A destroyed control leaves with its object: a finger on it afterwards reaches the one below.
    second.sortOrder = 0;
    // destroy only marks the object and endOfFrame removes it, so both are needed before the tap.
    scene.destroy(&top.gameObject());
    scene.endOfFrame();
    tap({150, 150});
    EXPECT_EQ(firstLog.click, 1);
    EXPECT_EQ(secondLog.press, 0);
}

TEST_F(UiFixture, AShownGraphicBlocksWhatIsBelowItUnlessItIgnoresTouches) {
    Log log;
    auto& c = canvas("Menu");
    Button& b = button("Play", c.gameObject(), {100, 100, 200, 100}, log);
    // The label is the button's child: a touch on it reaches the button.
    auto& label = element("Label", b.gameObject(), {100, 100, 200, 100});
    label.gameObject().addComponent<Text>().text = "PLAY";
    EXPECT_EQ(ui.hitTest(scene, {200, 150}), &b);

    auto& panel = element("Panel", c.gameObject(), {0, 0, 400, 400});
    panel.gameObject().addComponent<UIImage>();
    // The panel is a later sibling and covers the button. It is no control itself, so the answer
    // is null and not the button underneath.
    EXPECT_EQ(ui.hitTest(scene, {200, 150}), nullptr);
    tap({200, 150});
    EXPECT_EQ(log.press, 0);

    panel.raycastTarget = false;
    EXPECT_EQ(ui.hitTest(scene, {200, 150}), &b);
    // A plain element without any graphic never catches a touch.
    panel.raycastTarget = true;
    // Touches are switched back on for the panel first, so the disabled image alone explains why
    // the button is reached again.
    panel.gameObject().getComponent<UIImage>()->enabled = false;
    EXPECT_EQ(ui.hitTest(scene, {200, 150}), &b);
}

TEST_F(UiFixture, ClickComesOnlyWhenReleasedOverTheSameButton) {
    Log aLog, bLog;
    auto& c = canvas("Menu");
    button("A", c.gameObject(), {100, 100, 100, 100}, aLog);
    Button& b = button("B", c.gameObject(), {300, 100, 100, 100}, bLog);

    // The button under the finger at its start keeps that finger until it lifts. Lifting over B
    // therefore releases A without a click, and B hears nothing.
    touch(Touch::Phase::Began, 1, {150, 150});
    EXPECT_EQ(aLog.press, 1);
    EXPECT_EQ(aLog.release, 0);
    touch(Touch::Phase::Moved, 1, {350, 150});
    touch(Touch::Phase::Ended, 1, {350, 150});
    EXPECT_EQ(aLog.release, 1);
    EXPECT_EQ(aLog.click, 0);
    EXPECT_EQ(bLog.press + bLog.release + bLog.click, 0);

    // Sliding off and back on still clicks.
    touch(Touch::Phase::Began, 1, {150, 150});
    touch(Touch::Phase::Moved, 1, {50, 50});
    touch(Touch::Phase::Moved, 1, {160, 160});
    touch(Touch::Phase::Ended, 1, {160, 160});
    EXPECT_EQ(aLog.click, 1);

    // A finger that lands beside a button and slides onto it does nothing.
    touch(Touch::Phase::Began, 2, {250, 150});
    // The finger came down at x 250, in the gap between A, which ends at 200, and B, which starts
    // at 300, so it belongs to no button.
    touch(Touch::Phase::Moved, 2, {350, 150});
    touch(Touch::Phase::Ended, 2, {350, 150});
    EXPECT_EQ(bLog.press + bLog.click, 0);
    EXPECT_FALSE(b.isPressed());
}

TEST_F(UiFixture, TwoFingersHoldTwoButtons) {
    Log leftLog, rightLog;
    auto& c = canvas("Controls");
    Button& left = button("Left", c.gameObject(), {0, 500, 200, 200}, leftLog);
    Button& right = button("Right", c.gameObject(), {1000, 500, 200, 200}, rightLog);

    // Both fingers are queued before a single frame, which has to handle the two beginnings
    // together; touch would give them a frame each.
    input.touchEvent(Touch::Phase::Began, 1, {100, 600});
    input.touchEvent(Touch::Phase::Began, 2, {1100, 600});
    frame();
    EXPECT_TRUE(left.isPressed());
    EXPECT_TRUE(right.isPressed());
    // Frames without new events must leave a resting finger's button held.
    frame();
    frame();
    EXPECT_EQ(leftLog.release + rightLog.release, 0);

    // A second finger on a held button is ignored: one press, one release.
    touch(Touch::Phase::Began, 3, {110, 610});
    touch(Touch::Phase::Ended, 3, {110, 610});
    EXPECT_EQ(leftLog.press, 1);
    EXPECT_EQ(leftLog.release, 0);

    touch(Touch::Phase::Ended, 1, {100, 600});
    EXPECT_EQ(leftLog.release, 1);
    EXPECT_FALSE(left.isPressed());
    EXPECT_TRUE(right.isPressed());
    touch(Touch::Phase::Ended, 2, {1100, 600});
    EXPECT_EQ(rightLog.release, 1);
    EXPECT_EQ(rightLog.click, 1);
}

TEST_F(UiFixture, AHeldButtonThatHidesOrSwitchesOffIsReleasedWithoutAClick) {
    Log log, otherLog;
    auto& c = canvas("Controls");
    Button& b = button("Up", c.gameObject(), {0, 0, 200, 200}, log);
    touch(Touch::Phase::Began, 1, {100, 100});
    // Hidden while held, the button is released at the next frame. It then no longer owns the
    // finger, so lifting it later over the button, shown again, brings neither a second release
    // nor a click.
    c.shown = false;
    frame();
    EXPECT_EQ(log.release, 1);
    EXPECT_FALSE(b.isPressed());
    c.shown = true;
    touch(Touch::Phase::Ended, 1, {100, 100});
    EXPECT_EQ(log.release, 1);
    EXPECT_EQ(log.click, 0);

    Button& other = button("Down", c.gameObject(), {300, 0, 200, 200}, otherLog);
    touch(Touch::Phase::Began, 1, {400, 100});
    // Switching the control off counts the same as hiding it, although it is still on the screen.
    other.interactable = false;
    frame();
    EXPECT_EQ(otherLog.release, 1);
    EXPECT_EQ(otherLog.click, 0);
}

TEST_F(UiFixture, EveryWayOfLeavingTheScreenReleasesTheHeldButtonAndDropsTheFocus) {
    // Root canvas (under a holder) > panel with a nested canvas > row > button; and a sibling.
    struct Case {
        const char* what;
        // The table holds plain function pointers, which a lambda can become as long as it
        // captures nothing; that is why the whole tree is passed in and a case picks the one part
        // it needs.
        void (*hide)(GameObject& holder, Canvas& root, GameObject& panel, Canvas& nested, GameObject& row,
                     GameObject& button, GameObject& sibling, Scene& scene);
        // False for the one case that hides an unrelated object: it guards against releasing held
        // buttons whenever anything in the scene changes.
        bool leaves;
    };
    const Case cases[] = {
        {"button inactive", [](auto&, auto&, auto&, auto&, auto&, GameObject& b, auto&, auto&) { b.setActive(false); },
         true},
        {"row inactive", [](auto&, auto&, auto&, auto&, GameObject& r, auto&, auto&, auto&) { r.setActive(false); },
         true},
        {"nested canvas hidden", [](auto&, auto&, auto&, Canvas& n, auto&, auto&, auto&, auto&) { n.shown = false; },
         true},
        {"nested canvas off", [](auto&, auto&, auto&, Canvas& n, auto&, auto&, auto&, auto&) { n.enabled = false; },
         true},
        {"root canvas hidden", [](auto&, Canvas& c, auto&, auto&, auto&, auto&, auto&, auto&) { c.shown = false; },
         true},
        {"holder inactive", [](GameObject& h, auto&, auto&, auto&, auto&, auto&, auto&, auto&) { h.setActive(false); },
         true},
        {"row marked for destruction",
         [](auto&, auto&, auto&, auto&, GameObject& r, auto&, auto&, Scene& s) { s.destroy(&r); }, true},
        {"sibling inactive", [](auto&, auto&, auto&, auto&, auto&, auto&, GameObject& o, auto&) { o.setActive(false); },
         false},
    };
    for (const Case& k : cases) {
        // A case starts with an empty scene, but ui and input live on from the case before, so the
        // focus and the finger have to be settled inside the loop.
        scene.unload();
        Log log, siblingLog;
        auto& holder = scene.createObject("Holder");
        auto& root = scene.createObject("Root", &holder).addComponent<Canvas>();
        auto& panel = scene.createObject("Panel", &root.gameObject());
        // Stretched to the full canvas, as is the row below, so that the button's rect still
        // counts in canvas coordinates three levels down.
        panel.addComponent<UIElement>().stretch();
        auto& nested = panel.addComponent<Canvas>();
        auto& row = scene.createObject("Row", &panel);
        row.addComponent<UIElement>().stretch();
        Button& b = button("Play", row, {100, 100, 200, 100}, log);
        Button& sibling = button("Quit", root.gameObject(), {700, 100, 200, 100}, siblingLog);
        // Keeps the arrow keys from moving to this button, so that a press of RIGHT can give the
        // focus to b alone.
        sibling.focusable = false;

        key(SDL_SCANCODE_RIGHT);
        ASSERT_EQ(ui.focused(scene), &b) << k.what;
        input.touchEvent(Touch::Phase::Began, 1, {150, 150});
        frame();
        ASSERT_TRUE(b.isPressed()) << k.what;
        key(SDL_SCANCODE_RIGHT);  // the finger dropped the focus; take it again
        ASSERT_EQ(ui.focused(scene), &b) << k.what;

        k.hide(holder, root, panel, nested, row, b.gameObject(), sibling.gameObject(), scene);
        // One frame must be enough to notice the change. After the case that destroys the row, b
        // can still be read, because no endOfFrame has removed it yet.
        frame();
        EXPECT_EQ(log.release, k.leaves ? 1 : 0) << k.what;
        EXPECT_EQ(b.isPressed(), !k.leaves) << k.what;
        EXPECT_EQ(ui.focused(scene), k.leaves ? nullptr : &b) << k.what;
        EXPECT_EQ(log.click, 0) << k.what;
        // In the sibling case the button is still held here and clicks on this release, after the
        // click check and while its log still exists. It also frees finger 1 for the next case.
        input.touchEvent(Touch::Phase::Ended, 1, {150, 150});
        frame();
    }
}

TEST_F(UiFixture, ToggleFlipsOnClickAndShowsItsCheckmark) {
    auto& c = canvas("Options");
    auto& e = element("Sound", c.gameObject(), {100, 100, 60, 60});
    auto& t = e.gameObject().addComponent<Toggle>();
    auto& mark = element("Check", e.gameObject(), {100, 100, 60, 60}).gameObject().addComponent<UIImage>();
    t.checkmark = &mark;
    std::vector<bool> seen;
    t.onValueChanged = [&](bool on) { seen.push_back(on); };
    // A frame brings the checkmark in line with the toggle's starting state, which is off.
    frame();
    EXPECT_FALSE(mark.enabled);

    tap({130, 130});  // on the checkmark, which belongs to the toggle
    EXPECT_TRUE(t.isOn());
    EXPECT_TRUE(mark.enabled);
    tap({130, 130});
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    // Sets the state without the callback, so the list keeps the two entries made by the taps.
    t.setIsOnWithoutNotify(true);
    EXPECT_EQ(seen.size(), 2u);
}

// --- focus ---

TEST_F(UiFixture, FocusNavigationReachesEveryShownButtonOfAGridAndALoneOne) {
    auto& c = canvas("Menu");
    // Sized in full before any button is made: the callbacks hold references to the elements,
    // which a growing vector would move. Nine are for the grid and the last one for the lone
    // button.
    std::vector<Log> logs(10);
    std::vector<Button*> all;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            all.push_back(&button("B" + std::to_string(row * 3 + col), c.gameObject(),
                                  {300.f + col * 200, 150.f + row * 150, 160, 100}, logs[size_t(row * 3 + col)]));
    // Stands right of the last column, which ends at x 860, and below the last row, which ends at
    // y 550, so no straight line along a row or column leads to it.
    Button& lone = button("Lone", c.gameObject(), {1050, 560, 120, 80}, logs[9]);
    all.push_back(&lone);
    Log hiddenLog;
    auto& hiddenCanvas = canvas("Hidden");
    hiddenCanvas.shown = false;
    // Placed at the top-left corner, where it would win the first focus if hidden canvases were
    // not left out.
    button("Ghost", hiddenCanvas.gameObject(), {0, 0, 100, 100}, hiddenLog);

    // The first press only takes the focus, to the top-left button.
    key(SDL_SCANCODE_DOWN);
    ASSERT_EQ(ui.focused(scene), all[0]);
    key(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(ui.focused(scene), all[1]);
    key(SDL_SCANCODE_DOWN);
    // From B1 in the top row, down leads to the button straight below, index 1 + 3 = 4.
    EXPECT_EQ(ui.focused(scene), all[4]);

    // Every button can be reached from the start by some walk.
    std::set<Selectable*> reached{all[0]};
    std::vector<Selectable*> todo{all[0]};
    const SDL_Scancode arrows[] = {SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT, SDL_SCANCODE_UP, SDL_SCANCODE_DOWN};
    // Walks the graph of focus moves: a button taken from the list tries the four arrows, and
    // newly found ones join the list. The insert reports a button as new just once, so the walk
    // ends.
    while (!todo.empty()) {
        Selectable* from = todo.back();
        todo.pop_back();
        for (auto sc : arrows) {
            // An arrow moves the focus away, so it has to be put back before the next one is
            // tried.
            ui.setFocus(scene, from);
            key(sc);
            Selectable* to = ui.focused(scene);
            ASSERT_NE(to, nullptr);
            if (reached.insert(to).second) todo.push_back(to);
        }
    }
    // Equality works both ways: no visible button is missed, and the hidden one is not reached.
    EXPECT_EQ(reached, std::set<Selectable*>(all.begin(), all.end()));

    // At an edge the focus stays put.
    ui.setFocus(scene, all[0]);
    key(SDL_SCANCODE_LEFT);
    EXPECT_EQ(ui.focused(scene), all[0]);
}

TEST_F(UiFixture, SubmitClicksTheFocusedButtonAndHidingDropsTheFocus) {
    Log log, otherLog;
    auto& c = canvas("Menu");
    Button& b = button("Play", c.gameObject(), {100, 100, 200, 100}, log);
    auto& other = canvas("Other");
    Button& o = button("Quit", other.gameObject(), {600, 100, 200, 100}, otherLog);
    o.focusable = false;

    key(SDL_SCANCODE_RETURN);  // nothing focused: nothing happens
    EXPECT_EQ(log.click, 0);
    key(SDL_SCANCODE_RIGHT);
    ASSERT_EQ(ui.focused(scene), &b);
    EXPECT_TRUE(b.isFocused());
    key(SDL_SCANCODE_RIGHT);  // the other button does not take the focus
    EXPECT_EQ(ui.focused(scene), &b);
    // One key press and release makes a full click: exactly one press, one release and one click.
    key(SDL_SCANCODE_SPACE);
    EXPECT_EQ(log.press, 1);
    EXPECT_EQ(log.release, 1);
    EXPECT_EQ(log.click, 1);

    c.shown = false;
    frame();
    EXPECT_EQ(ui.focused(scene), nullptr);
    EXPECT_FALSE(b.isFocused());
    // Showing the canvas again does not give the focus back, so the RETURN that follows has
    // nothing to click.
    c.shown = true;
    key(SDL_SCANCODE_RETURN);
    EXPECT_EQ(log.click, 1);
}

TEST_F(UiFixture, FocusIsKeptPerScene) {
    Log log;
    auto& c = canvas("Menu");
    Button& b = button("Play", c.gameObject(), {100, 100, 200, 100}, log);
    key(SDL_SCANCODE_DOWN);
    ASSERT_EQ(ui.focused(scene), &b);

    Scene other("other");
    EXPECT_EQ(ui.focused(other), nullptr);
    // A pass over a scene without controls must not clear the focus remembered for the first one.
    ui.processInput(other, input, viewport);
    EXPECT_EQ(ui.focused(scene), &b);
}

// --- markup and wrapping ---

TEST(UiMarkup, ColourTagsSplitTextIntoRuns) {
    const Color white{1, 1, 1, 1}, yellow = Color::fromBytes(255, 255, 0), red = Color::fromBytes(255, 0, 0);
    struct Case {
        const char* what;
        const char* text;
        std::vector<TextRun> runs;
    };
    // Closing a nested colour returns to the one around it, not to white. What is not a
    // well-formed tag stays in the text, and so does a closing tag whose opening was malformed, as
    // with the three-digit colour.
    const Case cases[] = {
        {"plain", "HELLO", {{"HELLO", white}}},
        {"empty", "", {}},
        {"one tag",
         "<color=#FFFF00>EASY MODE</color>: Enable easy mode.",
         {{"EASY MODE", yellow}, {": Enable easy mode.", white}}},
        {"two tags and a line break",
         "<color=#FFFF00>A</color>: x\n\n<color=#FF0000>B</color>: y",
         {{"A", yellow}, {": x\n\n", white}, {"B", red}, {": y", white}}},
        {"nested",
         "<color=#FF0000>r<color=#FFFF00>y</color>r</color>w",
         {{"r", red}, {"y", yellow}, {"r", red}, {"w", white}}},
        {"lower-case hex and tag", "<COLOR=#ff0000>r</COLOR>", {{"r", red}}},
        {"close with nothing open stays", "a</color>b", {{"a</color>b", white}}},
        {"malformed tags stay",
         "<color=#FFF>x</color> <b>y</b> 1 < 2",
         {{"<color=#FFF>x</color> <b>y</b> 1 < 2", white}}},
        {"unclosed runs to the end", "<color=#FF0000>abc", {{"abc", red}}},
        {"alpha in the tag", "<color=#FF000080>a</color>", {{"a", Color::fromBytes(255, 0, 0, 128)}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(parseColorMarkup(c.text, white), c.runs);
    }
    // A six-digit colour keeps the text's own alpha.
    auto faded = parseColorMarkup("<color=#FFFF00>a</color>", {1, 1, 1, 0.5f});
    ASSERT_EQ(faded.size(), 1u);
    EXPECT_FLOAT_EQ(faded[0].color.a, 0.5f);
}

// Joins the runs of a line and drops their colours, so that the places of the breaks can be
// compared on their own.
std::vector<std::string> lineTexts(const std::vector<TextLine>& lines) {
    std::vector<std::string> out;
    for (const auto& l : lines) {
        std::string s;
        for (const auto& r : l.runs) s += r.text;
        out.push_back(s);
    }
    return out;
}

TEST(UiMarkup, WrapBreaksAtSpacesAndLineBreaks) {
    // Ten units a character make the widths exact without a font: "one two" is 70 and fits into
    // 100, while "one two three" would be 130.
    auto tenPerChar = [](std::string_view s) { return 10.f * float(s.size()); };
    const Color w{1, 1, 1, 1};
    struct Case {
        const char* what;
        const char* text;
        float width;
        std::vector<std::string> lines;
    };
    // A word of exactly 100 still fits, and one of 150 gets a line to itself without being split.
    // The space at a break disappears, and a width of 0 turns wrapping off.
    const Case cases[] = {
        {"fits", "one two", 100, {"one two"}},
        {"breaks at the last space that fits", "one two three four", 100, {"one two", "three four"}},
        {"a word exactly filling the line", "abcdefghij k", 100, {"abcdefghij", "k"}},
        {"a word longer than the line stands alone", "a abcdefghijklmno b", 100, {"a", "abcdefghijklmno", "b"}},
        {"explicit breaks, empty lines kept", "a\n\nb", 100, {"a", "", "b"}},
        {"CR LF is one break", "a\r\nb", 100, {"a", "b"}},
        {"no wrapping without a width", "one two three four", 0, {"one two three four"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(lineTexts(wrapRuns({{c.text, w}}, c.width, tenPerChar)), c.lines);
    }

    // Colours survive the breaks, and a word may change colour in the middle.
    const Color y = Color::fromBytes(255, 255, 0);
    // The word "SOUND:" is made of two runs, and the change of colour inside it is no place to
    // break. "SOUND: on" has nine characters, so it fills the width of 90 exactly and "off" moves
    // down.
    auto lines = wrapRuns(parseColorMarkup("<color=#FFFF00>SOUND</color>: on off", w), 90, tenPerChar);
    ASSERT_EQ(lineTexts(lines), (std::vector<std::string>{"SOUND: on", "off"}));
    ASSERT_EQ(lines[0].runs.size(), 2u);
    EXPECT_EQ(lines[0].runs[0], (TextRun{"SOUND", y}));
    EXPECT_EQ(lines[0].runs[1], (TextRun{": on", w}));
    EXPECT_FLOAT_EQ(lines[0].width, 90);  // trailing spaces do not count
}

// --- joystick ---

TEST(UiJoystick, DeadZoneAxesAndSnappingShapeTheValue) {
    struct Case {
        const char* what;
        Vec2 deflection;
        float deadZone;
        AxisOptions axes;
        bool snapX, snapY;
        Vec2 expected;
    };
    const auto both = AxisOptions::Both;
    // What lies beyond the dead zone is stretched back to the full range: (0.6 - 0.2) / (1 - 0.2)
    // = 0.5. A deflection of (3, 4) has length 5 and shrinks to (0.6, 0.8). With both axes
    // snapped, x is dropped at 20 degrees from vertical and kept at 30, and y is kept at 60 and
    // dropped at 70.
    const Case cases[] = {
        {"inside the dead zone", {0.1f, 0.1f}, 0.2f, both, false, false, {0, 0}},
        {"rescaled from the dead zone's edge", {0.6f, 0}, 0.2f, both, false, false, {0.5f, 0}},
        {"full deflection reaches 1", {0, -1}, 0.2f, both, false, false, {0, -1}},
        {"beyond the base is clamped", {3, 4}, 0, both, false, false, {0.6f, 0.8f}},
        {"horizontal only drops y", {0.3f, 0.9f}, 0, AxisOptions::Horizontal, false, false, {0.3f, 0}},
        {"vertical only drops x", {0.3f, -0.9f}, 0, AxisOptions::Vertical, false, false, {0, -0.9f}},
        {"diagonal snaps to both", {0.5f, 0.5f}, 0, both, true, true, {1, 1}},
        {"near straight up: no x", {0.1f, 0.9f}, 0, both, true, true, {0, 1}},
        {"near straight down: no x", {-0.1f, -0.9f}, 0, both, true, true, {0, -1}},
        {"near sideways: no y", {-0.9f, 0.1f}, 0, both, true, true, {-1, 0}},
        {"30 degrees from up keeps x", {0.5f, 0.866f}, 0, both, true, true, {1, 1}},
        {"20 degrees from up drops x", {0.342f, 0.94f}, 0, both, true, true, {0, 1}},
        {"60 degrees from up keeps y", {0.866f, 0.5f}, 0, both, true, true, {1, 1}},
        {"70 degrees from up drops y", {0.94f, 0.342f}, 0, both, true, true, {1, 0}},
        {"110 degrees from up drops y", {0.94f, -0.342f}, 0, both, true, true, {1, 0}},
        {"snap x only leaves y alone", {0.9f, 0.1f}, 0, both, true, false, {1, 0.1f}},
        {"one axis: the sign alone", {-0.2f, 0}, 0, AxisOptions::Horizontal, true, true, {-1, 0}},
        {"zero stays zero", {0, 0}, 0, both, true, true, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Vec2 v = OnScreenJoystick::shapeInput(c.deflection, c.deadZone, c.axes, c.snapX, c.snapY);
        EXPECT_NEAR(v.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(v.y, c.expected.y, 1e-4f);
    }
}

struct UiJoystickFixture : UiFixture {
    // These point at components owned by the scene and are null until build has run.
    OnScreenJoystick* stick = nullptr;
    UIElement* base = nullptr;
    UIElement* knob = nullptr;

    // A touch area over the left half of the bottom, a base of radius 100 centred at (300, 500).
    void build(JoystickKind kind, float scale = 1) {
        auto& c = canvas("Joy");
        auto& area = element("Area", c.gameObject(), {0, 300, 640, 420});
        stick = &area.gameObject().addComponent<OnScreenJoystick>();
        stick->kind = kind;
        stick->deadZone = 0.1f;
        base = &scene.createObject("Base", &area.gameObject()).addComponent<UIElement>();
        // The offset starts at the area's bottom-left corner, canvas point (0, 720), so the centre
        // lands at (300, 720 - 220) = (300, 500). Dividing the size by the scale keeps the base
        // 200 units wide on screen for any scale.
        base->place({0, 0}, {300, 220}, {200 / scale, 200 / scale});
        // Has to come after place, which would otherwise leave the pivot at the anchor and the
        // base off its centre.
        base->pivot = {0.5f, 0.5f};
        base->scale = {scale, scale};
        base->gameObject().addComponent<UIImage>();
        knob = &scene.createObject("Handle", &base->gameObject()).addComponent<UIElement>();
        knob->sizeDelta = {60, 60};
        knob->gameObject().addComponent<UIImage>();
        stick->background = base;
        stick->handle = knob;
    }
};

TEST_F(UiJoystickFixture, FixedBaseFollowsOneFingerAndReturnsOnRelease) {
    build(JoystickKind::Fixed, 2);  // the base's scale counts: its radius is 100 canvas units
    ASSERT_NEAR(base->rectInCanvas().centre().x, 300, 1e-3f);
    ASSERT_NEAR(base->rectInCanvas().centre().y, 500, 1e-3f);

    touch(Touch::Phase::Began, 4, {350, 500});
    // 50 units to the right on a radius of 100 is a deflection of 0.5, and the dead zone of 0.1
    // turns that into 0.4 / 0.9, about 0.444. Reading the radius without the base's scale would
    // give 50 and a full deflection.
    EXPECT_NEAR(stick->value().x, (0.5f - 0.1f) / 0.9f, 1e-4f);
    EXPECT_NEAR(stick->value().y, 0, 1e-4f);
    // Up on the screen is +y; far outside the base and the area it is still this finger's.
    touch(Touch::Phase::Moved, 4, {300, 100});
    EXPECT_NEAR(stick->value().y, 1, 1e-4f);
    // The finger is 400 units above the centre, but the handle goes no further than the radius:
    // 500 - 100 = 400.
    EXPECT_NEAR(knob->pivotInCanvas().y, 400, 1e-3f);  // the handle stops at the base's rim
    // Another finger in the area is not taken.
    touch(Touch::Phase::Began, 5, {100, 600});
    EXPECT_NEAR(stick->value().y, 1, 1e-4f);

    // Letting go resets both the value and the handle's offset; game code reading the stick
    // afterwards gets zero.
    touch(Touch::Phase::Ended, 4, {300, 100});
    EXPECT_EQ(stick->value(), Vec2(0, 0));
    EXPECT_EQ(knob->anchoredPosition, Vec2(0, 0));
    EXPECT_NEAR(base->rectInCanvas().centre().x, 300, 1e-3f);
}

TEST_F(UiJoystickFixture, AdaptiveBaseJumpsToTheFingerAndGoesHomeAfter) {
    build(JoystickKind::Adaptive);
    stick->snapX = stick->snapY = true;

    touch(Touch::Phase::Began, 1, {500, 400});
    Rect b = base->rectInCanvas();
    EXPECT_NEAR(b.centre().x, 500, 1e-3f);
    EXPECT_NEAR(b.centre().y, 400, 1e-3f);
    // The base is now centred under the finger, so the touch itself gives no deflection; movement
    // is measured from where the finger landed.
    EXPECT_EQ(stick->value(), Vec2(0, 0));

    // 60 left and 10 down is about 9 degrees off the horizontal, so y is dropped. The next move,
    // 60 left and 60 up, is a true diagonal and keeps both axes.
    touch(Touch::Phase::Moved, 1, {440, 410});  // left and a little down: snaps to left
    EXPECT_EQ(stick->value(), Vec2(-1, 0));
    touch(Touch::Phase::Moved, 1, {440, 340});
    EXPECT_EQ(stick->value(), Vec2(-1, 1));

    touch(Touch::Phase::Ended, 1, {440, 340});
    EXPECT_EQ(stick->value(), Vec2(0, 0));
    EXPECT_NEAR(base->rectInCanvas().centre().x, 300, 1e-3f);
    EXPECT_NEAR(base->rectInCanvas().centre().y, 500, 1e-3f);

    // Outside the touch area nothing happens.
    touch(Touch::Phase::Began, 2, {900, 400});
    EXPECT_FALSE(stick->isPressed());
}

// --- dump and press points ---

TEST_F(UiFixture, DumpListsCanvasesAndTheTextsThatShow) {
    auto& menu = canvas("Menu");
    auto& hidden = canvas("Pause");
    hidden.shown = false;
    auto& title = element("Title", menu.gameObject(), {0, 0, 400, 80}).gameObject().addComponent<Text>();
    title.text = "<color=#FFFF00>BRICK</color>FIRE";
    element("Score", menu.gameObject(), {0, 100, 400, 80}).gameObject().addComponent<Text>().text = "000100";
    element("Score", menu.gameObject(), {0, 200, 400, 80}).gameObject().addComponent<Text>().text = "3";
    element("Paused", hidden.gameObject(), {0, 0, 400, 80}).gameObject().addComponent<Text>().text = "PAUSE";
    auto& off = element("Off", menu.gameObject(), {0, 300, 400, 80}).gameObject().addComponent<Text>();
    off.text = "gone";
    // The three texts that stay out are hidden in different ways: a disabled component here, then
    // an inactive object, then a nested canvas that is not shown.
    off.enabled = false;
    auto& inactive = element("Inactive", menu.gameObject(), {0, 400, 400, 80});
    inactive.gameObject().addComponent<Text>().text = "gone too";
    inactive.gameObject().setActive(false);
    // A canvas inside a canvas hides its own part.
    auto& sub = element("Sub", menu.gameObject(), {0, 500, 400, 200});
    sub.gameObject().addComponent<Canvas>().shown = false;
    element("Hint", sub.gameObject(), {0, 500, 400, 80}).gameObject().addComponent<Text>().text = "hidden";

    Json canvases = Json::object(), texts = Json::object();
    ui.dump(scene, canvases, texts);
    // Compared as text, so the order of the names counts too. The nested canvas is listed beside
    // the outer ones under its own name.
    EXPECT_EQ(canvases.dump(), R"({"Menu":true,"Pause":false,"Sub":false})");
    // Texts appear with their markup as set. A second element of the same name gets "#2" added, so
    // it does not overwrite the first.
    EXPECT_EQ(texts.dump(), R"({"Title":"<color=#FFFF00>BRICK</color>FIRE","Score":"000100","Score#2":"3"})");
}

TEST_F(UiFixture, PressPointIsTheCentreOfTheTopMostShownElementOfThatName) {
    Log log;
    auto& back = canvas("Back", 0);
    auto& front = canvas("Front", 1);
    button("Ok", back.gameObject(), {0, 0, 100, 100}, log);
    button("Ok", front.gameObject(), {200, 300, 100, 50}, log);
    auto p = ui.pressPoint(scene, "Ok");
    ASSERT_TRUE(p);
    // The centre of {200, 300, 100, 50} on the higher canvas: 200 + 50 and 300 + 25.
    EXPECT_EQ(*p, Vec2(250, 325));
    front.shown = false;
    EXPECT_EQ(ui.pressPoint(scene, "Ok"), std::optional<Vec2>(Vec2(50, 50)));
    back.shown = false;
    // No point is returned for a name that exists but is hidden, just as for one that does not
    // exist at all.
    EXPECT_FALSE(ui.pressPoint(scene, "Ok"));
    EXPECT_FALSE(ui.pressPoint(scene, "Nobody"));
}

TEST_F(UiFixture, ControlsOfAFreshSceneAreNeverTakenForOldOnes) {
    // A scene loaded again can sit at the same address with objects at the same addresses; held
    // fingers and the focus of the old one must not reach the new one's controls.
    Log oldLog, newLog;
    {
        auto& c = canvas("Menu");
        button("Play", c.gameObject(), {0, 0, 100, 100}, oldLog);
    }
    // Leaves the old button with both ties that could go stale: a finger holding it and, after the
    // key, the focus.
    touch(Touch::Phase::Began, 1, {50, 50});
    key(SDL_SCANCODE_DOWN);
    // The UI system is not told about the unload here; it has to find out by itself that its
    // remembered controls are gone.
    scene.unload();
    {
        auto& c = canvas("Menu");
        button("Play", c.gameObject(), {0, 0, 100, 100}, newLog);
    }
    // The old finger lifts inside the new button's rect, which would count as a release and a
    // click if the new button were taken for the old one.
    touch(Touch::Phase::Ended, 1, {50, 50});
    EXPECT_EQ(newLog.release + newLog.click, 0);
    EXPECT_EQ(ui.focused(scene), nullptr);
}

}  // namespace
