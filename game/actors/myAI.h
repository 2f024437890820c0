// myAI.h -- a robot's steering: chooses its wanted direction. Only what the level builder and the
// runner need is here; the robots work fills in the decisions.
#pragma once
#include "engine/scene/Behaviour.h"

class myAI : public engine::Behaviour {
public:
    int AIGroup = 1;  // reaction group, set per robot by the level builder
    int currentAI = 1;

    void setAIGroup(int _AIGroup) { AIGroup = _AIGroup; }

    void reportState(engine::Json& state) const override;
};
