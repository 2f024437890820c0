// HelpWindow.cpp -- the help pop-up.
#include "game/menu/HelpWindow.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/Balance.h"

// Keeps the pop-up hidden until asked for, then fills it with the text chosen by numberHelp; an
// index outside arrHelp leaves the old text.
void HelpWindow::awake() {
    if (helpWindow) helpWindow->setActive(false);
}

void HelpWindow::setShowHelp(bool set) {
    if (helpWindow) helpWindow->setActive(set);
    if (textWindow && numberHelp >= 0 && size_t(numberHelp) < Balance::arrHelp.size())
        textWindow->text = Balance::arrHelp[size_t(numberHelp)];
}
