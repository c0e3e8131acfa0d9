// The shared audio engine: SDL2_mixer owns the device, FluidSynth renders sequences into its music stream.
#include "media/soundengine.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>
#include <fluidsynth.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>

namespace pelno::sound {
namespace {

constexpr int kChunkFrames = 1024;
constexpr double kSynthGain = 0.6;

std::weak_ptr<SoundEngine>& engineSlot() {
    static std::weak_ptr<SoundEngine> slot;
    return slot;
}

// Debian's General MIDI soundfont, then the one package that provides it.
const std::vector<std::string> kSoundFontPaths{"/usr/share/sounds/sf2/default-GM.sf2",
                                               "/usr/share/sounds/sf2/TimGM6mb.sf2"};

std::vector<std::string>& soundFontPaths() {
    static std::vector<std::string> paths = kSoundFontPaths;
    return paths;
}

std::set<std::string>& reportedKeys() {
    static std::set<std::string> keys;
    return keys;
}

// A SoundFont 2 file is a RIFF file of the form "sfbk".
bool looksLikeSoundFont(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    char header[12] = {};
    const bool whole = std::fread(header, 1, sizeof header, file) == sizeof header;
    std::fclose(file);
    return whole && std::memcmp(header, "RIFF", 4) == 0 && std::memcmp(header + 8, "sfbk", 4) == 0;
}

std::string pathList() {
    std::string list;
    for (const auto& path : soundFontPaths()) {
        if (!list.empty()) list += " or ";
        list += path;
    }
    return list;
}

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

}  // namespace

std::shared_ptr<SoundEngine> SoundEngine::acquire() {
    auto engine = engineSlot().lock();
    if (!engine) {
        engine.reset(new SoundEngine());
        engineSlot() = engine;
    }
    return engine;
}

void SoundEngine::report(const std::string& key, const std::string& message) {
    if (!reportedKeys().insert(key).second) return;
    std::fprintf(stderr, "PelnoSlot: %s\n", message.c_str());
    std::fflush(stderr);
}

void SoundEngine::setSoundFontPathsForTesting(std::vector<std::string> paths) {
    soundFontPaths() = paths.empty() ? kSoundFontPaths : std::move(paths);
}

void SoundEngine::forgetReportsForTesting() {
    reportedKeys().clear();
}

SoundEngine::SoundEngine() {
    device_ = openDevice();
}

bool SoundEngine::openDevice() {
    // SDL must not take over Ctrl+C and friends from the window toolkit.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    quietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        report("device",
               std::string("no audio device (") + SDL_GetError() + "); the game plays without sound");
        return false;
    }
    // No format changes allowed: SDL converts to whatever the hardware takes, the mixer keeps ours.
    if (Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, kOutputChannels, kChunkFrames, nullptr, 0) != 0) {
        report("device",
               std::string("no audio device (") + Mix_GetError() + "); the game plays without sound");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_SetPostMix(&SoundEngine::postMix, this);
    return true;
}

SoundEngine::~SoundEngine() {
    if (!device_) return;
    Mix_HookMusic(nullptr, nullptr);
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // The audio thread is gone: the synth can go without the lock.
    if (player_) delete_fluid_player(player_);
    if (synth_) delete_fluid_synth(synth_);
    if (settings_) delete_fluid_settings(settings_);
}

int SoundEngine::reserveChannel() {
    if (!device_) return -1;
    auto free = std::find(channelsInUse_.begin(), channelsInUse_.end(), false);
    const int channel = static_cast<int>(free - channelsInUse_.begin());
    if (free == channelsInUse_.end()) {
        channelsInUse_.push_back(true);
        if (Mix_AllocateChannels(-1) < static_cast<int>(channelsInUse_.size()))
            Mix_AllocateChannels(static_cast<int>(channelsInUse_.size()));
    } else {
        *free = true;
    }
    return channel;
}

void SoundEngine::releaseChannel(int channel) {
    if (channel < 0 || channel >= static_cast<int>(channelsInUse_.size())) return;
    Mix_HaltChannel(channel);
    channelsInUse_[static_cast<std::size_t>(channel)] = false;
}

bool SoundEngine::sequencerReady() {
    if (!device_) return false;
    if (!sequencerTried_) {
        sequencerTried_ = true;
        sequencerOk_ = loadSynth();
    }
    return sequencerOk_;
}

