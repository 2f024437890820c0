// The .sound reader and the renderer: what a file means, and what it sounds like in samples.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/audio/Synth.h"
#include "engine/services/Resources.h"

using namespace engine::synth;

namespace {

int zeroCrossings(const std::vector<int16_t>& s, size_t from, size_t to) {
    int n = 0;
    for (size_t i = from + 1; i < to; ++i)
        if ((s[i - 1] < 0) != (s[i] < 0)) ++n;
    return n;
}

int peak(const std::vector<int16_t>& s, size_t from, size_t to) {
    int p = 0;
    for (size_t i = from; i < to; ++i) p = std::max(p, std::abs(int(s[i])));
    return p;
}

Clip only(const std::string& text) {
    auto r = parse(text);
    EXPECT_TRUE(r.ok()) << (r.errors.empty() ? "" : r.errors[0]);
    EXPECT_EQ(r.clips.size(), 1u);
    return r.clips.empty() ? Clip{} : r.clips[0];
}

}  // namespace

TEST(SynthParse, ErrorsNameTheLineAndDropTheClip) {
    struct Case {
        const char* text;
        const char* message;  // expected inside the first error
    };
    const Case cases[] = {
        {"tone square freq=440", "line 1: 'tone' outside a clip"},
        {"clip a\n  tone sqare\nend", "line 2: unknown wave 'sqare'"},
        {"clip a\n  tone freq=440 length=1\nend", "line 2: unknown key 'length'"},
        {"clip a\n  tone freq=abc\nend", "line 2: freq must be a number"},
        {"clip a\n  tone freq=H4\nend", "line 2: freq must be a number"},
        {"clip a\n  tone freq=30000\nend", "line 2: freq must be a number from 1 to 20000"},
        {"clip a\n  tone len=0\nend", "line 2: len must be"},
        {"clip a\n  tone vol=1.5\nend", "line 2: vol must be"},
        {"clip a\n  tone freq 440\nend", "line 2: unknown wave 'freq'"},
        {"clip a\n  tone square freq\nend", "line 2: expected key=value"},
        {"clip a\n  tone vibrato=6\nend", "line 2: vibrato is RATE:SEMITONES"},
        {"clip a\n  tone arp=0,x\nend", "line 2: arp takes whole semitones"},
        {"clip a\n  wobble\nend", "line 2: unknown word 'wobble'"},
        {"clip a\n  tone\n", "line 1: clip 'a' has no end"},
        {"clip a\n  rest 0.1\nend", "line 3: clip 'a' has no tones"},
        {"clip a\n  repeat 0\n    tone\n  end\nend", "line 2: repeat takes a count"},
        {"clip a\n  repeat 100\n    tone len=1\n  end\nend", "line 4: clip 'a' is longer than 12 s"},
        {"clip a\n  repeat 2\n    layer\n  end\nend", "line 3: layer inside a repeat"},
        {"clip a gain=9\n  tone\nend", "line 1: gain must be"},
        {"clip\n  tone\nend", "line 1: a clip needs a name"},
        {"clip a/b\n  tone\nend", "line 1: a clip needs a name"},
        {"clip a\n  clip b\nend", "line 2: clip 'a' is still open"},
        {"end", "line 1: 'end' outside a clip"},
    };
    for (auto& c : cases) {
        auto r = parse(c.text);
        ASSERT_FALSE(r.errors.empty()) << c.text;
        EXPECT_NE(r.errors[0].find(c.message), std::string::npos) << c.text << "\n got: " << r.errors[0];
        EXPECT_TRUE(r.clips.empty()) << c.text;
    }
}

TEST(SynthParse, BadClipDoesNotTakeItsNeighboursDown) {
    auto r = parse(
        "clip good1\n  tone\nend\n"
        "clip bad\n  tone freq=nope\nend\n"
        "clip good2\n  tone\nend\n"
        "clip good1\n  tone\nend\n");
    ASSERT_EQ(r.clips.size(), 2u);
    EXPECT_EQ(r.clips[0].name, "good1");
    EXPECT_EQ(r.clips[1].name, "good2");
    ASSERT_EQ(r.errors.size(), 2u);
    EXPECT_NE(r.errors[1].find("line 10: clip 'good1' is named twice"), std::string::npos) << r.errors[1];
}

