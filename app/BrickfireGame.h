// BrickfireGame.h -- the game as the app sees it: its scenes, its state for the harness, its start.
#pragma once
#include "engine/app/App.h"

class BrickfireGame : public engine::GameHooks {
public:
    // The program's name, window title and data folder; the command line fills in the rest.
    static engine::AppConfig defaultConfig();

    bool configure(const engine::AppConfig& config, std::string& error) override;
    bool setField(const std::string& field, const std::string& value, std::string& error) override;
    std::string startScene() const override;
    void openSceneDirectly(const std::string& name) override;
    void dumpState(engine::Json& dump) const override;
    void onQuit() override;
    void onFocusChanged(bool focused) override;
};
