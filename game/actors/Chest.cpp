// Chest.cpp -- a treasure chest.
#include "game/actors/Chest.h"

#include "engine/core/Json.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

// Keeps the cell and position given at placement, hides the chest and disables its collider while
// it is carried, and can move it back to that stored position.
void Chest::setMyPos(int _m, int _n, float _xPos, float _yPos) {
    m = _m;
    n = _n;
    xPosF = _xPos;
    yPosF = _yPos;
}

void Chest::onRobot(bool set) {
    if (auto* r = gameObject().getComponent<engine::SpriteRenderer>()) r->enabled = !set;
    if (auto* c = gameObject().getComponent<engine::BoxCollider>()) c->setEnabled(!set);
    // Once carried, a chest can be taken from any side.
    downZero = false;
}

// Only the position changes: a carried chest stays hidden and without its collider until
// onRobot(false) is called.
void Chest::resetPosition() { gameObject().localPosition = {xPosF, yPosF, 0}; }

void Chest::reportState(engine::Json& state) const {
    state["m"] = m;
    state["n"] = n;
    state["downZero"] = downZero;
    engine::Vec3 p = gameObject().worldPosition();
    state["x"] = p.x;
    state["y"] = p.y;
    auto* r = gameObject().getComponent<engine::SpriteRenderer>();
    // A chest without a renderer reports false.
    state["carried"] = r != nullptr && !r->enabled;
}