TEST(SynthParse, TimeLineFromTonesRestsRepeatsAndLayers) {
    Clip c = only(R"(
# comment line
clip tune gain=0.5   # trailing comment
  defaults wave=triangle vol=0.3 release=0
  tone freq=A4 len=0.1
  rest 0.05
  repeat 3
    tone noise freq=5000 len=0.02
    rest 0.01
  end
  tone sine freq=C4 to=C5 len=0.2
  layer
  tone freq=A2 len=0.5
end
)");
    EXPECT_EQ(c.name, "tune");
    EXPECT_DOUBLE_EQ(c.gain, 0.5);
    // Melody: 0.1 + 0.05 + 3 * 0.03 + 0.2 = 0.44; the bass layer is longer.
    EXPECT_NEAR(c.lengthSeconds, 0.5, 1e-9);
    ASSERT_EQ(c.tones.size(), 6u);
    // Sorted by start: the bass and the first note both start at 0.
    EXPECT_EQ(c.tones[0].wave, Wave::Triangle);
    EXPECT_NEAR(c.tones[0].freqHz, 440, 1e-9);
    EXPECT_NEAR(c.tones[1].freqHz, 110, 1e-9);
    EXPECT_NEAR(c.tones[2].startSeconds, 0.15, 1e-9);
    EXPECT_NEAR(c.tones[3].startSeconds, 0.18, 1e-9);
    EXPECT_NEAR(c.tones[4].startSeconds, 0.21, 1e-9);
    // Unrolled noise bursts each get their own series.
    EXPECT_NE(c.tones[2].seed, c.tones[3].seed);
    EXPECT_NE(c.tones[3].seed, c.tones[4].seed);
    const Tone& slide = c.tones[5];
    EXPECT_EQ(slide.wave, Wave::Sine);
    EXPECT_NEAR(slide.startSeconds, 0.24, 1e-9);
    EXPECT_NEAR(slide.freqHz, 261.6256, 1e-3);
    EXPECT_NEAR(slide.toFreqHz, 523.2511, 1e-3);
    EXPECT_DOUBLE_EQ(slide.volume, 0.3);  // from the defaults
    EXPECT_DOUBLE_EQ(slide.envelope.releaseSeconds, 0);
}

TEST(SynthParse, NoteNames) {
    const std::pair<const char*, double> cases[] = {
        {"A4", 440.0},    {"A5", 880.0}, {"C4", 261.6256}, {"C#4", 277.1826}, {"Db4", 277.1826}, {"Bb3", 233.0819},
        {"B8", 7902.133}, {"H4", 0},     {"a4", 0},        {"A9", 0},         {"A#", 0},         {"440", 0},
    };
    for (auto& [name, hz] : cases) EXPECT_NEAR(noteHz(name), hz, 1e-3) << name;
}

TEST(SynthRender, LengthFollowsTonesAndRestsAndGapsAreSilent) {
    Clip c =
        only("clip a\n  tone square freq=300 len=0.1\n  rest 0.05\n  tone square freq=300 len=0.2\n  rest 0.1\nend\n");
    auto s = render(c);
    ASSERT_EQ(s.size(), size_t(std::lround(0.45 * kSampleRate)));
    size_t gapFrom = std::lround(0.1 * kSampleRate), gapTo = std::lround(0.15 * kSampleRate);
    size_t tailFrom = std::lround(0.35 * kSampleRate);
    EXPECT_EQ(peak(s, gapFrom, gapTo), 0);
    EXPECT_EQ(peak(s, tailFrom, s.size()), 0);
    EXPECT_GT(peak(s, 0, gapFrom), 10000);
    EXPECT_GT(peak(s, gapTo, tailFrom), 10000);
}

TEST(SynthRender, SineZeroCrossingsMatchItsFrequency) {
    for (double hz : {110.0, 440.0, 1000.0, 3000.0}) {
        std::ostringstream text;
        text << "clip s\n  tone sine freq=" << hz << " len=1 attack=0 release=0 vol=0.8\nend\n";
        auto s = render(only(text.str()));
        ASSERT_EQ(s.size(), size_t(kSampleRate));
        EXPECT_NEAR(zeroCrossings(s, 0, s.size()), 2 * hz, 2 + hz * 0.002) << hz;
        EXPECT_NEAR(peak(s, 0, s.size()), 0.8 * 32767, 40) << hz;
    }
}

