// UIElement.h -- the rect transform of a UI object: anchors, pivot, position, size and scale.
//
// Two spaces meet here. Layout runs with y up, as anchors and pivots count from the bottom-left
// of the parent rect; everything handed out (rectInCanvas, pivotInCanvas) is in canvas units with
// the origin at the top-left and y down, the space of touches and of drawing.
#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class GameObject;

// Where an element sits in canvas space: canvasPoint = origin + scale * localPoint (y up), and its
// own rect in its local units.
struct UIFrame {
    Vec2 origin{0, 0};  // the pivot, canvas units from the bottom-left, y up
    Vec2 scale{1, 1};  // product of the scales from the canvas down
    Rect localRect{0, 0, 1280, 720};

    // The rect in canvas units, top-left origin, y down.
    Rect canvasRect() const;
    // The frame of a child element laid out inside this one.
    UIFrame child(const class UIElement& e) const;
};

class UIElement : public Component {
public:
    // 0..1 of the parent rect from its bottom-left corner.
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    // The pivot's offset from the anchor point, canvas units, y up (in the parent's units when a
    // parent is scaled).
    Vec2 anchoredPosition{0, 0};
    // The size beyond what the anchors span: the whole size when both anchors meet.
    Vec2 sizeDelta{100, 100};
    // Multiplies the element and its children about the pivot.
    Vec2 scale{1, 1};
    // A shown graphic on this object catches touches and hides what is below it.
    bool raycastTarget = true;

    // Both anchors at one point of the parent, with the pivot there too.
    UIElement& place(Vec2 anchor, Vec2 position, Vec2 size);
    // Anchored to the parent's four edges, inset by `margin` canvas units.
    UIElement& stretch(float margin = 0);

    // Its size in its own units, before scales.
    Vec2 rectSize() const;
    // Canvas units, top-left origin, y down, after every scale.
    Rect rectInCanvas() const { return frame().canvasRect(); }
    // The pivot in canvas units, top-left origin, y down.
    Vec2 pivotInCanvas() const;
    // Moves anchoredPosition so that the pivot lands on a canvas point (top-left origin, y down).
    void setPivotInCanvas(Vec2 canvasPoint);
    // The product of the scales from the canvas down to this element, its own included.
    Vec2 lossyScale() const { return frame().scale; }

    UIFrame frame() const;
};

// The frame that an object's children are laid out in: its element's frame, or the frame of the
// nearest element above it when it has none (plain objects pass the parent rect on), or the whole
// reference area at the outermost canvas.
UIFrame frameOf(const GameObject& obj);

}  // namespace engine
