// ButtonControl.h -- one on-screen button of a layout: its background disc, symbol and touch box,
// and in the controls editor the four edge handles that resize the touch box.
//
// Positions are canvas units in the button's own frame (y up, origin at its centre), the space of
// the touch box's anchoredPosition and of the handles.
#pragma once
#include <array>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
class UIElement;
class UIImage;
}  // namespace engine
class CustomControl;

class ButtonControl : public engine::Behaviour {
public:
    // Least distance of an edge handle from the button's centre.
    static constexpr float sizeBox = 80;
    // One transparency step of setTransparent; the background stops rising above kMaxRaise.
    static constexpr float kAlphaStep = 0.05f;
    static constexpr float kMaxRaise = 0.5f;

    // Set in the scene. The handles exist only in the editor.
    engine::GameObject* symbol = nullptr;
    engine::GameObject* point_1 = nullptr;  // top edge
    engine::GameObject* point_2 = nullptr;  // bottom edge
    engine::GameObject* point_3 = nullptr;  // right edge
    engine::GameObject* point_4 = nullptr;  // left edge
    engine::GameObject* box = nullptr;  // touch box

    void awake() override;

    void showPoint(bool show);
    // The handles at the middles of the box's edges.
    void startPointPosition();
    // A handle pressed at a canvas point (top-left origin, y down) and dragged there.
    void onDownPoint(engine::GameObject* handle, engine::Vec2 canvasPoint);
    void onDragBut(engine::Vec2 canvasPoint);
    // More opaque (true) or less by one step; returns whether the button is still switched on.
    bool setTransparent(bool more);
    void setTransSymbol(float symbolAlpha, float backgroundAlpha);
    void setReset();
    float getAlphaSymbol() const;
    float getAlphaBackground() const;
    bool switchedOn() const;

    engine::Vec2 anchoredPositionNow() const;
    engine::Vec2 getsizeDelta() const;
    void setAnchoredPosition(engine::Vec2 p);
    void setsizeDelta(engine::Vec2 s);  // re-places the handles too

    // A canvas point (top-left origin, y down) in the button's frame.
    engine::Vec2 toButtonFrame(engine::Vec2 canvasPoint) const;
    engine::GameObject* draggedHandle() const { return grabbedButton; }

    void reportState(engine::Json& state) const override;

private:
    // Symbol and touch box images on or off; the handles go with "off".
    void setImagesOn(bool on);
    void applyColors();
    engine::UIImage* background() const;
    engine::UIImage* symbolImage() const;
    engine::UIElement* boxElement() const;

    engine::Color sphereColor{1, 1, 1, 1}, symbolColor{1, 1, 1, 1};
    engine::Color currentSphereColor{1, 1, 1, 1}, currentSymbolColor{1, 1, 1, 1};
    engine::Vec2 gridOffsetY{0, 0};
    engine::GameObject* grabbedButton = nullptr;
    engine::Vec2 boxDeltaSize{0, 0};
    engine::Vec2 boxPositionAtPress{0, 0};
    engine::Vec2 dragAnchor{0, 0};
    std::array<engine::GameObject*, 4> corners{};
    CustomControl* customControl = nullptr;
};
