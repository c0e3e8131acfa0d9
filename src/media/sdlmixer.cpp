// The mixer library: SDL2_mixer owns the audio device and mixes the waves; FluidSynth renders the sequences
// on the sound thread into a short queue, which the mixer's music hook only copies from. So the audio
// thread never waits for the synth, and nothing on the UI thread waits for either.
#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>
#include <fluidsynth.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <limits>
#include <mutex>

#include "media/mixer.h"

namespace pelno::sound {

struct Mixer::Wave {
    Mix_Chunk* chunk = nullptr;
};

namespace {

constexpr int kDeviceFrames = 1024;                  // the device's buffer: about 23 ms
constexpr int kBlockFrames = 1024;                   // rendered at a time
constexpr int kQueueFrames = 4 * kBlockFrames;       // rendered ahead of the device: about 93 ms
constexpr int kSynthBlock = 64;                      // the synth's own block
constexpr int kLongestTailFrames = 2 * kSampleRate;  // notes still ringing when a piece has ended
constexpr double kSynthGain = 0.6;
constexpr std::uint64_t kNoEnd = std::numeric_limits<std::uint64_t>::max();

extern "C" void ignoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// Without a sound card ALSA writes a dozen lines of its own while SDL looks for a device; the game says
// once what is missing instead. SDL loads the same library later and finds the handler in place.
void quietAlsa() {
    using SetHandler = int (*)(void (*)(const char*, int, const char*, int, const char*, ...));
    static void* const library = dlopen("libasound.so.2", RTLD_NOW);
    if (!library) return;
    if (auto set = reinterpret_cast<SetHandler>(dlsym(library, "snd_lib_error_set_handler")))
        set(&ignoreAlsaMessage);
}

void raiseTo(std::atomic<std::uint64_t>& value, std::uint64_t to) {
    std::uint64_t now = value.load();
    while (now < to && !value.compare_exchange_weak(now, to)) {
    }
}

class SdlMixer final : public Mixer {
  public:
    explicit SdlMixer(SayOnce say) : say_(say) {}
    ~SdlMixer() override;

    bool openDevice(std::string& why) override;
    bool loadSoundFont(const std::string& path, std::string& why) override;
    void runSequencer() override;
    void quit() override;

    std::uint64_t framesMixed() const override { return framesMixed_.load(); }
    void allocateChannels(int count) override;
    Wave* loadWave(const std::vector<unsigned char>& file, std::string& why) override;
    std::uint32_t waveFrames(const Wave* wave) const override { return wave->chunk->alen / kFrameBytes; }
    void freeWave(Wave* wave) override;
    bool playWave(int channel, Wave* wave, std::uint32_t fromFrame, std::string& why) override;
    void haltChannel(int channel) override;
    bool channelPlaying(int channel) const override { return Mix_Playing(channel) != 0; }

    void startSequence(std::uint64_t cue, std::shared_ptr<const std::vector<unsigned char>> midi,
                       int seekTick, int leadMs, const std::string& name) override;
    void stopSequence(std::uint64_t cue) override;
    CueProgress progress(std::uint64_t cue) const override;

  private:
    struct Start {
        std::uint64_t cue;
        std::shared_ptr<const std::vector<unsigned char>> midi;
        int seekTick;
        int leadMs;
        std::string name;
    };

    // The sound thread's side.
    void begin(const Start& start);
    void fill();
    void endPiece();
    void renderUnheard(long frames);
    void renderBlock(int frames);
    bool cancelled(std::uint64_t cue) const { return quitting_.load() || wanted_.load() != cue; }
    bool hasWork();
    int queueRoom();
    void wake();

    // The audio thread's side.
    static void musicHook(void* mixer, std::uint8_t* stream, int len);
    static void postMix(void* mixer, std::uint8_t* stream, int len);
    void takeMusic(Sint16* out, int frames);

    SayOnce say_;
    bool subsystem_ = false;
    bool open_ = false;
    SDL_AudioDeviceID device_ = 0;  // 0: not known, never paused
    std::atomic<std::uint64_t> framesMixed_{0};
    std::vector<Mix_Chunk*>
        parts_;  // each channel's chunk from a start position on, sharing a wave's samples

    // The synth and its player belong to the sound thread.
    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
    fluid_player_t* player_ = nullptr;
    std::vector<float> rendered_;
    std::vector<Sint16> block_;
    std::uint64_t liveCue_ = 0;  // the cue whose player exists
    bool producing_ = false;     // its sound still goes into the queue
    bool pieceDone_ = false;
    std::uint64_t producedFrames_ = 0;
    int tailFrames_ = 0;

