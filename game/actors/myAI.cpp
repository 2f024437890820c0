// myAI.cpp -- a robot's steering; for now only its reaction group.
#include "game/actors/myAI.h"

#include "engine/core/Json.h"

void myAI::reportState(engine::Json& state) const {
    state["AIGroup"] = AIGroup;
    state["currentAI"] = currentAI;
}
