// StartupUi.h -- small builders for the screens of the start-up, style and game-over canvases, and the help pop-up.
// Positions are canvas units, y up from the anchor, as UIElement::place takes them.
#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Text.h"

namespace engine {
class Button;
class GameObject;
class Scene;
class Toggle;
class UIImage;
}  // namespace engine
class SetColorElement;
class HelpWindow;

namespace startup_ui {

// The scene's colour groups (with the brick material) and a camera cleared in the background colour.
SetColorElement& themedScene(engine::Scene& scene);

engine::GameObject& canvas(engine::Scene& scene, const std::string& name, int sortOrder = 0);
engine::UIImage& panel(engine::Scene& scene, engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
                       engine::Vec2 position, engine::Vec2 size, engine::Color color);
engine::UIImage& fill(engine::Scene& scene, engine::GameObject& parent, const std::string& name, engine::Color color);
engine::Text& label(engine::Scene& scene, engine::GameObject& parent, const std::string& name, const std::string& text,
                    engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size, float fontSize,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
// A button with a centred caption in the child object name + "Text".
engine::Button& button(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                       const std::string& caption, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                       engine::Color color, float fontSize = 40);
// A frame of four bars around the parent's rect, `width` units wide, in the object `name`.
engine::GameObject& frame(engine::Scene& scene, engine::GameObject& parent, const std::string& name, float width,
                          engine::Color color);
// A row of bricks with mortar gaps across `size`, each brick registered as a floor element.
void brickRow(engine::Scene& scene, engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
              engine::Vec2 position, engine::Vec2 size, int bricks, SetColorElement* colors);
// A "?" button at `position` under `parent` that opens a pop-up with help page `numberHelp` of
// Balance::arrHelp; the pop-up's close button (or Escape) hides it again. The pop-up is named
// `name` + "Window", its button `name`, its text `name` + "Page", its close button `name` + "Close".
HelpWindow& helpButton(engine::Scene& scene, engine::GameObject& parent, const std::string& name, int numberHelp,
                       engine::Vec2 anchor, engine::Vec2 position);

}  // namespace startup_ui