bool SoundEngine::loadSynth() {
    std::string font;
    for (const auto& path : soundFontPaths()) {
        std::error_code error;
        if (std::filesystem::is_regular_file(path, error)) {
            font = path;
            break;
        }
    }
    if (font.empty()) {
        report("soundfont", "no General MIDI soundfont at " + pathList() + "; the music stays silent");
        return false;
    }
    // FluidSynth would talk on stderr; what matters is said once by report().
    for (int level = FLUID_PANIC; level <= FLUID_DBG; ++level)
        fluid_set_log_function(level, nullptr, nullptr);

    if (!looksLikeSoundFont(font)) {
        report("soundfont", "the soundfont " + font + " is no SoundFont 2 file; the music stays silent");
        return false;
    }
    settings_ = new_fluid_settings();
    if (!settings_) return false;
    fluid_settings_setnum(settings_, "synth.sample-rate", kSampleRate);
    fluid_settings_setnum(settings_, "synth.gain", kSynthGain);
    fluid_settings_setstr(settings_, "player.timing-source", "sample");
    synth_ = new_fluid_synth(settings_);
    if (!synth_ || fluid_synth_sfload(synth_, font.c_str(), 1) == FLUID_FAILED) {
        report("soundfont", "cannot load the soundfont " + font + "; the music stays silent");
        if (synth_) delete_fluid_synth(synth_);
        delete_fluid_settings(settings_);
        synth_ = nullptr;
        settings_ = nullptr;
        return false;
    }
    scratch_.assign(static_cast<std::size_t>(kChunkFrames) * 2 * 4, 0.0F);
    Mix_HookMusic(&SoundEngine::musicHook, this);
    return true;
}

bool SoundEngine::startSequence(SequenceOwner* owner, const std::vector<unsigned char>& midi, int seekTick,
                                int leadMs) {
    if (!sequencerReady()) return false;
    SequenceOwner* previous = nullptr;
    {
        std::lock_guard lock(musicMutex_);
        if (sequenceOwner_ != owner) previous = sequenceOwner_;
        stopSequenceLocked();
    }
    if (previous) previous->sequenceTakenOver();

    // The audio thread leaves the synth alone until the music is switched on below, so the opening can be
    // rendered here without holding up the waves that are playing.
    player_ = new_fluid_player(synth_);
    bool started = player_ && fluid_player_add_mem(player_, midi.data(), midi.size()) == FLUID_OK &&
                   fluid_player_play(player_) == FLUID_OK;
    if (started && seekTick > 0) {
        renderUnheard(1);  // the player reads the file on its first call
        started = fluid_player_seek(player_, seekTick) == FLUID_OK;
    }
    if (started && leadMs > 0) renderUnheard(leadMs);
    std::lock_guard lock(musicMutex_);
    if (!started) {
        stopSequenceLocked();
        return false;
    }
    sequenceOwner_ = owner;
    musicActive_ = true;
    return true;
}

void SoundEngine::renderUnheard(int ms) {
    long frames = static_cast<long>(ms) * kSampleRate / 1000;
    const long block = static_cast<long>(scratch_.size() / 2);
    while (frames > 0) {
        const int now = static_cast<int>(std::min(frames, block));
        fluid_synth_write_float(synth_, now, scratch_.data(), 0, 2, scratch_.data(), 1, 2);
        frames -= now;
    }
}

void SoundEngine::stopSequence(SequenceOwner* owner) {
    std::lock_guard lock(musicMutex_);
    if (sequenceOwner_ == owner) stopSequenceLocked();
}

bool SoundEngine::sequenceDone(const SequenceOwner* owner) {
    std::lock_guard lock(musicMutex_);
    return sequenceOwner_ != owner || !player_ || fluid_player_get_status(player_) == FLUID_PLAYER_DONE;
}

void SoundEngine::stopSequenceLocked() {
    if (player_) {
        delete_fluid_player(player_);
        player_ = nullptr;
    }
    // Voices, reverb and chorus all cleared: a stop is silence, and nothing leaks into the next piece.
    if (synth_) fluid_synth_system_reset(synth_);
    sequenceOwner_ = nullptr;
    musicActive_ = false;
}

void SoundEngine::musicHook(void* engine, std::uint8_t* stream, int len) {
    static_cast<SoundEngine*>(engine)->renderMusic(stream, len);
}

void SoundEngine::renderMusic(std::uint8_t* stream, int len) {
    std::lock_guard lock(musicMutex_);
    if (!musicActive_ || !synth_) return;  // the stream holds silence already
    auto* out = reinterpret_cast<Sint16*>(stream);
    int frames = len / kFrameBytes;
    const int block = static_cast<int>(scratch_.size() / 2);
    while (frames > 0) {
        const int now = std::min(frames, block);
        fluid_synth_write_float(synth_, now, scratch_.data(), 0, 2, scratch_.data(), 1, 2);
        for (int i = 0; i < now * 2; ++i) {
            const float sample = std::clamp(scratch_[static_cast<std::size_t>(i)], -1.0F, 1.0F);
            *out++ = static_cast<Sint16>(sample * 32767.0F);
        }
        frames -= now;
    }
}

void SoundEngine::postMix(void* engine, std::uint8_t*, int len) {
    static_cast<SoundEngine*>(engine)->framesMixed_.fetch_add(static_cast<std::uint64_t>(len / kFrameBytes),
                                                              std::memory_order_acq_rel);
}

}  // namespace pelno::sound
