// Ui.h -- the kit's primitives: one object each (a canvas, a panel, a label, a button with its caption,
// a frame, a brick row, the help pop-up) and the focus and Escape behaviours of a screen. Every scene
// builds from these, directly or through kit::Builder (scenes/kit/Builder.h).
// Positions are canvas units, y up from the anchor, as UIElement::place takes them.
#pragma once
#include <functional>
#include <initializer_list>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Text.h"

namespace engine {
class Button;
class GameObject;
class Scene;
class Selectable;
class Toggle;
class UIImage;
}  // namespace engine
class SetColorElement;
class HelpWindow;

namespace scenes::kit::ui {

// The scene's colour groups (with the brick material) and a camera cleared in the background colour.
SetColorElement& themedScene(engine::Scene& scene);

// What `position` places: the element's own point at the anchor (its pivot is the anchor, as
// UIElement::place has it), or its centre, as the game scene's canvases place everything.
enum class Pivot { Anchor, Centre };
// Whether an element is a raycast target: takes the touches on it, or lets them through.
enum class Touches { Pass, Take };

engine::GameObject& canvas(engine::Scene& scene, const std::string& name, int sortOrder = 0);
// A bare element, for a picture, a button or children to go on.
engine::GameObject& element(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                            engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size, Pivot pivot = Pivot::Anchor,
                            Touches touches = Touches::Pass);
engine::UIImage& panel(engine::Scene& scene, engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
                       engine::Vec2 position, engine::Vec2 size, engine::Color color, Pivot pivot = Pivot::Anchor,
                       Touches touches = Touches::Take);
engine::UIImage& fill(engine::Scene& scene, engine::GameObject& parent, const std::string& name, engine::Color color);
// Bold and white unless changed on the text returned.
engine::Text& label(engine::Scene& scene, engine::GameObject& parent, const std::string& name, const std::string& text,
                    engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size, float fontSize,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter, Pivot pivot = Pivot::Anchor);
// On `obj`: the skin's UI art `name` (scenes::uiSprite) tinted by `color`, or, when the art lacks
// it, a plain fill of `fallback`.
engine::UIImage& skinArt(engine::GameObject& obj, const std::string& name, engine::Color color, engine::Color fallback,
                         bool keepAspect = true);
// A button with a centred caption in the child object name + "Text".
engine::Button& button(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                       const std::string& caption, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                       engine::Color color, float fontSize = 40);
// A frame of four bars around the parent's rect, `width` units wide, in the object `name`.
engine::GameObject& frame(engine::Scene& scene, engine::GameObject& parent, const std::string& name, float width,
                          engine::Color color);
// A frame of four strips inside the parent's rect of `size`, the strips the parent's own children
// "frameTop", "frameBottom", "frameLeft" and "frameRight", as the game scene's panels have it.
void edgeStrips(engine::Scene& scene, engine::GameObject& parent, engine::Vec2 size, float width, engine::Color color);
// A row of bricks with mortar gaps across `size`, each brick registered as a floor element.
void brickRow(engine::Scene& scene, engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
              engine::Vec2 position, engine::Vec2 size, int bricks, SetColorElement* colors);
// A "?" button at `position` under `parent` that opens a pop-up with help page `numberHelp` of
// Balance::arrHelp; the pop-up's close button (or Escape) hides it again. The pop-up is named
// `name` + "Window", its button `name`, its text `name` + "Page", its close button `name` + "Close".
// On the frame the canvas on `canvasObj` shows, the keyboard and pad focus goes to the first of
// `controls` that is active and interactable, for someone steering with keys or a pad (the focus was
// on the screen before, or Escape or back is held) or, with `always`, for everyone. A touch user
// otherwise gets no focus frame.
void focusOnShow(engine::GameObject& canvasObj, std::initializer_list<engine::Selectable*> controls,
                 bool always = false);
// Escape or the pad's back button, held on the canvas on `canvasObj` once it has been shown for
// `guardSeconds`, runs `back`.
void backOnEscape(engine::GameObject& canvasObj, std::function<void()> back, float guardSeconds = 1.0f);
HelpWindow& helpButton(engine::Scene& scene, engine::GameObject& parent, const std::string& name, int numberHelp,
                       engine::Vec2 anchor, engine::Vec2 position);

}  // namespace scenes::kit::ui
