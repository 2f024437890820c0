// LevelSetInPlay.cpp -- swapping the level set in play.
#include "game/editor/LevelSetInPlay.h"

#include "game/Balance.h"

namespace {

void setsChanged() {
    Balance::maxLevel = int(Balance::levelsArray.size()) - 1;
    // The previews are cached by level number: a different set draws them again.
    Balance::arrTextureLevel.clear();
    Balance::arrTextureLevel.resize(size_t(Balance::maxLevel + 5));
}

}  // namespace

bool LevelSetInPlay::userInPlay() { return !Balance::levelsArrayMain.empty(); }

void LevelSetInPlay::useUser(const std::string& name, std::vector<std::string> levels) {
    if (!userInPlay()) Balance::levelsArrayMain = std::move(Balance::levelsArray);
    if (Balance::levelsArrayMain.empty()) Balance::levelsArrayMain = {""};
    Balance::levelsArray = std::move(levels);
    Balance::levelSetName = name;
    setsChanged();
}

void LevelSetInPlay::useShipped() {
    if (!userInPlay()) return;
    Balance::levelsArray = std::move(Balance::levelsArrayMain);
    Balance::levelsArrayMain.clear();
    Balance::levelSetName.clear();
    setsChanged();
}
