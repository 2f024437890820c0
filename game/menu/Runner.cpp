// Runner.cpp -- the menu's runner figure.
#include "game/menu/Runner.h"

#include "engine/scene/GameObject.h"
#include "game/Balance.h"

// Shows one of the two looks: skin_gm when Balance::numSkin is 1, skin_md for any other value.
void Runner::awake() {
    bool first = Balance::numSkin == 1;
    if (skin_md) skin_md->setActive(!first);
    if (skin_gm) skin_gm->setActive(first);
}
