// LevelSetLoader.h -- start-up loader of the tutorial set and the level set into Balance.
#pragma once
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace pugi {
class xml_document;
}

class Loading;

class LevelSetLoader : public engine::Behaviour {
public:
    LevelSetLoader();

    // The start-up loader, told once the sets are in memory.
    Loading* loadingScreen = nullptr;

    void start() override;  // "startPause" after 0.8 s
    void startPause();
    void loadTutorial();
    void loadXML();

    // Loads one set (resource name) into `target`: "" at index 0, then the "level" text of each record.
    static void loadSet(const std::string& resourceName, std::vector<std::string>& target);
    // The same from a parsed document.
    static void readSet(const pugi::xml_document& doc, std::vector<std::string>& target);
    // Loads each set that is not in memory yet (for scenes opened directly).
    static void loadAllSets();
};
