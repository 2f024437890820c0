// StandaloneLoader.h -- loader for scenes entered without the start-up scene: the level set only.
#pragma once
#include "engine/scene/Behaviour.h"

class StandaloneLoader : public engine::Behaviour {
public:
    void awake() override;  // loads once per process, then robots off and level 1
    void loadXML();
};
