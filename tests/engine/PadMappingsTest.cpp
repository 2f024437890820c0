// The gamepad mapping lines: which ones SDL is given, and that ours outrank SDL's own database.
#include "engine/input/PadMappings.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/Harness.h"

using namespace engine;

namespace {
// SDL's Linux GUID of a wired Xbox 360 pad, which its own database maps.
const std::string kKnownGuid = "030000005e0400008e02000014010000";
}  // namespace

// Runs one table of lines through padMappingProblem(), which gives no value for a good line and a
// message for a bad one. Limits are tried from close by: the first bad GUID has 31 digits, the
// second has 32 characters but ends in two that are not hex.
TEST(PadMappingsTest, LinesAreCheckedFieldByField) {
    struct Case {
        std::string line;
        const char* problem;  // a part of the message; null: the line is good
    };
    const Case cases[] = {
        {kKnownGuid + ",Pad,a:b0,b:b1,platform:Linux,", nullptr},
        {kKnownGuid + ",Pad,dpup:h0.1,+leftx:a0,-leftx:a0,lefttrigger:a2~,righty:-a4,", nullptr},
        {kKnownGuid + ",Pad,a:b0", nullptr},  // the closing comma is optional
        {kKnownGuid + ",Pad,crc:e681,hint:!SDL_X:=1,a:b0,", nullptr},
        {"030000005e0400008e0200001401000,Pad,a:b0,", "is not 32 hex digits"},
        {"030000005e0400008e020000140100zz,Pad,a:b0,", "is not 32 hex digits"},
        {kKnownGuid + ", ,a:b0,", "no name"},
        {kKnownGuid + ",Pad,", "expected \"GUID,name,binding:source,...\""},
        {kKnownGuid + ",Pad,platform:Linux,", "binds no button or axis"},
        {kKnownGuid + ",Pad,a b0,", "is not \"name:source\""},
        {kKnownGuid + ",Pad,jump:b0,", "unknown button or axis \"jump\""},
        {kKnownGuid + ",Pad,a:b,", "the source \"b\" of \"a\""},
        {kKnownGuid + ",Pad,a:h1,", "the source \"h1\""},
        {kKnownGuid + ",Pad,leftx:a0~~,", "the source \"a0~~\""},
        {kKnownGuid + ",Pad\t,a:b0,", "control character"},
        {kKnownGuid + ",Pad," + std::string(5000, 'a') + ",", "longer than 4 KiB"},
    };
    for (const Case& c : cases) {
        auto problem = padMappingProblem(c.line);
        if (!c.problem) {
            EXPECT_FALSE(problem) << c.line << ": " << problem.value_or("");
        } else {
            // Stops before the dereference below, which needs a message to be there.
            ASSERT_TRUE(problem) << c.line;
            EXPECT_NE(problem->find(c.problem), std::string::npos) << *problem;
        }
    }
}

TEST(PadMappingsTest, OnlyGoodLinesForThisSystemReachSdl) {
    // Comments and blank lines count towards the reported line number, so the bad line is the
    // seventh. Two lines end in CR LF, and the fourth and sixth share a GUID.
    const std::string text =
        "# comment\n"
        "\n"
        "   # an indented comment\r\n" +
        kKnownGuid + ",Here,a:b0,platform:" + SDL_GetPlatform() + ",\r\n" +
        "03000000c82d00000631000011010000,Anywhere,a:b0,b:b1,\n"
        "030000005e0400008e02000014010000,Elsewhere,a:b0,platform:Plan 9,\n"
        "nonsense\n";
    auto report = addPadMappings(text, "pads.txt");
    EXPECT_EQ(report.added, 2);
    EXPECT_EQ(report.otherPlatform, 1);
    ASSERT_EQ(report.refused.size(), 1u);
    EXPECT_EQ(report.refused[0].rfind("pads.txt line 7: refused: ", 0), 0u) << report.refused[0];
    EXPECT_NE(report.refused[0].find("\"nonsense\""), std::string::npos) << report.refused[0];
    char* mapping = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(kKnownGuid.c_str()));
    ASSERT_TRUE(mapping);
    // The Plan 9 line has the same GUID and comes later, so finding this name shows that it did
    // not replace the line for this system. The search is case-sensitive: "Elsewhere" would not
    // match.
    EXPECT_NE(std::string(mapping).find("Here"), std::string::npos) << mapping;
    // SDL hands over a copy that the caller must free.
    SDL_free(mapping);
}

TEST(PadMappingsTest, OurLinesOutrankSdlsOwnDatabaseAndTheFileIsCapped) {
    testing_support::TempDir dir;
    testing_support::writeText(dir / "pads.txt", kKnownGuid + ",Our Own Name,a:b1,b:b0,platform:Linux,\n");
    std::string error;
    ASSERT_TRUE(startPads(dir / "pads.txt", error)) << error;
    // Declared after the start has succeeded, so stopPads() runs only for a start that worked, and
    // before dir is destroyed.
    struct StopOnExit {
        ~StopOnExit() { stopPads(); }
    } stop;
    // The controller subsystem adds its own database as it starts, after our line.
    char* mapping = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(kKnownGuid.c_str()));
    ASSERT_TRUE(mapping);
    EXPECT_NE(std::string(mapping).find("Our Own Name"), std::string::npos) << mapping;
    SDL_free(mapping);

    {
        // The block closes the stream, so all bytes are written out before the file is loaded.
        std::ofstream big(dir / "big.txt", std::ios::binary);
        // One byte over the cap: 4 * 1024 * 1024 + 1 = 4194305. As text it is one long comment
        // with no mapping in it.
        big << std::string(4 * 1024 * 1024 + 1, '#');
    }
    auto report = loadPadMappingsFile(dir / "big.txt");
    EXPECT_EQ(report.added, 0);
    // The whole file counts as one refusal.
    ASSERT_EQ(report.refused.size(), 1u);
    EXPECT_NE(report.refused[0].find("larger than 4 MiB"), std::string::npos) << report.refused[0];
}
