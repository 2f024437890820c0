// MenuRunner.cpp -- the menu's runner figure.
#include "game/menu/MenuRunner.h"

#include "engine/scene/GameObject.h"
#include "game/Balance.h"

// Activates skin_gm when numSkin is 1 and skin_md for any other value.
void MenuRunner::awake() {
    bool first = Balance::numSkin == 1;
    if (skin_md) skin_md->setActive(!first);
    if (skin_gm) skin_gm->setActive(first);
}
