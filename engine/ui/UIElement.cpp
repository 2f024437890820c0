// UIElement.cpp -- rect layout, parent rect by parent rect, down from the outermost canvas.
#include "engine/ui/UIElement.h"

#include <cmath>
#include <vector>

#include "engine/render/Viewport.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

// Goes by this canvas's own switches, then by those of every canvas on the objects above it. Other
// canvases on the same object are not looked at.
bool Canvas::visible() const {
    const GameObject& self = gameObject();
    if (!shown || !enabled || !self.activeInHierarchy() || self.pendingDestroy()) return false;
    for (const GameObject* o = self.parent(); o; o = o->parent())
        for (auto& c : o->components())
            if (auto* cv = componentAs<Canvas>(c.get()); cv && (!cv->shown || !cv->enabled)) return false;
    return true;
}

// The walk doesn't stop at the first match, so the last one found, the outermost, wins; null when
// there is no canvas on the object or above it.
Canvas* rootCanvasOf(const GameObject& obj) {
    Canvas* found = nullptr;
    for (const GameObject* o = &obj; o; o = o->parent())
        if (auto* c = o->getComponent<Canvas>()) found = c;
    return found;
}

Rect UIFrame::canvasRect() const {
    float x0 = origin.x + scale.x * localRect.x, x1 = origin.x + scale.x * (localRect.x + localRect.w);
    float y0 = origin.y + scale.y * localRect.y, y1 = origin.y + scale.y * (localRect.y + localRect.h);
    if (x1 < x0) std::swap(x0, x1);  // a negative scale mirrors
    if (y1 < y0) std::swap(y0, y1);
    // With y up, the larger y is the top edge, so y1 gives the top once flipped.
    return {x0, kCanvasHeight - y1, x1 - x0, y1 - y0};
}

// With the default 1280x720 frame and a default element, both anchors land on (640, 360), so the
// origin is (640, 360) and localRect is {-50, -50, 100, 100}.
UIFrame UIFrame::child(const UIElement& e) const {
    Vec2 parentMin{localRect.x, localRect.y}, parentSize{localRect.w, localRect.h};
    Vec2 aMin{parentMin.x + e.anchorMin.x * parentSize.x, parentMin.y + e.anchorMin.y * parentSize.y};
    Vec2 aMax{parentMin.x + e.anchorMax.x * parentSize.x, parentMin.y + e.anchorMax.y * parentSize.y};
    Vec2 size{aMax.x - aMin.x + e.sizeDelta.x, aMax.y - aMin.y + e.sizeDelta.y};
    // The anchor reference point is where the pivot would sit with a zero anchoredPosition.
    Vec2 pivotLocal{aMin.x + (aMax.x - aMin.x) * e.pivot.x + e.anchoredPosition.x,
                    aMin.y + (aMax.y - aMin.y) * e.pivot.y + e.anchoredPosition.y};
    UIFrame f;
    f.origin = {origin.x + scale.x * pivotLocal.x, origin.y + scale.y * pivotLocal.y};
    f.scale = {scale.x * e.scale.x, scale.y * e.scale.y};
    // The origin is the pivot, so the rect starts at minus the pivot's share of the size; scaling
    // then leaves the pivot in place.
    f.localRect = {-e.pivot.x * size.x, -e.pivot.y * size.y, size.x, size.y};
    return f;
}

UIFrame frameOf(const GameObject& obj) {
    // The chain below the outermost canvas; without a canvas, below the outermost object.
    std::vector<const GameObject*> chain;
    for (const GameObject* o = &obj; o; o = o->parent()) chain.push_back(o);
    size_t top = chain.size();
    for (size_t i = 0; i < chain.size(); ++i)
        if (chain[i]->getComponent<Canvas>()) top = i;
    // Without a canvas above, the outermost element is laid out in the reference area too.
    UIFrame f;
    // Runs from just below the canvas down to the object, as each frame needs its parent's. The
    // canvas's own element is skipped, as in UISystem's visit; for the canvas object itself the
    // default frame comes back.
    for (size_t i = top; i-- > 0;)
        if (auto* e = chain[i]->getComponent<UIElement>()) f = f.child(*e);
    return f;
}

UIFrame UIElement::frame() const { return frameOf(gameObject()); }

Vec2 UIElement::rectSize() const {
    UIFrame f = frame();
    return {f.localRect.w, f.localRect.h};
}

Vec2 UIElement::pivotInCanvas() const {
    UIFrame f = frame();
    return {f.origin.x, kCanvasHeight - f.origin.y};
}

// Shifts by the gap between the present pivot and the target, so anchors and size stay as they
// are.
void UIElement::setPivotInCanvas(Vec2 canvasPoint) {
    const GameObject* parent = gameObject().parent();
    UIFrame parentFrame = parent ? frameOf(*parent) : UIFrame{};
    UIFrame now = parentFrame.child(*this);
    Vec2 targetUp{canvasPoint.x, kCanvasHeight - canvasPoint.y};
    // The gap is in canvas units and anchoredPosition in the parent's: 30 units under a parent
    // scale of 2 add 15. On an axis scaled to zero no offset can move the pivot, so it is left
    // alone.
    if (parentFrame.scale.x != 0) anchoredPosition.x += (targetUp.x - now.origin.x) / parentFrame.scale.x;
    if (parentFrame.scale.y != 0) anchoredPosition.y += (targetUp.y - now.origin.y) / parentFrame.scale.y;
}

// Anchor {1, 1} with position {-10, -10} puts the top-right corner 10 units in from the parent's.
UIElement& UIElement::place(Vec2 anchor, Vec2 position, Vec2 size) {
    anchorMin = anchorMax = pivot = anchor;
    anchoredPosition = position;
    sizeDelta = size;
    return *this;
}

UIElement& UIElement::stretch(float margin) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    anchoredPosition = {0, 0};
    // The margin comes off both sides: 20 in a 1280x720 parent leaves 1240x680, centred.
    sizeDelta = {-2 * margin, -2 * margin};
    return *this;
}

}  // namespace engine
