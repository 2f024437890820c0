// Video.cpp -- the video scene: a black camera, the video picture with a full-screen tap area for
// the double tap, the end buttons over a shade, and the loading canvas above everything.
#include "scenes/Video.h"

#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UIImage.h"
#include "game/Balance.h"
#include "game/menu/news/VideoPlayer.h"
#include "game/tools/SetColorElement.h"
#include "scenes/kit/Look.h"
#include "scenes/kit/Ui.h"

namespace scenes {

using namespace engine;
namespace ui = scenes::kit::ui;

void buildVideo(Scene& scene) {
    auto& cam = scene.createObject("Main Camera");
    cam.localPosition = {0, 0, -10};
    cam.addComponent<Camera>().background = {0, 0, 0, 1};

    auto& videoObj = ui::canvas(scene, "CanvasVideo", 0);
    auto& player = videoObj.addComponent<VideoPlayer>();
    auto& screenObj = scene.createObject("VideoScreen", &videoObj);
    screenObj.addComponent<UIElement>().place({0.5f, 0.5f}, {0, 0}, {1280, 720}).raycastTarget = false;
    player.screen = &screenObj.addComponent<RawImage>();
    // The whole screen takes the taps; two within 0.3 s act.
    auto& tapObj = scene.createObject("VideoTap", &videoObj);
    tapObj.addComponent<UIElement>().stretch();
    tapObj.addComponent<UIImage>().color = {0, 0, 0, 0};
    tapObj.addComponent<Button>().onClick = [&player] { player.setQuit(); };

    const Color treasure = SetColorElement::schemeColor(Balance::arrColor_1);
    auto& buttonsObj = ui::canvas(scene, "CanvasButtons", 4);
    ui::fill(scene, buttonsObj, "ButtonsShade", Color::fromRgba(0x00000090));
    auto& again =
        ui::button(scene, buttonsObj, "ButtonReplay", "PLAY AGAIN", {0.5f, 0.5f}, {-380, 0}, {340, 100}, treasure, 40);
    again.onClick = [&player] { player.rePlay(); };
    auto& open =
        ui::button(scene, buttonsObj, "ButtonVideoLink", "OPEN LINK", {0.5f, 0.5f}, {0, 0}, {340, 100}, treasure, 40);
    open.onClick = [&player] { player.setButtonClick(); };
    auto& quit = ui::button(scene, buttonsObj, "ButtonVideoQuit", "QUIT", {0.5f, 0.5f}, {380, 0}, {340, 100},
                            Color::fromRgba(0xffffff40), 40);
    quit.onClick = [&player] { player.exitPause(); };
    // Dark captions on the treasure colour, as on the menu's main buttons.
    for (auto* b : {&again, &open})
        b->gameObject().findChild(b->gameObject().name + "Text")->getComponent<Text>()->color = kit::kCaptionDark;
    ui::focusOnShow(buttonsObj, {&again, &open, &quit});
    player.canvasButtons = buttonsObj.getComponent<Canvas>();

    auto& loadObj = ui::canvas(scene, "CanvasLoad", 20);
    ui::fill(scene, loadObj, "LoadBackground", SetColorElement::schemeColor(Balance::arrColor_6));
    player.loadText = &ui::label(scene, loadObj, "loadText", "loading ...", {0.5f, 0.5f}, {0, 0}, {900, 80}, 56);
    player.canvasLoad = loadObj.getComponent<Canvas>();
}

}  // namespace scenes
