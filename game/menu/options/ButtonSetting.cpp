// ButtonSetting.cpp -- a switch of the game settings screen.
#include "game/menu/options/ButtonSetting.h"

#include "engine/core/Json.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/Balance.h"
#include "game/menu/options/CanvasSetting.h"
#include "game/tools/SetColorElement.h"

// Keeps a switch's two labels, its state and its lock in step, and passes changes to the
// CanvasSetting. A click runs through changeButton() and setTrigger() to showTrigger(), then to
// the screen. setParent() must come first, or the labels get the default colours.
void ButtonSetting::setParent(CanvasSetting* _canvasSetting) {
    canvasSetting = _canvasSetting;
    colorGray = kGray;
    colorOff = SetColorElement::schemeColor(Balance::arrColor_0);
    colorOn = SetColorElement::schemeColor(Balance::arrColor_1);
}

void ButtonSetting::changeButton() {
    if (onLock) return;
    setTrigger(!onTrigger);
}

// The lock is checked in changeButton() only, so a call from code changes a locked switch too.
void ButtonSetting::setTrigger(bool _set) {
    showTrigger(_set);
    if (canvasSetting) canvasSetting->setButton(buttonIndex, _set);
}

void ButtonSetting::showTrigger(bool _set) {
    if (onText) onText->color = _set ? colorOn : colorGray;
    if (offText) offText->color = _set ? colorGray : colorOff;
    onTrigger = _set;
}

void ButtonSetting::changeLock(bool _set) {
    onLock = _set;
    if (lockPic) lockPic->setActive(_set);
    // Locking and unlocking both show "off" without telling the screen, so the real value must be
    // set again after unlocking.
    onTrigger = false;
    if (onText) onText->color = colorGray;
    if (offText) offText->color = colorOff;
}

void ButtonSetting::reportState(engine::Json& state) const {
    state["buttonIndex"] = buttonIndex;
    state["onTrigger"] = onTrigger;
    state["onLock"] = onLock;
}
