// The one audio engine that all multimedia controls share: the mixer device, its channels and the MIDI synth.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

typedef struct _fluid_hashtable_t fluid_settings_t;
typedef struct _fluid_synth_t fluid_synth_t;
typedef struct _fluid_player_t fluid_player_t;

namespace pelno::sound {

// The mixer runs at this format whatever the device offers; SDL converts behind it.
inline constexpr int kSampleRate = 44100;
inline constexpr int kOutputChannels = 2;
inline constexpr int kFrameBytes = 2 * kOutputChannels;  // signed 16-bit samples

// Told when another control takes the one sequencer away from it.
class SequenceOwner {
  public:
    virtual void sequenceTakenOver() = 0;

  protected:
    ~SequenceOwner() = default;
};

class SoundEngine {
  public:
    // The engine lives as long as some control holds it; the first control starts it.
    static std::shared_ptr<SoundEngine> acquire();

    SoundEngine(const SoundEngine&) = delete;
    SoundEngine& operator=(const SoundEngine&) = delete;
    ~SoundEngine();

    bool hasDevice() const { return device_; }

    // Frames the mixer has produced since it started; positions are measured on it.
    std::uint64_t framesMixed() const { return framesMixed_.load(std::memory_order_acquire); }

    // A mixer channel of its own for each control, so two controls sound together.
    int reserveChannel();
    void releaseChannel(int channel);

    // The sequencer: one standard MIDI file plays at a time, rendered into the mixer's music stream.
    bool sequencerReady();
    // Starts at `seekTick` and renders `leadMs` unheard from there: the notes struck in that time still
    // sound when the music comes in, so it is there at once.
    bool startSequence(SequenceOwner* owner, const std::vector<unsigned char>& midi, int seekTick,
                       int leadMs);
    void stopSequence(SequenceOwner* owner);
    bool sequenceDone(const SequenceOwner* owner);

    // One line on standard error for each cause (key), however often it happens.
    static void report(const std::string& key, const std::string& message);

    // For tests only: where the soundfont is looked for (empty: the usual places), and forgetting what
    // was reported.
    static void setSoundFontPathsForTesting(std::vector<std::string> paths);
    static void forgetReportsForTesting();

  private:
    SoundEngine();
    bool openDevice();
    bool loadSynth();
    void stopSequenceLocked();
    void renderUnheard(int ms);
    void renderMusic(std::uint8_t* stream, int len);
    static void musicHook(void* engine, std::uint8_t* stream, int len);
    static void postMix(void* engine, std::uint8_t* stream, int len);

    bool device_ = false;
    bool sequencerTried_ = false;
    bool sequencerOk_ = false;
    std::atomic<std::uint64_t> framesMixed_{0};
    std::vector<bool> channelsInUse_;

    // Shared with the audio thread: the synth renders there while the game starts and stops sequences.
    std::mutex musicMutex_;
    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
    fluid_player_t* player_ = nullptr;
    SequenceOwner* sequenceOwner_ = nullptr;
    bool musicActive_ = false;
    std::vector<float> scratch_;
};

}  // namespace pelno::sound
