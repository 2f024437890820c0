// Script lines that plug pads in, pull them out and play on them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/app/Script.h"

using namespace engine;
using Kind = ScriptCommand::Kind;

// Parses a script of pad lines and checks the fields of the resulting commands, then feeds in
// faulty lines one at a time. A good script yields one command per line in order; a bad line
// yields no script and leaves its reason in the error string, which is matched by a fragment so
// that surrounding words may change.
TEST(ScriptPadLinesTest, PadLinesParseAndBadOnesNameTheirFault) {
    std::string error;
    auto script = Script::parse(
        "at 1 pad connect 2 PS4\n"
        "at 1 pad 2 down south\n"
        "at 1 pad 2 stick -0.5 1\n"
        "at 1 pad remove 2\n"
        "at 1 pad up a\n",  // the pad that needs no connecting stays as it was
        error);
    ASSERT_TRUE(script) << error;
    const auto& c = script->commands();
    ASSERT_EQ(c.size(), 5u);
    EXPECT_EQ(c[0].kind, Kind::PadConnect);
    EXPECT_EQ(c[0].id, 2);
    // The script spells the type in capitals and the code field holds SDL's own number for it.
    EXPECT_EQ(c[0].code, int(SDL_CONTROLLER_TYPE_PS4));
    EXPECT_EQ(c[1].kind, Kind::PadButton);
    EXPECT_EQ(c[1].phase, ScriptCommand::Phase::Down);
    // "south" names a button by its position and gives the same code as SDL's A.
    EXPECT_EQ(c[1].code, int(SDL_CONTROLLER_BUTTON_A));
    EXPECT_EQ(c[2].kind, Kind::PadStick);
    EXPECT_FLOAT_EQ(c[2].x, -0.5f);
    EXPECT_FLOAT_EQ(c[2].y, 1.f);
    EXPECT_EQ(c[3].kind, Kind::PadRemove);
    // Without a pad number the line keeps a kind of its own, separate from PadButton.
    EXPECT_EQ(c[4].kind, Kind::Pad);

    struct Bad {
        const char* line;
        const char* message;
    };
    const Bad bad[] = {
        {"at 1 pad connect 1 gamecube", "unknown pad type \"gamecube\""},
        {"at 1 pad connect 0 ps4", "a pad number from 1 to 8, got \"0\""},
        {"at 1 pad connect 1", "expected \"at T pad connect N TYPE\""},
        {"at 1 pad remove", "expected \"at T pad remove N\""},
        {"at 1 pad remove x", "a pad number from 1 to 8"},
        {"at 1 pad 9 down a", "a pad number from 1 to 8, got \"9\""},
        {"at 1 pad 1.5 down a", "a pad number from 1 to 8"},
        {"at 1 pad 1 down jump", "unknown gamepad button \"jump\""},
        {"at 1 pad 1 press a", "expected \"at T pad N down|up BUTTON\""},
        {"at 1 pad 1 stick 2 0", "with X and Y from -1 to 1"},
        {"at 1 pad 1 stick 0", "with X and Y from -1 to 1"},
    };
    for (const Bad& b : bad) {
        // Cleared so that a message left by the previous line cannot satisfy the search below.
        error.clear();
        EXPECT_FALSE(Script::parse(b.line, error)) << b.line;
        EXPECT_NE(error.find(b.message), std::string::npos) << b.line << " -> " << error;
    }
}
