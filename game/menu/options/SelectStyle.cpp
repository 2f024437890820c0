// SelectStyle.cpp -- the style scene's controller.
#include "game/menu/options/SelectStyle.h"

#include "engine/Engine.h"
#include "engine/core/Clock.h"
#include "engine/core/Json.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UISystem.h"
#include "game/Balance.h"

namespace {
// One frame: long enough for the loading canvas to be drawn once.
float oneFrame() {
    float dt = engine::services().clock ? engine::clock().deltaTime() : 0.f;
    return dt > 0 ? dt : 1.f / 60.f;
}
}  // namespace

SelectStyle::SelectStyle() {
    bind("pauseStart", [this] { pauseStart(); });
    bind("setScene", [this] { setScene(); });
}

void SelectStyle::show(bool loading) {
    if (canvasloading) canvasloading->enabled = loading;
    if (canvasSelect) canvasSelect->enabled = !loading;
}

void SelectStyle::start() {
    show(true);
    if (choiceToggle) {
        choiceToggle->setIsOnWithoutNotify(true);
        choiceToggle->syncCheckmark();
    }
    invoke("pauseStart", oneFrame());
}

void SelectStyle::pauseStart() {
    show(false);
    if (firstFocus && engine::services().ui) engine::ui().setFocus(scene(), firstFocus);
}

void SelectStyle::setSaveChoice(bool _set) { Balance::skinSelect = !_set; }

void SelectStyle::setSelect() {
    show(true);
    // The toggle decides whether the choice is offered again at the next start; it starts on.
    Balance::skinSelect = choiceToggle ? !choiceToggle->isOn() : false;
    Balance::onSlowMode = Balance::numSkin == 2;
    invoke("setScene", oneFrame());
}

void SelectStyle::setScene() { engine::scenes().load("001_MainMenu"); }

void SelectStyle::reportState(engine::Json& state) const {
    state["numSkin"] = Balance::numSkin;
    state["skinSelect"] = Balance::skinSelect;
    if (engine::services().clock) state["targetFrameRate"] = engine::clock().targetFrameRate();
}
