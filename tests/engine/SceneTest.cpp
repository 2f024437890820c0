// Scene, delayed-call, routine and overlap contracts of the engine core.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Clock.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// Shared by the behaviours below, which write through it without a null check. It points at the
// fixture's trace from SetUp to TearDown, so no callback may run outside that span.
std::vector<std::string>* gTrace = nullptr;

// Writes each lifecycle event and each delayed call to the trace as "id:event", so a test can
// compare the exact order of what the engine ran.
class Recorder : public Behaviour {
public:
    std::string id;
    explicit Recorder(std::string i = "r") : id(std::move(i)) {
        // invoke finds its target by name, so each name is bound to a callback first. The lambda
        // holds its own copy of the name, because the loop's string is gone by the time it runs.
        // Two names do more than record: cancelB cancels b from inside a call, and again requests
        // a new call from inside one.
        for (const char* n : {"a", "b", "c", "cancelB", "again"}) {
            std::string name = n;
            bind(name, [this, name] {
                gTrace->push_back(id + ":" + name);
                if (name == "cancelB") cancelInvoke("b");
                if (name == "again") invoke("a", 0);
            });
        }
    }
    void awake() override { gTrace->push_back(id + ":awake"); }
    void start() override { gTrace->push_back(id + ":start"); }
    void update() override { gTrace->push_back(id + ":update"); }
    void onDestroy() override { gTrace->push_back(id + ":destroy"); }
};

class Stepper : public Behaviour {
public:
    // Each co_await splits the routine, and the trace shows how far it got: step0 when started,
    // step1 after a frame wait, step2 after a further 0.5 seconds of scaled time.
    Routine walk() {
        gTrace->push_back("step0");
        co_await nextFrame();
        gTrace->push_back("step1");
        co_await waitSeconds(0.5f);
        gTrace->push_back("step2");
    }
};

// A clock, a scene manager and one frame loop that mirrors the app's order.
class SceneFixture : public ::testing::Test {
protected:
    Clock clock;
    SceneManager scenes;
    std::vector<std::string> trace;
    // Seconds per frame, so a test's due times can be read as frames: a delay of 0.25 falls due in
    // the third.
    double step = 0.1;

    // load only files a request; applyPendingLoad makes the scene current. Both are needed before
    // scene() may be used.
    void SetUp() override {
        gTrace = &trace;
        services().clock = &clock;
        services().scenes = &scenes;
        scenes.registerScene("empty", [](Scene&) {});
        scenes.load("empty");
        scenes.applyPendingLoad();
    }
    // The scene goes first, because unloading it can call onDestroy, which still writes through
    // gTrace. Clearing the services and the pointer keeps the next test from seeing this fixture's
    // members.
    void TearDown() override {
        scenes.unloadCurrent();
        services() = Services{};
        gTrace = nullptr;
    }
    // Looks up the current scene on each call. A reference kept across a frame that switches
    // scenes would refer to the old one.
    Scene& scene() { return *scenes.current(); }
    // Time moves first, so calls that fall due are seen in the same frame. A requested scene
    // switch waits until runFrame has returned, so the old scene is not replaced while it is still
    // running.
    void frame() {
        clock.advance(step);
        Scene& s = scene();
        s.runFrame();
        if (scenes.loadPending()) scenes.applyPendingLoad();
    }
    // Drops entries by substring, leaving delayed calls such as "r:a" and also "destroy" entries.
    // An id containing "start", "awake" or "update" would be filtered out too.
    std::vector<std::string> callsOnly() const {
        std::vector<std::string> out;
        for (auto& t : trace)
            if (t.find("update") == std::string::npos && t.find("awake") == std::string::npos &&
                t.find("start") == std::string::npos)
                out.push_back(t);
        return out;
    }
};

TEST_F(SceneFixture, SameFrameCallsRunInRequestOrderAndCancelWithinTheBatch) {
    auto& r = scene().createObject("o").addComponent<Recorder>();
    scene().awakeNew();
    // Requested in this order; all fall due in the same frame although their due times differ.
    r.invoke("c", 0.29f);
    // cancelB is requested before b, so it runs first in the shared frame and removes b, although
    // b has already fallen due at 0.22.
    r.invoke("cancelB", 0.21f);
    r.invoke("a", 0.25f);
    r.invoke("b", 0.22f);
    frame();
    frame();
    // After two frames the time is 0.2, short of the earliest due time of 0.21.
    EXPECT_TRUE(callsOnly().empty());
    frame();  // t = 0.3
    EXPECT_EQ(callsOnly(), (std::vector<std::string>{"r:c", "r:cancelB", "r:a"}));
    EXPECT_FALSE(r.isInvoking("b"));
}

