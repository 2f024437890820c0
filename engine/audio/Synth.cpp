// Synth.cpp -- the .sound reader and a small additive renderer (one oscillator per tone, summed).
#include "engine/audio/Synth.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <optional>
#include <sstream>

#include "engine/core/Untrusted.h"

namespace engine::synth {

namespace {

// Turns the text of a .sound description into clips of timed tones, and clips into 16-bit mono
// samples or a WAV image. parse hands the text to a Reader, which works line by line, keeps the
// open clip's state between lines and collects errors instead of stopping, so one bad clip does
// not cost the good ones. Repeats are unrolled while reading, so a finished clip is a flat list of
// tones with absolute start times and render only has to sum them.
constexpr size_t kMaxTones = 4096;
constexpr int kMaxRepeat = 100;
constexpr size_t kMaxArpSteps = 16;
constexpr size_t kMaxNameLength = 64;
// Words from the file, as messages show them.
std::string q(const std::string& text) { return quotedExcerpt(text, '\''); }

// The whole word must be consumed, so "1.5x" is refused. from_chars also reads inf and nan, which
// the isfinite test keeps out of the range checks.
std::optional<double> number(const std::string& s) {
    double v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<int> integer(const std::string& s) {
    int v = 0;
    const char* b = s.data();
    // from_chars accepts no leading plus sign, so it is stepped over and "+7" reads as 7.
    if (!s.empty() && s[0] == '+') ++b;
    auto r = std::from_chars(b, s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

std::optional<Wave> waveNamed(const std::string& s) {
    if (s == "square") return Wave::Square;
    if (s == "triangle") return Wave::Triangle;
    if (s == "sine") return Wave::Sine;
    if (s == "saw") return Wave::Saw;
    if (s == "noise") return Wave::Noise;
    return std::nullopt;
}

bool validName(const std::string& s) {
    if (s.empty() || s.size() > kMaxNameLength) return false;
    // The unsigned type matters: isalnum is undefined for the negative values a plain char may
    // hold.
    for (unsigned char c : s)
        if (!std::isalnum(c) && c != '_' && c != '-' && c != '.') return false;
    return true;
}

std::vector<std::string> words(const std::string& line) {
    std::string text = line.substr(0, line.find('#'));
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// An open repeat, remembered by where its body begins in the tone list and on the time line. The
// tone is an index because the list may reallocate as the body grows.
struct Block {
    size_t firstTone;
    double startSeconds;
    int count;
    int line;
};

// What is known of a clip before its end. cursorSeconds is where the next tone starts,
// longestSeconds the furthest point reached by any layer. Once failed is set the clip never
// reaches the result, but its lines are still read so that further errors show up.
struct ClipState {
    Clip clip;
    Tone defaults;
    double cursorSeconds = 0;
    double longestSeconds = 0;
    std::vector<Block> repeats;
    bool failed = false;
    int line = 0;
};

// clip_ holds a value from a clip line to its matching end, and the handlers other than openClip
// rely on that, since statement turns their words away while it is empty.
class Reader {
public:
    ParseResult result;

    void read(const std::string& text) {
        std::istringstream in(text);
        std::string raw;
        int lineNo = 0;
        while (std::getline(in, raw)) {
            ++lineNo;
            line_ = lineNo;
            auto w = words(raw);
            if (!w.empty()) statement(w);
        }
        if (clip_) {
            // Points the message at the line that opened the clip, not at the last line of the
            // text.
            line_ = clip_->line;
            error("clip " + q(clip_->clip.name) + " has no end");
            clip_.reset();
        }
    }

private:
    std::optional<ClipState> clip_;
    std::vector<std::string> names_;
    int line_ = 0;

    // Besides recording the message this condemns the open clip, so a handler that reports an
    // error need not mark the failure itself.
    void error(const std::string& what) {
        result.errors.push_back("line " + std::to_string(line_) + ": " + what);
        if (clip_) clip_->failed = true;
    }

    void statement(const std::vector<std::string>& w) {
        const std::string& head = w[0];
        if (head == "clip") return openClip(w);
        if (!clip_) return error(q(head) + " outside a clip");
        if (head == "tone") return tone(w);
        if (head == "rest") return rest(w);
        if (head == "defaults") {
            // A copy takes the changes, so a line with one wrong key alters none of the defaults.
            Tone d = clip_->defaults;
            if (settings(w, 1, d)) clip_->defaults = d;
            return;
        }
        if (head == "repeat") return openRepeat(w);
        if (head == "layer") return layer(w);
        if (head == "end") return end(w);
        error("unknown word " + q(head));
    }

    void openClip(const std::vector<std::string>& w) {
        // The clip already open takes the blame and stays open; the lines that follow still go to
        // it.
        if (clip_) {
            error("clip " + q(clip_->clip.name) + " is still open");
            return;
        }
        // Opened before its name is checked, so that error marks this clip as failed and its body
        // lines are not reported as outside a clip.
        clip_.emplace();
        clip_->line = line_;
        if (w.size() < 2 || !validName(w[1])) {
            error("a clip needs a name of letters, digits, '_', '-' or '.'");
            clip_->clip.name = w.size() > 1 ? w[1] : "";
        } else {
            clip_->clip.name = w[1];
            if (std::find(names_.begin(), names_.end(), w[1]) != names_.end())
                error("clip " + q(w[1]) + " is named twice");
        }
        for (size_t i = 2; i < w.size(); ++i) {
            auto eq = w[i].find('=');
            std::string key = w[i].substr(0, eq), value = eq == std::string::npos ? "" : w[i].substr(eq + 1);
            // Without '=' the key is the whole word, so a bare "gain" passes the first test and
            // needs the second.
            if (key != "gain" || eq == std::string::npos) {
                error("a clip line takes only gain=, not " + q(w[i]));
                continue;
            }
            auto g = number(value);
            if (!g || *g < 0 || *g > 4)
                error("gain must be a number from 0 to 4");
            else
                clip_->clip.gain = *g;
        }
    }

    bool inRange(const std::string& key, const std::string& value, double lo, double hi, double& out) {
        auto v = number(value);
        if (!v || *v < lo || *v > hi) {
            std::ostringstream m;
            m << key << " must be a number from " << lo << " to " << hi << ", got " << q(value);
            error(m.str());
            return false;
        }
        out = *v;
        return true;
    }

    // noteHz gives 0 for anything but a note name, and then the text is read as a number: A4 and
    // 440 end up the same. Notes skip the range check, as they all lie between about 15 and 8400
    // Hz.
    bool frequency(const std::string& key, const std::string& value, double hiHz, double& out) {
        if (double n = noteHz(value); n > 0) {
            out = n;
            return true;
        }
        return inRange(key, value, 1, hiHz, out);
    }

    // key=value words from `first` on, into `t`; false when any of them was wrong.
    bool settings(const std::vector<std::string>& w, size_t first, Tone& t) {
        bool ok = true;
        std::optional<std::string> freqText, toText;
        for (size_t i = first; i < w.size(); ++i) {
            auto eq = w[i].find('=');
            // Refuses "freq", "=440" and "freq=" alike, so key and value are never empty below.
            if (eq == std::string::npos || eq == 0 || eq + 1 == w[i].size()) {
                error("expected key=value, got " + q(w[i]));
                ok = false;
                continue;
            }
            std::string key = w[i].substr(0, eq), value = w[i].substr(eq + 1);
            bool good = true;
            if (key == "freq")
                freqText = value;
            else if (key == "to")
                toText = value;
            else
                good = setting(key, value, t);
            ok = ok && good;
        }
        // Called on its own line, not behind ok &&, so a wrong pitch is reported even when another
        // key has already failed.
        const bool pitched = pitch(freqText, toText, t);
        return ok && pitched;
    }

    // One setting other than the pitch; inRange leaves the field alone when the value is wrong.
    bool setting(const std::string& key, const std::string& value, Tone& t) {
        if (key == "wave") {
            auto wave = waveNamed(value);
            if (!wave) {
                error("unknown wave " + q(value) + " (square, triangle, sine, saw, noise)");
                return false;
            }
            t.wave = *wave;
            return true;
        }
        if (key == "len") return inRange(key, value, 0.001, kMaxClipSeconds, t.lengthSeconds);
        if (key == "vol") return inRange(key, value, 0, 1, t.volume);
        if (key == "attack") return inRange(key, value, 0, kMaxClipSeconds, t.envelope.attackSeconds);
        if (key == "decay") return inRange(key, value, 0, kMaxClipSeconds, t.envelope.decaySeconds);
        if (key == "sustain") return inRange(key, value, 0, 1, t.envelope.sustainLevel);
        if (key == "release") return inRange(key, value, 0, kMaxClipSeconds, t.envelope.releaseSeconds);
        if (key == "duty") return inRange(key, value, 0.01, 0.99, t.duty);
        if (key == "vibrato") return vibrato(value, t);
        if (key == "arp") return arpeggio(value, t);
        if (key == "arpstep") return inRange(key, value, 0.005, kMaxClipSeconds, t.arpStepSeconds);
        if (key == "seed") {
            double v = 0;
            // The lower bound keeps 0 out, because finishClip takes a seed of 0 as none given. A
            // fraction is dropped: 7.9 becomes 7.
            if (!inRange(key, value, 1, 2147483647.0, v)) return false;
            t.seed = uint32_t(v);
            return true;
        }
        error("unknown key " + q(key));
        return false;
    }

    bool vibrato(const std::string& value, Tone& t) {
        auto colon = value.find(':');
        double rate = 0, depth = 0;
        if (colon == std::string::npos) {
            error("vibrato is RATE:SEMITONES, such as vibrato=6:0.3");
            return false;
        }
        // Both halves are read into locals first, so the tone changes only when both are right;
        // 6:0.3 gives 6 Hz and 0.3 semitones.
        if (!inRange("vibrato rate", value.substr(0, colon), 0, 50, rate) ||
            !inRange("vibrato depth", value.substr(colon + 1), 0, 24, depth))
            return false;
        t.vibratoHz = rate;
        t.vibratoSemitones = depth;
        return true;
    }

    bool arpeggio(const std::string& value, Tone& t) {
        std::vector<int> steps;
        std::istringstream in(value);
        // An empty part between commas fails in integer, so "0,,7" is refused, while "0,4,7" gives
        // three steps.
        for (std::string part; std::getline(in, part, ',');) {
            auto s = integer(part);
            if (!s || *s < -48 || *s > 48) {
                error("arp takes whole semitones from -48 to 48 split by ',', got " + q(value));
                return false;
            }
            steps.push_back(*s);
        }
        if (steps.empty() || steps.size() > kMaxArpSteps) {
            error("arp takes 1 to 16 steps");
            return false;
        }
        t.arpSemitones = steps;
        return true;
    }

    // Read after the other settings: the wave is known only then, and noise allows a faster rate
    // than a pitched tone.
    bool pitch(const std::optional<std::string>& freqText, const std::optional<std::string>& toText, Tone& t) {
        // For noise the frequency is the rate at which render draws new random values, and at
        // kSampleRate that is one for each sample.
        const double hi = t.wave == Wave::Noise ? kSampleRate : 20000;
        double v = 0;
        bool ok = true;
        if (freqText) {
            if (frequency("freq", *freqText, hi, v)) {
                t.freqHz = v;
                // A freq alone means a steady tone. Without this a to= from the defaults would
                // survive: after defaults to=200, a tone with freq=440 would glide down to 200.
                if (!toText) t.toFreqHz = v;
            } else {
                ok = false;
            }
        }
        if (toText) {
            if (frequency("to", *toText, hi, v))
                t.toFreqHz = v;
            else
                ok = false;
        }
        return ok;
    }

    bool room() {
        // Tested before each tone is added, for written tones and repeat copies alike, so the list
        // never passes the limit.
        if (clip_->clip.tones.size() >= kMaxTones) {
            error("more than 4096 tones");
            return false;
        }
        return true;
    }

    // A layer rewinds the cursor but not the longest time: 2 s of tones, a layer and 0.5 s more
    // still make a 2 s clip. Rests count too, so a trailing one lengthens the clip.
    void advance(double seconds) {
        clip_->cursorSeconds += seconds;
        clip_->longestSeconds = std::max(clip_->longestSeconds, clip_->cursorSeconds);
    }

    bool tooLong() {
        // The small slack absorbs rounding from adding many lengths, so a clip meant to be exactly
        // at the limit passes.
        if (clip_->cursorSeconds > kMaxClipSeconds + 1e-9) {
            std::ostringstream m;
            m << "clip " << q(clip_->clip.name) << " is longer than " << kMaxClipSeconds << " s";
            error(m.str());
            return true;
        }
        return false;
    }

    void tone(const std::vector<std::string>& w) {
        Tone t = clip_->defaults;
        size_t first = 1;
        // A first word without '=' is the wave, as a shorthand for wave=.
        if (w.size() > 1 && w[1].find('=') == std::string::npos) {
            auto wave = waveNamed(w[1]);
            if (!wave) {
                error("unknown wave " + q(w[1]) + " (square, triangle, sine, saw, noise)");
                return;
            }
            t.wave = *wave;
            first = 2;
        }
        // settings comes first so that its errors are reported even past the length limit.
        // tooLongAlready then returns silently, because the step that crossed the limit has
        // reported it.
        if (!settings(w, first, t) || tooLongAlready() || !room()) return;
        t.startSeconds = clip_->cursorSeconds;
        clip_->clip.tones.push_back(t);
        advance(t.lengthSeconds);
        tooLong();
    }

    // After a length error the rest of the clip is only checked, not built.
    bool tooLongAlready() const { return clip_->cursorSeconds > kMaxClipSeconds + 1e-9; }

    void rest(const std::vector<std::string>& w) {
        double v = 0;
        if (w.size() != 2) {
            error("rest takes one length in seconds");
            return;
        }
        if (!inRange("rest", w[1], 0.0, kMaxClipSeconds, v)) return;
        if (tooLongAlready()) return;
        advance(v);
        tooLong();
    }

    void openRepeat(const std::vector<std::string>& w) {
        auto n = w.size() == 2 ? integer(w[1]) : std::nullopt;
        if (!n || *n < 1 || *n > kMaxRepeat) {
            error("repeat takes a count from 1 to 100");
            n = 1;  // still opened, so its end matches
        }
        clip_->repeats.push_back({clip_->clip.tones.size(), clip_->cursorSeconds, *n, line_});
    }

    void layer(const std::vector<std::string>& w) {
        if (w.size() != 1) return error("layer takes nothing after it");
        // closeRepeat measures a body as the cursor minus its start, which a rewind to 0 within
        // the body would spoil.
        if (!clip_->repeats.empty()) return error("layer inside a repeat");
        clip_->cursorSeconds = 0;
    }

    void end(const std::vector<std::string>& w) {
        if (w.size() != 1) return error("end takes nothing after it");
        // One word closes both, so it goes to the innermost open repeat, and to the clip only when
        // none is left.
        if (!clip_->repeats.empty()) return closeRepeat();
        finishClip();
    }

    // Appends count - 1 copies of the body, each shifted by its length. With a count of 3 and a
    // body of 0.3 s begun at 1.0, the copies start at 1.3 and 1.6 and the cursor ends at 1.9.
    // Inner repeats close first, so an outer one copies their unrolled tones.
    void closeRepeat() {
        Block b = clip_->repeats.back();
        clip_->repeats.pop_back();
        if (tooLongAlready()) return;
        auto& tones = clip_->clip.tones;
        double bodySeconds = clip_->cursorSeconds - b.startSeconds;
        // Fixed before anything is appended; testing against the growing list would make the loop
        // copy its own copies.
        size_t bodyEnd = tones.size();
        for (int k = 1; k < b.count; ++k) {
            for (size_t i = b.firstTone; i < bodyEnd; ++i) {
                if (!room()) return;
                Tone t = tones[i];
                t.startSeconds += k * bodySeconds;
                tones.push_back(t);
            }
            advance(bodySeconds);
            if (tooLong()) return;
        }
    }

    void finishClip() {
        ClipState& c = *clip_;
        // An empty clip is reported only if nothing else went wrong. error sets failed through
        // clip_, which c refers to, so the next test sees it.
        if (c.clip.tones.empty() && !c.failed) error("clip " + q(c.clip.name) + " has no tones");
        if (!c.failed) {
            c.clip.lengthSeconds = c.longestSeconds;
            uint32_t ordinal = 0;
            for (auto& t : c.clip.tones) {
                ++ordinal;
                // Numbered in written order, before the sort. Copies from a repeat get seeds of
                // their own and so different noise, unless the tone named a seed, which they
                // share. The final | 1u rules out 0; the second tone, for example, gets
                // 1013904227.
                if (t.seed == 0) t.seed = ordinal * 2654435761u | 1u;
            }
            // Layers leave the list out of time order. The stable sort keeps tones that start
            // together in their written order.
            std::stable_sort(c.clip.tones.begin(), c.clip.tones.end(),
                             [](const Tone& a, const Tone& b) { return a.startSeconds < b.startSeconds; });
            names_.push_back(c.clip.name);
            result.clips.push_back(std::move(c.clip));
        } else if (validName(c.clip.name)) {
            // A failed clip still claims its name, so a later clip of that name is reported as a
            // duplicate.
            names_.push_back(c.clip.name);
        }
        clip_.reset();
    }
};

// Xorshift32: a tiny generator of the synth's own, so renders never depend on anyone else's draws.
struct Noise {
    uint32_t state;
    // Shifts and xors never leave a state of 0, so a zero seed would give the same value forever.
    explicit Noise(uint32_t seed) : state(seed ? seed : 1) {}
    double next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Maps the states 1 to 4294967295 onto the range from just above -1 up to 1.
        return double(state) / 2147483647.5 - 1.0;
    }
};

double envelopeAt(const Envelope& e, double t, double lengthSeconds) {
    double a = e.attackSeconds, d = e.decaySeconds, r = e.releaseSeconds;
    // A short tone keeps the envelope's shape, squeezed to fit.
    double sum = a + d + r;
    // Attack 0.1, decay 0.1 and release 0.2 on a tone of 0.2 s add up to 0.4, so each is halved.
    if (sum > lengthSeconds && sum > 0) {
        double k = lengthSeconds / sum;
        a *= k;
        d *= k;
        r *= k;
    }
    auto level = [&](double u) {
        // Neither division can meet a zero: with u from 0 up, a stage of no length never passes
        // its own test.
        if (u < a) return u / a;
        if (u < a + d) return 1.0 - (1.0 - e.sustainLevel) * (u - a) / d;
        return e.sustainLevel;
    };
    double releaseStart = lengthSeconds - r;
    // The release fades in a straight line from the level held when it begins, so there is no
    // jump, and reaches 0 at the tone's end.
    if (t >= releaseStart && r > 0) return level(releaseStart) * std::max(0.0, (lengthSeconds - t) / r);
    return level(t);
}

}  // namespace

// Gives the equal-tempered pitch of a note from octave 0 to 8 with A4 at 440 Hz, or 0 when the
// text is no such note, which callers use as the test.
double noteHz(const std::string& name) {
    static const int kOffsets[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (name.size() < 2 || name.size() > 3) return 0;
    char letter = name[0];
    if (letter < 'A' || letter > 'G') return 0;
    int semitone = kOffsets[letter - 'A'];
    size_t i = 1;
    if (name[i] == '#') {
        ++semitone;
        ++i;
    } else if (name[i] == 'b') {
        --semitone;
        ++i;
    }
    // The length is compared first, so name[i] is not read when the octave digit is absent, as in
    // "Ab".
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') return 0;
    int octave = name[i] - '0';
    // Octaves count from C, and A lies 9 semitones above it. C4 gives -9, about 261.6 Hz; Bb3
    // gives -12 + 10 - 9 = -11, about 233.1 Hz.
    int fromA4 = (octave - 4) * 12 + semitone - 9;
    return 440.0 * std::pow(2.0, fromA4 / 12.0);
}

ParseResult parse(const std::string& text) {
    Reader r;
    // Checked before any line is read, so an oversized text yields this one error and no clips.
    if (text.size() > kMaxDescriptionBytes) {
        r.result.errors.push_back("the description is larger than " + sizeText(kMaxDescriptionBytes));
        return std::move(r.result);
    }
    r.read(text);
    return std::move(r.result);
}

// Adds each tone into a float mix and limits only the finished sum, so overlapping tones may pass
// full scale in between. The result depends on the clip alone, as the noise is seeded from its
// tones.
std::vector<int16_t> render(const Clip& clip) {
    size_t total = size_t(std::lround(clip.lengthSeconds * kSampleRate));
    std::vector<float> mix(total, 0.f);
    constexpr double kTau = 2 * std::numbers::pi;
    for (const Tone& t : clip.tones) {
        // Rounded from absolute seconds, not summed from sample counts, so rounding errors do not
        // build up along the clip.
        size_t begin = size_t(std::lround(t.startSeconds * kSampleRate));
        size_t end = std::min(total, size_t(std::lround((t.startSeconds + t.lengthSeconds) * kSampleRate)));
        if (begin >= end) continue;
        Noise noise(t.seed);
        double held = noise.next();
        double phase = 0;
        for (size_t s = begin; s < end; ++s) {
            double u = double(s - begin) / kSampleRate;
            // A straight glide over the tone: from 400 to 800 Hz in 0.5 s, the pitch at 0.25 s is
            // 600.
            double f = t.freqHz + (t.toFreqHz - t.freqHz) * (u / t.lengthSeconds);
            double semis = 0;
            if (!t.arpSemitones.empty()) {
                // With steps 0,4,7 of 0.05 s, 0.12 s falls in step 2 (+7), and 0.16 s wraps round
                // to step 0.
                size_t step = size_t(u / t.arpStepSeconds) % t.arpSemitones.size();
                semis += t.arpSemitones[step];
            }
            if (t.vibratoHz > 0) semis += t.vibratoSemitones * std::sin(kTau * t.vibratoHz * u);
            if (semis != 0) f *= std::pow(2.0, semis / 12.0);

            double v = 0;
            switch (t.wave) {
                // phase runs from 0 up to 1 within a cycle, so a duty of 0.25 is high for the
                // first quarter.
                case Wave::Square: v = phase < t.duty ? 1 : -1; break;
                case Wave::Triangle: v = 1 - 4 * std::fabs(phase - 0.5); break;
                case Wave::Sine: v = std::sin(kTau * phase); break;
                case Wave::Saw: v = 2 * phase - 1; break;
                case Wave::Noise: v = held; break;
            }
            mix[s] += float(v * t.volume * envelopeAt(t.envelope, u, t.lengthSeconds));

            // Phase is accumulated rather than computed from the time, so a change of pitch bends
            // the wave without a jump.
            phase += f / kSampleRate;
            if (phase >= 1) {
                // Floor, not a plain minus 1, because arpeggio or vibrato can push noise past one
                // cycle per sample: 2.3 becomes 0.3.
                phase -= std::floor(phase);
                held = noise.next();
            }
        }
    }
    std::vector<int16_t> out(total);
    for (size_t i = 0; i < total; ++i) {
        // Gain comes before the clamp, and without the clamp a loud sum would not fit in 16 bits.
        double v = std::clamp(double(mix[i]) * clip.gain, -1.0, 1.0);
        out[i] = int16_t(std::lround(v * 32767));
    }
    return out;
}

// Builds the file in memory as a 44-byte header and the samples. The buffer is sized up front and
// filled through at without bounds checks, so a header field added here must be added to the 44 as
// well.
std::vector<uint8_t> wavFile(const std::vector<int16_t>& samples, int sampleRate) {
    uint32_t dataBytes = uint32_t(samples.size() * 2);
    std::vector<uint8_t> out(44 + size_t(dataBytes));
    size_t at = 0;
    auto put = [&](uint32_t v, int bytes) {
        // Low byte first, as WAV wants it: 0x0102 in two bytes is written as 02 01.
        for (int i = 0; i < bytes; ++i) out[at++] = uint8_t(v >> (8 * i));
    };
    auto tag = [&](const char* s) {
        for (int i = 0; i < 4; ++i) out[at++] = uint8_t(s[i]);
    };
    tag("RIFF");
    // The RIFF size leaves out its own tag and size field, so it is 44 - 8 = 36 plus the data.
    put(36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);  // PCM
    put(1, 2);  // mono
    put(uint32_t(sampleRate), 4);
    // Bytes per second: one channel of two-byte samples. The next two fields are the bytes per
    // frame and the bits per sample, and all three must change together.
    put(uint32_t(sampleRate) * 2, 4);
    put(2, 2);
    put(16, 2);
    tag("data");
    put(dataBytes, 4);
    for (int16_t s : samples) put(uint16_t(s), 2);
    return out;
}

}  // namespace engine::synth
