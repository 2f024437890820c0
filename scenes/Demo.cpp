// Demo.cpp -- the engine's demonstration scene: a bouncing ball that the arrows steer, and a button
// that counts its clicks. Tests drive it through the harness; `brickfire --scene Demo` opens it.
#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/core/Clock.h"
#include "engine/core/Json.h"
#include "engine/input/Input.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UIImage.h"
#include "scenes/Scenes.h"

namespace {

using namespace engine;

// Drifts the ball in a slow circle; the arrow keys push it along.
class DemoShip : public Behaviour {
public:
    // Position is copied out, changed and written back. x grows by speed times frame time, while y
    // is computed afresh from the phase, so it stays between -1.5 and -0.5 and repeats about every
    // 2.1 seconds.
    void update() override {
        float dt = engine::clock().deltaTime();
        phase_ += dt;
        Vec3 p = gameObject().localPosition;
        float push = 0;
        // Both arrows held cancel to zero, which neither moves nor turns the ball. One arrow gives
        // 4 units a second, so a frame of 0.02 s shifts x by 0.08.
        if (input().key(SDL_SCANCODE_RIGHT)) push += 4;
        if (input().key(SDL_SCANCODE_LEFT)) push -= 4;
        p.x += push * dt;
        p.y = -1.0f + 0.5f * std::sin(phase_ * 3.0f);
        gameObject().localPosition = p;
        // With no push the last facing stays. The x scale is overwritten with 1 or -1, so any
        // other width set on this object would be lost at the next push.
        if (push != 0) gameObject().localScale.x = push > 0 ? 1.f : -1.f;
    }
    void reportState(Json& state) const override { state["phase"] = phase_; }

private:
    float phase_ = 0;
};

// The label must be set before the first click, because onClick writes through it without a check;
// buildDemo does so before it wires the button.
class ClickCounter : public Behaviour {
public:
    Text* label = nullptr;
    int clicks = 0;
    void onClick() {
        ++clicks;
        label->text = "CLICKS " + std::to_string(clicks);
        audio().play("demo_click");
    }
};

}  // namespace

namespace scenes {

// Title and button hang from opposite edges of the canvas: offsets are y up, so -80 lies below the
// top edge and 140 above the bottom one.
void buildDemo(Scene& scene) {
    auto& cam = scene.createObject("Main Camera");
    cam.localPosition = {0, 0, -10};
    auto& camera = cam.addComponent<Camera>();
    camera.halfHeight = 5;
    camera.background = Color::fromRgba(0x1b2a41ff);

    auto& ship = scene.createObject("Ship");
    ship.localPosition = {-3, -1, 0};
    auto& sr = ship.addComponent<SpriteRenderer>();
    sr.sprite = sprites().get("demo/ball#0");
    auto controller = std::make_shared<AnimatorController>();
    controller->addState("bounce").play(sprites().frames("demo/ball"), 0.2f);
    ship.addComponent<Animator>().controller = controller;
    ship.addComponent<DemoShip>();

    auto& canvasObj = scene.createObject("DemoCanvas");
    canvasObj.addComponent<Canvas>();

    auto& title = scene.createObject("Title", &canvasObj);
    title.addComponent<UIElement>().place({0.5f, 1}, {0, -80}, {900, 80});
    auto& titleText = title.addComponent<Text>();
    titleText.text = "BRICKFIRE ENGINE <color=#FFC040>DEMO</color>";
    titleText.fontSize = 48;
    titleText.bold = true;
    titleText.alignment = TextAnchor::MiddleCenter;

    auto& button = scene.createObject("ClickButton", &canvasObj);
    button.addComponent<UIElement>().place({0.5f, 0}, {0, 140}, {360, 110});
    button.addComponent<UIImage>().color = Color::fromRgba(0xd8433aff);
    auto& btn = button.addComponent<Button>();

    auto& labelObj = scene.createObject("ClickText", &button);
    // The text covers the whole button, so it must not catch the pointer itself, or it would stand
    // between the click and the button.
    labelObj.addComponent<UIElement>().stretch().raycastTarget = false;
    auto& label = labelObj.addComponent<Text>();
    label.text = "CLICKS 0";
    label.fontSize = 44;
    label.bold = true;
    label.alignment = TextAnchor::MiddleCenter;

    auto& counter = canvasObj.addComponent<ClickCounter>();
    counter.label = &label;
    // The capture refers to the component itself, so clicks change the one counter on the canvas.
    // That canvas is also the button's parent, which keeps both in one hierarchy.
    btn.onClick = [&counter] { counter.onClick(); };
}

}  // namespace scenes
