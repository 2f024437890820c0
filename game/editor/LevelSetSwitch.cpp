// LevelSetSwitch.cpp -- choosing the level set of a new game.
#include "game/editor/LevelSetSwitch.h"

#include "engine/Engine.h"
#include "engine/core/Json.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/Balance.h"
#include "game/editor/LevelSetInPlay.h"
#include "game/menu/CanvasNewGame.h"
#include "game/tools/SceneTexts.h"

void LevelSetSwitch::start() {
    // Out of the focus order, so the picker's own keys and first focus stay as they were: keys and
    // pads switch sets with the shoulder buttons, as the editor changes tiles.
    if (button) button->focusable = false;
}

void LevelSetSwitch::update() {
    // The folder is read each time the screen opens: a set saved or placed meanwhile shows up.
    const auto* canvas = gameObject().getComponent<engine::Canvas>();
    const bool shown = gameObject().activeInHierarchy() && canvas && canvas->enabled;
    if (shown && !shownBefore_) refreshChoices();
    shownBefore_ = shown;
    if (!shown || !engine::services().input) return;
    auto& in = engine::input();
    if (in.keyPressed(SDL_SCANCODE_PAGEUP) || in.padPressed(SDL_CONTROLLER_BUTTON_LEFTSHOULDER)) step(-1);
    if (in.keyPressed(SDL_SCANCODE_PAGEDOWN) || in.padPressed(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER)) step(1);
}

void LevelSetSwitch::refreshChoices() {
    sets_.clear();
    for (auto& s : UserLevelSets::list())
        if (s.ok()) sets_.push_back(std::move(s));
    chosen_ = 0;
    for (size_t k = 0; k < sets_.size(); ++k)
        if (LevelSetInPlay::userInPlay() && sets_[k].file == Balance::levelSetName) chosen_ = int(k) + 1;
    // A set in play that is gone or broken now: back to the shipped one.
    if (chosen_ == 0 && LevelSetInPlay::userInPlay()) {
        LevelSetInPlay::useShipped();
        if (newGame) newGame->refreshSet();
    }
    showCaption();
}

void LevelSetSwitch::step(int delta) {
    const int count = int(sets_.size()) + 1;
    if (count == 1) return;
    chosen_ = ((chosen_ + delta) % count + count) % count;
    if (chosen_ == 0)
        LevelSetInPlay::useShipped();
    else
        LevelSetInPlay::useUser(sets_[size_t(chosen_ - 1)].file,
                                UserLevelSets::levelsArray(sets_[size_t(chosen_ - 1)]));
    Balance::numLevel = 1;
    if (newGame) newGame->refreshSet();
    showCaption();
}

void LevelSetSwitch::showCaption() {
    if (!caption) return;
    caption->text = chosen_ == 0 ? menuText("SET_SHIPPED") : menuText("SET") + " " + sets_[size_t(chosen_ - 1)].title;
}

void LevelSetSwitch::reportState(engine::Json& state) const {
    state["chosen"] = chosen_;
    engine::Json files = engine::Json::array();
    for (const auto& s : sets_) files.push(s.file);
    state["sets"] = files;
}
