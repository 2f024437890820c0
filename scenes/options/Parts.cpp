// Parts.cpp -- what the options scene's screens share.
#include "scenes/options/Parts.h"

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/menu/HelpWindow.h"
#include "game/menu/options/OptionsCanvas.h"
#include "game/menu/options/OptionsTexts.h"

namespace scenes::options {

using namespace engine;

// Holds the pieces the options screens share, above all the way back to the list. On each update
// BackToList lets its guard watch whether its own canvas is shown, then leaves only if the guard
// is clear, back is held and no help pop-up is open. It does nothing until a screen's wire has set
// options.
BackToList::BackToList() {
    bind("resetEscapeGuard", [this] { guard_.reset(); });
}

void BackToList::update() {
    guard_.watch(*this, EscapeGuard::ownCanvasShown(*this), kEscapeGuard);
    if (options && guard_.clear() && EscapeGuard::backHeld() && !options->helpOpen()) {
        // Held again before leaving, so that one long press is not taken as a second one.
        guard_.hold(*this, kEscapeGuard);
        options->setGeneralCanvas();
    }
}

Text& title(kit::Builder& b, GameObject& canvas, const std::string& name, const std::string& s) {
    auto& t = b.text(canvas, name, s, kit::kTop, {0, -56}, {1000, 84}, 64);
    t.bold = true;
    return t;
}

Button& back(kit::Builder& b, GameObject& canvas, const std::string& name) {
    return b.secondary(canvas, name, optionsText("BACK"), kit::kBottom, {0, 62}, {300, 80});
}

HelpWindow& help(kit::Builder& b, GameObject& canvas, const std::string& name, int page, const std::string& ownPage) {
    HelpWindow& h = kit::ui::helpButton(b.scene, canvas, name, page, kit::kTopRight, {-40, -68});
    // A negative page means own text, which replaces whatever helpButton put there.
    if (page < 0 && h.textWindow) h.textWindow->text = optionsHelp(ownPage);
    return h;
}

void addHelpWindow(OptionsCanvas& options, HelpWindow& help) {
    if (help.helpWindow) options.helpWindows.push_back(help.helpWindow);
}

}  // namespace scenes::options
