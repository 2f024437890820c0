// fuzz_usersets.cpp -- a user level set file as the editor and the new-game screen read it: a set
// taken as good holds only levels the builder and the editor accept, and writes back the same.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "fuzz/FuzzCheck.h"
#include "game/editor/EditorGrid.h"
#include "game/editor/UserLevelSets.h"
#include "game/levels/LevelString.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::setEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    UserLevelSets::Set set = UserLevelSets::parse(input);
    if (!set.ok()) {
        FUZZ_CHECK(set.levels.empty());
        return 0;
    }
    FUZZ_CHECK(!set.levels.empty() && int(set.levels.size()) <= UserLevelSets::kMaxLevels);
    for (const auto& level : set.levels) {
        std::string error;
        FUZZ_CHECK(LevelString::read(level.level, error).has_value());
        FUZZ_CHECK(EditorGrid::parse(level.level, error).has_value());
        FUZZ_CHECK(level.name.size() <= UserLevelSets::kMaxNameBytes);
    }
    // Written back and read again, the levels and names are the same.
    UserLevelSets::Set again = UserLevelSets::parse(UserLevelSets::toXml(set));
    FUZZ_CHECK(again.ok() && again.levels.size() == set.levels.size());
    for (size_t k = 0; k < set.levels.size(); ++k) {
        FUZZ_CHECK(again.levels[k].name == set.levels[k].name);
        std::string error;
        FUZZ_CHECK(*EditorGrid::parse(again.levels[k].level, error) == *EditorGrid::parse(set.levels[k].level, error));
    }
    return 0;
}
