// Analytics.cpp -- the analytics start-up.
#include "game/tools/Analytics.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/Analytics.h"
#include "game/Balance.h"

void Analytics::awake() {
    if (!engine::services().analytics) return;
    engine::Analytics& service = engine::analytics();
    // A later scene asking again changes nothing: the service starts once a run.
    if (service.collecting()) {
        Balance::onAnalytics = true;
        return;
    }
    service.startAsync([](bool ok) {
        engine::Analytics& s = engine::analytics();
        if (!ok) {
            engine::Log::info(s.startError());
            return;
        }
        s.startCollection();
        Balance::onAnalytics = true;
        engine::Log::info("Consent has been provided. The SDK is now collecting data!");
    });
}
