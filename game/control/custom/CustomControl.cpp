// CustomControl.cpp -- the button editor.
#include "game/control/custom/CustomControl.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UISystem.h"
#include "game/Balance.h"
#include "game/control/custom/ButtonControl.h"
#include "game/control/custom/ControlLine.h"
#include "game/control/custom/DefaultControl.h"

using engine::Vec2;

namespace {
// Accepts null and returns null for it, so callers need a single check for both a missing object
// and a missing element.
engine::UIElement* elementOf(engine::GameObject* obj) { return obj ? obj->getComponent<engine::UIElement>() : nullptr; }
// Canvas units, not screen pixels; toAnchored() is right only while the control canvas has this
// size.
constexpr float kCanvasWidth = 1280, kCanvasHeight = 720;
}  // namespace

// The order must be that of ControlLine::Button, since the index in parts_ decides which fields of
// the line a button gets. The parts are looked up once here and reused for each read and write of
// a line.
void CustomControl::awake() {
    controlButtons = {but_left, but_right, but_down, but_up, but_fire1, but_fire2};
    for (size_t b = 0; b < controlButtons.size(); ++b) parts_[b] = ControlButtonParts::of(controlButtons[b]);
}

ButtonControl* CustomControl::control(engine::GameObject* button) const {
    return button ? button->getComponent<ButtonControl>() : nullptr;
}

// Flips y and measures from the button's anchor. With the anchor at the bottom right (1, 0), the
// canvas point (1180, 620) becomes (1180 - 1280, 720 - 620) = (-100, 100).
Vec2 CustomControl::toAnchored(engine::GameObject* button, Vec2 canvasPoint) const {
    auto* e = elementOf(button);
    const Vec2 anchor = e ? e->anchorMin : Vec2{0, 0};
    // The buttons hang straight off the full-screen control canvas.
    return {canvasPoint.x - anchor.x * kCanvasWidth, (kCanvasHeight - canvasPoint.y) - anchor.y * kCanvasHeight};
}

void CustomControl::onPress(engine::GameObject* button) {
    const engine::Touch* finger = nullptr;
    // A touch that began in this frame marks the press as a finger's; without one it came from
    // Submit. If several began together, the last in the list is used.
    if (engine::services().input)
        for (const auto& t : engine::input().touches())
            if (t.phase == engine::Touch::Phase::Began) finger = &t;
    if (finger) {
        // A finger takes over from the keys, so update() stops moving the button while it is
        // dragged.
        grabbed_ = false;
        const Vec2 at = finger->position;
        select(button, &at);
        return;
    }
    // Submit from the keyboard or a pad.
    if (grabbed_ && grabbedButton == button) {
        grabbed_ = false;
        return;
    }
    select(button, nullptr);
    grabbed_ = true;
}

// Hides all handles before showing those of the new button, so at most one button has them. They
// stay hidden while the buttons are switched off. Selecting alone already enables Reset, even if
// nothing is moved.
void CustomControl::select(engine::GameObject* button, const Vec2* canvasPoint) {
    grabbedButton = button;
    resetPoint();
    if (!Balance::onDisableButtons)
        if (auto* c = control(button)) c->showPoint(true);
    // Remembers how far the button's position is from the finger, so it does not jump to the
    // finger when dragged. With the button at (100, 100) and the finger at (110, 95) the offset is
    // (-10, 5), and a drag to (210, 195) puts the button at (200, 200).
    if (canvasPoint)
        if (auto* e = elementOf(button)) gridOffsetY = e->anchoredPosition - toAnchored(button, *canvasPoint);
    activateResetButton();
}

void CustomControl::onDrag(Vec2 canvasPoint) {
    auto* e = elementOf(grabbedButton);
    if (!e) return;
    // No limit: a button may go anywhere, even off the screen.
    e->anchoredPosition = toAnchored(grabbedButton, canvasPoint) + gridOffsetY;
    activateResetButton();
}

void CustomControl::update() {
    if (!grabbed_ || !grabbedButton || !engine::services().input) return;
    auto& in = engine::input();
    // The held button can vanish, as fire 2 does when setNbutton(5) switches it off, and the hold
    // has to end with it.
    if (!grabbedButton->activeInHierarchy()) {
        grabbed_ = false;
        return;
    }
    // The focus stays on the button being moved: the arrows move it, not the focus.
    auto* sel = grabbedButton->getComponent<engine::Selectable>();
    if (sel && engine::services().ui) engine::ui().setFocus(scene(), sel);
    Vec2 d{0, 0};
    switch (in.navPressed()) {
        case engine::NavDirection::Left: d = {-kMoveStep, 0}; break;
        case engine::NavDirection::Right: d = {kMoveStep, 0}; break;
        case engine::NavDirection::Up: d = {0, kMoveStep}; break;
        case engine::NavDirection::Down: d = {0, -kMoveStep}; break;
        case engine::NavDirection::None: return;
    }
    const bool resize = in.key(SDL_SCANCODE_LSHIFT) || in.key(SDL_SCANCODE_RSHIFT) ||
                        in.padButton(SDL_CONTROLLER_BUTTON_LEFTSHOULDER) ||
                        in.padButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    if (resize)
        resizeSelected(d);
    else
        moveSelected(d);
}