    // From the UI thread (and the audio thread) to the sound thread, without a lock: the UI thread never
    // waits for the sound thread, however busy or descheduled it is.
    std::atomic<std::shared_ptr<const Start>> start_;  // only the latest start counts
    std::atomic<bool> quitting_{false};
    std::atomic<std::uint64_t> wanted_{0};  // the cue that is to sound; 0 for none
    std::atomic<std::uint32_t> wakes_{0};   // counts the reasons to look again

    // From the sound thread to the audio thread: held only to copy samples.
    std::mutex queueMutex_;
    std::vector<Sint16> queue_ = std::vector<Sint16>(static_cast<std::size_t>(kQueueFrames) * 2);
    std::size_t queueHead_ = 0;  // frames
    std::size_t queueSize_ = 0;
    std::uint64_t queueCue_ = 0;
    bool queueFinal_ = false;
    std::uint64_t queueEndFrame_ = kNoEnd;  // where the piece ends, from the cue's first frame

    // From the audio thread to everyone.
    std::atomic<std::uint64_t> playingCue_{0};
    std::atomic<std::uint64_t> playedFrames_{0};
    std::atomic<std::uint64_t> endedCue_{0};
    std::atomic<bool> musicSilent_{true};
};

SdlMixer::~SdlMixer() {
    if (open_) {
        Mix_HookMusic(nullptr, nullptr);
        Mix_SetPostMix(nullptr, nullptr);
        Mix_HaltChannel(-1);
        for (Mix_Chunk* part : parts_)
            if (part) Mix_FreeChunk(part);
        Mix_CloseAudio();
    }
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // The audio thread is gone: the synth goes without a lock.
    if (player_) delete_fluid_player(player_);
    if (synth_) delete_fluid_synth(synth_);
    if (settings_) delete_fluid_settings(settings_);
}

bool SdlMixer::openDevice(std::string& why) {
    // SDL must not take over Ctrl+C and friends from the window toolkit.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // SDL would talk on stderr too (its disk driver does at every start); the engine says what matters.
    SDL_LogSetOutputFunction([](void*, int, SDL_LogPriority, const char*) {}, nullptr);
    quietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return false;
    }
    subsystem_ = true;
    // No format changes allowed: SDL converts to whatever the hardware takes, the mixer keeps ours.
    if (Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, kOutputChannels, kDeviceFrames, nullptr, 0) != 0) {
        why = Mix_GetError();
        return false;
    }
    open_ = true;
    // The mixer's device is the one open device of the program.
    for (SDL_AudioDeviceID id = 2; id < 32 && device_ == 0; ++id)
        if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) device_ = id;
    Mix_SetPostMix(&SdlMixer::postMix, this);
    Mix_HookMusic(&SdlMixer::musicHook, this);
    return true;
}

bool SdlMixer::loadSoundFont(const std::string& path, std::string& why) {
    // FluidSynth would talk on stderr; what matters is said once by the engine.
    for (int level = FLUID_PANIC; level <= FLUID_DBG; ++level)
        fluid_set_log_function(level, nullptr, nullptr);
    settings_ = new_fluid_settings();
    if (!settings_) {
        why = "out of memory";
        return false;
    }
    fluid_settings_setnum(settings_, "synth.sample-rate", kSampleRate);
    fluid_settings_setnum(settings_, "synth.gain", kSynthGain);
    fluid_settings_setstr(settings_, "player.timing-source", "sample");
    fluid_synth_t* synth = new_fluid_synth(settings_);
    if (!synth || fluid_synth_sfload(synth, path.c_str(), 1) == FLUID_FAILED) {
        if (synth) delete_fluid_synth(synth);
        why = "the synthesizer cannot read it";
        return false;
    }
    rendered_.assign(static_cast<std::size_t>(kBlockFrames) * 2, 0.0F);
    block_.assign(static_cast<std::size_t>(kBlockFrames) * 2, 0);
    synth_ = synth;
    return true;
}

void SdlMixer::wake() {
    wakes_.fetch_add(1);
    wakes_.notify_all();
}

void SdlMixer::quit() {
    quitting_ = true;
    wake();
}

void SdlMixer::allocateChannels(int count) {
    if (Mix_AllocateChannels(-1) < count) Mix_AllocateChannels(count);
    if (static_cast<int>(parts_.size()) < count) parts_.resize(static_cast<std::size_t>(count), nullptr);
}

Mixer::Wave* SdlMixer::loadWave(const std::vector<unsigned char>& file, std::string& why) {
    SDL_RWops* source = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
    Mix_Chunk* chunk = source ? Mix_LoadWAV_RW(source, 1) : nullptr;
    if (!chunk) {
        why = Mix_GetError();
        return nullptr;
    }
    return new Wave{chunk};
}

void SdlMixer::freeWave(Wave* wave) {
    if (!wave) return;
    Mix_FreeChunk(wave->chunk);
    delete wave;
}

