// WinObjects.cpp -- one exit-ladder piece.
#include "game/actors/WinObjects.h"

#include "engine/core/Json.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/actors/Runner.h"
#include "game/levels/CellCode.h"

// Disables the piece's renderer at first, then on setVisible enables it and writes the ladder code
// into the level grid; the grid changes even when the object has no renderer.
void WinObjects::awake() {
    if (auto* r = gameObject().getComponent<engine::SpriteRenderer>()) r->enabled = false;
}

void WinObjects::setVisible(Runner* obj) {
    if (auto* r = gameObject().getComponent<engine::SpriteRenderer>()) r->enabled = true;
    Runner::setArrayData(m, n, cell::Ladder);  // the runner's grid writer needs no runner state
}

void WinObjects::reportState(engine::Json& state) const {
    state["m"] = m;
    state["n"] = n;
    // A missing renderer is reported as not visible.
    auto* r = gameObject().getComponent<engine::SpriteRenderer>();
    state["visible"] = r != nullptr && r->enabled;
}