void CustomControl::moveSelected(Vec2 delta) {
    auto* e = elementOf(grabbedButton);
    if (!e) return;
    e->anchoredPosition = e->anchoredPosition + delta;
    activateResetButton();
}

void CustomControl::resizeSelected(Vec2 delta) {
    auto* c = control(grabbedButton);
    if (!c) return;
    // The same rule as dragging the right or the top handle: the far edge stays, the near one
    // keeps its distance from the centre.
    Vec2 at = c->anchoredPositionNow(), size = c->getsizeDelta();
    // With the box at x 0, width 200 and a step of 10, left stays at -100 and right becomes 110,
    // so the width is 210 and the centre 5. With width 170 and a step of -10, right would be 75
    // but is held at 80, giving width 165 and centre -2.5.
    if (delta.x != 0) {
        const float left = at.x - size.x / 2;
        const float right = std::max(ButtonControl::sizeBox, at.x + size.x / 2 + delta.x);
        size.x = right - left;
        at.x = left + size.x / 2;
    }
    if (delta.y != 0) {
        const float bottom = at.y - size.y / 2;
        const float top = std::max(ButtonControl::sizeBox, at.y + size.y / 2 + delta.y);
        size.y = top - bottom;
        at.y = bottom + size.y / 2;
    }
    // The position goes first, because setsizeDelta() also re-places the handles and needs the box
    // at its new centre.
    c->setAnchoredPosition(at);
    c->setsizeDelta(size);
    activateResetButton();
}

// All buttons take the one shared scale, so they cannot drift apart. At a limit the clamp leaves
// it unchanged.
void CustomControl::setSize(bool bigger) {
    currentScale = std::clamp(currentScale + (bigger ? deltaScale : -deltaScale), minScale, maxScale);
    for (auto* b : controlButtons)
        if (auto* e = elementOf(b)) e->scale = {currentScale, currentScale};
    activateResetButton();
}

void CustomControl::setTransp(bool moreOpaque) {
    bool on = true;
    // Each button takes the same step, and the answer of the last one stands for all. If none has
    // a ButtonControl, the buttons count as switched on.
    for (auto* b : controlButtons)
        if (auto* c = control(b)) on = c->setTransparent(moreOpaque);
    Balance::onDisableButtons = !on;
    if (!on) resetPoint();
    activateResetButton();
}

// Goes back to the layout in Balance::controlLine, dropping edits not yet stored there.
void CustomControl::setReset() {
    setControlLine(Balance::controlLine.empty() ? DefaultControl::defaultControlLine() : Balance::controlLine);
}

// Any count but 5 is treated as 6. The choice already in force is greyed out, so only the other
// one can be pressed.
void CustomControl::setNbutton(int count) {
    const bool five = count == 5;
    if (but_fire2) but_fire2->setActive(!five);
    if (but_5) but_5->interactable = !five;
    if (but_6) but_6->interactable = five;
    Balance::numButtons = five ? 5 : 6;
    activateResetButton();
}

std::string CustomControl::currentControlLine() const { return controlLineOf(parts_, Balance::numButtons).format(); }

void CustomControl::setControlLine(const std::string& text) {
    if (text.empty()) return;
    const std::optional<ControlLine> parsed = ControlLine::read(text, "CustomControl");
    const ControlLine& line = parsed ? *parsed : DefaultControl::layout();
    applyControlLine(line, parts_);
    // setSize() steps from currentScale, so without this the next step would start from the
    // previous layout's scale.
    currentScale = line.scale;
    setNbutton(line.numButtons);
    // Has to come last: setNbutton() enables Reset through activateResetButton(), but a layout
    // just loaded has nothing to undo.
    if (but_reset) but_reset->interactable = false;
}

void CustomControl::resetPoint() {
    for (auto* b : controlButtons)
        if (auto* c = control(b)) c->showPoint(false);
}

void CustomControl::activateResetButton() {
    if (but_reset) but_reset->interactable = true;
}

void CustomControl::reportState(engine::Json& state) const {
    state["selected"] = grabbedButton ? grabbedButton->name : "";
    state["holding"] = grabbed_;
    state["currentScale"] = currentScale;
    state["resetInteractable"] = but_reset && but_reset->interactable;
    // The layout as it stands in the editor, including edits not yet saved.
    state["line"] = currentControlLine();
}
