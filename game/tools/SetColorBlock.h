// SetColorBlock.h -- colours its object's sprite from one of the element colour tables, for the
// current colour scheme, when the object is created.
#pragma once
#include "engine/scene/Behaviour.h"

class SetColorBlock : public engine::Behaviour {
public:
    SetColorBlock() = default;
    explicit SetColorBlock(int table) : numColorBlock(table) {}

    int numColorBlock = 0;  // 0..7: the table in Balance::arrColorAll; other values change nothing

    void setColor();
    void awake() override { setColor(); }
};
