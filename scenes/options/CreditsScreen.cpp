// CreditsScreen.cpp -- the credits "canvasCredits": one panel of text and BACK.
#include "engine/scene/Scene.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/menu/options/CanvasCredits.h"
#include "game/menu/options/OptionsCanvas.h"
#include "game/menu/options/OptionsTexts.h"
#include "scenes/options/Parts.h"

namespace scenes::options {

using namespace engine;

// Builds the credits as a single block of text laid over a card, then wires its one button. The
// text box is 1110 by 370 inside a panel of 1160 by 400, which leaves a margin of 25 units at the
// sides and 15 above and below. BACK calls CanvasCredits, which wire gives its link to
// OptionsCanvas, and is the only control to take focus.
CreditsScreen buildCredits(kit::Builder& b) {
    GameObject& obj = b.canvas("canvasCredits", kit::kOrderScreen);
    title(b, obj, "CreditsTitle", optionsText("CREDITS"));
    auto& credits = obj.addComponent<CanvasCredits>();
    kit::ui::panel(b.scene, obj, "CreditsPanel", kit::kCentre, {0, 0}, {1160, 400}, kit::kCard);
    b.plainText(obj, "CreditsText", optionsSection("credits"), kit::kCentre, {0, 0}, {1110, 370}, 23,
                TextAnchor::UpperLeft)
        .bold = false;
    auto& backButton = back(b, obj, "ButtonCreditsBack");
    return {obj, credits, backButton};
}

void wire(CreditsScreen& s, OptionsCanvas& options) {
    CanvasCredits& credits = s.credits;
    credits.canvasOptions = &options;
    s.back.onClick = [&credits] { credits.setCloseButton(); };
    kit::ui::focusOnShow(s.obj, {&s.back});
}

}  // namespace scenes::options
