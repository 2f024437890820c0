// DumpQueries.h -- the fixture of a harness test that runs one scene of the real program on a data
// folder of its own, with what those tests ask of the dumps it writes.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Json.h"
#include "tests/support/Harness.h"

namespace testing_support {

class ProgramHarness : public ::testing::Test {
protected:
    TempDir dir;

    void SetUp() override { writeEmptySaves(dir); }

    // The dump the script wrote under that name; a missing one fails the test.
    engine::Json dump(const std::string& name) {
        auto j = readJson(dir / name);
        EXPECT_TRUE(j.has_value()) << name;
        return j ? *j : engine::Json();
    }
    // What the object reports; empty when the dump has no such object.
    static const engine::Json& state(const engine::Json& d, const std::string& object) {
        static const engine::Json none;
        auto* o = findObject(d, object);
        return o ? (*o)["state"] : none;
    }
    static bool active(const engine::Json& d, const std::string& object) {
        auto* o = findObject(d, object);
        return o && (*o)["active"].asBool();
    }
    static bool canvas(const engine::Json& d, const std::string& name) {
        return d["canvases"][name].isBool() && d["canvases"][name].asBool();
    }
    // Whether a line of the dump's log holds `part`.
    static bool logHas(const engine::Json& d, const std::string& part) {
        for (size_t i = 0; i < d["log"].size(); ++i)
            if (d["log"][i].asString().find(part) != std::string::npos) return true;
        return false;
    }
};

}  // namespace testing_support
