// GameRun.h -- one run of the real program on a fixture level set, and the reads of its dumps that
// the game-scene tests share.
#pragma once
#include <filesystem>
#include <string>

#include "tests/support/Harness.h"

namespace testing_support {

struct GameRun {
    TempDir dir;
    RunResult result;
    // The dump the script wrote under that name, or an empty value when there is none.
    engine::Json dump(const std::string& name) const {
        auto j = readJson(dir / name);
        return j ? *j : engine::Json();
    }
    bool has(const std::string& name) const { return std::filesystem::exists(dir / name); }
};

// What the behaviours of the named object reported, or an empty value.
inline engine::Json stateOf(const engine::Json& dump, const std::string& object) {
    const engine::Json* o = findObject(dump, object);
    return o ? (*o)["state"] : engine::Json();
}

// The level-grid code of cell (m, n) in a dump.
inline int gridCell(const engine::Json& dump, int m, int n) {
    return dump["balance"]["arrayLevel"][size_t(m)][size_t(n)].asInt();
}

// Whether the clip was played by the time of the dump; `when` gets the game time of its first play.
inline bool played(const engine::Json& dump, const std::string& clip, double* when = nullptr) {
    for (auto& s : dump["sounds"].items())
        if (s["clip"].asString() == clip) {
            if (when) *when = s["time"].asNumber();
            return true;
        }
    return false;
}

}  // namespace testing_support
