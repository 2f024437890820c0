// fuzz_sounds.cpp -- a .sound file's text: clips that read stay within bounds and render to their length.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/audio/Synth.h"
#include "fuzz/FuzzCheck.h"

namespace synth = engine::synth;

namespace {

// Rendering costs a sample per tone and step, the bulk of the time for a whole file: only the
// first clips of an input up to this many samples render, the rest are only read.
constexpr double kRenderBudgetSamples = 20000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const synth::ParseResult result = synth::parse(input);
    double budget = kRenderBudgetSamples;
    for (const synth::Clip& clip : result.clips) {
        FUZZ_CHECK(!clip.name.empty() && !clip.tones.empty());
        FUZZ_CHECK(clip.lengthSeconds > 0 && clip.lengthSeconds <= synth::kMaxClipSeconds + 1e-6);
        FUZZ_CHECK(clip.gain >= 0 && clip.gain <= 4);
        double toneSamples = 0;
        for (size_t i = 0; i < clip.tones.size(); ++i) {
            const synth::Tone& t = clip.tones[i];
            FUZZ_CHECK(i == 0 || t.startSeconds >= clip.tones[i - 1].startSeconds);
            FUZZ_CHECK(t.startSeconds >= 0 && t.lengthSeconds > 0 &&
                       t.startSeconds + t.lengthSeconds <= clip.lengthSeconds + 1e-6);
            FUZZ_CHECK(t.freqHz > 0 && t.toFreqHz > 0 && t.volume >= 0 && t.volume <= 1);
            toneSamples += t.lengthSeconds * synth::kSampleRate;
        }
        const double cost = toneSamples + clip.lengthSeconds * synth::kSampleRate;
        if (cost > budget) continue;
        budget -= cost;
        const auto samples = synth::render(clip);
        FUZZ_CHECK(samples.size() == size_t(std::lround(clip.lengthSeconds * synth::kSampleRate)));
        FUZZ_CHECK(synth::wavFile(samples).size() == 44 + 2 * samples.size());
    }
    return 0;
}
