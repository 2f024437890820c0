// The audio source: clips found by name in the sound files, plays recorded, overlap and stop-all.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/services/Resources.h"
#include "tests/support/Harness.h"

using namespace engine;
using testing_support::TempDir;
using testing_support::writeText;

namespace {

// Checks what Audio plays, records and logs, using small sound files written to a temporary
// directory. SetUp puts the fixture's own clock and resources into the global services after
// saving the old ones, and TearDown puts those back, so each test starts alike. Time moves only
// when a test advances the clock, which lets start and end times be compared exactly. All but the
// last test open Audio without a device; the last runs it on SDL's dummy driver.
class AudioSource : public ::testing::Test {
protected:
    TempDir dir;
    Clock clock;
    std::unique_ptr<Resources> resources;
    Services saved;

    void SetUp() override {
        saved = services();
        writeText(dir / "sounds/a.sound",
                  "clip beep\n  tone square freq=800 len=0.2\nend\n"
                  "clip long\n  tone sine freq=300 len=1\nend\n");
        resources = std::make_unique<Resources>(dir.path());
        services().clock = &clock;
        services().resources = resources.get();
        // The log is shared by the whole program, so lines left by an earlier test would upset the
        // error counts.
        Log::clear();
    }
    void TearDown() override { services() = saved; }

    size_t errorsMentioning(const std::string& what) const {
        size_t n = 0;
        // Counts errors only and each line once, so an expected count of 1 also proves that a
        // message was not repeated.
        for (auto& l : Log::lines())
            if (l.level == Log::Level::Error && l.text.find(what) != std::string::npos) ++n;
        return n;
    }
};

}  // namespace

TEST_F(AudioSource, RecordsEveryPlayWithUnscaledTime) {
    Audio audio;
    // Opening without a device still counts as success; plays are recorded all the same.
    ASSERT_TRUE(audio.open(false));
    EXPECT_FALSE(audio.hasDevice());
    clock.setTimeScale(0);  // a paused game still makes sounds at the real time
    clock.advance(0.5);
    audio.play("beep");
    clock.advance(0.25);
    audio.play("beep");
    audio.play("long");
    ASSERT_EQ(audio.played().size(), 3u);
    EXPECT_EQ(audio.played()[0].clip, "beep");
    EXPECT_DOUBLE_EQ(audio.played()[0].time, 0.5);
    // 0.5 + 0.25: the time scale of 0 has not held the recorded time back.
    EXPECT_DOUBLE_EQ(audio.played()[1].time, 0.75);
    EXPECT_EQ(audio.played()[2].clip, "long");
    EXPECT_DOUBLE_EQ(audio.clipSeconds("long"), 1.0);
}

TEST_F(AudioSource, OneShotsOverlapUntilTheyEndOrAreStopped) {
    Audio audio;
    audio.open(false);
    audio.play("long");
    clock.advance(0.1);
    audio.play("beep");
    audio.play("beep");
    // Sounds are listed in the order they started, and a clip playing twice appears twice.
    EXPECT_EQ(audio.playing(), (std::vector<std::string>{"long", "beep", "beep"}));
    clock.advance(0.3);  // the beeps (0.2 s) are over
    EXPECT_EQ(audio.playing(), (std::vector<std::string>{"long"}));

    audio.play("beep");
    audio.stopAll();
    EXPECT_TRUE(audio.playing().empty());
    ASSERT_EQ(audio.stops().size(), 1u);
    // The clock stands at 0.1 + 0.3 = 0.4 when everything is stopped.
    EXPECT_DOUBLE_EQ(audio.stops()[0], 0.4);
    EXPECT_EQ(audio.played().size(), 4u);  // stopping cuts the sound, not the record

    // stopAll ends only what is playing at that moment; later plays work as before.
    audio.play("beep");
    EXPECT_EQ(audio.playing(), (std::vector<std::string>{"beep"}));
}

TEST_F(AudioSource, UnknownClipLogsOnceAndRecordsNothing) {
    Audio audio;
    audio.open(false);
    audio.play("nothing-here");
    audio.play("nothing-here");
    EXPECT_TRUE(audio.played().empty());
    EXPECT_TRUE(audio.playing().empty());
    // Two failed plays leave a single error, so a clip missing from a game loop cannot flood the
    // log.
    EXPECT_EQ(errorsMentioning("'nothing-here'"), 1u);
    EXPECT_FALSE(audio.hasClip("nothing-here"));
}

TEST_F(AudioSource, BrokenAndDuplicateClipsAreReportedAndOthersStillPlay) {
    // Written before open, so its clips are found along with those of a.sound. Of the three, one
    // has a frequency that is no number, one reuses a name and one is good.
    writeText(dir / "sounds/b.sound",
              "clip broken\n  tone freq=loud\nend\n"
              "clip beep\n  tone square freq=100 len=3\nend\n"
              "clip fine\n  tone len=0.1\nend\n");
    Audio audio;
    audio.open(false);
    audio.play("fine");
    audio.play("broken");
    // Only "fine" is recorded, because a clip that failed to parse cannot be played.
    ASSERT_EQ(audio.played().size(), 1u);
    EXPECT_EQ(errorsMentioning("sounds/b.sound line 2: freq must be"), 1u);
    EXPECT_EQ(errorsMentioning("clip 'beep' is already defined"), 1u);
    // The first definition wins: 0.2 seconds, not the 3 seconds that b.sound asks for.
    EXPECT_DOUBLE_EQ(audio.clipSeconds("beep"), 0.2);  // a.sound comes first
}

TEST_F(AudioSource, WithoutResourcesNothingPlays) {
    // Cleared before Audio is made; TearDown restores the saved services afterwards.
    services().resources = nullptr;
    Audio audio;
    audio.open(false);
    audio.play("beep");
    EXPECT_TRUE(audio.played().empty());
    EXPECT_EQ(errorsMentioning("no resources"), 1u);
}

// SDL's dummy driver plays to nowhere with real timing, which exercises the mixer path.
TEST_F(AudioSource, DummyDeviceOverlapsOnChannelsAndStops) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Made after the driver variable is set, since SDL reads it when its audio is opened.
    Audio audio;
    ASSERT_TRUE(audio.open(true)) << "SDL's dummy audio driver did not open ("
                                  << (Log::lines().empty() ? "" : Log::lines().back().text)
                                  << "): install SDL 2 with its dummy drivers, tools/install-deps (libsdl2-dev)";
    EXPECT_TRUE(audio.hasDevice());
    audio.setVolume(0.5f);
    for (int i = 0; i < 40; ++i) audio.play("long");  // more than the first channels
    EXPECT_EQ(audio.played().size(), 40u);
    // None of the 40 overlapping plays may be dropped or cut off to make room for another.
    EXPECT_EQ(audio.playing().size(), 40u);
    audio.stopAll();
    EXPECT_TRUE(audio.playing().empty());
    // Closed by hand so that the loss of the device can be checked.
    audio.close();
    EXPECT_FALSE(audio.hasDevice());
    ::unsetenv("SDL_AUDIODRIVER");
}
