// WinObjects.h -- one piece of the exit ladder: hidden and absent from the grid until the last chest.
#pragma once
#include "engine/scene/Behaviour.h"

class Runner;

class WinObjects : public engine::Behaviour {
public:
    int m = 0, n = 0;  // the piece's cell, written by the level builder

    void awake() override;  // hidden from the start
    // Shows the piece and writes a ladder (2) into its cell through the runner's grid writer.
    void setVisible(Runner* obj);
    void setNumbers(int _m, int _n) {
        m = _m;
        n = _n;
    }

    void reportState(engine::Json& state) const override;
};
