// ButtonControl.cpp -- one on-screen button: colours, touch box and its edge handles.
#include "game/control/custom/ButtonControl.h"

#include <algorithm>

#include "engine/core/Json.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UIImage.h"
#include "game/control/custom/CustomControl.h"

using engine::Vec2;

namespace {
// Both lookups accept null, so scene references that were left unset need no check by the callers.
engine::UIElement* elementOf(engine::GameObject* obj) { return obj ? obj->getComponent<engine::UIElement>() : nullptr; }
engine::UIImage* imageOf(engine::GameObject* obj) { return obj ? obj->getComponent<engine::UIImage>() : nullptr; }
}  // namespace

engine::UIImage* ButtonControl::background() const { return gameObject().getComponent<engine::UIImage>(); }
engine::UIImage* ButtonControl::symbolImage() const { return imageOf(symbol); }
engine::UIElement* ButtonControl::boxElement() const { return elementOf(box); }

void ButtonControl::awake() {
    // The colours as built: a line's alphas are applied over them.
    if (auto* bg = background()) sphereColor = currentSphereColor = bg->color;
    if (auto* sym = symbolImage()) symbolColor = currentSymbolColor = sym->color;
    // Filled before showPoint(), which walks this list and would otherwise hide nothing.
    corners = {point_1, point_2, point_3, point_4};
    showPoint(false);
    // Only a button with handles needs the editor object, and that object may be inactive at this
    // time.
    if (point_1)
        if (auto* obj = scene().findIncludingInactive("CustomControl"))
            customControl = obj->getComponent<CustomControl>();
}

void ButtonControl::showPoint(bool show) {
    for (auto* p : corners)
        if (p) p->setActive(show);
    // Placed each time they appear, since the box may have been moved while they were hidden.
    if (show) startPointPosition();
}

// Puts each handle on its edge: point_1 top, point_2 bottom, point_3 right, point_4 left. A box at
// (10, 20) sized 100 by 60 gives y = 50 and -10, and x = 60 and -40; the other coordinate is 0, on
// the button's own axes.
void ButtonControl::startPointPosition() {
    auto* b = boxElement();
    if (!b) return;
    const Vec2 at = b->anchoredPosition, size = b->sizeDelta;
    auto place = [](engine::GameObject* p, Vec2 pos) {
        if (auto* e = elementOf(p)) e->anchoredPosition = pos;
    };
    place(point_1, {0, at.y + size.y / 2});
    place(point_2, {0, at.y - size.y / 2});
    place(point_3, {at.x + size.x / 2, 0});
    place(point_4, {at.x - size.x / 2, 0});
}

// Converts a canvas point to the units of the handles and the box. Canvas y grows downwards and
// anchored y upwards, hence the swapped subtraction: with the pivot at (200, 300) and scale 2,
// (260, 280) becomes (30, 10). A zero scale is replaced by 1 to avoid dividing by it.
Vec2 ButtonControl::toButtonFrame(Vec2 canvasPoint) const {
    auto* e = gameObject().getComponent<engine::UIElement>();
    if (!e) return canvasPoint;
    const Vec2 c = e->pivotInCanvas(), s = e->lossyScale();
    return {(canvasPoint.x - c.x) / (s.x != 0 ? s.x : 1), (c.y - canvasPoint.y) / (s.y != 0 ? s.y : 1)};
}

void ButtonControl::onDownPoint(engine::GameObject* handle, Vec2 canvasPoint) {
    auto* h = elementOf(handle);
    auto* b = boxElement();
    if (!h || !b) return;
    grabbedButton = handle;
    dragAnchor = h->anchoredPosition;
    // Holds both axes despite its name: the distance from the finger to the handle, so the handle
    // does not jump to the finger. A handle at (0, 50) taken at (3, 46) gives (-3, 4).
    gridOffsetY = dragAnchor - toButtonFrame(canvasPoint);
    // The box as it was at the press. Each drag step is worked out from these values and not from
    // the last step, so rounding does not add up and dragging back restores the size.
    boxDeltaSize = b->sizeDelta;
    boxPositionAtPress = b->anchoredPosition;
    if (customControl) customControl->activateResetButton();
}

// Relies on the values stored by onDownPoint(); with no handle grabbed it returns at once.
void ButtonControl::onDragBut(Vec2 canvasPoint) {
    auto* h = elementOf(grabbedButton);
    auto* b = boxElement();
    if (!h || !b) return;
    const Vec2 want = toButtonFrame(canvasPoint) + gridOffsetY;
    Vec2 size = boxDeltaSize, at = boxPositionAtPress;
    // Each dragged edge keeps at least sizeBox from the centre; the opposite edge stays put.
    if (grabbedButton == point_1) {
        const float y = std::max(sizeBox, want.y);
        h->anchoredPosition = {0, y};
        size.y = boxDeltaSize.y + (y - dragAnchor.y);
        // Half the growth goes into the centre, which holds the bottom edge: a box 100 high at 0
        // whose top handle goes from 50 to 70 becomes 120 high at 10, and its bottom stays at -50.
        at.y = boxPositionAtPress.y - boxDeltaSize.y / 2 + size.y / 2;
    } else if (grabbedButton == point_2) {
        const float y = std::min(-sizeBox, want.y);
        h->anchoredPosition = {0, y};
        // Mirrored signs, as moving down enlarges the box: from -50 to -70 adds 20 to the height
        // and the centre drops by 10, so the top edge stays.
        size.y = boxDeltaSize.y + (dragAnchor.y - y);
        at.y = boxPositionAtPress.y + boxDeltaSize.y / 2 - size.y / 2;
    } else if (grabbedButton == point_3) {
        const float x = std::max(sizeBox, want.x);
        h->anchoredPosition = {x, 0};
        size.x = boxDeltaSize.x + (x - dragAnchor.x);
        at.x = boxPositionAtPress.x - boxDeltaSize.x / 2 + size.x / 2;
    } else if (grabbedButton == point_4) {
        const float x = std::min(-sizeBox, want.x);
        h->anchoredPosition = {x, 0};
        size.x = boxDeltaSize.x + (dragAnchor.x - x);
        at.x = boxPositionAtPress.x + boxDeltaSize.x / 2 - size.x / 2;
    } else {
        // The grabbed object is none of the four handles, so the box is left as it is.
        return;
    }
    b->sizeDelta = size;
    b->anchoredPosition = at;
}

