// BrickfireGame.cpp -- wiring of the game into the app.
#include "app/BrickfireGame.h"

#include <filesystem>

#include "engine/Engine.h"
#include "engine/core/Json.h"
#include "engine/scene/Scene.h"
#include "engine/services/Device.h"
#include "engine/services/Resources.h"
#include "game/Balance.h"
#include "game/GameLogic.h"
#include "game/Loading.h"
#include "game/Playback.h"
#include "game/tools/LevelSetLoader.h"
#include "scenes/Scenes.h"
#include "scenes/Startup.h"

// Wires the game into the engine's app through the GameHooks callbacks. main() takes
// defaultConfig() first, lets the command line fill it in, then hands it to App::run together with
// the game object. configure() turns the parsed options into resource overrides and a language and
// registers the scenes. The other hooks are thin: they pass on to Balance, Playback, Loading or
// the GameLogic component, and the class holds no state of its own.
engine::AppConfig BrickfireGame::defaultConfig() {
    engine::AppConfig config;
    config.programName = "brickfire";
    config.title = "Brickfire";
    config.organisation = "Tarnwick";
    config.application = "Brickfire";
    config.version = BRICKFIRE_VERSION;
    config.requiredAssets = {"ASSETS",
                             "sprites/",
                             "sounds/",
                             "settings/app.xml",
                             "texts/eng.txt",
                             "texts/rus.txt",
                             "levels/Levels_XML_150.xml",
                             "levels/Tutorial_XML.xml"};
    // configure() looks these options up by the same spelling, so rename them in both places.
    config.gameOptions = {
        {"--levels", "FILE", {}, "play the level set of FILE instead of the shipped one"},
        {"--tutorial", "FILE", {}, "use FILE as the tutorial's level set"},
        {"--lang", "", {"eng", "rus"}, "texts in English or Russian (default: the system's language)"}};
    return config;
}

bool BrickfireGame::configure(const engine::AppConfig& config, std::string& error) {
    namespace fs = std::filesystem;
    // An empty option counts as success and leaves the shipped resource in place.
    auto useFile = [&](const std::string& file, const std::string& resource) {
        if (file.empty()) return true;
        std::error_code ec;
        // With the error code overload a missing file gives false rather than an exception; a
        // directory is refused too.
        if (!fs::is_regular_file(file, ec)) {
            error = "cannot read \"" + file + "\"";
            return false;
        }
        // Made absolute now, so a later change of working directory cannot redirect it.
        engine::resources().overrideText(resource, fs::absolute(file));
        return true;
    };
    if (!useFile(config.gameOption("--levels"), Balance::XMLLevels) ||
        !useFile(config.gameOption("--tutorial"), Balance::XMLLevelsTutorial))
        return false;
    // The texts come in two languages: Russian for a Russian system or --lang rus, else English.
    if (auto* device = engine::services().device) {
        const std::string lang = config.gameOption("--lang");
        // Without --lang, a "ru" device gets Russian and a "de" one English; with --lang eng the
        // "ru" device gets English.
        const bool russian = lang.empty() ? device->languageCode == "ru" : lang == "rus";
        device->systemLanguage = russian ? "Russian" : "English";
    }
    auto& s = engine::scenes();
    s.registerScene("Demo", scenes::buildDemo);
    registerGameScenes(s);
    return true;
}

bool BrickfireGame::setField(const std::string& field, const std::string& value, std::string& error) {
    return Balance::setField(field, value, error);
}

std::string BrickfireGame::startScene() const { return scenes::kStartupScene; }

void BrickfireGame::openSceneDirectly(const std::string& name) {
    // This path does not go through startScene(), so level sets and Balance are prepared before
    // the load.
    LevelSetLoader::loadAllSets();
    Balance::setStart();
    engine::scenes().load(name);
}

void BrickfireGame::dumpState(engine::Json& dump) const {
    engine::Json balance = engine::Json::object();
    Balance::dump(balance);
    dump["balance"] = std::move(balance);
}

void BrickfireGame::onQuit() {
    // Put back before the save, so that saveVarAtExit() runs after playback has been undone.
    Playback::putBackForExit();
    Loading::saveVarAtExit();
}

void BrickfireGame::onFocusChanged(bool focused) {
    // A player who switches away mid-level comes back to the pause window, not to a dead runner.
    // A recording plays on: it is no one's try, and a pause would put it out of step.
    if (focused || Balance::setPause || Balance::offAnimation || Playback::playing()) return;
    engine::Scene* scene = engine::currentScene();
    // A scene without a GameLogic object, or no scene at all, ends in null and nothing is paused.
    engine::GameObject* obj = scene ? scene->find("GameLogic") : nullptr;
    if (auto* logic = obj ? obj->getComponent<GameLogic>() : nullptr) logic->onPausedPose();
}
