// LevelSetLoader.cpp -- the start-up loader of both level sets.
#include "game/tools/LevelSetLoader.h"

#include "game/Balance.h"
#include "game/Loading.h"
#include "game/tools/XmlTools.h"

namespace {

// All text below a node, in document order, like an XML reader's inner text. A walk along the
// tree's own links, without recursion: a set may nest elements as deep as it likes.
void appendText(const pugi::xml_node& top, std::string& out) {
    pugi::xml_node c = top.first_child();
    while (c) {
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) out += c.value();
        if (c.type() == pugi::node_element && c.first_child()) {
            c = c.first_child();
            continue;
        }
        while (!c.next_sibling() && c.parent() != top) c = c.parent();
        c = c.next_sibling();
    }
}

}  // namespace

LevelSetLoader::LevelSetLoader() {
    bind("startPause", [this] { startPause(); });
}

void LevelSetLoader::start() { invoke("startPause", 0.8f); }

void LevelSetLoader::startPause() {
    if (Balance::levelsArray.empty()) {
        loadTutorial();
        loadXML();
    } else if (loadingScreen) {
        loadingScreen->setLoadXml();
    }
}

void LevelSetLoader::loadTutorial() { loadSet(Balance::XMLLevelsTutorial, Balance::levelsArrayTut); }

void LevelSetLoader::loadXML() {
    loadSet(Balance::XMLLevels, Balance::levelsArray);
    Balance::maxLevel = int(Balance::levelsArray.size()) - 1;
    if (loadingScreen) loadingScreen->setLoadXml();
}

void LevelSetLoader::loadSet(const std::string& resourceName, std::vector<std::string>& target) {
    readSet(XmlTools::loadXml(resourceName), target);
}

void LevelSetLoader::readSet(const pugi::xml_document& doc, std::vector<std::string>& target) {
    target.push_back("");
    // Only element records count: a comment between records must not shift the numbering.
    for (pugi::xml_node record : doc.document_element().children()) {
        if (record.type() != pugi::node_element) continue;
        std::string levelText;
        for (pugi::xml_node child : record.children()) {
            if (child.type() != pugi::node_element || std::string_view(child.name()) != "level") continue;
            levelText.clear();  // the last "level" child counts
            appendText(child, levelText);
        }
        target.push_back(std::move(levelText));
    }
}

void LevelSetLoader::loadAllSets() {
    if (Balance::levelsArrayTut.empty()) loadSet(Balance::XMLLevelsTutorial, Balance::levelsArrayTut);
    if (Balance::levelsArray.empty()) {
        loadSet(Balance::XMLLevels, Balance::levelsArray);
        Balance::maxLevel = int(Balance::levelsArray.size()) - 1;
    }
}