TEST_F(SceneFixture, ZeroDelayRunsInTheNextFrameNeverReentrantly) {
    auto& r = scene().createObject("o").addComponent<Recorder>();
    scene().awakeNew();
    r.invoke("again", 0);
    frame();
    EXPECT_EQ(callsOnly(), (std::vector<std::string>{"r:again"}));
    // The call to a was requested with no delay while again was running, yet it is still pending
    // when that frame ends. That keeps a call that requests itself from looping forever within one
    // frame.
    EXPECT_TRUE(r.isInvoking("a"));
    frame();
    EXPECT_EQ(callsOnly(), (std::vector<std::string>{"r:again", "r:a"}));
}

// Delayed calls and waitSeconds count scaled time, while nextFrame counts frames. The twenty
// frozen frames add 20 x 0.1 = 2 seconds of unscaled time and no scaled time.
TEST_F(SceneFixture, TimeScaleZeroFreezesCallsAndRoutineWaitsButNotUnscaledTime) {
    auto& obj = scene().createObject("o");
    auto& r = obj.addComponent<Recorder>();
    auto& st = obj.addComponent<Stepper>();
    scene().awakeNew();
    r.invoke("a", 0.2f);
    st.startRoutine(st.walk());
    EXPECT_EQ(trace.back(), "step0");  // the first step runs at once
    clock.setTimeScale(0);
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_NEAR(clock.unscaledTime(), 2.0, 1e-9);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "r:a"), 0);
    // A frame wait is not a time wait: it still moves on at scale 0.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "step1"), 1);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "step2"), 0);
    clock.setTimeScale(1);
    // Six frames give 0.6 seconds of scaled time, enough for both the 0.2 delay and the 0.5 wait.
    // The frozen frames did not use up any of either.
    for (int i = 0; i < 6; ++i) frame();
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "r:a"), 1);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "step2"), 1);
}

TEST_F(SceneFixture, CancelByNameAndCancelAll) {
    auto& r = scene().createObject("o").addComponent<Recorder>();
    scene().awakeNew();
    r.invoke("a", 0.1f);
    r.invoke("b", 0.1f);
    r.invoke("a", 0.1f);
    // Cancelling by name removes both pending requests for a and leaves b, which was requested
    // between them.
    r.cancelInvoke("a");
    EXPECT_FALSE(r.isInvoking("a"));
    EXPECT_TRUE(r.isInvoking("b"));
    frame();
    EXPECT_EQ(callsOnly(), (std::vector<std::string>{"r:b"}));
    r.invoke("c", 0.1f);
    // Without a name, the behaviour's pending calls are all dropped, so c never reaches the trace.
    r.cancelInvoke();
    frame();
    EXPECT_EQ(callsOnly(), (std::vector<std::string>{"r:b"}));
}

// awake follows creation order, so late comes first. start and update follow executionOrder, lower
// first, and each behaviour starts just before its own first update: early finishes both before
// late starts.
TEST_F(SceneFixture, LifecycleOrderAndExecutionOrder) {
    auto& late = scene().createObject("late").addComponent<Recorder>("late");
    late.executionOrder = 5;
    scene().createObject("early").addComponent<Recorder>("early");
    scene().awakeNew();
    frame();
    EXPECT_EQ(trace, (std::vector<std::string>{"late:awake", "early:awake", "early:start", "early:update", "late:start",
                                               "late:update"}));
}

TEST_F(SceneFixture, BehavioursWaitingInactiveAwakeInExecutionOrderOnceSorted) {
    auto& box = scene().createObject("box");
    box.setActive(false);
    scene().createObject("late", &box).addComponent<Recorder>("late").executionOrder = 5;
    scene().createObject("early", &box).addComponent<Recorder>("early").executionOrder = -5;
    frame();  // sorts the behaviours; neither wakes while its parent is off
    // Has the lowest order but is added after the frame that sorted the list, and no frame runs
    // before the box is switched on. It therefore wakes last.
    scene().createObject("fresh", &box).addComponent<Recorder>("fresh").executionOrder = -9;
    EXPECT_TRUE(trace.empty());
    // Wakes the children within the call itself, without waiting for a frame.
    box.setActive(true);
    // The sorted ones in their order, then the one added since, as the update list has them.
    EXPECT_EQ(trace, (std::vector<std::string>{"early:awake", "late:awake", "fresh:awake"}));
}

