// BrickfireGame.cpp -- wiring of the game into the app.
#include "game/BrickfireGame.h"

#include <filesystem>

#include "engine/Engine.h"
#include "engine/app/App.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/services/Resources.h"
#include "game/Balance.h"
#include "game/GameLogic.h"
#include "game/tools/loadXMLData.h"
#include "scenes/Scenes.h"

namespace {

// Until the start-up scene and the main menu exist: the program loads the level sets and plays
// from level 1, and a request for the menu ends the run.
void buildStandInLoader(engine::Scene&) {
    loadXMLData::loadAllSets();
    Balance::setStart();
    Balance::setReset();
    engine::scenes().load("003_Game");
}

void buildStandInMenu(engine::Scene&) {
    engine::Log::info("001_MainMenu requested: the main menu is not part of this build yet, ending the run");
    engine::app().quit();
}

}  // namespace

bool BrickfireGame::configure(const engine::AppConfig& config, std::string& error) {
    namespace fs = std::filesystem;
    auto useFile = [&](const std::string& file, const std::string& resource) {
        if (file.empty()) return true;
        std::error_code ec;
        if (!fs::is_regular_file(file, ec)) {
            error = "cannot read \"" + file + "\"";
            return false;
        }
        engine::resources().overrideText(resource, fs::absolute(file));
        return true;
    };
    if (!useFile(config.levelsFile, Balance::XMLLevels) || !useFile(config.tutorialFile, Balance::XMLLevelsTutorial))
        return false;
    auto& s = engine::scenes();
    s.registerScene("Demo", scenes::buildDemo);
    s.registerScene("Start", buildStandInLoader);
    s.registerScene("001_MainMenu", buildStandInMenu);
    registerGameScenes(s);
    return true;
}

bool BrickfireGame::setField(const std::string& field, const std::string& value, std::string& error) {
    return Balance::setField(field, value, error);
}

std::string BrickfireGame::startScene() const { return engine::scenes().hasScene("003_Game") ? "Start" : "Demo"; }

void BrickfireGame::openSceneDirectly(const std::string& name) {
    // This route bypasses the start scene, so the level sets and the starting state must be in
    // place before the named scene loads.
    loadXMLData::loadAllSets();
    Balance::setStart();
    engine::scenes().load(name);
}

void BrickfireGame::dumpState(engine::Json& out) const { Balance::dump(out); }

void BrickfireGame::onQuit() {}

void BrickfireGame::onFocusChanged(bool focused) {
    // A player who switches away mid-level comes back to the pause window, not to a dead runner.
    if (focused || Balance::setPause || Balance::offAnimation) return;
    engine::Scene* scene = engine::currentScene();
    engine::GameObject* obj = scene ? scene->find("GameLogic") : nullptr;
    if (auto* logic = obj ? obj->getComponent<GameLogic>() : nullptr) logic->onSetPausa();
}
