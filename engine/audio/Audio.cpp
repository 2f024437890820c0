// Audio.cpp -- clips rendered by the synth, played as SDL_mixer chunks on free channels.
#include "engine/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Engine.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Untrusted.h"
#include "engine/services/Resources.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
// Turns a clip name into sound, or into bookkeeping alone when no device is open. play() looks the
// name up in an index built on first use, renders it to a chunk kept for later plays, starts it on
// a mixer channel and appends a voice. voices_ is thus oldest first, which both playing() and the
// choice of a channel to take over rely on. A voice with channel -1 ends by the clock, one with a
// real channel when the mixer says so, and the two kinds can stand side by side after
// openDevice().
constexpr int kFirstChannels = 16;
// Past this many clips at once the oldest gives way; more would only be noise.
constexpr int kMostChannels = 64;

// Without a clock service time stands at 0, so a deviceless voice stays listed until stopAll() or
// close().
double now() { return services().clock ? services().clock->unscaledTime() : 0.0; }
}  // namespace

Audio::Audio() = default;
Audio::~Audio() { close(); }

bool Audio::open(bool withDevice) {
    // Chunks and voices go, but the clip index and the records of plays and stops survive a
    // reopening.
    close();
    return !withDevice || openDevice();
}

bool Audio::openDevice() {
    if (device_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::error(std::string("audio: no audio subsystem: ") + SDL_GetError());
        return false;
    }
    ownsSubsystem_ = true;
    if (Mix_OpenAudio(synth::kSampleRate, AUDIO_S16SYS, 1, 1024) != 0) {
        Log::error(std::string("audio: no device: ") + Mix_GetError());
        // SDL counts subsystem inits, so this one is given back here and the flag cleared, or
        // close() would quit it a second time.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ownsSubsystem_ = false;
        return false;
    }
    device_ = true;
    Mix_AllocateChannels(kFirstChannels);
    // A volume set before the device existed was just stored; this is where it reaches the mixer.
    applyVolume();
    return true;
}

void Audio::close() {
    if (device_) {
        // Channels stop before their chunks are freed, and the chunks go while the mixer is still
        // open.
        Mix_HaltChannel(-1);
        for (auto& [name, chunk] : chunks_) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        device_ = false;
    }
    chunks_.clear();
    voices_.clear();
    if (ownsSubsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ownsSubsystem_ = false;
    }
}

void Audio::loadIndex() {
    // Set before anything can fail, so an attempt without resources leaves the index empty and
    // later lookups do not try again.
    indexLoaded_ = true;
    Resources* res = services().resources;
    if (!res) {
        Log::error("audio: no resources to read sound clips from");
        return;
    }
    std::vector<fs::path> files;
    std::error_code ec;
    fs::path folder = res->root() / "sounds";
    // A missing folder sets ec and the loop does not run; an error midway ends the walk and keeps
    // the files found so far.
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".sound") files.push_back(it->path());
    // Directory order differs between machines; a sorted walk makes "first file wins" repeatable.
    std::sort(files.begin(), files.end());
    for (auto& file : files) {
        std::string where = fs::relative(file, res->root(), ec).generic_string(), why;
        auto text = readFileCapped(file, synth::kMaxDescriptionBytes, why);
        if (!text) {
            Log::error("audio: " + where + " " + why);
            continue;
        }
        auto parsed = synth::parse(*text);
        for (auto& e : parsed.errors) Log::error("audio: " + where + " " + e);
        for (auto& clip : parsed.clips) {
            if (clips_.count(clip.name)) {
                Log::error("audio: " + where + ": clip '" + clip.name + "' is already defined in another file");
                continue;
            }
            // The key is copied out first because the clip holding it is moved in the same call.
            std::string name = clip.name;
            clips_.emplace(std::move(name), std::move(clip));
        }
    }
}

const synth::Clip* Audio::findClip(const std::string& name) {
    if (!indexLoaded_) loadIndex();
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : &it->second;
}

bool Audio::hasClip(const std::string& clipName) { return findClip(clipName) != nullptr; }

double Audio::clipSeconds(const std::string& clipName) {
    const synth::Clip* c = findClip(clipName);
    return c ? c->lengthSeconds : 0.0;
}

// The chunk is cached by clip name and owned by chunks_ until close(). A failed load is not
// cached, so the next play of that clip renders and logs again.
Mix_Chunk* Audio::chunkFor(const std::string& name, const synth::Clip& clip) {
    if (auto it = chunks_.find(name); it != chunks_.end()) return it->second;
    // A WAV in memory lets SDL_mixer convert to whatever format the device actually opened with.
    std::vector<uint8_t> wav = synth::wavFile(synth::render(clip));
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), int(wav.size())), 1);
    if (!chunk) {
        Log::error("audio: clip '" + name + "' did not load: " + Mix_GetError());
        return nullptr;
    }
    chunks_[name] = chunk;
    return chunk;
}

void Audio::applyVolume() {
    if (device_) Mix_Volume(-1, int(std::lround(volume_ * MIX_MAX_VOLUME)));
}

int Audio::startOnChannel(Mix_Chunk* chunk) {
    int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel >= 0) return channel;
    int count = Mix_AllocateChannels(-1);
    if (count < kMostChannels) {
        Mix_AllocateChannels(std::min(kMostChannels, count * 2));
        // Channels just added start at full volume, so the current volume has to be set again. The
        // count grows from 16 to 32 to 64, and after that a sounding clip is replaced.
        applyVolume();
        return Mix_PlayChannel(-1, chunk, 0);
    }
    auto oldest = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.channel >= 0; });
    if (oldest == voices_.end()) return -1;
    int reused = oldest->channel;
    voices_.erase(oldest);
    return Mix_PlayChannel(reused, chunk, 0);
}

void Audio::play(const std::string& clipName) {
    const synth::Clip* clip = findClip(clipName);
    if (!clip) {
        if (reportedUnknown_.insert(clipName).second) Log::error("audio: no sound clip named '" + clipName + "'");
        return;
    }
    double t = now();
    // Recorded before the mixer is tried, so a known clip counts as played even when its chunk or
    // channel fails.
    played_.push_back({clipName, t});
    // Finished voices leave before a channel is chosen, so the oldest one found there is still
    // sounding.
    std::erase_if(voices_, [&](const Voice& v) { return v.channel < 0 ? v.endTime <= t : !Mix_Playing(v.channel); });
    int channel = -1;
    if (device_) {
        Mix_Chunk* chunk = chunkFor(clipName, *clip);
        if (!chunk) return;
        channel = startOnChannel(chunk);
        if (channel < 0) return;
        // The channel may have carried an older clip that just ended; it is this one's now.
        std::erase_if(voices_, [&](const Voice& v) { return v.channel == channel; });
    }
    voices_.push_back({clipName, t + clip->lengthSeconds, channel});
}

void Audio::stopAll() {
    stops_.push_back(now());
    if (device_) Mix_HaltChannel(-1);
    voices_.clear();
}

void Audio::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.f, 1.f);
    applyVolume();
}

std::vector<std::string> Audio::playing() const {
    std::vector<std::string> out;
    double t = now();
    for (auto& v : voices_) {
        bool on = v.channel >= 0 ? Mix_Playing(v.channel) != 0 : v.endTime > t;
        if (on) out.push_back(v.clip);
    }
    return out;
}

}  // namespace engine