// Both alphas move by the same step, so the difference between symbol and background is kept. The
// background alone sets the limits and decides whether the button is on, which is also the result.
bool ButtonControl::setTransparent(bool more) {
    const float a = currentSphereColor.a;
    if (more && a <= kMaxRaise) {
        currentSphereColor.a += kAlphaStep;
        currentSymbolColor.a += kAlphaStep;
    } else if (!more && a > 0) {
        // The test is for above 0, so the last step can end below it; applyColors() limits only
        // what is drawn.
        currentSphereColor.a -= kAlphaStep;
        currentSymbolColor.a -= kAlphaStep;
    }
    const bool on = currentSphereColor.a > 0;
    setImagesOn(on);
    applyColors();
    return on;
}

void ButtonControl::setTransSymbol(float symbolAlpha, float backgroundAlpha) {
    // Starts from the colours taken in awake(), so only the alphas differ from the built look.
    // Later setTransparent() steps continue from here.
    currentSymbolColor = symbolColor;
    currentSphereColor = sphereColor;
    currentSymbolColor.a = symbolAlpha;
    currentSphereColor.a = backgroundAlpha;
    setImagesOn(backgroundAlpha > 0);
    applyColors();
}

// Restores colours and visibility only; the position and size of the box are not touched.
void ButtonControl::setReset() {
    currentSphereColor = sphereColor;
    currentSymbolColor = symbolColor;
    setImagesOn(currentSphereColor.a > 0);
    applyColors();
}

float ButtonControl::getAlphaSymbol() const { return currentSymbolColor.a; }
float ButtonControl::getAlphaBackground() const { return currentSphereColor.a; }

bool ButtonControl::switchedOn() const {
    auto* img = imageOf(box);
    // Reads the same image that setImagesOn() switches; the alpha decides only when there is no
    // box image.
    return img ? img->enabled : currentSphereColor.a > 0;
}

void ButtonControl::setImagesOn(bool on) {
    if (auto* sym = symbolImage()) sym->enabled = on;
    // The box image is what takes the finger: off, the button neither shows nor reacts.
    if (auto* img = imageOf(box)) img->enabled = on;
    // Handles must not outlast the button they belong to. Switching on does not bring them back;
    // that takes a call to showPoint(true).
    if (!on) showPoint(false);
}

void ButtonControl::applyColors() {
    // A negative alpha is how the line says "off"; the drawn colour cannot go below 0.
    auto drawn = [](engine::Color c) {
        // Works on a copy: an alpha of -0.1 is drawn as 0, while getAlphaBackground() still
        // returns -0.1 and the "off" survives.
        c.a = std::clamp(c.a, 0.0f, 1.0f);
        return c;
    };
    if (auto* bg = background()) bg->color = drawn(currentSphereColor);
    if (auto* sym = symbolImage()) sym->color = drawn(currentSymbolColor);
}

Vec2 ButtonControl::anchoredPositionNow() const {
    auto* b = boxElement();
    return b ? b->anchoredPosition : Vec2{0, 0};
}
Vec2 ButtonControl::getsizeDelta() const {
    auto* b = boxElement();
    return b ? b->sizeDelta : Vec2{0, 0};
}
void ButtonControl::setAnchoredPosition(Vec2 p) {
    if (auto* b = boxElement()) b->anchoredPosition = p;
}
void ButtonControl::setsizeDelta(Vec2 s) {
    if (auto* b = boxElement()) b->sizeDelta = s;
    // Uses the box's current position, and setAnchoredPosition() does not move the handles. Set
    // the position first and the size second, so the handles end up on the new edges.
    startPointPosition();
}

void ButtonControl::reportState(engine::Json& state) const {
    auto* e = gameObject().getComponent<engine::UIElement>();
    if (e) {
        state["x"] = e->anchoredPosition.x;
        state["y"] = e->anchoredPosition.y;
        state["scale"] = e->scale.x;
    }
    // Without a box both come back as zeros, so these keys are present in every report.
    const Vec2 at = anchoredPositionNow(), size = getsizeDelta();
    state["boxX"] = at.x;
    state["boxY"] = at.y;
    state["boxW"] = size.x;
    state["boxH"] = size.y;
    state["backgroundAlpha"] = currentSphereColor.a;
    state["symbolAlpha"] = currentSymbolColor.a;
    state["on"] = switchedOn();
    state["handles"] = point_1 && point_1->activeSelf();
    if (point_1)
        if (auto* h = elementOf(point_1)) state["topHandleY"] = h->anchoredPosition.y;
}
