// The sound device behind the engine: SDL2_mixer and FluidSynth live in a library of their own, which the
// sound thread loads, so the program starts without them and nothing of theirs runs on the UI thread
// except quick calls.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pelno::sound {

// The mixer runs at this format whatever the device offers; SDL converts behind it.
inline constexpr int kSampleRate = 44100;
inline constexpr int kOutputChannels = 2;
inline constexpr int kFrameBytes = 2 * kOutputChannels;  // signed 16-bit samples

// How far a play of a sequence (a cue) has come, as the audio thread last told.
struct CueProgress {
    enum class Phase { Pending, Playing, Ended };
    Phase phase = Phase::Pending;
    std::uint64_t frames = 0;  // frames of it mixed so far
};

class Mixer {
  public:
    struct Wave;  // a wave file decoded into the mixer's format

    virtual ~Mixer() = default;

    // Called on the sound thread, in this order. openDevice first: false, with the reason, without a device.
    virtual bool openDevice(std::string& why) = 0;
    // Reads the soundfont into the synth: the slow part of the start.
    virtual bool loadSoundFont(const std::string& path, std::string& why) = 0;
    // Starts and renders the sequences until quit(); starts given meanwhile wait for it.
    virtual void runSequencer() = 0;
    // Any thread: runSequencer returns as soon as it can.
    virtual void quit() = 0;

    // The UI thread, once the device is open. None of these waits behind a render.
    virtual std::uint64_t framesMixed() const = 0;
    virtual void allocateChannels(int count) = 0;
    virtual Wave* loadWave(const std::vector<unsigned char>& file, std::string& why) = 0;
    virtual std::uint32_t waveFrames(const Wave* wave) const = 0;
    virtual void freeWave(Wave* wave) = 0;
    virtual bool playWave(int channel, Wave* wave, std::uint32_t fromFrame, std::string& why) = 0;
    virtual void haltChannel(int channel) = 0;
    virtual bool channelPlaying(int channel) const = 0;

    // One sequence at a time; a start ends whatever played before. Cue numbers rise with every start. The
    // sound thread seeks to `seekTick` and renders `leadMs` unheard from there (so that the notes struck in
    // that time sound when the music comes in), then the music is heard.
    virtual void startSequence(std::uint64_t cue, std::shared_ptr<const std::vector<unsigned char>> midi,
                               int seekTick, int leadMs, const std::string& name) = 0;
    virtual void stopSequence(std::uint64_t cue) = 0;
    virtual CueProgress progress(std::uint64_t cue) const = 0;
};

// The library's one entry point. `say` writes one line on standard error once for each key.
using SayOnce = void (*)(const std::string& key, const std::string& message);
using CreateMixer = Mixer* (*)(SayOnce say);
inline constexpr const char* kCreateMixerSymbol = "pelno_create_mixer";
inline constexpr const char* kMixerLibrary = "libpelno_mixer.so";

}  // namespace pelno::sound
