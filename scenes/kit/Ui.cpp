// Ui.cpp -- the kit's primitives.
#include "scenes/kit/Ui.h"

#include <vector>

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISystem.h"
#include "game/Balance.h"
#include "game/menu/EscapeGuard.h"
#include "game/menu/HelpWindow.h"
#include "game/tools/SceneTexts.h"
#include "game/tools/SetColorElement.h"
#include "scenes/GameTemplates.h"

namespace scenes::kit::ui {

using namespace engine;

namespace {

// Escape or the pad's back button closes the help pop-up it sits on, once it has been open a moment.
class HelpClose : public Behaviour {
public:
    // Filled in by helpButton right after the component is added; while it is null, update keeps
    // the guard going but closes nothing.
    HelpWindow* help = nullptr;
    HelpClose() {
        bind("resetEscapeGuard", [this] { guard_.reset(); });
    }
    void update() override {
        // The window's own object is watched, not its canvas: the pop-up comes and goes while the
        // canvas around it stays shown.
        guard_.watch(*this, gameObject().activeInHierarchy(), kGuardSeconds);
        if (help && guard_.clear() && EscapeGuard::backHeld()) help->setShowHelp(false);
    }

private:
    static constexpr float kGuardSeconds = 0.5f;
    EscapeGuard guard_;
};

// Polls its canvas every frame and acts on the change from hidden to shown. onCanvas_ holds the
// last state seen, so the focus moves at most once per showing, and hiding the canvas arms it
// again.
class FocusOnShow : public Behaviour {
public:
    // In order of preference. The pointers are not owned, and null entries are skipped.
    std::vector<Selectable*> controls;
    bool always = false;
    void update() override {
        if (!EscapeGuard::ownCanvasShown(*this)) {
            onCanvas_ = false;
            return;
        }
        if (onCanvas_) return;
        // Set before the tests below, so a showing is used up even when they return early: taking
        // up a pad later on the same screen does not move the focus.
        onCanvas_ = true;
        if (!services().ui) return;
        // A press that opened this screen has not yet dropped the focus it came from.
        if (!always && !engine::ui().focused(scene()) && !EscapeGuard::backHeld()) return;
        // The first usable control wins, so a disabled or hidden one passes the focus to the next;
        // when none is usable, the focus stays where it was.
        for (auto* s : controls)
            if (s && s->interactable && s->enabled && s->gameObject().activeInHierarchy()) {
                engine::ui().setFocus(scene(), s);
                return;
            }
    }

private:
    // Starts false, so a canvas already shown at the first update counts as just opened.
    bool onCanvas_ = false;
};

// Runs `back` when Escape or back is held and the guard is clear. Unlike HelpClose it watches the
// whole canvas, and it takes its guard time from the caller.
class BackOnEscape : public Behaviour {
public:
    std::function<void()> back;
    float guardSeconds = 1.0f;
    BackOnEscape() {
        bind("resetEscapeGuard", [this] { guard_.reset(); });
    }
    void update() override {
        guard_.watch(*this, EscapeGuard::ownCanvasShown(*this), guardSeconds);
        if (back && guard_.clear() && EscapeGuard::backHeld()) {
            // Held again before back runs: the test above asks for a held key, not a fresh press,
            // so a key that stays down would otherwise run back on the following frames too.
            guard_.hold(*this, guardSeconds);
            back();
        }
    }

private:
    EscapeGuard guard_;
};

}  // namespace

void focusOnShow(GameObject& canvasObj, std::initializer_list<Selectable*> controls, bool always) {
    auto& f = canvasObj.addComponent<FocusOnShow>();
    // Copied, because the array behind an initializer_list is gone once the caller's statement
    // ends, while update reads the controls on later frames.
    f.controls.assign(controls.begin(), controls.end());
    f.always = always;
}

void backOnEscape(GameObject& canvasObj, std::function<void()> back, float guardSeconds) {
    auto& b = canvasObj.addComponent<BackOnEscape>();
    b.back = std::move(back);
    b.guardSeconds = guardSeconds;
}

SetColorElement& themedScene(Scene& scene) {
    auto& colorsObj = scene.createObject("SetColorElement");
    auto& colors = colorsObj.addComponent<SetColorElement>();
    colors.brick = &SetColorElement::brickMaterial;
    auto& cam = scene.createObject("Main Camera");
    cam.localPosition = {0, 0, -10};
    // Read from the scheme once, here; the camera is not put in a colour group, so a later change
    // of scheme has to set it separately.
    cam.addComponent<Camera>().background = SetColorElement::schemeColor(Balance::arrColor_6);
    return colors;
}

// Created without a parent, so a canvas is the root of its tree; helpButton climbs to that root to
// place its pop-up.
GameObject& canvas(Scene& scene, const std::string& name, int sortOrder) {
    auto& obj = scene.createObject(name);
    obj.addComponent<Canvas>().sortOrder = sortOrder;
    return obj;
}

GameObject& element(Scene& scene, GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                    Pivot pivot, Touches touches) {
    auto& obj = scene.createObject(name, &parent);
    auto& e = obj.addComponent<UIElement>().place(anchor, position, size);
    // Has to follow place, which makes the pivot the anchor. With anchor {0.5, 1}, position {0,
    // -50} and height 100, the anchor pivot puts the top edge 50 below the parent's top; the
    // centre pivot puts the middle there, so the top edges meet.
    if (pivot == Pivot::Centre) e.pivot = {0.5f, 0.5f};
    e.raycastTarget = touches == Touches::Take;
    return obj;
}

UIImage& panel(Scene& scene, GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
               Color color, Pivot pivot, Touches touches) {
    // Touches are taken by default here, the opposite of element, so a panel shields what lies
    // behind it unless the caller passes Touches::Pass.
    auto& img = element(scene, parent, name, anchor, position, size, pivot, touches).addComponent<UIImage>();
    img.color = color;
    return img;
}

UIImage& fill(Scene& scene, GameObject& parent, const std::string& name, Color color) {
    auto& obj = scene.createObject(name, &parent);
    obj.addComponent<UIElement>().stretch();
    auto& img = obj.addComponent<UIImage>();
    img.color = color;
    return img;
}

Text& label(Scene& scene, GameObject& parent, const std::string& name, const std::string& text, Vec2 anchor,
            Vec2 position, Vec2 size, float fontSize, TextAnchor alignment, Pivot pivot) {
    // No Touches argument is given, so element's default applies and a label lets touches through
    // to what it lies on.
    auto& t = element(scene, parent, name, anchor, position, size, pivot).addComponent<Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.bold = true;
    t.alignment = alignment;
    return t;
}

// Adds only the image, so `obj` must already have its element and size.
UIImage& skinArt(GameObject& obj, const std::string& name, Color color, Color fallback, bool keepAspect) {
    auto& img = obj.addComponent<UIImage>();
    const std::string full = scenes::uiSprite(name);
    // The library is tested before sprites() is used, so a run without one gets the plain fill,
    // just as a missing sprite does.
    img.sprite = services().sprites && sprites().has(full) ? sprites().get(full) : nullptr;
    img.color = img.sprite ? color : fallback;
    img.preserveAspect = keepAspect;
    return img;
}

Button& button(Scene& scene, GameObject& parent, const std::string& name, const std::string& caption, Vec2 anchor,
               Vec2 position, Vec2 size, Color color, float fontSize) {
    auto& obj = scene.createObject(name, &parent);
    obj.addComponent<UIElement>().place(anchor, position, size);
    obj.addComponent<UIImage>().color = color;
    auto& b = obj.addComponent<Button>();
    // kit::captionOf finds the caption by this name; change the suffix in both places or in
    // neither.
    auto& textObj = scene.createObject(name + "Text", &obj);
    // The caption covers the whole button, so it must let touches through for them to reach the
    // button beneath.
    textObj.addComponent<UIElement>().stretch().raycastTarget = false;
    auto& t = textObj.addComponent<Text>();
    t.text = caption;
    t.fontSize = fontSize;
    t.bold = true;
    t.alignment = TextAnchor::MiddleCenter;
    return b;
}

GameObject& frame(Scene& scene, GameObject& parent, const std::string& name, float width, Color color) {
    auto& obj = scene.createObject(name, &parent);
    // A negative margin grows the rect outwards: around a parent of 200 x 100, a width of 6 gives
    // a frame of 212 x 112, whose bars lie just outside the parent.
    obj.addComponent<UIElement>().stretch(-width);
    auto bar = [&](const char* side, Vec2 aMin, Vec2 aMax, Vec2 size) {
        auto& b = scene.createObject(name + side, &obj);
        auto& e = b.addComponent<UIElement>();
        e.anchorMin = aMin;
        e.anchorMax = aMax;
        e.pivot = {0.5f, 0.5f};
        // Added to the span between the anchors: 0 along a side means its full length, and `width`
        // is the thickness across it.
        e.sizeDelta = size;
        e.raycastTarget = false;
        b.addComponent<UIImage>().color = color;
        // Keep bars inside the frame rect: shift them half their width inwards.
        if (aMin.x == aMax.x)
            e.anchoredPosition = {aMin.x == 0 ? width / 2 : -width / 2, 0};
        else
            e.anchoredPosition = {0, aMin.y == 0 ? width / 2 : -width / 2};
    };
    bar("Left", {0, 0}, {0, 1}, {width, 0});
    bar("Right", {1, 0}, {1, 1}, {width, 0});
    bar("Bottom", {0, 0}, {1, 0}, {0, width});
    bar("Top", {0, 1}, {1, 1}, {0, width});
    return obj;
}

// `size` must be the parent's real size, as the strips take their lengths from it and not from
// stretched anchors. Unlike frame, they cover the parent's own border.
void edgeStrips(Scene& scene, GameObject& parent, Vec2 size, float width, Color color) {
    auto strip = [&](const char* name, Vec2 anchor, Vec2 position, Vec2 stripSize) {
        element(scene, parent, name, anchor, position, stripSize, Pivot::Centre).addComponent<UIImage>().color = color;
    };
    // Centred half a width inside the edge: with a width of 6 the centre is 3 below the top, and
    // the strip covers the top 6 units.
    strip("frameTop", {0.5f, 1}, {0, -width / 2}, {size.x, width});
    strip("frameBottom", {0.5f, 0}, {0, width / 2}, {size.x, width});
    strip("frameLeft", {0, 0.5f}, {width / 2, 0}, {width, size.y});
    strip("frameRight", {1, 0.5f}, {-width / 2, 0}, {width, size.y});
}

void brickRow(Scene& scene, GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
              int bricks, SetColorElement* colors) {
    auto& row = scene.createObject(name, &parent);
    row.addComponent<UIElement>().place(anchor, position, size).raycastTarget = false;
    // With the skin's brick art: square bricks edge to edge, as the level draws them.
    const std::string art = "skin" + std::to_string(Balance::numSkin) + "/brick/whole";
    // The height test also protects the division below.
    const bool useArt = services().sprites && size.y > 0 && sprites().has(art);
    // The art's shape decides the count and the caller's `bricks` is dropped: 1300 x 40 gives 32
    // bricks. A row narrower than it is high gets none.
    if (useArt) bricks = int(size.x / size.y);
    const float gap = useArt ? 0 : 4;
    // Without art the bricks share what the gaps leave: ten across 1280 are (1280 - 36) / 10 =
    // 124.4 wide.
    const float w = useArt ? size.y : (size.x - gap * float(bricks - 1)) / float(bricks);
    // Half of what the bricks do not fill, which centres the row: 32 bricks of 40 in 1300 start at
    // 10. Without art this comes to 0.
    const float left = (size.x - (w * float(bricks) + gap * float(bricks - 1))) / 2;
    for (int i = 0; i < bricks; ++i) {
        auto& b = scene.createObject(name + "_" + std::to_string(i), &row);
        auto& e = b.addComponent<UIElement>().place({0, 0.5f}, {left + float(i) * (w + gap), 0}, {w, size.y});
        e.pivot = {0, 0.5f};
        e.raycastTarget = false;
        auto& img = b.addComponent<UIImage>();
        img.color = SetColorElement::schemeColor(Balance::arrColor_0);
        if (useArt) img.sprite = sprites().get(art);
        // Decoration beyond the group's twenty slots keeps the colour it was built with.
        if (colors) SetColorElement::add(colors->backdropObjects, &b);
    }
}

HelpWindow& helpButton(Scene& scene, GameObject& parent, const std::string& name, int numberHelp, Vec2 anchor,
                       Vec2 position) {
    const Color brick = SetColorElement::schemeColor(Balance::arrColor_0);
    auto& open = button(scene, parent, name, "?", anchor, position, {80, 80}, brick, 48);

    // The pop-up covers the whole screen, so nothing behind it takes a touch while it is open.
    GameObject* root = &parent;
    while (root->parent()) root = root->parent();
    auto& window = scene.createObject(name + "Window", root);
    window.addComponent<UIElement>().stretch();
    window.addComponent<UIImage>().color = Color::fromRgba(0x000000b0);
    auto& box = panel(scene, window, name + "Panel", {0.5f, 0.5f}, {0, 0}, {1100, 620}, Color::fromRgba(0x0c0a12f0));
    frame(scene, box.gameObject(), name + "Frame", 6, brick);
    auto& text = label(scene, box.gameObject(), name + "Page", "", {0.5f, 0.5f}, {0, 40}, {1020, 480}, 26,
                       TextAnchor::UpperLeft);
    text.bold = false;
    auto& close = button(scene, box.gameObject(), name + "Close", sceneCaption("startup", "OK"), {0.5f, 0}, {0, 24},
                         {240, 84}, brick, 40);

    // On the button, which stays active: the pop-up hides itself at creation.
    auto& help = open.gameObject().addComponent<HelpWindow>();
    help.numberHelp = numberHelp;
    help.helpWindow = &window;
    help.textWindow = &text;
    window.addComponent<HelpClose>().help = &help;
    // The captures are references to objects in the scene, not to locals, so they stay good after
    // this function returns. The pop-up is shown first, so that its close button is active when it
    // gets the focus.
    open.onClick = [&help, &scene, &close] {
        help.setShowHelp(true);
        // Keyboard and pad users land on the way out.
        if (services().ui) engine::ui().setFocus(scene, &close);
    };
    close.onClick = [&help] { help.setShowHelp(false); };
    return help;
}

}  // namespace scenes::kit::ui
