// BrickfireGame.cpp -- wiring of the game into the app.
#include "game/BrickfireGame.h"

#include <filesystem>

#include "engine/Engine.h"
#include "engine/core/Json.h"
#include "engine/scene/Scene.h"
#include "engine/services/Resources.h"
#include "game/Balance.h"
#include "scenes/Scenes.h"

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
    return true;
}

bool BrickfireGame::setField(const std::string& field, const std::string& value, std::string& error) {
    return Balance::setField(field, value, error);
}

std::string BrickfireGame::startScene() const { return "Demo"; }

void BrickfireGame::openSceneDirectly(const std::string& name) { engine::scenes().load(name); }

void BrickfireGame::dumpState(engine::Json& out) const { Balance::dump(out); }

void BrickfireGame::onQuit() {}
