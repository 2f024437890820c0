// loadXMLDataTmp.cpp -- stand-alone loader: the level set, robots off, level 1.
#include "game/tools/loadXMLDataTmp.h"

#include "game/Balance.h"
#include "game/tools/loadXMLData.h"

void loadXMLDataTmp::awake() {
    if (Balance::levelsArray.empty()) loadXML();
}

void loadXMLDataTmp::loadXML() {
    loadXMLData::loadSet(Balance::XMLLevels, Balance::levelsArray);
    Balance::maxLevel = int(Balance::levelsArray.size()) - 1;
    Balance::setStart();
    Balance::onAI = false;
    Balance::numLevel = 1;
}
