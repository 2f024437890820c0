// TopTenScreen.cpp -- the options' top ten "CanvasLocalRating": the main menu's canvas, with the
// options' own title and BACK.
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "game/menu/options/CanvasLocalRating.h"
#include "game/menu/options/OptionsCanvas.h"
#include "game/menu/options/OptionsTexts.h"
#include "scenes/GameOverCanvases.h"
#include "scenes/options/Parts.h"

namespace scenes::options {

using namespace engine;

GameObject& buildTopTen(kit::Builder& b, OptionsCanvas& options) {
    CanvasLocalRating* rating = addLocalRatingCanvas(b.scene, nullptr, &options);
    GameObject& obj = rating->gameObject();
    if (auto* t = obj.findChild("RatingTitle")) t->getComponent<Text>()->text = optionsText("TOP_TEN");
    if (auto* t = obj.findChild("RatingCloseText")) t->getComponent<Text>()->text = optionsText("BACK");
    return obj;
}

}  // namespace scenes::options
