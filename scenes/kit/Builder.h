// Builder.h -- the one builder of the scenes' screens: themed texts, the button kinds, the
// full-screen background, the brick-edged backdrop canvas and the loading canvas, in a scene's Style.
#pragma once
#include <initializer_list>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"
#include "scenes/kit/Look.h"
#include "scenes/kit/Ui.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class Scene;
class UIImage;
}  // namespace engine
class SetColorElement;

namespace scenes::kit {

// How the backdrop canvas edges its background with bricks.
enum class BrickEdge {
    Rows,  // ui::brickRow: the skin's brick art, each brick in the floor colour group
    Tiles,  // Builder::brickTiles: square skin tiles in the brick colour itself
};

// The names of a loading canvas's three objects.
struct LoadingNames {
    std::string canvas = "canvasLoad";
    std::string background = "LoadBackground";
    std::string text = "loadText";
};

struct LoadingCanvas {
    engine::GameObject& obj;
    engine::Text& text;
};

// The first sprite that exists of the names given, else the last name's (a placeholder when missing).
engine::SpriteRef firstSprite(std::initializer_list<const char*> names);
// The sprite of that name, or none when the library lacks it (or there is no library).
engine::SpriteRef spriteOrNone(const std::string& name);

// The canvas component of a canvas object made by ui::canvas.
engine::Canvas& canvasOf(engine::GameObject& obj);
// The caption of a button made by ui::button (its child named after it + "Text").
engine::Text& captionOf(engine::Button& b);

struct Builder {
    engine::Scene& scene;
    SetColorElement& colors;
    Style style;

    engine::GameObject& canvas(const std::string& name, int sortOrder) { return ui::canvas(scene, name, sortOrder); }

    // A bold text in the scheme's text colour, through the text group.
    engine::Text& text(engine::GameObject& parent, const std::string& name, const std::string& s, engine::Vec2 anchor,
                       engine::Vec2 pos, engine::Vec2 size, float fontSize,
                       engine::TextAnchor align = engine::TextAnchor::MiddleCenter);
    // A bold text that keeps its own colour (white unless set).
    engine::Text& plainText(engine::GameObject& parent, const std::string& name, const std::string& s,
                            engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size, float fontSize,
                            engine::TextAnchor align = engine::TextAnchor::MiddleCenter);

    // The main action: treasure-coloured (the treasure group) with a dark caption. Without a font
    // size, the style's primary font.
    engine::Button& primary(engine::GameObject& parent, const std::string& name, const std::string& caption,
                            engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size,
                            std::optional<float> fontSize = std::nullopt);
    // The other buttons: translucent white with a white caption and a thin frame ("Frame").
    engine::Button& secondary(engine::GameObject& parent, const std::string& name, const std::string& caption,
                              engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size,
                              std::optional<float> fontSize = std::nullopt);
    // One of a row of choices: white (the chooser tints it) with a white caption and a thin frame.
    engine::Button& choice(engine::GameObject& parent, const std::string& name, const std::string& caption,
                           engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size, float fontSize);

    // A button in the scheme's brick colour with a white caption, as the start-up, game-over and
    // help windows have them.
    engine::Button& brick(engine::GameObject& parent, const std::string& name, const std::string& caption,
                          engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size, float fontSize);

    // A full-screen background in the scheme's background colour, through the background group.
    engine::UIImage& background(engine::GameObject& canvas, const std::string& name);
    // A picture that takes no touches; kept to its aspect when it has a sprite.
    engine::UIImage& image(engine::GameObject& parent, const std::string& name, engine::SpriteRef sprite,
                           engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size, engine::Color color = kWhite);
    // A row of `count` square bricks of the chosen skin, `tile` units each, centred on `pos`, in
    // the scheme's brick colour ("NAME_0", "NAME_1", ...).
    void brickTiles(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 pos,
                    float tile, int count);

    // The canvas under the screens: the background with a row of bricks along the top and the
    // bottom edge ("BackdropBackground", "BackdropBricksTop", "BackdropBricksBottom").
    engine::GameObject& backdrop(const std::string& canvasName, BrickEdge edge);
    // The loading canvas, above everything: the background and one text, centred unless placed.
    LoadingCanvas loading(const std::string& caption, const LoadingNames& names = {}, engine::Vec2 anchor = kCentre,
                          engine::Vec2 pos = {0, 0});

private:
    float fontOr(std::optional<float> fontSize, float styleFont, const std::string& caption, float width) const;
    void dimCaption(engine::Button& b);
};

}  // namespace scenes::kit
