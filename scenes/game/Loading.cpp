// Loading.cpp -- the game scene's loading screen: the level about to be played, over the background.
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UIImage.h"
#include "game/actors/InfoLine.h"
#include "game/tools/SceneTexts.h"
#include "scenes/game/Parts.h"

namespace scenes::game {

using namespace engine;
using kit::kBottom;
using kit::kCentre;
using kit::kTop;
using kit::kWhite;
namespace ui = kit::ui;

namespace {

// The loading screen names the level about to be played.
class LoadingTitle : public Behaviour {
public:
    // Both pointers are set by buildLoading after the component is added. awake() must run later
    // than that: with null pointers it skips the texts and they stay empty.
    Text* title = nullptr;
    Text* detail = nullptr;
    // The texts are composed once, here. A later change of the Balance values does not reach them
    // through this class.
    void awake() override {
        if (title) {
            // In the tutorial, page 2 of 5 reads as the tutorial caption followed by "2 / 5";
            // otherwise the level caption and number are shown. The title does not look at onTest,
            // so a test game outside the tutorial still shows its level.
            title->text = Balance::onTutorial ? gameText("TUTORIAL") + " " + std::to_string(Balance::tutorialNumPage) +
                                                    " / " + std::to_string(Balance::tutorialNumMax)
                                              : gameText("LEVEL") + " " + InfoLine::addSymbol(Balance::numLevel, 3);
        }
        if (detail) {
            // The test is asked first, so it wins when onTutorial is set as well. Lives appear
            // only when neither flag is set.
            detail->text = Balance::onTest       ? gameText("TEST_GAME")
                           : Balance::onTutorial ? gameText("LEARN")
                                                 : gameText("LIVES") + " " + InfoLine::addSymbol(Balance::numLives, 2);
        }
    }
};

}  // namespace

GameObject& buildLoading(Scene& scene) {
    GameObject& canvas = ui::canvas(scene, "CanvasLoad", kOrderLoad);
    // The one panel here that takes touches, which keeps them from what lies under the loading
    // screen. The band and its lines let them pass.
    auto& back = ui::panel(scene, canvas, "LoadBack", kCentre, {0, 0}, {1280, 720}, scaled(backgroundColour(), 0.35f),
                           Pivot::Centre, Touches::Take);
    // Replaces the fixed 1280 x 720 so that the background fills canvases of other proportions
    // too.
    back.gameObject().getComponent<UIElement>()->stretch();

    // Centred 10 above the middle and 220 high, it spans from 100 below to 120 above. The title
    // and detail are its children, so they move with it.
    GameObject& band = ui::panel(scene, canvas, "LoadBand", kCentre, {0, 10}, {1280, 220}, withAlpha(kPanelInk, 0.55f),
                                 Pivot::Centre, Touches::Pass)
                           .gameObject();
    ui::panel(scene, band, "LoadLineTop", kTop, {0, 0}, {1280, 3}, withAlpha(textColour(), 0.8f), Pivot::Centre,
              Touches::Pass);
    ui::panel(scene, band, "LoadLineBottom", kBottom, {0, 0}, {1280, 3}, withAlpha(textColour(), 0.8f), Pivot::Centre,
              Touches::Pass);

    // On the canvas rather than the band: it spans 140 to 200 above the middle, clear of the
    // band's top edge at 120.
    ui::label(scene, canvas, "LoadGameName", gameText("GAME_NAME"), kCentre, {0, 170}, {900, 60}, 40,
              TextAnchor::MiddleCenter, Pivot::Centre)
        .color = withAlpha(kWhite, 0.55f);
    // Empty until LoadingTitle::awake fills it, like the detail below.
    Text& title = ui::label(scene, band, "LoadTitle", "", kCentre, {0, 30}, {1000, 90}, 76, TextAnchor::MiddleCenter,
                            Pivot::Centre);
    title.color = textColour();
    Text& detail = ui::label(scene, band, "LoadDetail", "", kCentre, {0, -55}, {1000, 50}, 32, TextAnchor::MiddleCenter,
                             Pivot::Centre);
    detail.bold = false;
    ui::label(scene, canvas, "LoadText", gameText("LOADING"), kBottom, {0, 90}, {900, 40}, 26, TextAnchor::MiddleCenter,
              Pivot::Centre)
        .color = withAlpha(kWhite, 0.6f);
    auto& t = canvas.addComponent<LoadingTitle>();
    t.title = &title;
    t.detail = &detail;
    return canvas;
}

}  // namespace scenes::game
