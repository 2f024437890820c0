// Synth.h -- sound clips described as text (assets/sounds/*.sound, see FORMAT.md) and rendered to PCM.
// Rendering is a pure function of the clip: noise comes from a generator seeded per tone, never from
// the game's random source, so the same file always gives the same samples.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine::synth {

constexpr int kSampleRate = 44100;
// Longest clip a file may describe; keeps a typo ("repeat 64" around "rest 9") from filling memory.
constexpr double kMaxClipSeconds = 12.0;
// Largest description file; the shipped ones are a few KB each.
constexpr size_t kMaxDescriptionBytes = size_t(4) << 20;

enum class Wave { Square, Triangle, Sine, Saw, Noise };

struct Envelope {
    double attackSeconds = 0.002;  // 0 to peak
    double decaySeconds = 0;  // peak to the sustain level
    double sustainLevel = 1;  // fraction of the peak
    double releaseSeconds = 0.01;  // sustain level to 0, the tail of the tone
};

// One tone placed on the clip's time line.
struct Tone {
    Wave wave = Wave::Square;
    double startSeconds = 0;
    double lengthSeconds = 0.1;
    double freqHz = 440;  // at the start; for noise, how often a new random value is drawn
    double toFreqHz = 440;  // at the end (a slide when different from freqHz)
    double volume = 0.5;  // peak, 0..1
    double duty = 0.5;  // square only: fraction of the period that is high
    Envelope envelope;
    double vibratoHz = 0, vibratoSemitones = 0;
    std::vector<int> arpSemitones;  // offsets cycled through, one every arpStepSeconds
    double arpStepSeconds = 0.05;
    uint32_t seed = 0;  // noise only; 0: one of its own, from the tone's place in the clip
};

struct Clip {
    std::string name;
    double gain = 1;
    double lengthSeconds = 0;  // tones and rests, the longest layer
    std::vector<Tone> tones;  // sorted by start
};

struct ParseResult {
    std::vector<Clip> clips;
    std::vector<std::string> errors;  // "line 12: ...", in line order
    bool ok() const { return errors.empty(); }
};

// A clip with any error is left out; the others are kept. A text over kMaxDescriptionBytes gives
// one error and no clips.
ParseResult parse(const std::string& text);

// 16-bit mono samples at kSampleRate, round(lengthSeconds * kSampleRate) of them.
std::vector<int16_t> render(const Clip& clip);

// A RIFF/WAVE file in memory holding the samples (16-bit mono PCM).
std::vector<uint8_t> wavFile(const std::vector<int16_t>& samples, int sampleRate = kSampleRate);

// "A4" -> 440, "C#5", "Bb3"; 0 when the text is not a note name.
double noteHz(const std::string& name);

}  // namespace engine::synth
