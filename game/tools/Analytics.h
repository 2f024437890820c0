// Analytics.h -- starts the analytics service when its scene object is created; events are
// recorded only once it has started (Balance::onAnalytics).
#pragma once
#include "engine/scene/Behaviour.h"

class Analytics : public engine::Behaviour {
public:
    void awake() override;
};
