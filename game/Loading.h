// Loading.h -- the start-up scene's loader: version text, the input action map, then a chain of
// delayed calls that reads the three saved files into Balance and opens the first menu scene.
#pragma once
#include <string>

#include "engine/scene/Behaviour.h"

namespace engine {
class Text;
}
class LoadSaveLine;

class Loading : public engine::Behaviour {
public:
    static constexpr float kStageDelay = 0.5f;  // seconds between the file stages
    static constexpr int kDefaultFrameRate = 60;

    // Set in the scene.
    engine::Text* version = nullptr;
    LoadSaveLine* loadSave = nullptr;

    Loading();
    void awake() override;
    void reportState(engine::Json& state) const override;

    // Called by the level set loader once both sets are in memory: starts the file stages.
    void setLoadXml();
    void endLoad_one();
    void endLoad_two();
    void endLoad_end();

    // The var record (progress and settings); "" changes nothing.
    static void loadVar(const std::string& _loadVar);
    // The rating record (local top ten); "" or a field count other than 20 changes nothing.
    static void loadRating(const std::string& _loadRat);

    // Applies Balance::frameRateChoice: Balance::frameRate, no vsync, the app's target frame rate.
    static void setFPS();
    // The frame rate for a choice: 0 the display's (at least 60), 1 60, 2 45, 3 30, any other
    // `current`. A display that reports no rate counts as 60 Hz, and the result is never 0 or below.
    static int frameRateFor(int frameRateChoice, int displayRefreshRate, int current);

    // Writes the var record when the program ends (window closed, SIGTERM, quit). Only once the
    // start-up has read the saved one: before that, writing would replace saved progress with
    // defaults.
    static void saveVarAtExit();
    // Whether this run has read "var148.dgm" (reset by tests).
    inline static bool varLoaded = false;

private:
    std::string stage_ = "start";
};
