// Sprite files, the animator, world drawing through the headless platform, and the window
// backend's event routing.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/services/Resources.h"

using namespace engine;

namespace {

// Colours are packed as 0xRRGGBBAA, the layout of Sprite::rgba and of the pixels
// RenderDraw::draw() reads back, so the tests compare them as plain integers.
constexpr uint32_t kRed = 0xFF0000FF, kGreen = 0x00FF00FF, kBlue = 0x0000FFFF, kWhite = 0xFFFFFFFF;

// Counts the Error lines held in the shared log, whoever wrote them. A test that wants its own
// count has to call Log::clear() first.
int errorCount() {
    int n = 0;
    for (auto& l : Log::lines())
        if (l.level == Log::Level::Error) ++n;
    return n;
}

// A library over an empty asset folder, so that only what a test parses is in it.
struct EmptyAssets {
    // The path must stay declared above resources, because members are initialised in declaration
    // order and resources is built from it.
    std::filesystem::path root = std::filesystem::temp_directory_path() / "brickfire-render-test-empty";
    Resources resources{root};
};

// ---------------------------------------------------------------- sprite files

TEST(RenderSpriteFormat, FramesSideBySideWithPaletteAndSheetSettings) {
    // Parses one sheet with every setting and checks both frames pixel by pixel. Spaces inside a
    // row are dropped and the blank row is skipped, so "r.g  ggg" is six pixels, which size 3 2
    // cuts into two frames of three. With ppu 4, a 3 x 2 frame measures 0.75 x 0.5 world units.
    EmptyAssets a;
    SpriteLibrary lib(a.resources);
    std::vector<std::string> errors;
    const std::string text =
        "# two frames, spaces between them\n"
        "colour r #ff0000\n"
        "colour g 00ff0080\n"
        "sheet blink\n"
        "size 3 2\n"
        "ppu 4\n"
        "pivot 0.25 0\n"
        "pixels\n"
        "r.g  ggg\n"
        "\n"
        ".r.  r.r\n"
        "end\n";
    // errors[0] is evaluated only when the assertion fails, so the empty list of a successful
    // parse is not indexed.
    ASSERT_TRUE(lib.parse(text, "fx.sprite", errors)) << errors[0];
    auto frames = lib.frames("fx/blink");
    ASSERT_EQ(frames.size(), 2u);
    const Sprite& f0 = *frames[0];
    EXPECT_EQ(f0.name, "fx/blink#0");
    EXPECT_EQ(f0.width, 3);
    EXPECT_EQ(f0.height, 2);
    EXPECT_FLOAT_EQ(f0.pixelsPerUnit, 4);
    EXPECT_EQ(f0.pivot, (Vec2{0.25f, 0}));
    // Pixels are stored row by row from the top: "r.g" and then ".r.". A dot becomes 0, fully
    // transparent; six hex digits get alpha FF, eight carry their own, and the leading # is
    // optional.
    EXPECT_EQ(f0.rgba, (std::vector<uint32_t>{kRed, 0, 0x00FF0080, 0, kRed, 0}));
    EXPECT_EQ(frames[1]->rgba, (std::vector<uint32_t>{0x00FF0080, 0x00FF0080, 0x00FF0080, kRed, 0, kRed}));
    EXPECT_EQ(frames[1]->worldSize(), (Vec2{0.75f, 0.5f}));
}

// A full name is the file path without its extension, then the sheet, then # and the frame number.
// Shorter names fall back to the first frame, or to the file's first sheet.
TEST(RenderSpriteFormat, LookupByFrameSheetAndFileNames) {
    EmptyAssets a;
    SpriteLibrary lib(a.resources);
    std::vector<std::string> errors;
    const std::string text =
        "colour r #ff0000\n"
        "colour b #0000ff\n"
        "sheet first\npixels\nr\nend\n"
        "sheet anim\nsize 1 1\npixels\nrb\nend\n";
    ASSERT_TRUE(lib.parse(text, "skin1/blocks.sprite", errors));
    EXPECT_EQ(lib.get("skin1/blocks/anim#1")->rgba[0], kBlue);
    // This compares references, so both names have to lead to the very same Sprite object and not
    // to two equal copies.
    EXPECT_EQ(lib.get("skin1/blocks/anim"), lib.get("skin1/blocks/anim#0"));
    EXPECT_EQ(lib.get("skin1/blocks")->name, "skin1/blocks/first");  // a file alone: its first sheet
    EXPECT_TRUE(lib.has("skin1/blocks/first#0"));
    EXPECT_FALSE(lib.has("skin1/blocks/anim#2"));
    // The names come back sorted, not in file order: "anim" is listed before "first" although it
    // was parsed after it.
    EXPECT_EQ(lib.sheetNames(), (std::vector<std::string>{"skin1/blocks/anim", "skin1/blocks/first"}));
}

// A missing name is logged the first time it is asked for, whether through get() or frames(). Here
// "x/none" is requested three times and "x/one#5" once, which makes two errors.
TEST(RenderSpriteFormat, MissingNamesGiveAMagentaPlaceholderAndOneErrorEach) {
    EmptyAssets a;
    SpriteLibrary lib(a.resources);
    std::vector<std::string> errors;
    ASSERT_TRUE(lib.parse("colour r #ff0000\nsheet one\npixels\nr\nend\n", "x.sprite", errors));
    Log::clear();
    SpriteRef p = lib.get("x/none");
    lib.get("x/none");
    lib.frames("x/none");
    SpriteRef past = lib.get("x/one#5");  // a frame past the end is missing too
    EXPECT_EQ(errorCount(), 2);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->name, "x/none");
    EXPECT_GT(p->width, 0);
    EXPECT_EQ(p->rgba[0], 0xFF00FFFFu);
    EXPECT_EQ(past->rgba[0], 0xFF00FFFFu);
    // A missing sheet still yields one placeholder frame, so a caller may take the first element
    // without checking for an empty list.
    EXPECT_EQ(lib.frames("x/none").size(), 1u);
    Log::clear();
}

