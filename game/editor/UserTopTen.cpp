// UserTopTen.cpp -- a user set's own top ten.
#include "game/editor/UserTopTen.h"

#include <filesystem>
#include <sstream>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/AppData.h"
#include "game/editor/UserLevelSets.h"
#include "game/levels/LevelString.h"

// Lends Balance's local top-ten table to a user set. swapIn() puts the shipped table aside,
// empties the local one and fills it from the set's file; save() writes the local table to that
// file, and swapOut() brings the shipped one back. A non-empty Balance::topSetName marks the
// swapped state and names the file to write. save() must come before swapOut(), which overwrites
// the set's table and clears the name.
std::string UserTopTen::fileFor(const std::string& setFile) {
    return std::string(UserLevelSets::kFolder) + "/" + std::filesystem::path(setFile).stem().string() + ".top";
}

std::string UserTopTen::toText(const Balance::TopNames& names, const Balance::TopScores& scores) {
    std::string out;
    for (size_t i = 0; i < names.size(); ++i) out += std::to_string(scores[i]) + "\t" + names[i] + "\n";
    return out;
}

bool UserTopTen::fromText(const std::string& text, Balance::TopNames& names, Balance::TopScores& scores) {
    // Rows are collected in locals, so text that fails halfway leaves the caller's tables as they
    // were; swapIn() relies on this to keep its fresh table.
    Balance::TopNames n;
    Balance::TopScores s{};
    std::istringstream in(text);
    std::string line;
    size_t row = 0;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        const size_t tab = line.find('\t');
        if (row >= n.size() || tab == std::string::npos) return false;
        auto score = LevelString::parseCode(line.substr(0, tab));
        if (!score || *score < 0) return false;
        s[row] = *score;
        // The first tab ends the score; later tabs are control bytes and cleanName() drops them
        // from the name.
        n[row] = UserLevelSets::cleanName(line.substr(tab + 1));
        ++row;
    }
    if (row != n.size()) return false;
    names = n;
    scores = s;
    return true;
}

void UserTopTen::swapIn(const std::string& setFile) {
    // A second swap would copy the user set's table over the shipped one kept aside.
    if (setFile.empty() || swappedIn()) return;
    Balance::nameTopMain = Balance::nameTopLocal;
    Balance::valueTopMain = Balance::valueTopLocal;
    Balance::topSetName = setFile;
    // A new set's table is empty.
    Balance::nameTopLocal.fill("-");
    Balance::valueTopLocal.fill(0);
    if (!engine::services().appData) return;
    auto& data = engine::appData();
    const std::string name = fileFor(setFile);
    if (!data.exists(name)) return;
    if (data.length(name) > int64_t(kMaxFileBytes)) {
        engine::Log::warning(name + " is larger than " + std::to_string(kMaxFileBytes) + " bytes: a fresh table");
        return;
    }
    auto bytes = data.readAllBytes(name);
    if (!bytes || !fromText(std::string(bytes->begin(), bytes->end()), Balance::nameTopLocal, Balance::valueTopLocal))
        engine::Log::warning(name + " is not a top ten: a fresh table");
}

void UserTopTen::save() {
    if (!swappedIn() || !engine::services().appData) return;
    const std::string text = toText(Balance::nameTopLocal, Balance::valueTopLocal);
    engine::appData().writeBytes(fileFor(Balance::topSetName), std::vector<uint8_t>(text.begin(), text.end()));
}

void UserTopTen::swapOut() {
    if (!swappedIn()) return;
    Balance::nameTopLocal = Balance::nameTopMain;
    Balance::valueTopLocal = Balance::valueTopMain;
    Balance::topSetName.clear();
}