TEST(SynthRender, SlideArpeggioAndVibratoMovePitch) {
    // A linear slide from 200 to 600 Hz averages 400 Hz; its last tenth runs near 580 Hz.
    auto slide = render(only("clip s\n  tone sine freq=200 to=600 len=1 attack=0 release=0\nend\n"));
    EXPECT_NEAR(zeroCrossings(slide, 0, slide.size()), 800, 4);
    EXPECT_NEAR(zeroCrossings(slide, size_t(0.9 * kSampleRate), slide.size()), 2 * 580 * 0.1, 3);

    // Arpeggio of an octave, 0.5 s a step: the second half runs at twice the pitch.
    auto arp = render(only("clip a\n  tone sine freq=300 len=1 arp=0,12 arpstep=0.5 attack=0 release=0\nend\n"));
    EXPECT_NEAR(zeroCrossings(arp, 0, kSampleRate / 2), 300, 3);
    EXPECT_NEAR(zeroCrossings(arp, kSampleRate / 2, kSampleRate), 600, 3);

    // Vibrato swings around the pitch: the average stays put.
    auto vib = render(only("clip v\n  tone sine freq=500 len=1 vibrato=5:1 attack=0 release=0\nend\n"));
    EXPECT_NEAR(zeroCrossings(vib, 0, vib.size()), 1000, 10);
}

TEST(SynthRender, EnvelopeShapesTheLevel) {
    auto s =
        render(only("clip e\n  tone square freq=100 len=1 vol=1 attack=0.1 decay=0.1 sustain=0.5 release=0.2\nend\n"));
    auto at = [&](double t0, double t1) { return peak(s, size_t(t0 * kSampleRate), size_t(t1 * kSampleRate)); };
    EXPECT_LT(at(0, 0.01), 3500);  // rising
    EXPECT_NEAR(at(0.09, 0.11), 32767, 400);  // peak at the end of the attack
    EXPECT_NEAR(at(0.3, 0.7), 16384, 100);  // held at half
    EXPECT_LT(at(0.99, 1.0), 900);  // released to nothing
}

TEST(SynthRender, SameTextSameSamplesAndNoiseIsNotSilent) {
    const char* text = "clip n\n  repeat 2\n    tone noise freq=8000 len=0.05\n  end\nend\n";
    Clip c = only(text);
    auto a = render(c), b = render(only(text));
    EXPECT_EQ(a, b);
    size_t half = a.size() / 2;
    EXPECT_GT(peak(a, 0, half), 5000);
    // The two bursts draw from different series.
    EXPECT_FALSE(std::equal(a.begin(), a.begin() + half, a.begin() + half));
}

TEST(SynthRender, LayersAreSummedAndClipped) {
    auto s =
        render(only("clip l gain=2\n  tone square freq=100 len=0.1 vol=1 attack=0 release=0\n  layer\n"
                    "  tone square freq=100 len=0.1 vol=1 attack=0 release=0\nend\n"));
    for (int16_t v : s) ASSERT_TRUE(v == 32767 || v == -32767) << v;
}

TEST(SynthRender, WavFileHeaderDescribesTheSamples) {
    std::vector<int16_t> samples = {0, 1000, -1000, 32767};
    auto wav = wavFile(samples);
    ASSERT_EQ(wav.size(), 44u + 8u);
    auto u32 = [&](size_t at) {
        return uint32_t(wav[at]) | uint32_t(wav[at + 1]) << 8 | uint32_t(wav[at + 2]) << 16 |
               uint32_t(wav[at + 3]) << 24;
    };
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(u32(4), 44u);
    EXPECT_EQ(u32(24), uint32_t(kSampleRate));
    EXPECT_EQ(u32(40), 8u);
    EXPECT_EQ(int16_t(wav[46] | wav[47] << 8), 1000);
}

TEST(SynthParse, ShippedSoundFilesAreClean) {
    auto root = engine::Resources::defaultRoot() / "sounds";
    int files = 0;
    for (auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".sound") continue;
        ++files;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        auto r = parse(text.str());
        EXPECT_TRUE(r.ok()) << entry.path() << ": " << (r.errors.empty() ? "" : r.errors[0]);
        EXPECT_FALSE(r.clips.empty()) << entry.path();
    }
    EXPECT_GE(files, 1);
}
