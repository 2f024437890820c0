// Audio.h -- the one audio source: one-shot clips by name, overlapping, with stop-all.
// Clips come from the .sound files under the asset folder's sounds/ (read on first use, rendered
// once per clip). With a device they play through SDL_mixer; without one nothing is opened at all.
// Either way every play request is recorded with the unscaled time, so tests can ask what played.
#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/Synth.h"

struct Mix_Chunk;

namespace engine {

class Audio {
public:
    struct Played {
        std::string clip;
        double time;  // unscaled seconds
    };

    Audio();
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Without a device: headless, clips are only checked and recorded. With one: false when the
    // device does not open, and the source then carries on as if headless.
    bool open(bool withDevice);
    // Opens the device later without forgetting what played (the window opens it after its first
    // frame: a sound server can take a tenth of a second to answer).
    bool openDevice();
    void close();
    bool hasDevice() const { return device_; }

    // Starts the clip once over whatever is already sounding. An unknown name is logged (once per
    // name) and not recorded.
    void play(const std::string& clipName);
    // Cuts every clip that is sounding.
    void stopAll();
    void setVolume(float volume);  // 0..1, for everything, now and later
    float volume() const { return volume_; }

    const std::vector<Played>& played() const { return played_; }
    // Unscaled times of the stopAll calls.
    const std::vector<double>& stops() const { return stops_; }
    // Clips still sounding now, oldest first (headless: by their length on the clock).
    std::vector<std::string> playing() const;

    bool hasClip(const std::string& clipName);
    double clipSeconds(const std::string& clipName);  // 0 when unknown

private:
    struct Voice {
        std::string clip;
        double endTime;
        int channel;  // -1 without a device
    };

    const synth::Clip* findClip(const std::string& name);
    void loadIndex();
    Mix_Chunk* chunkFor(const std::string& name, const synth::Clip& clip);
    int startOnChannel(Mix_Chunk* chunk);
    void applyVolume();

    bool device_ = false;
    bool ownsSubsystem_ = false;
    bool indexLoaded_ = false;
    float volume_ = 1;
    std::map<std::string, synth::Clip> clips_;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::set<std::string> reportedUnknown_;
    std::vector<Played> played_;
    std::vector<double> stops_;
    std::vector<Voice> voices_;
};

}  // namespace engine
