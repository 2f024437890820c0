// Builder.cpp -- the scenes' one builder.
#include "scenes/kit/Builder.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UIImage.h"
#include "game/Balance.h"
#include "game/tools/SceneTexts.h"
#include "game/tools/SetColorElement.h"

namespace scenes::kit {

using namespace engine;

namespace {

// A disabled button's caption fades with it: the tint alone barely shows on the dark buttons.
class CaptionDim : public Behaviour {
public:
    Button* button = nullptr;
    Text* caption = nullptr;
    float onAlpha = 1;
    void update() override {
        // The alpha is worked out from onAlpha each time, not from the current alpha, so repeated
        // updates do not fade the caption further. With onAlpha at 1, a disabled button's caption
        // stays at 0.35. Red, green and blue are left alone, but an alpha set elsewhere is
        // overwritten.
        if (button && caption) caption->color.a = button->interactable ? onAlpha : onAlpha * 0.35f;
    }
};

}  // namespace

// Names are tried in order of preference. If none is present, the last one is still requested, so
// its result is whatever the library gives for a missing name. The list must hold at least one
// name, as last would otherwise stay null.
SpriteRef firstSprite(std::initializer_list<const char*> names) {
    const char* last = nullptr;
    for (const char* n : names) {
        last = n;
        if (sprites().has(n)) return sprites().get(n);
    }
    return sprites().get(last);
}

SpriteRef spriteOrNone(const std::string& name) {
    // The library pointer is tested first, so nothing is looked up when there is no sprite
    // library. A null result tells callers to draw their own substitute, as the pause panel does
    // with its plain frame.
    return services().sprites && sprites().has(name) ? sprites().get(name) : nullptr;
}

float fittedFont(const std::string& caption, float width, float fontSize) {
    const float letters = float(textLength(caption));
    // A letter is taken as 0.8 of the font size wide, with 16 units kept free. Ten letters in a
    // width of 200 give 184 / 8 = 23, so a requested 30 becomes 23 while a requested 20 stays. An
    // empty caption returns early to avoid dividing by zero. The width should exceed 16 for a
    // positive result.
    return letters == 0 ? fontSize : std::min(fontSize, std::floor((width - 16) / (0.8f * letters)));
}

// The object must already have a Canvas, since the pointer is dereferenced without a test.
Canvas& canvasOf(GameObject& obj) { return *obj.getComponent<Canvas>(); }

// The caption is found by name: a button "Play" needs a child "PlayText". Renaming either object
// breaks the lookup, and the result is dereferenced without a test.
Text& captionOf(Button& b) { return *b.gameObject().findChild(b.gameObject().name + "Text")->getComponent<Text>(); }

Text& Builder::text(GameObject& parent, const std::string& name, const std::string& s, Vec2 anchor, Vec2 pos, Vec2 size,
                    float fontSize, TextAnchor align) {
    auto& t = ui::label(scene, parent, name, s, anchor, pos, size, fontSize, align);
    // The text is first offered to the colour group. Where add returns false, colourPastGroup
    // decides whether it is painted once from the scheme here or keeps the label's own colour. The
    // primary button and the background follow the same pattern with their own groups.
    if (!SetColorElement::add(colors.arrObjtext, &t.gameObject()) && style.colourPastGroup)
        t.color = SetColorElement::schemeColor(Balance::arrColor_5);
    return t;
}

// Unlike text, this joins no colour group, so the caller is responsible for its colour.
Text& Builder::plainText(GameObject& parent, const std::string& name, const std::string& s, Vec2 anchor, Vec2 pos,
                         Vec2 size, float fontSize, TextAnchor align) {
    return ui::label(scene, parent, name, s, anchor, pos, size, fontSize, align);
}

float Builder::fontOr(std::optional<float> fontSize, float styleFont, const std::string& caption, float width) const {
    // An explicit size wins and is never shrunk to fit. Only the style's own size goes through
    // fittedFont, and only when fitCaptions is set.
    if (fontSize) return *fontSize;
    return style.fitCaptions ? fittedFont(caption, width, styleFont) : styleFont;
}

void Builder::dimCaption(Button& b) {
    if (!style.dimDisabledCaptions) return;
    // The component keeps its default onAlpha of 1, so a dimmed style also brings an enabled
    // button's caption to full alpha on update.
    auto& dim = b.gameObject().addComponent<CaptionDim>();
    dim.button = &b;
    dim.caption = &captionOf(b);
}

Button& Builder::primary(GameObject& parent, const std::string& name, const std::string& caption, Vec2 anchor, Vec2 pos,
                         Vec2 size, std::optional<float> fontSize) {
    auto& b = ui::button(scene, parent, name, caption, anchor, pos, size, kWhite,
                         fontOr(fontSize, style.primaryFont, caption, size.x));
    // The button is created white and then coloured through its group or, failing that, directly
    // from the scheme.
    if (!SetColorElement::add(colors.chestObjects, &b.gameObject()) && style.colourPastGroup)
        b.gameObject().getComponent<UIImage>()->color = SetColorElement::schemeColor(Balance::arrColor_1);
    captionOf(b).color = kCaptionDark;
    dimCaption(b);
    return b;
}

Button& Builder::secondary(GameObject& parent, const std::string& name, const std::string& caption, Vec2 anchor,
                           Vec2 pos, Vec2 size, std::optional<float> fontSize) {
    // The fill is the fixed kSecondary colour and no colour group is involved, so this kind of
    // button does not take its colour from the scheme.
    auto& b = ui::button(scene, parent, name, caption, anchor, pos, size, kSecondary,
                         fontOr(fontSize, style.secondaryFont, caption, size.x));
    captionOf(b).color = kWhite;
    ui::frame(scene, b.gameObject(), name + "Frame", kFrameWidth, kFrame);
    dimCaption(b);
    return b;
}

// This kind has no style font and no caption dimming: the size given is used as it is, even if the
// caption is too long for the width.
Button& Builder::choice(GameObject& parent, const std::string& name, const std::string& caption, Vec2 anchor, Vec2 pos,
                        Vec2 size, float fontSize) {
    auto& b = ui::button(scene, parent, name, caption, anchor, pos, size, kWhite, fontSize);
    captionOf(b).color = kWhite;
    ui::frame(scene, b.gameObject(), name + "Frame", kFrameWidth, kFrame);
    return b;
}

Button& Builder::brick(GameObject& parent, const std::string& name, const std::string& caption, Vec2 anchor, Vec2 pos,
                       Vec2 size, float fontSize) {
    // The scheme colour is read once at creation and the button joins no group here, so the caller
    // must recolour it if the scheme changes while it exists.
    return ui::button(scene, parent, name, caption, anchor, pos, size,
                      SetColorElement::schemeColor(Balance::arrColor_0), fontSize);
}

UIImage& Builder::background(GameObject& canvas, const std::string& name) {
    auto& img = ui::fill(scene, canvas, name, kUncolouredBackground);
    // Turning off raycastTarget keeps the full-canvas image from catching touches where the style
    // does not want that.
    if (!style.backgroundTakesTouches) img.gameObject().getComponent<UIElement>()->raycastTarget = false;
    if (!SetColorElement::add(colors.backgroundObjects, &img.gameObject()) && style.colourPastGroup)
        img.color = SetColorElement::schemeColor(Balance::arrColor_6);
    return img;
}

UIImage& Builder::image(GameObject& parent, const std::string& name, SpriteRef sprite, Vec2 anchor, Vec2 pos, Vec2 size,
                        Color color) {
    auto& obj = scene.createObject(name, &parent);
    obj.addComponent<UIElement>().place(anchor, pos, size).raycastTarget = false;
    auto& img = obj.addComponent<UIImage>();
    img.color = color;
    img.sprite = std::move(sprite);
    // The test must read img.sprite, because the parameter has just been moved from. Without a
    // sprite there is no aspect to keep and the image is a plain coloured area.
    img.preserveAspect = img.sprite != nullptr;
    return img;
}

// The row is as wide as its tiles together: 32 tiles of 40 units make 1280, the full reference
// width. A count of zero gives an empty row of no width.
void Builder::brickTiles(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, float tile, int count) {
    auto& row = scene.createObject(name, &parent);
    row.addComponent<UIElement>().place(anchor, pos, {tile * float(count), tile}).raycastTarget = false;
    // Each skin names its own brick first and then a substitute, so a skin without that sprite
    // still gets a row. The sprite and tint are looked up once and shared by all the tiles.
    SpriteRef brick = Balance::numSkin == 1 ? firstSprite({"skin1/brick/whole", "menu/figures/empty"})
                                            : firstSprite({"skin2/brick/whole", "skin1/brick/whole"});
    Color tint = SetColorElement::schemeColor(Balance::arrColor_0);
    for (int i = 0; i < count; ++i) {
        auto& b = scene.createObject(name + "_" + std::to_string(i), &row);
        // Each tile is offset from the row's left edge by its index times the tile size, so tile 3
        // of 40 units sits at 120.
        auto& e = b.addComponent<UIElement>().place({0, 0.5f}, {tile * float(i), 0}, {tile, tile});
        e.raycastTarget = false;
        auto& img = b.addComponent<UIImage>();
        img.sprite = brick;
        img.color = tint;
    }
}

GameObject& Builder::backdrop(const std::string& canvasName, BrickEdge edge) {
    auto& obj = canvas(canvasName, kOrderBackdrop);
    // The background is created before the bricks so that they come after it among the canvas's
    // children and are not covered by it.
    background(obj, "BackdropBackground");
    if (edge == BrickEdge::Rows) {
        ui::brickRow(scene, obj, "BackdropBricksTop", kTop, {0, -20}, {1280, 40}, 32, &colors);
        ui::brickRow(scene, obj, "BackdropBricksBottom", kBottom, {0, 20}, {1280, 40}, 32, &colors);
    } else {
        // These tiles take the scheme's colour once, whereas the branch above passes the colour
        // groups on to brickRow.
        brickTiles(obj, "BackdropBricksTop", kTop, {0, -20}, 40, 32);
        brickTiles(obj, "BackdropBricksBottom", kBottom, {0, 20}, 40, 32);
    }
    return obj;
}

// Background and caption go through the builder's own methods, so they follow the same group and
// style rules as on other canvases. The result gives the caller both the canvas object and the
// caption.
LoadingCanvas Builder::loading(const std::string& caption, const LoadingNames& names, Vec2 anchor, Vec2 pos) {
    auto& obj = canvas(names.canvas, kOrderLoad);
    background(obj, names.background);
    auto& t = text(obj, names.text, caption, anchor, pos, kLoadingTextSize, kLoadingFont);
    return {obj, t};
}

}  // namespace scenes::kit