bool SdlMixer::playWave(int channel, Wave* wave, std::uint32_t fromFrame, std::string& why) {
    haltChannel(channel);
    Mix_Chunk* chunk = wave->chunk;
    if (fromFrame > 0) {
        const std::uint64_t offset = std::uint64_t{fromFrame} * kFrameBytes;
        if (offset >= chunk->alen) {
            why = "the start lies past its end";
            return false;
        }
        chunk = Mix_QuickLoad_RAW(chunk->abuf + offset, chunk->alen - static_cast<std::uint32_t>(offset));
        parts_[static_cast<std::size_t>(channel)] = chunk;
    }
    if (!chunk || Mix_PlayChannel(channel, chunk, 0) < 0) {
        why = Mix_GetError();
        return false;
    }
    if (device_ != 0) SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlMixer::haltChannel(int channel) {
    Mix_HaltChannel(channel);
    if (channel < 0 || channel >= static_cast<int>(parts_.size())) return;
    Mix_Chunk*& part = parts_[static_cast<std::size_t>(channel)];
    if (part) Mix_FreeChunk(part);
    part = nullptr;
}

void SdlMixer::startSequence(std::uint64_t cue, std::shared_ptr<const std::vector<unsigned char>> midi,
                             int seekTick, int leadMs, const std::string& name) {
    // Wanted first: a start that the sound thread finds is never older than what is wanted.
    wanted_ = cue;
    start_.store(std::make_shared<const Start>(Start{cue, std::move(midi), seekTick, leadMs, name}));
    wake();
}

void SdlMixer::stopSequence(std::uint64_t cue) {
    std::uint64_t expected = cue;
    wanted_.compare_exchange_strong(expected, 0);
    wake();
}

CueProgress SdlMixer::progress(std::uint64_t cue) const {
    if (endedCue_.load() >= cue) return {CueProgress::Phase::Ended, 0};
    if (playingCue_.load() == cue) return {CueProgress::Phase::Playing, playedFrames_.load()};
    return {};
}

// ---- The sound thread ----

int SdlMixer::queueRoom() {
    const std::lock_guard lock(queueMutex_);
    return kQueueFrames - static_cast<int>(queueSize_);
}

bool SdlMixer::hasWork() {
    if (quitting_.load() || start_.load()) return true;
    if (liveCue_ == 0) return false;
    return wanted_.load() != liveCue_ || (producing_ && queueRoom() >= kBlockFrames);
}

void SdlMixer::runSequencer() {
    for (;;) {
        // A command, or (while music plays) the music hook taking from the queue, counts a wake-up; one that
        // comes after the count was read makes the wait return at once.
        const std::uint32_t seen = wakes_.load();
        if (!hasWork()) wakes_.wait(seen);
        if (quitting_.load()) return;
        const std::shared_ptr<const Start> start = start_.exchange(nullptr);
        if (liveCue_ != 0 && wanted_.load() != liveCue_) endPiece();
        if (start && start->cue == wanted_.load()) begin(*start);
        if (liveCue_ != 0 && producing_) fill();
    }
}

void SdlMixer::renderUnheard(long frames) {
    while (frames > 0) {
        const int now = static_cast<int>(std::min<long>(frames, kBlockFrames));
        fluid_synth_write_float(synth_, now, rendered_.data(), 0, 2, rendered_.data(), 1, 2);
        frames -= now;
    }
}

void SdlMixer::renderBlock(int frames) {
    fluid_synth_write_float(synth_, frames, rendered_.data(), 0, 2, rendered_.data(), 1, 2);
    for (std::size_t i = 0; i < static_cast<std::size_t>(frames) * 2; ++i)
        block_[i] = static_cast<Sint16>(std::clamp(rendered_[i], -1.0F, 1.0F) * 32767.0F);
}

void SdlMixer::endPiece() {
    if (player_) {
        delete_fluid_player(player_);
        player_ = nullptr;
    }
    if (synth_) {
        // Voices, reverb and chorus all cleared: a stop is silence, and nothing leaks into the next piece,
        // not even the rest of the synth's current block.
        fluid_synth_system_reset(synth_);
        renderUnheard(kSynthBlock);
    }
    liveCue_ = 0;
    producing_ = false;
}

void SdlMixer::begin(const Start& start) {
    endPiece();
    const std::uint64_t cue = start.cue;
    if (!synth_) {  // the soundfont did not load, which was said then
        raiseTo(endedCue_, cue);
        return;
    }
    player_ = new_fluid_player(synth_);
    bool ok = player_ && fluid_player_add_mem(player_, start.midi->data(), start.midi->size()) == FLUID_OK &&
              fluid_player_play(player_) == FLUID_OK;
    // The player reads its file on its first call, which the synth makes at the start of one of its blocks:
    // so whole blocks are rendered until it has, whatever part of a block earlier pieces left.
    for (int i = 0; ok && i < 4 && fluid_player_get_total_ticks(player_) <= 0; ++i)
        renderUnheard(kSynthBlock);
    if (ok && start.seekTick > 0) ok = fluid_player_seek(player_, start.seekTick) == FLUID_OK;
    if (!ok) {
        say_("play:" + start.name, "cannot play the sound file \"" + start.name +
                                       "\" (the synthesizer refused it); it stays silent");
        endPiece();
        raiseTo(endedCue_, cue);
        return;
    }
    liveCue_ = cue;
    long lead = static_cast<long>(start.leadMs) * kSampleRate / 1000;
    while (lead > 0 && !cancelled(cue)) {
        const long now = std::min<long>(lead, kBlockFrames);
        renderUnheard(now);
        lead -= now;
    }
    if (cancelled(cue)) return;  // the loop ends it
    {
        const std::lock_guard lock(queueMutex_);
        queueCue_ = cue;
        queueHead_ = 0;
        queueSize_ = 0;
        queueFinal_ = false;
        queueEndFrame_ = kNoEnd;
    }
    producing_ = true;
    pieceDone_ = false;
    producedFrames_ = 0;
    tailFrames_ = 0;
    fill();
    if (device_ != 0) SDL_PauseAudioDevice(device_, 0);
}

void SdlMixer::fill() {
    while (producing_ && !cancelled(liveCue_) && queueRoom() >= kBlockFrames) {
        if (pieceDone_ &&
            (tailFrames_ >= kLongestTailFrames || fluid_synth_get_active_voice_count(synth_) == 0)) {
            const std::lock_guard lock(queueMutex_);
            if (queueCue_ == liveCue_) queueFinal_ = true;
            producing_ = false;
            return;
        }
        renderBlock(kBlockFrames);
        const bool endsHere = !pieceDone_ && fluid_player_get_status(player_) == FLUID_PLAYER_DONE;
        if (pieceDone_) tailFrames_ += kBlockFrames;
        pieceDone_ = pieceDone_ || endsHere;
        const std::lock_guard lock(queueMutex_);
        if (queueCue_ != liveCue_) {  // dropped by the audio thread: a stop is on its way
            producing_ = false;
            return;
        }
        std::size_t at = (queueHead_ + queueSize_) % kQueueFrames;
        for (std::size_t i = 0; i < kBlockFrames; ++i, at = (at + 1) % kQueueFrames) {
            queue_[at * 2] = block_[i * 2];
            queue_[at * 2 + 1] = block_[i * 2 + 1];
        }
        queueSize_ += kBlockFrames;
        producedFrames_ += kBlockFrames;
        if (endsHere) queueEndFrame_ = producedFrames_;
    }
}

// ---- The audio thread ----

void SdlMixer::musicHook(void* mixer, std::uint8_t* stream, int len) {
    static_cast<SdlMixer*>(mixer)->takeMusic(reinterpret_cast<Sint16*>(stream), len / kFrameBytes);
}

void SdlMixer::takeMusic(Sint16* out, int frames) {
    std::unique_lock lock(queueMutex_);
    const std::uint64_t cue = queueCue_;
    if (cue == 0 || cue != wanted_.load()) {  // the stream holds silence already
        queueCue_ = 0;
        queueSize_ = 0;
        musicSilent_ = true;
        return;
    }
    const std::size_t now = std::min(queueSize_, static_cast<std::size_t>(frames));
    for (std::size_t i = 0; i < now; ++i) {
        const std::size_t at = (queueHead_ + i) % kQueueFrames;
        *out++ = queue_[at * 2];
        *out++ = queue_[at * 2 + 1];
    }
    queueHead_ = (queueHead_ + now) % kQueueFrames;
    queueSize_ -= now;
    if (playingCue_.load() != cue) {
        playedFrames_ = 0;
        playingCue_ = cue;
    }
    const std::uint64_t played = playedFrames_.load() + now;
    playedFrames_ = played;
    if (played >= queueEndFrame_) raiseTo(endedCue_, cue);
    musicSilent_ = now == 0;
    if (queueSize_ == 0 && queueFinal_) queueCue_ = 0;
    lock.unlock();
    if (now > 0) wake();
}

void SdlMixer::postMix(void* mixer, std::uint8_t*, int len) {
    auto* self = static_cast<SdlMixer*>(mixer);
    self->framesMixed_.fetch_add(static_cast<std::uint64_t>(len / kFrameBytes));
    // Nothing to mix: the device rests until the next cue.
    if (self->device_ != 0 && self->musicSilent_.load() && Mix_Playing(-1) == 0)
        SDL_PauseAudioDevice(self->device_, 1);
}

}  // namespace

}  // namespace pelno::sound

extern "C" __attribute__((visibility("default"))) pelno::sound::Mixer* pelno_create_mixer(
    pelno::sound::SayOnce say) {
    return new pelno::sound::SdlMixer(say);
}
