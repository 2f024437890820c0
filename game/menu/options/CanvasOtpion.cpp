// CanvasOtpion.cpp -- the options scene's controller.
#include "game/menu/options/CanvasOtpion.h"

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

// Decides which canvases of the options scene are enabled and when the player leaves it. A screen
// request becomes a list of slots, showOnly turns that into flags, and setCanvas applies them to
// arrCanvas, which stays all null until start fills it. update compares the list canvas with its
// state in the previous frame to restore focus and to judge whether a back press may return to the
// main menu. guard_ links the two sides: setGeneralCanvas holds it, while setCloseButton and
// update consult it before leaving.
CanvasOtpion::CanvasOtpion() {
    bind("startPause", [this] { setOptions(); });
    bind("resetPausaEscape", [this] { guard_.reset(); });
    // The top ten comes back through this name.
    bind("setOptions", [this] { setOptions(); });
}

void CanvasOtpion::start() {
    arrCanvas = {canvasLoad,  canvasOptions,     canvasSetting, canvasStyle,  canvasColor,
                 canvasFps,   canvasLocalRating, canvasPol,     canvasCredits};
    showOnly({kSlotLoad});
    invoke("startPause", kLoadingSeconds);
    // From here setSkin is obeyed. It reloads this scene, so a toggle reporting its first state
    // during set-up must not get through.
    blockToggle = false;
    if (buttonDes) buttonDes->setActive(false);
    // Must follow the hiding above: setDesButton can only show the button, never hide it.
    setDesButton();
    Balance::setStart();
    if (ppButton && !Balance::onGoogle) ppButton->setActive(false);
}

void CanvasOtpion::setCanvas(const std::array<int, kFlags>& flags) {
    for (auto* c : arrCanvas)
        if (c) c->enabled = false;
    // The flags are longer than the canvas list (11 against 9), so the loop stops at the shorter
    // and the last two flags have no effect.
    for (size_t i = 0; i < arrCanvas.size() && i < flags.size(); ++i)
        if (flags[i] == 1 && arrCanvas[i]) arrCanvas[i]->enabled = true;
}

// For example {kSlotSetting, kSlotPol} sets flags 2 and 7 and leaves the rest 0. Slots index the
// array directly, so callers must pass Slot values.
void CanvasOtpion::showOnly(std::initializer_list<int> slots) {
    std::array<int, kFlags> flags{};
    for (int s : slots) flags[size_t(s)] = 1;
    setCanvas(flags);
}

void CanvasOtpion::showScreen(int slot) {
    // Read before showOnly disables the list. Going from one sub-screen straight to another leaves
    // the remembered button as it was.
    if (engine::services().ui && slotShown(kSlotOptions)) {
        returnFocus_ = engine::ui().focused(scene());
        returnFocusSerial_ = returnFocus_ ? returnFocus_->serial() : 0;
    }
    showOnly({slot, kSlotPol});
}

void CanvasOtpion::setOptions() { showOnly({kSlotOptions, kSlotPol}); }

void CanvasOtpion::setGeneralCanvas() {
    showOnly({kSlotOptions, kSlotPol});
    // CanvasSetting comes back through here on a back press; the hold keeps that same press from
    // also leaving the scene.
    guard_.hold(*this, kEscapeGuard);
}

void CanvasOtpion::setSetting() { showScreen(kSlotSetting); }
void CanvasOtpion::setStyle() { showScreen(kSlotStyle); }
void CanvasOtpion::setColor() { showScreen(kSlotColor); }
void CanvasOtpion::setFps() { showScreen(kSlotFps); }
void CanvasOtpion::setLocalTop() { showScreen(kSlotLocalRating); }
void CanvasOtpion::setCredits() { showScreen(kSlotCredits); }
void CanvasOtpion::setLoading() { showOnly({kSlotLoad}); }

void CanvasOtpion::returnMenu() {
    setLoading();
    engine::scenes().load("001_MainMenu");
}

void CanvasOtpion::setCloseButton() {
    if (guard_.paused() || !slotShown(kSlotOptions)) return;
    returnMenu();
}

void CanvasOtpion::setSkin(int _num) {
    if (blockToggle) return;
    Balance::numSkin = _num;
    // Previews are drawn in the skin's tiles; they are made again on demand.
    Balance::arrTextureLevel.clear();
    engine::scenes().load("002_Options");
}

void CanvasOtpion::setPrivacyPolicy() { PrivacyPolicy::open(); }

void CanvasOtpion::setDesButton() {
    if (buttonDes && Balance::numSkin == 1 && Balance::objDes) buttonDes->setActive(true);
}

void CanvasOtpion::setDES() {
    if (!Balance::objDes) return;
    Balance::startDES = true;
    returnMenu();
}

// An out-of-range slot or an unset canvas counts as hidden, and so does every slot before start.
bool CanvasOtpion::slotShown(int slot) const {
    if (slot < 0 || slot >= kSlots) return false;
    auto* c = arrCanvas[size_t(slot)];
    return c && c->enabled;
}

void CanvasOtpion::focusList() {
    if (!engine::services().ui) return;
    engine::Selectable* target = firstFocus;
    // The button that opened the screen just left, when it is still there to take the focus.
    if (returnFocus_ && returnFocus_->serial() == returnFocusSerial_ && returnFocus_->interactable &&
        returnFocus_->gameObject().activeInHierarchy())
        target = returnFocus_;
    if (target) engine::ui().setFocus(scene(), target);
}

void CanvasOtpion::update() {
    const bool shown = EscapeGuard::ownCanvasShown(*this);
    const bool back = EscapeGuard::backHeld();
    bool anyHelp = false;
    for (auto* w : helpWindows)
        if (w && w->activeInHierarchy()) anyHelp = true;
    // Once a pop-up was seen open, the cover lasts until back is up. If a back press closes it,
    // anyHelp turns false but back is still true, so helpCover_ stays true; the first frame with
    // the key up clears it.
    helpCover_ = anyHelp || (helpCover_ && back);
    if (shown && !listShown_) {
        // If the list appears with back held, this is false and the press is ignored. Releasing
        // the key sets it true below, and the next press can leave.
        escapeReleased_ = !back;
        focusList();
    }
    listShown_ = shown;
    guard_.onCanvas = shown;
    // A release while the list is hidden does not count, because shown is then false.
    if (!back) escapeReleased_ = shown;
    if (back && escapeReleased_ && guard_.clear() && !helpCover_) returnMenu();
}

void CanvasOtpion::reportState(engine::Json& state) const {
    static const char* const names[] = {"canvasLoad", "canvasOptions", "canvasSetting", "canvasStyle", "canvasColor",
                                        "canvasFps",  "canvasLocalRating", "canvasPol", "canvasCredits"};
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
