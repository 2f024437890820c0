// UISystem.h -- lays out, draws and drives the canvases of a scene; called by the frame loop.
//
// Order: canvases by sortOrder (ties in scene order), and inside a canvas parents before children
// in hierarchy order. The element drawn last on a point is the one a finger there reaches.
//
// Touches: a shown graphic (image, raw image, text) or control with raycastTarget takes the touch
// for the nearest control at or above it; a control that is not interactable lets it through, a
// plain graphic stops it. A press ends with a release on the finger's end, or early (without a
// click) when the control hides, is switched off or the finger vanishes. Any new touch drops the
// focus frame, which is only for keyboard, pad and TV remote users.
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Viewport.h"

struct SDL_Renderer;

namespace engine {

class Canvas;
class GameObject;
class Input;
class Json;
class Scene;
class Selectable;
struct Touch;
class UIElement;

class UISystem {
public:
    // Touches press and release controls; arrows, d-pad and stick move the focus; submit clicks it.
    void processInput(Scene& scene, Input& input, const Viewport& viewport);
    // Textures of texts and raw images live with their components: unload scenes before the
    // renderer goes.
    void draw(Scene& scene, SDL_Renderer* renderer, const Viewport& viewport);

    // canvases: canvas object name -> visible; texts: object name -> text of every shown Text.
    // A name met again gets "#2", "#3", ... in scene order.
    void dump(const Scene& scene, Json& canvases, Json& texts) const;
    // The centre (canvas units, top-left origin) of the top-most shown element of that object name.
    std::optional<Vec2> pressPoint(const Scene& scene, const std::string& objectName) const;

    // The element a touch at this canvas point would act on: the top-most shown control under it,
    // or null when nothing takes it or a shown graphic covers it.
    Selectable* hitTest(const Scene& scene, Vec2 canvasPos) const;

    // A touch that began at this step over controls that were hidden when the UI handled it (a
    // behaviour shows them in answer to the touch): the top-most control under it now takes it as if
    // it had just begun. Returns that control; null when one holds the touch already or none is there.
    Selectable* pressLate(Scene& scene, const Touch& touch);

    // Focus, kept per scene.
    Selectable* focused(const Scene& scene) const;
    void setFocus(const Scene& scene, Selectable* s);

    // The one focus look of every screen: the focused control and its children drawn a little
    // larger about their centre (drawing only: layout and hit boxes stay), inside a thick white
    // outline edged dark on both sides whose width breathes but never drops below kFocusFrameWidth,
    // so it reads on bright and dark buttons alike and is never taken for blinking.
    static constexpr float kFocusFrameWidth = 6;  // canvas units
    static constexpr float kFocusFramePulse = 3;  // canvas units added at the top of a breath
    static constexpr double kFocusPeriod = 1.2;  // seconds of unscaled time per breath
    static constexpr float kFocusScale = 1.08f;
    struct FocusLook {
        float scale;
        float frameWidth;  // canvas units, the white band
    };
    static FocusLook focusLook(double unscaledSeconds);
    // A rect of the focused control's subtree as drawn: scaled by `scale` about `around`'s centre.
    static Rect focusDrawn(const Rect& r, const Rect& around, float scale);

    // One element in drawing order, with its place (canvas units, top-left origin).
    struct Entry {
        GameObject* object;
        UIElement* element;  // null for a plain object or a canvas root
        Canvas* canvas;  // the outermost canvas it is drawn with
        Rect rect;
        Vec2 pixelScale;  // lossy scale, for text sizes
    };
    // Every shown element of the scene, in drawing order.
    static std::vector<Entry> collect(const Scene& scene);

private:
    struct Held {
        int touchId;
        Selectable* target;
        uint64_t serial;
    };
    struct SceneState {
        std::vector<Held> held;
        Selectable* focus = nullptr;
        uint64_t focusSerial = 0;
    };
    struct Step;
    SceneState& state(const Scene& scene) const;
    const std::vector<Entry>& layout(Step& step);
    void dropLostHolds(Step& step);
    void handleTouch(Step& step, const Touch& t);
    void followHeldTouch(Step& step, std::vector<Held>::iterator it, const Touch& t);
    void pressNewTouch(Step& step, const Touch& t);
    void releaseVanishedFingers(Step& step, const std::vector<Touch>& touches);
    void dropStaleFocus(Step& step);
    void navigate(Step& step, Input& input);
    static void press(SceneState& st, Selectable* s, const Touch& t);
    void release(Held& h, Vec2 pos, bool click);
    void moveFocus(SceneState& st, const std::vector<Entry>& entries, int dx, int dy);
    // collect into buffers the caller keeps, so a step lays out without allocating.
    static void collectInto(const Scene& scene, std::vector<Entry>& out, std::vector<Canvas*>& roots);

    mutable std::map<const Scene*, SceneState> states_;
    std::vector<Entry> entries_;
    std::vector<Canvas*> roots_;
};

}  // namespace engine
