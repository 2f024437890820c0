// Chest.h -- a treasure chest: remembers where the level placed it, can be hidden while carried.
#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"

class Chest : public engine::Behaviour {
public:
    int m = 0, n = 0;  // cell where the level placed the chest
    float xPosF = 0, yPosF = 0;  // local position (in the level parent) where it was placed
    bool downZero = false;  // stands on a trap brick: can be taken only from above

    void setMyPos(int _m, int _n, float _xPos, float _yPos);
    engine::Vec2 gridCell() const { return {float(m), float(n)}; }
    void setZero() { downZero = true; }
    bool getZero() const { return downZero; }
    // A robot takes (true) or puts down (false) the chest: hidden and without collider while carried.
    void onRobot(bool set);
    // Back to the place where the level started it.
    void resetPosition();

    void reportState(engine::Json& state) const override;
};