TEST_F(SceneFixture, DestroyHappensAtEndOfFrameAndDropsCallsAndRoutines) {
    auto& obj = scene().createObject("o");
    auto& child = scene().createObject("child", &obj);
    auto& r = child.addComponent<Recorder>();
    auto& st = obj.addComponent<Stepper>();
    scene().awakeNew();
    r.invoke("a", 0.1f);
    st.startRoutine(st.walk());
    // Destroying the parent takes the child with it. The call to a would fall due in the very next
    // frame, and the routine would move on then too, but neither may run once its object is
    // marked.
    scene().destroy(&obj);
    EXPECT_EQ(scene().find("child"), nullptr);  // marked objects are no longer found
    EXPECT_EQ(scene().objects().size(), 2u);  // but still exist until the frame ends
    frame();
    EXPECT_TRUE(scene().objects().empty());
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "r:destroy"), 1);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "r:a"), 0);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "step1"), 0);
    EXPECT_EQ(scene().routineCount(), 0u);
}

TEST_F(SceneFixture, SceneLoadDestroysOldObjectsAndTheirPendingWork) {
    scenes.registerScene("next", [](Scene& s) { s.createObject("fresh").addComponent<Recorder>("fresh"); });
    auto& obj = scene().createObject("old");
    auto& r = obj.addComponent<Recorder>("old");
    auto& st = obj.addComponent<Stepper>();
    scene().awakeNew();
    r.invoke("a", 0.15f);
    st.startRoutine(st.walk());
    scenes.load("next");
    EXPECT_EQ(scene().name(), "empty");  // takes effect at the end of the frame
    // The old scene runs this last frame, and the switch follows it. At 0.1 seconds the old call,
    // due at 0.15, is still pending, so the later frames would show it if it survived the switch.
    frame();
    EXPECT_EQ(scene().name(), "next");
    EXPECT_EQ(scene().find("old"), nullptr);
    ASSERT_NE(scene().find("fresh"), nullptr);
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "old:destroy"), 1);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "old:a"), 0);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "step2"), 0);
    EXPECT_GT(std::count(trace.begin(), trace.end(), "fresh:update"), 5);
}

// The routine stops itself while its own body is running. That step carries on to the next
// co_await and is not resumed after it.
TEST_F(SceneFixture, RoutineStoppedFromInsideItselfEndsCleanly) {
    struct SelfStopper : Behaviour {
        RoutineId id = 0;
        int steps = 0;
        Routine run() {
            for (;;) {
                ++steps;
                if (steps == 3) stopRoutine(id);
                co_await nextFrame();
            }
        }
    };
    auto& b = scene().createObject("o").addComponent<SelfStopper>();
    scene().awakeNew();
    // The first step runs inside startRoutine, before id is assigned, so the routine can stop
    // itself only from a later step. Steps two and three come in the first two frames; the other
    // four must add nothing.
    b.id = b.startRoutine(b.run());
    for (int i = 0; i < 6; ++i) frame();
    EXPECT_EQ(b.steps, 3);
    EXPECT_FALSE(b.isRoutineRunning(b.id));
}

TEST_F(SceneFixture, TemplatesMakeIndependentCopies) {
    // The factory runs for each instance, so the copies share no objects or components.
    // Registering it creates no crate in the scene, which is why only two are found by tag below.
    scene().addTemplate("crate", [](Scene& s) {
        auto& o = s.createObject("crate");
        o.tag = "box";
        o.addComponent<BoxCollider>(Vec2{1, 1});
        return &o;
    });
    auto* a = scene().instantiate("crate", nullptr, {1, 2, 0});
    auto* b = scene().instantiate("crate", nullptr, {5, 2, 0});
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(scene().findAllWithTag("box").size(), 2u);
    EXPECT_EQ(b->worldPosition(), (Vec3{5, 2, 0}));
}

