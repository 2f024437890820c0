// GameCustomControl.cpp -- the saved button layout applied in the game.
#include "game/control/custom/GameCustomControl.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UIImage.h"
#include "game/Balance.h"
#include "game/control/custom/DefaultControl.h"

namespace {

// Lays out the six in-game buttons from a control line. awake collects each button's parts once
// and has to run before setControlLine, which works on that stored set: it applies the layout,
// then the fire-button count, then rescues buttons that ended up off the canvas. One index order,
// left to fire 2, runs through the object, part and name arrays and the default layout.
constexpr engine::Rect kCanvas{0, 0, 1280, 720};  // canvas units, the reference area
const char* const kButtonNames[ControlLine::kButtonCount] = {"left", "right", "down", "up", "fire1", "fire2"};

}  // namespace

void GameCustomControl::awake() {
    engine::GameObject* const inOrder[] = {but_left, but_right, but_down, but_up, but_fire1, but_fire2};
    // The index b ties objects_, controlButtons, kButtonNames and defaults.buttons together; a
    // change of order in one must be made in all.
    for (size_t b = 0; b < controlButtons.size(); ++b) {
        objects_[b] = inOrder[b];
        controlButtons[b] = ControlButtonParts::of(inOrder[b]);
    }
}

void GameCustomControl::setControlLine(const std::string& line) {
    std::optional<ControlLine> parsed = ControlLine::read(line, "GameCustomControl");
    if (!parsed) return;
    applyControlLine(*parsed, controlButtons);
    // The count comes before the rescue because bringBackLostButtons skips inactive buttons: a
    // fire 2 hidden by the count is left where the line put it.
    setNbutton(parsed->numButtons);
    bringBackLostButtons();
}

void GameCustomControl::setNbutton(int count) {
    if (but_fire2) but_fire2->setActive(ControlLine::showsFire2(count));
    Balance::numButtons = ControlLine::numButtonsFor(count);
}

void GameCustomControl::bringBackLostButtons() {
    const ControlLine defaults = DefaultControl::layout();
    for (size_t b = 0; b < controlButtons.size(); ++b) {
        const ControlButtonParts& parts = controlButtons[b];
        if (!parts.button || !parts.box || !objects_[b]->activeSelf()) continue;
        // A partial overlap is enough to stay. A box at x = -50, 100 wide, still reaches 50 units
        // into the canvas; at x = -150 it ends at -50 and the button is sent home.
        if (parts.box->rectInCanvas().overlaps(kCanvas)) continue;
        const ControlLine::ButtonLayout& home = defaults.buttons[b];
        // Button and touch box go back together, since the box has its own position and size in
        // the layout. Scale and alphas keep what the line gave them.
        parts.button->anchoredPosition = home.position;
        parts.box->anchoredPosition = home.boxPosition;
        parts.box->sizeDelta = home.boxSize;
        engine::Log::info(std::string("GameCustomControl: the touch box of button ") + kButtonNames[b] +
                          " lies off the screen; the button is back at its default place");
    }
}

void GameCustomControl::reportState(engine::Json& out) const {
    engine::Json buttons = engine::Json::object();
    for (size_t b = 0; b < controlButtons.size(); ++b) {
        const ControlButtonParts& parts = controlButtons[b];
        // A button without an element is left out of the report; one without a touch box only
        // lacks the "box" entry.
        if (!parts.button) continue;
        engine::Json j = engine::Json::object();
        j["shown"] = objects_[b]->activeSelf();
        j["x"] = parts.button->anchoredPosition.x;
        j["y"] = parts.button->anchoredPosition.y;
        j["scale"] = parts.button->scale.x;
        if (parts.box) {
            const engine::Rect r = parts.box->rectInCanvas();
            j["box"] = engine::Json::array();
            for (float v : {r.x, r.y, r.w, r.h}) j["box"].push(v);
        }
        if (parts.background) j["backgroundAlpha"] = parts.background->color.a;
        if (parts.symbol) j["symbolAlpha"] = parts.symbol->color.a;
        j["takesTouches"] = parts.boxImage && parts.boxImage->enabled;
        buttons[kButtonNames[b]] = std::move(j);
    }
    out["buttons"] = std::move(buttons);
}
