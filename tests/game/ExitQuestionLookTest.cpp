// The exit question's look follows the focus: YES, the treasure-coloured main action, must not look
// chosen while the focus is on NO.
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/ui/Selectable.h"
#include "game/menu/CanvasExit.h"

TEST(ExitQuestionLook, YesDimsWhileTheFocusIsOnAnotherAnswer) {
    engine::Scene scene("exit");
    auto& yes = scene.createObject("ButtonExitYes").addComponent<engine::Button>();
    auto& no = scene.createObject("ButtonExitNo").addComponent<engine::Button>();
    auto& q = scene.createObject("CanvasExit").addComponent<CanvasExit>();
    q.yesButton = &yes;
    const engine::Color full{1, 1, 1, 1};
    struct Case {
        const char* what;
        const engine::Selectable* focus;
        engine::Color tint;
    } cases[] = {
        {"focus on NO", &no, CanvasExit::kUnchosen}, {"focus on YES", &yes, full}, {"no focus (touch)", nullptr, full}};
    for (const auto& c : cases) {
        q.followFocus(c.focus);
        EXPECT_EQ(yes.normalColor.r, c.tint.r) << c.what;
        EXPECT_EQ(yes.stateColor().g, c.tint.g) << c.what;
    }
    EXPECT_LT(CanvasExit::kUnchosen.r, 0.6f) << "dim enough to read as not chosen";
}