TEST_F(SceneFixture, OverlapQueriesSkipDisabledInactiveAndDestroyed) {
    // Makes a 1 x 1 collider centred on its object, so one at x = 0 spans -0.5 to 0.5.
    auto make = [&](const char* name, Vec3 pos) -> BoxCollider& {
        auto& o = scene().createObject(name);
        o.localPosition = pos;
        return o.addComponent<BoxCollider>(Vec2{1, 1});
    };
    make("hit", {0, 0, 0});
    make("disabled", {0, 0, 0}).setEnabled(false);
    make("inactive", {0, 0, 0}).gameObject().setActive(false);
    // No frame follows, so this object still exists when the queries run; being marked is enough
    // to hide it.
    scene().destroy(&make("gone", {0, 0, 0}).gameObject());
    make("far", {3, 0, 0});
    auto& scaled = make("scaled", {2.2f, 0, 0});
    scaled.gameObject().localScale = {2, 2, 1};  // spans 1.2 .. 3.2

    auto names = [](const std::vector<GameObject*>& v) {
        std::vector<std::string> n;
        for (auto* o : v) n.push_back(o->name);
        return n;
    };
    EXPECT_EQ(names(physics::overlapPoint(scene(), {0.2f, 0.2f})), (std::vector<std::string>{"hit"}));
    // As a centre and a size, this box spans 0.4 to 1.4 in x. It meets hit, which ends at 0.5, and
    // scaled, which begins at 1.2, but not far, which begins at 2.5.
    EXPECT_EQ(names(physics::overlapBox(scene(), {0.9f, 0}, {1.0f, 0.5f})),
              (std::vector<std::string>{"hit", "scaled"}));
    // Lies in the gap between hit and scaled.
    EXPECT_EQ(names(physics::overlapBox(scene(), {1.0f, 0}, {0.2f, 0.2f})), (std::vector<std::string>{}));
    // Inside both far, 2.5 to 3.5, and scaled, 1.2 to 3.2. They come in creation order, not by
    // distance.
    EXPECT_EQ(names(physics::overlapPoint(scene(), {3.1f, 0})), (std::vector<std::string>{"far", "scaled"}));
    EXPECT_TRUE(physics::overlapPoint(scene(), {-3, 0}).empty());
}

class Walker : public Behaviour {};
class Climber : public Walker {};
class Swimmer : public Behaviour {};

// A query for a class also matches classes derived from it. getComponent gives the first match in
// attach order, so asking for a Walker yields the Climber attached before the plain Walker.
TEST_F(SceneFixture, ComponentQueriesFindTheClassAndItsDescendantsInAttachOrder) {
    auto& a = scene().createObject("a");
    auto& collider = a.addComponent<BoxCollider>();
    auto& swimmer = a.addComponent<Swimmer>();
    auto& climber = a.addComponent<Climber>();
    auto& walker = a.addComponent<Walker>();
    auto& b = scene().createObject("b");
    b.addComponent<Walker>();

    EXPECT_EQ(a.getComponent<BoxCollider>(), &collider);
    // The collider was attached first but is passed over, since it does not count as a Behaviour.
    EXPECT_EQ(a.getComponent<Behaviour>(), &swimmer);
    EXPECT_EQ(a.getComponent<Walker>(), &climber);  // a Climber is a Walker
    EXPECT_EQ(a.getComponent<Climber>(), &climber);
    EXPECT_EQ(a.getComponents<Walker>(), (std::vector<Walker*>{&climber, &walker}));
    EXPECT_EQ(a.getComponents<Component>().size(), 4u);
    // A base class is never taken for a derived one, whichever was asked about first.
    EXPECT_EQ(b.getComponent<Climber>(), nullptr);
    EXPECT_EQ(b.getComponent<Swimmer>(), nullptr);
    EXPECT_NE(b.getComponent<Walker>(), nullptr);
}

TEST_F(SceneFixture, OverlapQueriesKeepColliderOrderPastAHandfulOfHits) {
    std::vector<GameObject*> made;
    for (int i = 0; i < 13; ++i) {
        auto& o = scene().createObject("pile");
        // Positions alternate between 0 and 0.1, so the point at 0.05 lies in all thirteen boxes.
        // An answer sorted by position would put the even ones before the odd ones and fail.
        o.localPosition = {float(i % 2) * 0.1f, 0, 0};
        o.addComponent<BoxCollider>(Vec2{1, 1});
        made.push_back(&o);
    }
    const std::vector<GameObject*> point = physics::overlapPoint(scene(), {0.05f, 0});
    EXPECT_EQ(point, made);
    // auto keeps the type the query returns, unlike the vector above, so the copy below tests that
    // type's own copying with thirteen hits.
    const auto box = physics::overlapBox(scene(), {0, 0}, {0.2f, 0.2f});
    const auto copy = box;
    ASSERT_EQ(copy.size(), made.size());
    for (size_t i = 0; i < made.size(); ++i) EXPECT_EQ(copy[i], made[i]) << i;
}

