// Viewport.h -- how the window's pixels relate to world units and to canvas units.
// The 1280 x 720 reference canvas is scaled to fit and letterboxed in the middle; the world's view
// is scaled with it, so both keep their bands at any window shape.
#pragma once
#include "engine/core/Math.h"

namespace engine {

constexpr float kCanvasWidth = 1280.f;
constexpr float kCanvasHeight = 720.f;

struct Viewport {
    int windowWidth = 1280;  // pixels
    int windowHeight = 720;
    float canvasScale = 1;  // window pixels per canvas unit
    float canvasLeft = 0;  // window pixel of the canvas's left edge
    float canvasTop = 0;
    float pixelsPerPoint = 1;  // window pixels per mouse point (above 1 on a high-DPI display)

    static Viewport forWindow(int w, int h) {
        Viewport v;
        v.windowWidth = w;
        v.windowHeight = h;
        float sx = float(w) / kCanvasWidth, sy = float(h) / kCanvasHeight;
        v.canvasScale = sx < sy ? sx : sy;
        v.canvasLeft = (float(w) - kCanvasWidth * v.canvasScale) / 2;
        v.canvasTop = (float(h) - kCanvasHeight * v.canvasScale) / 2;
        return v;
    }
    // Canvas units with the origin at the top-left corner, y down.
    Vec2 windowToCanvas(Vec2 px) const { return {(px.x - canvasLeft) / canvasScale, (px.y - canvasTop) / canvasScale}; }
    // A mouse position, given in points, in canvas units.
    Vec2 pointToCanvas(Vec2 pt) const { return windowToCanvas({pt.x * pixelsPerPoint, pt.y * pixelsPerPoint}); }
    Vec2 canvasToWindow(Vec2 c) const { return {canvasLeft + c.x * canvasScale, canvasTop + c.y * canvasScale}; }
    float aspect() const { return windowHeight > 0 ? float(windowWidth) / float(windowHeight) : 1.f; }
};

}  // namespace engine
