// StandaloneLoader.cpp -- stand-alone loader: the level set, robots off, level 1.
#include "game/tools/StandaloneLoader.h"

#include "game/Balance.h"
#include "game/tools/LevelSetLoader.h"

void StandaloneLoader::awake() {
    // An array that is already filled skips the whole load, so onAI and numLevel then keep their
    // values.
    if (Balance::levelsArray.empty()) loadXML();
}

void StandaloneLoader::loadXML() {
    LevelSetLoader::loadSet(Balance::XMLLevels, Balance::levelsArray);
    // Highest index, not the count; an empty set gives -1.
    Balance::maxLevel = int(Balance::levelsArray.size()) - 1;
    Balance::setStart();
    Balance::onAI = false;
    Balance::numLevel = 1;
}
