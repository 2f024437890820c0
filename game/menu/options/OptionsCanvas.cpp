// OptionsCanvas.cpp -- the options scene's controller.
#include "game/menu/options/OptionsCanvas.h"

#include "engine/Engine.h"
#include "engine/core/Json.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/services/Browser.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UISystem.h"
#include "game/Balance.h"
#include "game/menu/options/PrivacyPolicy.h"

// Keeps one screen of the options scene visible at a time by switching the canvases in arrCanvas
// on and off. The list is filled in start, so until then no slot counts as shown and switching
// does nothing. The screen methods go through showOnly to setCanvas. They report nothing to
// update, which compares the visible canvas with the previous frame to restore the focus and to
// decide whether a back press may leave for the main menu.
OptionsCanvas::OptionsCanvas() {
    bind("startPause", [this] { setOptions(); });
    bind("resetEscapeGuard", [this] { guard_.reset(); });
    // The top ten comes back through this name.
    bind("setOptions", [this] { setOptions(); });
}

void OptionsCanvas::start() {
    // The order must follow the Slot enum, since every lookup goes by position.
    arrCanvas = {canvasLoad, canvasOptions,     canvasSetting,  canvasStyle,  canvasColor,
                 canvasFps,  canvasLocalRating, canvasBackdrop, canvasCredits};
    showOnly({kSlotLoad});
    invoke("startPause", kLoadingSeconds);
    blockToggle = false;
    // Hidden first because setDesButton can only show the button, never hide it.
    if (buttonDes) buttonDes->setActive(false);
    setDesButton();
    Balance::setStart();
    if (ppButton && !Balance::onGoogle) ppButton->setActive(false);
}

void OptionsCanvas::setCanvas(const std::array<int, kFlags>& flags) {
    for (auto* c : arrCanvas)
        if (c) c->enabled = false;
    // There are 11 flags but 9 slots, so the last two flags are ignored.
    for (size_t i = 0; i < arrCanvas.size() && i < flags.size(); ++i)
        if (flags[i] == 1 && arrCanvas[i]) arrCanvas[i]->enabled = true;
}

void OptionsCanvas::showOnly(std::initializer_list<int> slots) {
    std::array<int, kFlags> flags{};
    for (int s : slots) flags[size_t(s)] = 1;
    setCanvas(flags);
}

void OptionsCanvas::showScreen(int slot) {
    // The focus is read before showOnly hides the list. Going from one sub-screen straight to
    // another keeps the button remembered earlier.
    if (engine::services().ui && slotShown(kSlotOptions)) {
        returnFocus_ = engine::ui().focused(scene());
        returnFocusSerial_ = returnFocus_ ? returnFocus_->serial() : 0;
    }
    showOnly({slot, kSlotBackdrop});
}

void OptionsCanvas::setOptions() { showOnly({kSlotOptions, kSlotBackdrop}); }

// Unlike setOptions, this also holds the guard for kEscapeGuard, so the press that closed a
// sub-screen does not go on to leave the scene.
void OptionsCanvas::setGeneralCanvas() {
    showOnly({kSlotOptions, kSlotBackdrop});
    guard_.hold(*this, kEscapeGuard);
}

void OptionsCanvas::setSetting() { showScreen(kSlotSetting); }
void OptionsCanvas::setStyle() { showScreen(kSlotStyle); }
void OptionsCanvas::setColor() { showScreen(kSlotColor); }
void OptionsCanvas::setFps() { showScreen(kSlotFps); }
void OptionsCanvas::setLocalTop() { showScreen(kSlotLocalRating); }
void OptionsCanvas::setCredits() { showScreen(kSlotCredits); }
void OptionsCanvas::setLoading() { showOnly({kSlotLoad}); }

void OptionsCanvas::returnMenu() {
    // Hiding the list also makes setCloseButton ignore further presses while the menu loads.
    setLoading();
    engine::scenes().load("001_MainMenu");
}

void OptionsCanvas::setCloseButton() {
    if (guard_.paused() || !slotShown(kSlotOptions)) return;
    returnMenu();
}

void OptionsCanvas::setSkin(int _num) {
    if (blockToggle) return;
    // Stored before the reload, because the new scene's start reads it in setDesButton.
    Balance::numSkin = _num;
    // Previews are drawn in the skin's tiles; they are made again on demand.
    Balance::arrTextureLevel.clear();
    engine::scenes().load("002_Options");
}

void OptionsCanvas::setPrivacyPolicy() { PrivacyPolicy::open(); }

void OptionsCanvas::setDesButton() {
    if (buttonDes && Balance::numSkin == 1 && Balance::objDes) buttonDes->setActive(true);
}

void OptionsCanvas::setDES() {
    if (!Balance::objDes) return;
    Balance::startDES = true;
    returnMenu();
}

bool OptionsCanvas::slotShown(int slot) const {
    if (slot < 0 || slot >= kSlots) return false;
    auto* c = arrCanvas[size_t(slot)];
    return c && c->enabled;
}

void OptionsCanvas::focusList() {
    if (!engine::services().ui) return;
    // The fallback, used until showScreen has remembered a button or when that button can't take
    // the focus.
    engine::Selectable* target = firstFocus;
    // The button that opened the screen just left, when it is still there to take the focus.
    if (returnFocus_ && returnFocus_->serial() == returnFocusSerial_ && returnFocus_->interactable &&
        returnFocus_->gameObject().activeInHierarchy())
        target = returnFocus_;
    if (target) engine::ui().setFocus(scene(), target);
}

void OptionsCanvas::update() {
    const bool shown = EscapeGuard::ownCanvasShown(*this);
    const bool back = EscapeGuard::backHeld();
    bool anyHelp = false;
    for (auto* w : helpWindows)
        if (w && w->activeInHierarchy()) anyHelp = true;
    // Latches until the key is up: a back press that closes a pop-up still counts as covered on
    // the following frames, so it can't also trigger returnMenu.
    helpCover_ = anyHelp || (helpCover_ && back);
    if (shown && !listShown_) {
        escapeReleased_ = !back;
        focusList();
    }
    listShown_ = shown;
    guard_.onCanvas = shown;
    // With Escape held on arrival this stays false. Releasing it sets it to true, and the next
    // press leaves.
    if (!back) escapeReleased_ = shown;
    if (back && escapeReleased_ && guard_.clear() && !helpCover_) returnMenu();
}

void OptionsCanvas::reportState(engine::Json& state) const {
    // Same order as the Slot enum, one name per slot.
    static const char* const names[] = {"canvasLoad",        "canvasOptions",  "canvasSetting",
                                        "canvasStyle",       "canvasColor",    "canvasFps",
                                        "canvasLocalRating", "canvasBackdrop", "canvasCredits"};
    engine::Json shown = engine::Json::array();
    for (int i = 0; i < kSlots; ++i)
        if (slotShown(i)) shown.push(names[i]);
    state["shownScreens"] = std::move(shown);
    state["blockToggle"] = blockToggle;
    state["pauseEscape"] = guard_.paused();
    if (engine::services().ui) {
        auto* f = engine::ui().focused(scene());
        state["focused"] = f ? f->gameObject().name : std::string();
    }
    if (engine::services().browser) {
        const auto& opened = engine::browser().opened();
        state["opened"] = opened.empty() ? std::string() : opened.back();
    }
}