TEST_F(SceneFixture, CollidersSwitchedBetweenQueriesAreFoundInTheOrderTheyJoined) {
    std::vector<BoxCollider*> boxes;
    for (int i = 0; i < 5; ++i)
        boxes.push_back(&scene().createObject("b" + std::to_string(i)).addComponent<BoxCollider>(Vec2{1, 1}));
    auto names = [&] {
        std::string n;
        for (auto* o : physics::overlapPoint(scene(), {0, 0})) n += o->name + " ";
        return n;
    };
    EXPECT_EQ(names(), "b0 b1 b2 b3 b4 ");
    boxes[1]->setEnabled(false);
    boxes[3]->setEnabled(false);
    EXPECT_EQ(names(), "b0 b2 b4 ");
    // Back on: found where it joined, not at the end; switching to the same value changes nothing.
    boxes[3]->setEnabled(true);
    boxes[3]->setEnabled(true);
    // b1 is still off from before, so with b4 off as well only b0, b2 and b3 remain.
    boxes[4]->setEnabled(false);
    EXPECT_EQ(names(), "b0 b2 b3 ");
    // One that joins later, and one that leaves with its object.
    scene().createObject("late").addComponent<BoxCollider>(Vec2{1, 1});
    scene().destroy(&boxes[0]->gameObject());
    // Ends the frame directly, which removes the marked b0 without running a whole frame. b1 and
    // b4 are still off at this point.
    scene().endOfFrame();
    EXPECT_EQ(names(), "b2 b3 late ");
    // Takes its old place ahead of b2, even though b0 has left the list since.
    boxes[1]->setEnabled(true);
    EXPECT_EQ(names(), "b1 b2 b3 late ");
}

// The comparisons are exact, so the expected values are worked out in floats with a fixed order of
// operations. Regrouping the arithmetic, here or in the collider, could change the last bit and
// fail the test.
TEST_F(SceneFixture, ColliderBoundsFollowNestedScaledParentsExactly) {
    // Scales that round, a mirror, and one chain deeper than any level builds.
    for (int depth : {1, 2, 3, 12}) {
        GameObject* parent = nullptr;
        for (int i = 0; i < depth; ++i) {
            auto& o = scene().createObject("link", parent);
            o.localPosition = {0.37f * float(i + 1), -1.3f / float(i + 3), 0.5f};
            // Every second link has a negative x scale, so the world scale changes sign along the
            // chain. At depth 2 it is 0.3 x -1.7 = -0.51.
            o.localScale = {i % 2 ? -1.7f : 0.3f, 1.1f + 0.01f * float(i), 2};
            parent = &o;
        }
        auto& box = parent->addComponent<BoxCollider>(Vec2{0.6f, 0.9f}, Vec2{0.1f, -0.2f});
        const Vec3 p = parent->worldPosition(), s = parent->worldScale();
        // The size uses the absolute scale, so a mirrored box keeps a positive width: at depth 2
        // it is 0.6 x 0.51 = 0.306.
        const float w = 0.6f * std::fabs(s.x), h = 0.9f * std::fabs(s.y);
        // The offset uses the signed scale, so a mirror moves the box to the other side of its
        // object: 0.1 x -0.51 = -0.051 at depth 2.
        const float cx = p.x + 0.1f * s.x, cy = p.y + -0.2f * s.y;
        // x and y are the corner with the lowest coordinates, not the centre, hence the half sizes
        // subtracted below.
        const Rect r = box.worldBounds();
        EXPECT_EQ(r.x, cx - w / 2) << "depth " << depth;
        EXPECT_EQ(r.y, cy - h / 2) << "depth " << depth;
        EXPECT_EQ(r.w, w) << "depth " << depth;
        EXPECT_EQ(r.h, h) << "depth " << depth;
    }
}

TEST_F(SceneFixture, ChildTransformsFollowTheParent) {
    auto& parent = scene().createObject("p");
    parent.localPosition = {10, 0, 0};
    parent.localScale = {-2, 2, 1};
    auto& child = scene().createObject("c", &parent);
    child.localPosition = {1, 1, 0};
    // The local position is scaled and then shifted by the parent: x is 10 + 1 x -2 = 8 and y is 0
    // + 1 x 2 = 2.
    EXPECT_EQ(child.worldPosition(), (Vec3{8, 2, 0}));
    EXPECT_EQ(child.worldScale().x, -2);
    // Setting a world position works backwards to the local one: x is (12 - 10) / -2 = -1 and y is
    // 4 / 2 = 2.
    child.setWorldPosition({12, 4, 0});
    EXPECT_EQ(child.localPosition, (Vec3{-1, 2, 0}));
    EXPECT_EQ(parent.findChild("c"), &child);
}

}  // namespace
