// fuzz_sounds.cpp -- a .sound file's text: clips that read stay within bounds and render to their length.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/audio/Synth.h"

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
        if (clip.name.empty() || clip.tones.empty()) __builtin_trap();
        if (!(clip.lengthSeconds > 0 && clip.lengthSeconds <= synth::kMaxClipSeconds + 1e-6)) __builtin_trap();
        if (!(clip.gain >= 0 && clip.gain <= 4)) __builtin_trap();
        double toneSamples = 0;
        for (size_t i = 0; i < clip.tones.size(); ++i) {
            const synth::Tone& t = clip.tones[i];
            if (i > 0 && t.startSeconds < clip.tones[i - 1].startSeconds) __builtin_trap();
            if (!(t.startSeconds >= 0 && t.lengthSeconds > 0 && t.startSeconds + t.lengthSeconds <= clip.lengthSeconds + 1e-6))
                __builtin_trap();
            if (!(t.freqHz > 0 && t.toFreqHz > 0 && t.volume >= 0 && t.volume <= 1)) __builtin_trap();
            toneSamples += t.lengthSeconds * synth::kSampleRate;
        }
        const double cost = toneSamples + clip.lengthSeconds * synth::kSampleRate;
        if (cost > budget) continue;
        budget -= cost;
        const auto samples = synth::render(clip);
        if (samples.size() != size_t(std::lround(clip.lengthSeconds * synth::kSampleRate))) __builtin_trap();
        if (synth::wavFile(samples).size() != 44 + 2 * samples.size()) __builtin_trap();
    }
    return 0;
}
