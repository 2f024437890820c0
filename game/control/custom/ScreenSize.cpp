// ScreenSize.cpp -- the screen-size editor.
#include "game/control/custom/ScreenSize.h"

#include <algorithm>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIElement.h"
#include "game/Balance.h"
#include "game/control/custom/ButtonControl.h"
#include "game/control/custom/CanvasManager.h"
#include "game/control/custom/ControlLine.h"
#include "game/control/custom/DefaultControl.h"
#include "game/control/custom/JoystickLine.h"

namespace {
// Edits the size of the play field and the camera zone, over a preview of the chosen controls.
// setSize scales the level object; setZone moves two mirrored markers and converts their place to
// world units. These edits live in this object until saveEditorScreen copies them to Balance, and
// setReset fetches the saved values back, whereas setDefault writes to Balance at once. setVisible
// chooses between the button and the joystick preview and redraws the markers from Balance.
engine::UIElement* elementOf(engine::GameObject* obj) { return obj ? obj->getComponent<engine::UIElement>() : nullptr; }
void setScale(engine::GameObject* obj, float s) {
    if (auto* e = elementOf(obj)) e->scale = {s, s};
}
void setShown(engine::GameObject* obj, bool on) {
    if (obj) obj->setActive(on);
}
// Half the 720-unit canvas height; it spans the same height as the camera's halfHeight and so
// gives the canvas-to-world ratio.
constexpr float kCanvasHalfHeight = 360;
}  // namespace

void ScreenSize::awake() {
    // Only the canvas distances are taken here; the world distances are loaded by setReset.
    zoneLeftDist = Balance::leftPositionScreen;
    zoneRightDist = Balance::rightPositionScreen;
}

void ScreenSize::applyScale() {
    if (!levelObject) return;
    levelObject->localScale = {currentScale, currentScale, currentScale};
    // The shift keeps the level's top edge in place while the scale changes: a point at
    // kViewHalfHeight lands on kViewHalfHeight * s + kViewHalfHeight * (1 - s), which is
    // kViewHalfHeight again. At scale 1.1 the level moves down by a tenth of that height. The
    // depth is left alone.
    levelObject->localPosition = {0, kViewHalfHeight * (1 - currentScale), levelObject->localPosition.z};
}

void ScreenSize::setScreenSize() {
    currentScale = Balance::screenSize;
    applyScale();
}

void ScreenSize::setSize(bool bigger) {
    // Clamping lets the last step stop exactly on the limit, unlike the joystick sizes, where a
    // step too far is refused.
    currentScale = std::clamp(currentScale + (bigger ? deltaScale : -deltaScale), minScale, maxScale);
    applyScale();
    if (but_reset) but_reset->interactable = true;
}

float ScreenSize::markerX(engine::GameObject* marker) const {
    auto* e = elementOf(marker);
    return e ? e->anchoredPosition.x : 0;
}

// leftX is zero or negative, and the right side gets its negation. The stored distances change
// even when a marker object is absent.
void ScreenSize::placeMarkers(float leftX) {
    if (auto* e = elementOf(zoneLeft)) e->anchoredPosition = {leftX, 0};
    // The right marker always mirrors the left one.
    if (auto* e = elementOf(zoneRight)) e->anchoredPosition = {-leftX, 0};
    zoneLeftDist = leftX;
    zoneRightDist = -leftX;
}

float ScreenSize::rightMarkerWorldX() const {
    auto* e = elementOf(zoneRight);
    const engine::Camera* cam = scene().mainCamera();
    const float h = cam ? cam->halfHeight : kViewHalfHeight;
    if (!e) return 0;
    // 640 is half the 1280-unit canvas width, so this is the distance from the screen centre. With
    // a camera half height of 5 and a pivot at 960, 320 * 5 / 360 gives about 4.44 world units.
    const float fromCentre = e->pivotInCanvas().x - 640;
    return fromCentre * h / kCanvasHalfHeight;
}

void ScreenSize::setZone(bool towardsCentre) {
    const float next = markerX(zoneLeft) + (towardsCentre ? zoneStep : -zoneStep);
    // Going outwards, a step past zoneMax is refused and nothing moves. Going inwards, a step that
    // reaches or crosses the centre ends at exactly 0, so the markers cannot swap sides.
    if (next < -zoneMax) return;
    if (next >= 0) {
        // The zone is gone: the camera follows the runner everywhere.
        placeMarkers(0);
        zoneLeftDistWorld = zoneRightDistWorld = 0;
        return;
    }
    // The markers move first because rightMarkerWorldX measures the right one where it now stands;
    // the other way round the world distance would lag one step behind.
    placeMarkers(next);
    zoneRightDistWorld = rightMarkerWorldX();
    zoneLeftDistWorld = -zoneRightDistWorld;
    if (but_reset) but_reset->interactable = true;
}

void ScreenSize::saveEditorScreen() {
    Balance::screenSize = currentScale;
    Balance::leftPosition = zoneLeftDistWorld;
    Balance::rightPosition = zoneRightDistWorld;
    // The canvas distances are read from the markers themselves, while the world distances are the
    // ones setZone, setReset or setDefault last worked out.
    Balance::rightPositionScreen = markerX(zoneRight);
    Balance::leftPositionScreen = markerX(zoneLeft);
    if (canvasManager) canvasManager->saveScreenControl();
}