// A sheet takes its colours while its rows are read. Redefining "c" for sheet b therefore leaves
// sheet a red.
TEST(RenderSpriteFormat, PaletteHoldsForTheLinesThatFollow) {
    EmptyAssets a;
    SpriteLibrary lib(a.resources);
    std::vector<std::string> errors;
    const std::string text =
        "colour c #ff0000\nsheet a\npixels\nc\nend\n"
        "colour c #00ff00\nsheet b\npixels\nc\nend\n";
    ASSERT_TRUE(lib.parse(text, "p.sprite", errors));
    EXPECT_EQ(lib.get("p/a")->rgba[0], kRed);
    EXPECT_EQ(lib.get("p/b")->rgba[0], kGreen);
}

// Appends one faulty piece to a good sheet and checks three things: the fault is reported once, it
// carries the right line number, and the good sheet survives.
TEST(RenderSpriteFormat, FaultsNameTheLineAndDropOnlyTheirSheet) {
    // Every text starts with a good sheet on lines 1 to 5; the faulty part starts on line 6.
    const std::string good = "colour r #ff0000\nsheet good\npixels\nr\nend\n";
    struct Case {
        const char* what;
        std::string rest;
        // Only the beginning is compared, so the rest of a message can be reworded without
        // touching the table.
        std::string expected;  // the start of the one error
    };
    const std::vector<Case> cases = {
        {"ragged row", "sheet bad\npixels\nrr\nr\nend\n", "f.sprite:9: row of 1 pixels"},
        {"unknown colour", "sheet bad\npixels\nrx\nend\n", "f.sprite:8: unknown colour 'x'"},
        {"not whole frames", "sheet bad\nsize 2 1\npixels\nrrr\nend\n", "f.sprite:10: sheet \"bad\" is 3 pixels wide"},
        {"wrong height", "sheet bad\nsize 1 2\npixels\nr\nend\n", "f.sprite:10: sheet \"bad\" has 1 rows"},
        {"no end", "sheet bad\npixels\nr\n", "f.sprite:8: sheet \"bad\" has no \"end\""},
        {"no rows", "sheet bad\npixels\nend\n", "f.sprite:8: sheet \"bad\" has no pixel rows"},
        {"dot redefined", "colour . #ffffff\n", "f.sprite:6: '.' cannot be"},
        {"bad hex", "sheet bad\ncolour q #12345\npixels\nr\nend\n", "f.sprite:7: bad colour"},
        {"bad ppu", "sheet bad\nppu 0\npixels\nr\nend\n", "f.sprite:7: expected: ppu"},
        {"twice", "sheet good\npixels\nrr\nend\n", "f.sprite:6: sheet \"good\" appears twice"},
        {"unknown line", "sheet bad\nframes 2\npixels\nr\nend\n", "f.sprite:7: unknown line \"frames\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EmptyAssets a;
        SpriteLibrary lib(a.resources);
        std::vector<std::string> errors;
        // parse() returns false for a fault anywhere in the text, even though it keeps the sheets
        // that were sound.
        EXPECT_FALSE(lib.parse(good + c.rest, "f.sprite", errors));
        std::string all;
        for (auto& e : errors) all += e + "\n";
        // Exactly one error is expected: the remaining lines of a rejected sheet must not set off
        // further reports.
        ASSERT_EQ(errors.size(), 1u) << all;
        // rfind with position 0 can match only at the start of the string, which makes this a
        // prefix test.
        EXPECT_EQ(errors[0].rfind(c.expected, 0), 0u) << errors[0];
        // In the "twice" case the second "good" is two pixels wide, so a width of 1 shows that the
        // duplicate did not replace the first.
        EXPECT_EQ(lib.get("f/good")->width, 1);  // the good sheet is kept as it was
        EXPECT_FALSE(lib.has("f/bad"));
        Log::clear();
    }
}

TEST(RenderSpriteFormat, ShippedSpriteFilesAllParse) {
    Resources res(Resources::defaultRoot());
    SpriteLibrary lib(res);
    std::string error;
    EXPECT_TRUE(lib.loadAll(error)) << error;
    auto ball = lib.frames("demo/ball");
    // Two frames or more also rule out a missing sheet, since that would come back as a single
    // placeholder.
    EXPECT_GE(ball.size(), 2u);
    Log::clear();
}

// ---------------------------------------------------------------- animator

SpriteRef solid(const std::string& name, uint32_t rgba = kWhite, int w = 1, int h = 1, float ppu = 1) {
    // With the default arguments this is one pixel at one pixel per unit, a square of one world
    // unit. The pivot is left at Sprite's own default, which the drawing tests count on being the
    // middle.
    auto s = std::make_shared<Sprite>();
    s->name = name;
    s->width = w;
    s->height = h;
    s->pixelsPerUnit = ppu;
    s->rgba.assign(size_t(w * h), rgba);
    return s;
}

// The frames are named name#0, name#1 and so on, so a test can tell from the renderer's sprite
// which state and frame is showing.
std::vector<SpriteRef> strip(const std::string& name, int count) {
    std::vector<SpriteRef> out;
    for (int i = 0; i < count; ++i) out.push_back(solid(name + "#" + std::to_string(i)));
    return out;
}

// Stands in for game code that listens for an animation's end: it binds the method name "finished"
// and counts the calls that reach it.
class Receiver : public Behaviour {
public:
    int ended = 0;
    Receiver() {
        bind("finished", [this] { ++ended; });
    }
};

// Runs a real scene by hand, one frame() at a time, with the global services pointing at this
// fixture's clock and scene manager. Tests build controllers, attach them through actor() and read
// the state, frame and sprite after each step.
class RenderAnimator : public ::testing::Test {
protected:
    Clock clock;
    SceneManager scenes;
    // Seconds that one frame() advances the clock. A test may change it before its first frame.
    double step = 0.1;

    void SetUp() override {
        services().clock = &clock;
        services().scenes = &scenes;
        scenes.registerScene("t", [](Scene&) {});
        scenes.load("t");
        // load() only requests the scene; it becomes current here. Without this call scene() would
        // have nothing to dereference.
        scenes.applyPendingLoad();
    }
    void TearDown() override {
        // The scene is unloaded while the services are still set, so its objects can reach them as
        // they go. The reset comes afterwards because the services point at members of this
        // fixture, which is about to be destroyed.
        scenes.unloadCurrent();
        services() = Services{};
        Log::clear();
    }
    Scene& scene() { return *scenes.current(); }
    void frame() {
        // The clock moves first, so the components updated by runFrame() see this frame's time
        // step.
        clock.advance(step);
        scene().runFrame();
    }
    // Plain pointers into the current scene, which owns the objects; they are of no use once it is
    // unloaded.
    struct Actor {
        GameObject* obj;
        Animator* anim;
        SpriteRenderer* sr;
    };
    // Builds an object with a renderer and an animator and wakes it. The animator gets no target,
    // so it writes to the SpriteRenderer on its own object. The controller is set before
    // awakeNew(), so it is in place when the components wake.
    Actor actor(AnimatorControllerRef c, GameObject* parent = nullptr) {
        GameObject& o = scene().createObject("actor", parent);
        auto& sr = o.addComponent<SpriteRenderer>();
        auto& a = o.addComponent<Animator>();
        a.controller = std::move(c);
        scene().awakeNew();
        return {&o, &a, &sr};
    }
};

// The order of addState() is the priority order. "death" wins although the ladder and speed
// conditions hold too, and "stand", which has no conditions, has to come last because nothing
// after it could be reached.
TEST_F(RenderAnimator, TheFirstStateWhoseConditionsAllHoldIsPlayed) {
    auto c = std::make_shared<AnimatorController>();
    c->addState("death").whenBool("onDeath", true).play(strip("death", 1), 0.1f, false);
    c->addState("climb").whenBool("onLadder", true).whenAbove("speedV", 0.01f).play(strip("climb", 1), 0.1f);
    c->addState("still").whenBool("onLadder", true).play(strip("still", 1), 0.1f);
    c->addState("run").whenAbove("speed", 0.01f).play(strip("run", 1), 0.1f);
    c->addState("slow").whenBelow("speed", -0.5f).play(strip("slow", 1), 0.1f);
    c->addState("stand").play(strip("stand", 1), 0.1f);

    struct Case {
        std::vector<std::pair<const char*, bool>> bools;
        std::vector<std::pair<const char*, float>> floats;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {{}, {}, "stand"},  // unknown parameters read false and 0
        {{{"onDeath", true}, {"onLadder", true}}, {{"speed", 1}, {"speedV", 1}}, "death"},
        {{{"onLadder", true}}, {{"speedV", 1}}, "climb"},
        {{{"onLadder", true}}, {{"speedV", 0.01f}}, "still"},  // "above" is strict
        {{}, {{"speed", 0.5f}}, "run"},
        {{}, {{"speed", -1}}, "slow"},
        {{{"onLadder", false}}, {{"speedV", 1}}, "stand"},
    };
    for (const Case& k : cases) {
        // Every case gets a fresh actor on the same controller. Parameters belong to the animator,
        // so values set for one case do not leak into the next.
        auto a = actor(c);
        for (auto& [n, v] : k.bools) a.anim->setBool(n, v);
        for (auto& [n, v] : k.floats) a.anim->setFloat(n, v);
        frame();
        EXPECT_EQ(a.anim->currentState(), k.expected);
        EXPECT_EQ(a.sr->sprite->name, std::string(k.expected) + "#0");
    }
    // An animator that is on no object still stores and returns parameters.
    Animator probe;
    EXPECT_FALSE(probe.getBool("never"));
    EXPECT_EQ(probe.getFloat("never"), 0.f);
    probe.setFloat("made", 2.5f);
    EXPECT_EQ(probe.getFloat("made"), 2.5f);
}

TEST_F(RenderAnimator, FramesAdvanceByFrameTimeAndRestartOnAStateChange) {
    step = 0.02;  // 50 frames a second: sums of 0.02 fall a hair short of each tenth
    auto c = std::make_shared<AnimatorController>();
    c->addState("run").whenAbove("speed", 0).play(strip("run", 3), 0.1f);
    c->addState("stand").play(strip("stand", 2), 0.06f);
    auto a = actor(c);
    a.anim->setFloat("speed", 1);
    std::vector<int> seen;
    for (int i = 0; i < 16; ++i) {
        frame();
        seen.push_back(a.anim->currentFrame());
        EXPECT_EQ(a.sr->sprite->name, "run#" + std::to_string(seen.back()));
    }
    // The frame that enters a state shows picture 0 and counts no time. Five more steps of 0.02 s
    // make 0.1 s, so the sixth entry is 1; fifteen steps make 0.3 s, the full length of three
    // pictures, and the sixteenth entry wraps to 0. The short floating-point sums must be
    // tolerated, or each change would come one frame late.
    EXPECT_EQ(seen, (std::vector<int>{0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 0}));

    a.anim->setFloat("speed", 0);
    seen.clear();
    for (int i = 0; i < 7; ++i) {
        frame();
        seen.push_back(a.anim->currentFrame());
    }
    EXPECT_EQ(a.anim->currentState(), "stand");
    // The new state starts at picture 0 with a timer of its own. At 0.06 s a picture and 0.02 s a
    // step, each lasts three frames, and the seventh wraps.
    EXPECT_EQ(seen, (std::vector<int>{0, 0, 0, 1, 1, 1, 0}));
}

TEST_F(RenderAnimator, AnEndedStateCallsItsEventOnceOnTheObjectAndItsParentAndHoldsItsLastFrame) {
    auto c = std::make_shared<AnimatorController>();
    // The false makes the state play once instead of looping. play() returns the state, so the
    // name of the method to call at its end can be set in the same statement.
    c->addState("death").whenBool("onDeath", true).play(strip("death", 3), 0.1f, false).endEvent = "finished";
    c->addState("stand").play(strip("stand", 1), 0.1f);
    GameObject& body = scene().createObject("runner");
    auto& onBody = body.addComponent<Receiver>();
    auto a = actor(c, &body);
    auto& onSkin = a.obj->addComponent<Receiver>();
    // actor() has already woken what existed then; the receiver added to the skin afterwards needs
    // this second call.
    scene().awakeNew();

    // One frame in "stand" comes first, so that "death" is entered as a change from another state.
    frame();
    a.anim->setBool("onDeath", true);
    std::vector<int> ends;
    for (int i = 0; i < 6; ++i) {
        frame();
        ends.push_back(onBody.ended);
    }
    // Entered in the first of these frames; three frames of 0.1 s are over three frames later.
    EXPECT_EQ(ends, (std::vector<int>{0, 0, 0, 1, 1, 1}));
    EXPECT_EQ(onSkin.ended, 1);
    EXPECT_EQ(a.sr->sprite->name, "death#2");

    // Leaving and coming back plays it, and ends it, again.
    a.anim->setBool("onDeath", false);
    // A frame with the flag off lets "stand" take over. Without it the animator would see no
    // change of state and would stay on the finished "death".
    frame();
    a.anim->setBool("onDeath", true);
    // Four frames: one to enter the state and three of 0.1 s to play it out.
    for (int i = 0; i < 4; ++i) frame();
    EXPECT_EQ(onBody.ended, 2);
}

TEST_F(RenderAnimator, ADisabledAnimatorOrAStoppedClockFreezesTheFrame) {
    auto c = std::make_shared<AnimatorController>();
    c->addState("run").play(strip("run", 4), 0.1f);
    c->addState("never").whenBool("x", true).play(strip("x", 1), 0.1f);
    auto a = actor(c);
    frame();
    frame();
    ASSERT_EQ(a.anim->currentFrame(), 1);
    a.anim->enabled = false;
    a.anim->setBool("x", true);
    frame();
    frame();
    EXPECT_EQ(a.anim->currentState(), "run");
    EXPECT_EQ(a.sr->sprite->name, "run#1");
    a.anim->enabled = true;
    a.anim->setBool("x", false);
    // A time scale of 0 gives frames with no elapsed time, so the enabled animator still runs but
    // does not move on. Frozen time is not made up later: after four frozen frames, a single
    // normal one leads from picture 1 to picture 2.
    clock.setTimeScale(0);
    frame();
    frame();
    EXPECT_EQ(a.sr->sprite->name, "run#1");
    clock.setTimeScale(1);
    frame();
    EXPECT_EQ(a.sr->sprite->name, "run#2");
}

TEST_F(RenderAnimator, SpeedParameterScalesPlayAndATargetRendererIsWritten) {
    auto c = std::make_shared<AnimatorController>();
    auto& s = c->addState("walk").play(strip("walk", 8), 0.1f);
    // Names a float parameter that multiplies the state's playing speed.
    s.speedParameter = "speedXjoy";
    GameObject& o = scene().createObject("o");
    auto& other = scene().createObject("skin").addComponent<SpriteRenderer>();
    auto& a = o.addComponent<Animator>();
    a.controller = c;
    // With a target set, the pictures go to that renderer; the animator's own object has none
    // here.
    a.target = &other;
    a.setFloat("speedXjoy", 2);
    scene().awakeNew();
    frame();
    frame();
    frame();
    // The first frame enters the state and the next two count double: 2 x 0.1 s x 2 = 0.4 s, which
    // is picture 4.
    EXPECT_EQ(a.currentFrame(), 4);
    EXPECT_EQ(other.sprite->name, "walk#4");
}

// ---------------------------------------------------------------- drawing

// An 80 x 60 off-screen frame; a camera of half height 3 gives 10 pixels per world unit.
class RenderDraw : public RenderAnimator {
protected:
    std::unique_ptr<Platform> platform = makeHeadlessPlatform();
    Renderer renderer;
    // Points into the scene, which owns the camera; it dangles once that scene is unloaded.
    Camera* camera = nullptr;

    void SetUp() override {
        RenderAnimator::SetUp();
        PlatformConfig pc;
        pc.width = 80;
        pc.height = 60;
        std::string error;
        ASSERT_TRUE(platform->init(pc, error)) << error;
        GameObject& cam = scene().createObject("Main Camera");
        // The camera looks towards larger z, so objects at z 0 are ten units in front of it.
        cam.localPosition = {0, 0, -10};
        camera = &cam.addComponent<Camera>();
        // The view letterboxes like the canvas: at 80 x 60 it is the middle 80 x 45, 10 pixels a unit.
        camera->halfHeight = 2.25f;
        camera->background = Color::fromRgba(0x102030FF);
    }
    void TearDown() override {
        // The scene goes before the renderer it was drawn with. The base TearDown then calls
        // unloadCurrent() once more, with nothing loaded.
        scenes.unloadCurrent();
        platform->shutdown();
        RenderAnimator::TearDown();
    }
    // Places a sprite at a world position; z is its depth. The renderer is returned so a test can
    // change its colour, order or scale before drawing.
    SpriteRenderer& put(const std::string& name, SpriteRef sprite, Vec3 pos) {
        GameObject& o = scene().createObject(name);
        o.localPosition = pos;
        auto& sr = o.addComponent<SpriteRenderer>();
        sr.sprite = std::move(sprite);
        return sr;
    }
    // Draws one frame and returns its pixels, top row first. They are read before any present(),
    // as SDL does not promise the back buffer's content after it. The check is an EXPECT because
    // gtest's ASSERT macros cannot be used in a function that returns a value.
    std::vector<uint32_t> draw() {
        renderer.drawWorld(scene(), platform->renderer(), platform->viewport());
        std::vector<uint32_t> px(80 * 60);
        // RGBA8888 reads back as 0xRRGGBBAA words.
        EXPECT_EQ(SDL_RenderReadPixels(platform->renderer(), nullptr, SDL_PIXELFORMAT_RGBA8888, px.data(), 80 * 4), 0);
        return px;
    }
    static uint32_t at(const std::vector<uint32_t>& px, int x, int y) { return px[size_t(y * 80 + x)]; }
};

TEST_F(RenderDraw, ASpriteLandsWhereItsPivotAndTheCameraPutIt) {
    // A 1 x 1 unit square at (1, 1), pivot in the middle: pixels 45..54 across, 15..24 down.
    put("sq", solid("sq", kRed), {1, 1, 0});
    auto px = draw();
    EXPECT_EQ(at(px, 45, 15), kRed);
    EXPECT_EQ(at(px, 54, 24), kRed);
    EXPECT_EQ(at(px, 44, 20), 0x102030FFu);  // background just outside
    EXPECT_EQ(at(px, 55, 20), 0x102030FFu);
    EXPECT_EQ(at(px, 50, 14), 0x102030FFu);
    EXPECT_EQ(at(px, 50, 25), 0x102030FFu);
    EXPECT_EQ(renderer.lastDrawCount(), 1);

    // The camera moves the world the other way; scale grows the sprite about its pivot.
    camera->gameObject().localPosition = {1, 1, -10};
    SpriteRenderer& sr = put("big", solid("big", kGreen), {-1, 0, 0});
    sr.gameObject().localScale = {2, 2, 1};
    px = draw();
    EXPECT_EQ(at(px, 40, 30), kRed);  // the red square is now in the middle
    EXPECT_EQ(at(px, 10, 31), kGreen);  // (-1, 0) -> (20, 40); 2 units wide: 10..29, 30..49
    EXPECT_EQ(at(px, 29, 49), kGreen);
    EXPECT_EQ(at(px, 9, 40), 0x102030FFu);

    // The two conversions have to undo each other with the camera away from the origin, so its
    // position must enter both. From (1, 1) the point lies 3.5 units left and 2.25 up, which is
    // window position (5, 7.5).
    Vec2 w = windowToWorld(camera, platform->viewport(), worldToWindow(camera, platform->viewport(), {-2.5f, 3.25f}));
    EXPECT_NEAR(w.x, -2.5f, 1e-5);
    EXPECT_NEAR(w.y, 3.25f, 1e-5);
}

TEST_F(RenderDraw, OnlyWhatIsInFrontOfTheCameraActiveAndEnabledIsDrawn) {
    struct Case {
        const char* what;
        float z;
        bool active, enabled;
        bool drawn;
    };
    // The camera stands at z -10. Something at exactly that depth is still drawn; what lies at a
    // smaller z is behind it.
    const std::vector<Case> cases = {
        {"hidden behind the camera", -25, true, true, false},
        {"just in front", -10, true, true, true},
        {"status line depth", 15, true, true, true},
        {"inactive", 5, false, true, false},
        {"renderer off", 5, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SpriteRenderer& sr = put("o", solid("o", kRed), {0, 0, c.z});
        sr.gameObject().setActive(c.active);
        sr.enabled = c.enabled;
        auto px = draw();
        EXPECT_EQ(at(px, 40, 30) == kRed, c.drawn);
        // The square is removed and the frame ended before the next case. One left over at the
        // same place would turn the pixel red in a case that expects nothing drawn.
        scene().destroy(&sr.gameObject());
        scene().endOfFrame();
    }
}

TEST_F(RenderDraw, AWindowOfAnotherShapeShowsTheSameViewLetterboxed) {
    // 4:3 here: the view's top and bottom edges are the canvas band's, 7.5 pixels in; a wider window
    // keeps the height and widens the view.
    Viewport v = platform->viewport();
    EXPECT_NEAR(worldToWindow(camera, v, {0, 2.25f}).y, 7.5f, 1e-4);
    EXPECT_NEAR(worldToWindow(camera, v, {0, -2.25f}).y, 52.5f, 1e-4);
    // 45 pixels over a view height of 4.5 units is again 10 pixels a unit. The middle of 210 is
    // 105, so x = 1 lands at 115.
    Viewport wide = Viewport::forWindow(210, 45);
    EXPECT_NEAR(worldToWindow(camera, wide, {0, 2.25f}).y, 0.f, 1e-4);
    EXPECT_NEAR(worldToWindow(camera, wide, {1, 0}).x, 115.f, 1e-4);
}

TEST_F(RenderDraw, NearerIsDrawnOverFartherThenSortingOrderThenCreationOrder) {
    put("near", solid("near", kBlue), {0, 0, 5});
    put("far", solid("far", kRed), {0, 0, 15});  // made later but farther: underneath
    auto px = draw();
    EXPECT_EQ(at(px, 40, 30), kBlue);

    // The names refer to nothing in the sort: "low" has the larger sortingOrder and so covers
    // "high", which keeps the default and was made later.
    SpriteRenderer& low = put("low", solid("low", kGreen), {2, 0, 0});
    low.sortingOrder = 1;
    put("high", solid("high", kRed), {2, 0, 0});
    put("later", solid("later", kWhite), {-2, 0, 0});
    put("latest", solid("latest", kBlue), {-2, 0, 0});
    px = draw();
    EXPECT_EQ(at(px, 60, 30), kGreen);  // sortingOrder beats creation order
    EXPECT_EQ(at(px, 20, 30), kBlue);  // equal otherwise: made last, drawn last
}

TEST_F(RenderDraw, NegativeXScaleMirrorsAboutThePivot) {
    // Two pixels wide, red then green, pivot at its left edge.
    auto s = std::make_shared<Sprite>();
    // Built by hand because solid() fills a sprite with one colour, and a mirrored picture needs
    // two to be told apart.
    s->name = "rg";
    s->width = 2;
    s->height = 1;
    s->pixelsPerUnit = 1;
    s->pivot = {0, 0.5f};
    s->rgba = {kRed, kGreen};
    SpriteRenderer& sr = put("rg", s, {0, 0, 0});
    auto px = draw();
    EXPECT_EQ(at(px, 45, 30), kRed);  // x 40..49
    EXPECT_EQ(at(px, 55, 30), kGreen);
    sr.gameObject().localScale = {-1, 1, 1};
    px = draw();
    // Mirrored, it reaches left from the pivot: green nearest to it, red at the far end.
    EXPECT_EQ(at(px, 35, 30), kRed);
    // Mirrored, the sprite covers x 20..39. Red begins at the pivot and so fills 30..39, with
    // green beyond it at 20..29.
    EXPECT_EQ(at(px, 25, 30), kGreen);
    EXPECT_EQ(at(px, 45, 30), 0x102030FFu);
}

TEST_F(RenderDraw, ColourMultipliesThePixelsAndAlphaBlends) {
    // Over black, a blended channel is simply the source value times its alpha: 255 x 0.5 gives
    // about 128, with one step allowed for rounding.
    camera->background = Color{0, 0, 0, 1};
    SpriteRenderer& sr = put("w", solid("w", kWhite), {0, 0, 0});
    sr.color = Color{1, 0.5f, 0, 1};
    EXPECT_EQ(at(draw(), 40, 30), 0xFF8000FFu);
    sr.color = Color{0, 0, 1, 0.5f};
    uint32_t p = at(draw(), 40, 30);
    EXPECT_EQ(p >> 24, 0u);
    EXPECT_NEAR(int((p >> 8) & 0xFF), 128, 1);
}

// A sheet that uses a fixed colour is also split into two parts of the same size, each with 0
// where the other has its pixels. The renderer's colour tints one part and leaves the other, while
// its alpha fades both.
TEST_F(RenderDraw, FixedPaletteColoursKeepTheirColourUnderTheRenderersColourButStillFade) {
    EmptyAssets a;
    SpriteLibrary lib(a.resources);
    std::vector<std::string> errors;
    const std::string text =
        "colour w #ffffff\n"
        "colour k #ffffff fixed\n"
        "sheet edge\n"
        "ppu 1\n"
        "pixels\n"
        "wk\n"
        "end\n"
        "colour k #ffffff\n"
        "sheet plain\n"
        "ppu 1\n"
        "pixels\n"
        "wk\n"
        "end\n";
    ASSERT_TRUE(lib.parse(text, "fx.sprite", errors)) << errors[0];
    SpriteRef edge = lib.get("fx/edge"), plain = lib.get("fx/plain");
    // Readers of the whole picture still see every pixel.
    EXPECT_EQ(edge->rgba, (std::vector<uint32_t>{kWhite, kWhite}));
    ASSERT_TRUE(edge->fixedPart && edge->tintedPart);
    EXPECT_EQ(edge->fixedPart->rgba, (std::vector<uint32_t>{0, kWhite}));
    EXPECT_EQ(edge->tintedPart->rgba, (std::vector<uint32_t>{kWhite, 0}));
    EXPECT_FALSE(plain->fixedPart);  // "k" defined again without the mark

    camera->background = Color{0, 0, 0, 1};
    SpriteRenderer& sr = put("e", edge, {0, 0, 0});
    sr.color = Color{1, 0, 0, 1};
    // The sprite is two units wide about its middle, x 30..49: the tinted "w" is sampled at 35 and
    // the fixed "k" at 45.
    auto px = draw();
    EXPECT_EQ(at(px, 35, 30), kRed);
    EXPECT_EQ(at(px, 45, 30), kWhite);
    sr.color = Color{1, 0, 0, 0.5f};
    px = draw();
    // Half-transparent white over black is about 128 in red and blue alike, so the fixed pixel
    // fades without taking the tint.
    EXPECT_NEAR(int(at(px, 45, 30) >> 24), 128, 1);
    EXPECT_NEAR(int((at(px, 45, 30) >> 8) & 0xFF), 128, 1);
    EXPECT_EQ((at(px, 35, 30) >> 8) & 0xFF, 0u);
    sr.sprite = plain;
    sr.color = Color{1, 0, 0, 1};
    EXPECT_EQ(at(draw(), 45, 30), kRed);
}

TEST_F(RenderDraw, ScreenshotWritesTheLastFrameAsPng) {
    put("sq", solid("sq", kRed), {0, 0, 0});
    draw();
    platform->present();
    // The process id keeps test runs going on side by side from writing to the same file.
    auto file =
        std::filesystem::temp_directory_path() / ("brickfire-render-shot-" + std::to_string(::getpid()) + ".png");
    std::string error;
    ASSERT_TRUE(platform->saveScreenshot(file.string(), error)) << error;
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // IMG_Load picks a pixel format to suit the file, so the picture is converted to the layout of
    // the colour constants before comparing.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA8888, 0);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 80);
    EXPECT_EQ(rgba->h, 60);
    // pitch is the length of a row in bytes and may include padding, so it is divided by 4 to step
    // in pixels and not replaced by the width.
    auto pixel = [&](int x, int y) { return static_cast<uint32_t*>(rgba->pixels)[y * (rgba->pitch / 4) + x]; };
    EXPECT_EQ(pixel(40, 30), kRed);
    // Row 2 lies above the 45-pixel band that holds the view, which starts 7.5 pixels down. The
    // background fills the whole frame, not just the band.
    EXPECT_EQ(pixel(2, 2), 0x102030FFu);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
    std::filesystem::remove(file);
    // A path that cannot be written is reported through the return value.
    EXPECT_FALSE(platform->saveScreenshot("/nonexistent-folder/shot.png", error));
}

TEST_F(RenderDraw, TexturesGoWithTheirRendererAndSpritesOutliveIt) {
    // The count covers the whole process, so the test compares against its value at the start and
    // not against zero.
    const size_t before = liveSpriteTextureCount();
    SpriteRef keep = solid("keep", kRed);
    put("a", keep, {0, 0, 0});
    draw();
    EXPECT_EQ(liveSpriteTextureCount(), before + 1);
    scenes.unloadCurrent();
    platform->shutdown();
    // keep still holds the sprite, yet its texture is gone: a texture cannot outlive the SDL
    // renderer that made it.
    EXPECT_EQ(liveSpriteTextureCount(), before);
    // A new renderer makes a fresh texture for the same sprite.
    PlatformConfig pc;
    pc.width = 80;
    pc.height = 60;
    std::string error;
    ASSERT_TRUE(platform->init(pc, error));
    // Scene "t" is built empty, so this one has no camera, and the fixture's camera pointer must
    // not be used from here on. A sprite at the origin still lands in the middle of the frame.
    scenes.load("t");
    scenes.applyPendingLoad();
    put("a", keep, {0, 0, 0});
    EXPECT_EQ(at(draw(), 40, 30), kRed);
    // Now the scene's SpriteRenderer holds the last reference, so unloading the scene frees the
    // sprite, and its texture with it, while the renderer is still alive.
    keep.reset();
    scenes.unloadCurrent();  // the last reference goes with the scene: its texture too
    EXPECT_EQ(liveSpriteTextureCount(), before);
}

// ---------------------------------------------------------------- window backend

SDL_Event keyEvent(Uint32 type, SDL_Scancode sc, Uint16 mod = KMOD_NONE) {
    // The event starts zeroed and gets a scancode but no key symbol, so the platform has to
    // recognise keys by scancode.
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = sc;
    e.key.keysym.mod = mod;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

// SDL's dummy video driver gives a window without a display, enough to check event routing.
TEST(RenderSdlPlatform, FullscreenKeysAreKeptFromInputAndQuitIsReported) {
    // The hint has to be set before init(), because SDL chooses its video driver when the video
    // system starts.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    auto platform = makeSdlPlatform();
    PlatformConfig pc;
    pc.width = 64;
    pc.height = 48;
    std::string error;
    ASSERT_TRUE(platform->init(pc, error))
        << "SDL's dummy video driver did not open (" << error
        << "): install SDL 2 with its dummy drivers, tools/install-deps (libsdl2-dev)";
    EXPECT_EQ(platform->viewport().windowWidth, 64);
    EXPECT_EQ(platform->viewport().windowHeight, 48);
    EXPECT_FALSE(platform->headless());
    Input input;
    bool quit = false;
    platform->pollEvents(input, quit);  // whatever the window's opening queued

    input.beginFrame();
    // SDL_PushEvent copies the event into its queue, so pushing the address of the loop variable
    // is enough.
    for (SDL_Event e : {keyEvent(SDL_KEYDOWN, SDL_SCANCODE_F11), keyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT),
                        keyEvent(SDL_KEYDOWN, SDL_SCANCODE_A), keyEvent(SDL_KEYDOWN, SDL_SCANCODE_KP_ENTER)})
        SDL_PushEvent(&e);
    platform->pollEvents(input, quit);
    EXPECT_FALSE(quit);
    // The platform handles F11 and Alt+Enter itself, so neither may show up as a key press in the
    // game's input.
    EXPECT_FALSE(input.keyPressed(SDL_SCANCODE_F11));
    EXPECT_FALSE(input.keyPressed(SDL_SCANCODE_RETURN));
    EXPECT_TRUE(input.keyPressed(SDL_SCANCODE_A));
    EXPECT_TRUE(input.keyPressed(SDL_SCANCODE_KP_ENTER));  // Enter without Alt is a key like any other

    SDL_Event q{};
    q.type = SDL_QUIT;
    SDL_PushEvent(&q);
    platform->pollEvents(input, quit);
    EXPECT_TRUE(quit);

    double t0 = platform->seconds();
    // Only the lower bound is checked, since the system may wake the process later than asked.
    platform->sleep(0.003);
    EXPECT_GE(platform->seconds() - t0, 0.003);
    platform->shutdown();
}

}  // namespace
