// CanvasSetting.cpp -- the game settings screen.
#include "game/menu/options/CanvasSetting.h"

#include "engine/Engine.h"
#include "engine/core/Clock.h"
#include "engine/core/Json.h"
#include "game/Balance.h"
#include "game/menu/options/ButtonSetting.h"
#include "game/menu/options/OptionsCanvas.h"

namespace {
float oneFrame() {
    float dt = engine::services().clock ? engine::clock().deltaTime() : 0.f;
    return dt > 0 ? dt : 1.f / 60.f;
}
}  // namespace

CanvasSetting::CanvasSetting() {
    bind("startPause", [this] { startPause(); });
    bind("resetEscapeGuard", [this] { guard_.reset(); });
}

void CanvasSetting::awake() {
    arrBut = {but_00, but_01, but_02, but_03, but_04, but_05, but_06, but_07};
    for (auto* b : arrBut)
        if (b) {
            b->setParent(this);
            b->changeLock(false);
        }
    invoke("startPause", oneFrame());
}

void CanvasSetting::startPause() {
    auto show = [this](int n, bool value) {
        if (auto* b = button(n)) b->setTrigger(value);
    };
    // BigFire itself is only shown: written back, "off" would also clear unlimited BigFire, and
    // the game switches it on again at every level anyway. Shown first, so that unlimited BigFire
    // below can still turn it on.
    if (auto* b = button(kBigFire)) b->showTrigger(Balance::onBigFire);
    show(kSound, Balance::onSound);
    show(kEasyMode, Balance::onSlowMode);
    // Previews draw robots by the easy-mode and robot settings: they are drawn again later.
    Balance::arrTextureLevel.clear();
    show(kNoEnemy, !Balance::onAI);
    show(kOpenLevels, Balance::unlockLevels);
    show(kLives99, Balance::lives99);
    show(kBigFire99, Balance::bigFire99);
}

void CanvasSetting::setButton(int _n, bool _set) {
    switch (_n) {
        case kSound: Balance::onSound = _set; break;
        case kBigFire:
            Balance::onBigFire = _set;
            if (!_set) {
                Balance::bigFire99 = false;
                if (auto* b = button(kBigFire99)) b->setTrigger(false);
            }
            break;
        case kEasyMode: Balance::onSlowMode = _set; break;
        case kNoEnemy: Balance::onAI = !_set; break;
        case kOpenLevels: Balance::unlockLevels = _set; break;
        case kLives99: Balance::lives99 = _set; break;
        case kBigFire99:
            Balance::bigFire99 = _set;
            if (_set) {
                Balance::onBigFire = true;
                if (auto* b = button(kBigFire)) b->setTrigger(true);
            }
            break;
        default: break;
    }
}

void CanvasSetting::setDefault() {
    Balance::onAI = true;
    Balance::unlockLevels = false;
    Balance::lives99 = false;
    Balance::bigFire99 = false;
    Balance::onSound = true;
    // Unlike the first start: the default settings are the gentle ones.
    Balance::onSlowMode = true;
    invoke("startPause", oneFrame());
}

bool CanvasSetting::canvasShown() const { return EscapeGuard::ownCanvasShown(*this); }

void CanvasSetting::update() {
    // Set only after an action: a click opens this screen, never Escape.
    guard_.onCanvas = canvasShown();
    if (EscapeGuard::backHeld() && guard_.clear() && canvasOptions && !canvasOptions->helpOpen()) {
        canvasOptions->setGeneralCanvas();
        guard_.hold(*this, kEscapeGuard);
    }
}

void CanvasSetting::setCloseButton() {
    if (!canvasShown() || guard_.paused() || !canvasOptions) return;
    canvasOptions->setGeneralCanvas();
}

void CanvasSetting::reportState(engine::Json& state) const {
    engine::Json on = engine::Json::array();
    for (auto* b : arrBut) on.push(b ? b->onTrigger : false);
    state["onTrigger"] = std::move(on);
    state["pauseEscape"] = guard_.paused();
}
