// Loading.h -- the start-up scene's loader. For now: reading the saved records into Balance.
#pragma once
#include <string>

#include "engine/scene/Behaviour.h"

class Loading : public engine::Behaviour {
public:
    // The var record (progress and settings); "" changes nothing.
    static void loadVar(const std::string& _loadVar);
    // The rating record (local top ten); "" or a field count other than 20 changes nothing.
    static void loadRating(const std::string& _loadRat);
};
