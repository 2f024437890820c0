// Parts.cpp -- what the level editor's screens share.
#include "scenes/editor/Parts.h"

#include "engine/scene/Scene.h"
#include "engine/ui/UIElement.h"
#include "game/tools/SceneTexts.h"

namespace scenes::editor {

using namespace engine;
using kit::kTopLeft;

// Fixes the text section to "level editor", so callers pass only the key.
std::string caption(const std::string& key) { return sceneCaption("level editor", key); }

// corner() turns y down into the anchor's y up: a box at (24, 672) is placed at (24, -672).
// Touches are switched off here, so a caller that needs them, such as the grid or a set's preview,
// must set raycastTarget again afterwards.
GameObject& box(kit::Builder& b, GameObject& parent, const std::string& name, float x, float y, float w, float h) {
    auto& obj = b.scene.createObject(name, &parent);
    obj.addComponent<UIElement>().place(kTopLeft, corner(x, y), {w, h}).raycastTarget = false;
    return obj;
}

Text& text(kit::Builder& b, GameObject& parent, const std::string& name, const std::string& s, float x, float y,
           float w, float h, float fontSize, TextAnchor align) {
    return b.text(parent, name, s, kTopLeft, corner(x, y), {w, h}, fontSize, align);
}

Text& plainText(kit::Builder& b, GameObject& parent, const std::string& name, const std::string& s, float x, float y,
                float w, float h, float fontSize, TextAnchor align) {
    return b.plainText(parent, name, s, kTopLeft, corner(x, y), {w, h}, fontSize, align);
}

// The parameter `caption` hides the function of that name in this body. The string is passed on as
// it is, so the caller looks the key up first.
Button& primary(kit::Builder& b, GameObject& parent, const std::string& name, const std::string& caption, float x,
                float y, float w, float h) {
    return b.primary(parent, name, caption, kTopLeft, corner(x, y), {w, h});
}

Button& secondary(kit::Builder& b, GameObject& parent, const std::string& name, const std::string& caption, float x,
                  float y, float w, float h) {
    return b.secondary(parent, name, caption, kTopLeft, corner(x, y), {w, h});
}

}  // namespace scenes::editor