void ScreenSize::setReset() {
    if (but_reset) but_reset->interactable = false;
    currentScale = Balance::screenSize;
    // The left side is derived from the saved right one, which keeps the zone symmetric about the
    // centre.
    zoneLeftDistWorld = -Balance::rightPosition;
    zoneRightDistWorld = Balance::rightPosition;
    zoneLeftDist = Balance::leftPositionScreen;
    zoneRightDist = Balance::rightPositionScreen;
    applyScale();
    setVisible();
}

void ScreenSize::setDefault() {
    Balance::screenSize = 1.1f;
    currentScale = 1.1f;
    applyScale();
    zoneLeftDist = -kDefaultZoneScreen;
    zoneRightDist = kDefaultZoneScreen;
    zoneLeftDistWorld = -kDefaultZoneWorld;
    zoneRightDistWorld = kDefaultZoneWorld;
    // Balance has to hold the default distances before setVisible runs, because that method places
    // the markers from Balance and not from this object's copies.
    Balance::leftPositionScreen = -kDefaultZoneScreen;
    Balance::rightPositionScreen = kDefaultZoneScreen;
    Balance::leftPosition = -kDefaultZoneWorld;
    Balance::rightPosition = kDefaultZoneWorld;
    setVisible();
}

void ScreenSize::setVisible() {
    const bool joystick = Balance::joystickOn;
    // Everything belonging to the chosen layout is switched on first; the branches below then hide
    // the fire button that the count rules out.
    for (auto* b : buttons) setShown(b, !joystick);
    setShown(joy, joystick);
    setShown(buttonone, joystick);
    setShown(buttontwo, joystick);
    if (!joystick) {
        setShown(buttons[ControlLine::Fire1], true);
        setShown(buttons[ControlLine::Fire2], Balance::numButtons != 5);
    } else if (!Balance::lineJoystick.empty()) {
        const JoystickLine j = JoystickLine::parse(Balance::lineJoystick);
        const bool two = j.numButton != 1;
        setShown(buttonone, !two);
        setShown(buttontwo, two);
    } else {
        // With no joystick line the default of two fire buttons holds, so just the single one is
        // hidden.
        setShown(buttonone, false);
    }
    // The markers at the stored zone (a reset brings the editor's copy back to it too).
    if (auto* e = elementOf(zoneLeft)) e->anchoredPosition = {Balance::leftPositionScreen, 0};
    if (auto* e = elementOf(zoneRight)) e->anchoredPosition = {Balance::rightPositionScreen, 0};
    zoneLeftDist = Balance::leftPositionScreen;
    zoneRightDist = Balance::rightPositionScreen;
    // The display now matches the stored zone, so there is nothing to reset. setSize and setZone
    // enable the button again.
    if (but_reset) but_reset->interactable = false;
}

void ScreenSize::setJoystickControl() {
    if (Balance::lineJoystick.empty()) {
        setScale(joy, JoystickLine{}.size1);
        setScale(buttonone, JoystickLine{}.size1);
        setScale(buttontwo, JoystickLine{}.size1);
        setShown(buttonone, false);
        setShown(buttontwo, true);
        return;
    }
    // Fields that cannot be read take their defaults. "2#1.5#1#True" draws the joystick at 2, the
    // fire buttons at 1.5, and shows buttonone.
    const JoystickLine j = JoystickLine::parse(Balance::lineJoystick);
    setScale(joy, j.size1);
    setScale(buttonone, j.size2);
    setScale(buttontwo, j.size2);
    setShown(buttonone, j.numButton == 1);
    setShown(buttontwo, j.numButton != 1);
}

// Changes the preview alone; unlike GameCustomControl::setNbutton it leaves Balance::numButtons
// untouched.
void ScreenSize::setNbutton(int count) { setShown(buttons[ControlLine::Fire2], count != 5); }

void ScreenSize::setControlLine(const std::string& text) {
    if (text.empty()) return;
    const std::optional<ControlLine> parsed = ControlLine::read(text, "ScreenSize");
    // The fallback is layout() and not defaultControlLine(), which would also set
    // Balance::screenSize to 1.1 and so overwrite the saved size. The reference stays valid, as
    // layout() returns a static object and parsed lives to the end of the method.
    const ControlLine& line = parsed ? *parsed : DefaultControl::layout();
    // Positions, scale, alphas and count; the touch boxes do not show here.
    ControlButtons parts;
    // The parts are looked up afresh on each call, so this needs no earlier setup beyond the
    // buttons set in the scene.
    for (size_t b = 0; b < buttons.size(); ++b) parts[b] = ControlButtonParts::of(buttons[b]);
    applyControlLine(line, parts, TouchBoxes::Keep);
    setNbutton(line.numButtons);
}

void ScreenSize::reportState(engine::Json& state) const {
    state["currentScale"] = currentScale;
    // A missing marker reports 0, the same as a zone closed to the centre.
    state["zoneLeft"] = markerX(zoneLeft);
    state["zoneRight"] = markerX(zoneRight);
    state["zoneLeftWorld"] = zoneLeftDistWorld;
    state["zoneRightWorld"] = zoneRightDistWorld;
    state["resetInteractable"] = but_reset && but_reset->interactable;
    if (levelObject) state["levelY"] = levelObject->localPosition.y;
}
