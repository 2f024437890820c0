// The editor's proof: the route planner finishes shipped levels from their start and refuses a
// level whose chest no move reaches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/levels/LevelProof.h"
#include "game/tools/LevelSetLoader.h"
#include "tests/support/Harness.h"

#include <pugixml.hpp>

namespace {

std::vector<std::string> shippedLevels() {
    pugi::xml_document doc;
    const std::string file = std::string(BRICKFIRE_TEST_DATA) + "/../../assets/levels/Levels_XML_150.xml";
    EXPECT_TRUE(doc.load_file(file.c_str())) << file;
    std::vector<std::string> levels;
    LevelSetLoader::readSet(doc, levels);
    return levels;
}

// Row n of a level: 32 codes.
std::string level(const std::vector<std::string>& rows) {
    std::string s;
    for (auto& r : rows)
        for (char c : r) s += std::string(1, c) + ";";
    return s;
}

}  // namespace

TEST(LevelProof, ShippedLevelsAreFinishableAndASealedChestIsNot) {
    auto levels = shippedLevels();
    ASSERT_GT(levels.size(), 30u);
    for (int k : {1, 5, 13, 24}) EXPECT_TRUE(LevelProof::finishable(levels[size_t(k)])) << "level " << k;

    std::vector<std::string> rows(22, std::string(32, '0'));
    rows[21] = std::string(32, '3');
    rows[20][3] = '9';
    rows[20][20] = '5';
    rows[0][10] = '7';
    for (int n = 0; n < 21; ++n) rows[n][12] = '2';
    rows[20][12] = '2';
    // Exit reachable by the ladder in column 12 once the chest is taken: finishable.
    EXPECT_TRUE(LevelProof::finishable(level(rows)));
    // The chest shut in concrete on every side.
    rows[19][19] = rows[19][20] = rows[19][21] = '3';
    rows[20][19] = rows[20][21] = '3';
    EXPECT_FALSE(LevelProof::finishable(level(rows)));
    EXPECT_FALSE(LevelProof::finishable("not a level"));
}
