// The multimedia control over the shared engine: waves on a mixer channel of their own, sequences on the
// synth.
#include "media/mmcontrol.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "media/miditiming.h"
#include "media/soundengine.h"

namespace pelno {
namespace {

using sound::SoundEngine;

// A start position is reached by rendering up to this much of the music unheard, after a seek for the rest.
constexpr int kLeadMs = 1000;

// Far above the game's own files; a bigger one is refused rather than read into memory whole.
constexpr std::size_t kLargestFile = std::size_t{64} << 20;

bool sameWord(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::int64_t framesToMs(std::uint64_t frames) {
    return static_cast<std::int64_t>((frames * 1000 + sound::kSampleRate / 2) / sound::kSampleRate);
}

// The whole file, or false with errno telling why.
bool readWholeFile(const std::string& name, std::vector<unsigned char>& bytes) {
    if (name.empty()) {
        errno = ENOENT;
        return false;
    }
    std::FILE* file = std::fopen(name.c_str(), "rb");
    if (!file) return false;
    bytes.clear();
    unsigned char buffer[16384];
    std::size_t got = 0;
    bool ok = true;
    while (ok && (got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        bytes.insert(bytes.end(), buffer, buffer + got);
        if (bytes.size() > kLargestFile) {
            errno = EFBIG;
            ok = false;
        }
    }
    if (ok && std::ferror(file) != 0) ok = false;  // errno from the failed read
    const int why = errno;
    std::fclose(file);
    errno = why;
    if (!ok) bytes.clear();
    return ok;
}

// A chunk that claims more bytes than the file holds is cut to what it holds: the mixer sets memory aside
// for all that a chunk claims, gigabytes in a damaged header, before it reads what is there.
void fitChunksToFile(std::vector<unsigned char>& wave) {
    std::size_t at = 12;  // after "RIFF", its size and "WAVE"
    while (at <= wave.size() && wave.size() - at >= 8) {
        const std::size_t room = wave.size() - at - 8;
        std::uint32_t length = 0;
        for (int i = 3; i >= 0; --i) length = (length << 8) | wave[at + 4 + static_cast<std::size_t>(i)];
        if (length > room) {
            const auto fitted = static_cast<std::uint32_t>(room);
            for (std::size_t i = 0; i < 4; ++i)
                wave[at + 4 + i] = static_cast<unsigned char>(fitted >> (8 * i));
            return;
        }
        at += 8 + std::size_t{length} + (length & 1);  // chunks are padded to an even length
    }
}

}  // namespace

class MMControl::Impl final : public sound::SequenceOwner {
  public:
    Impl() : engine_(SoundEngine::acquire()), channel_(engine_->reserveChannel()) {}
    ~Impl() {
        close();
        engine_->releaseChannel(channel_);
    }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    void open();
    void play();
    void stop();
    void close();
    int position() const;
    int length() const { return length_; }
    void sequenceTakenOver() override;

    std::string deviceType;
    std::string fileName;
    int from = 0;

  private:
    enum class Device { Wave, Sequence };
    enum class State { Closed, Open, Playing, Stopped };

    bool openWave(std::vector<unsigned char> bytes);
    bool openSequence(std::vector<unsigned char> bytes);
    bool startWave(int startMs);
    void halt();
    int elapsedPosition() const;
    void cannotPlay(const std::string& why);

    std::shared_ptr<SoundEngine> engine_;
    int channel_;
    Device device_ = Device::Wave;
    State state_ = State::Closed;
    int length_ = 0;
    int held_ = 0;       // the position while not playing
    int startedAt_ = 0;  // the start position of the current play
    std::uint64_t startFrame_ = 0;
    std::string openName_;
    Mix_Chunk* chunk_ = nullptr;
    Mix_Chunk* part_ = nullptr;  // the chunk from a start position on; shares chunk_'s samples
    std::vector<unsigned char> midi_;
    std::optional<sound::MidiTiming> timing_;
};

void MMControl::Impl::open() {
    close();
    if (!engine_->hasDevice()) return;  // said once when the engine started
    const bool wave = sameWord(deviceType, "waveaudio");
    if (!wave && !sameWord(deviceType, "sequencer")) {
        SoundEngine::report("device type:" + deviceType,
                            "unknown multimedia device type \"" + deviceType + "\"; nothing is played");
        return;
    }
    if (!wave && !engine_->sequencerReady()) return;  // no soundfont, said once by the engine

    std::vector<unsigned char> bytes;
    if (!readWholeFile(fileName, bytes)) {
        SoundEngine::report("file:" + fileName, "cannot open the sound file \"" + fileName + "\" (" +
                                                    std::strerror(errno) + "); it stays silent");
        return;
    }
    openName_ = fileName;
    if (!(wave ? openWave(std::move(bytes)) : openSequence(std::move(bytes)))) return;
    device_ = wave ? Device::Wave : Device::Sequence;
    state_ = State::Open;
    held_ = 0;
}

bool MMControl::Impl::openWave(std::vector<unsigned char> bytes) {
    // Only wave files: the mixer would also decode other formats (MIDI, say) in one long go, here.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        cannotPlay("not a wave file");
        return false;
    }
    fitChunksToFile(bytes);
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    chunk_ = source ? Mix_LoadWAV_RW(source, 1) : nullptr;
    if (!chunk_) {
        cannotPlay(Mix_GetError());
        return false;
    }
    length_ = static_cast<int>(framesToMs(chunk_->alen / sound::kFrameBytes));
    return true;
}

bool MMControl::Impl::openSequence(std::vector<unsigned char> bytes) {
    std::string why;
    timing_ = sound::MidiTiming::read(bytes, why);
    if (!timing_) {
        cannotPlay(why);
        return false;
    }
    midi_ = std::move(bytes);
    length_ = timing_->lengthMs();
    return true;
}

void MMControl::Impl::cannotPlay(const std::string& why) {
    SoundEngine::report("play:" + openName_,
                        "cannot play the sound file \"" + openName_ + "\" (" + why + "); it stays silent");
}

void MMControl::Impl::play() {
    if (state_ == State::Closed) return;
    halt();
    const int start = std::clamp(from, 0, length_);
    state_ = State::Stopped;
    held_ = length_;  // a play that cannot start counts as played through, so waiting for the end never hangs
    if (start >= length_) return;
    bool started = false;
    if (device_ == Device::Wave) {
        started = startWave(start);
    } else {
        const int lead = std::min(start, kLeadMs);
        started = engine_->startSequence(this, midi_, start > lead ? timing_->tickAt(start - lead) : 0, lead);
        if (!started) cannotPlay("the synthesizer refused it");
    }
    if (!started) return;
    // Read after the start: the position may lag the sound by one mixer buffer, never run ahead of it.
    startFrame_ = engine_->framesMixed();
    startedAt_ = start;
    state_ = State::Playing;
}

bool MMControl::Impl::startWave(int startMs) {
    Mix_Chunk* chunk = chunk_;
    if (startMs > 0) {
        const auto frame =
            static_cast<std::uint32_t>(static_cast<std::uint64_t>(startMs) * sound::kSampleRate / 1000);
        const std::uint32_t offset = frame * sound::kFrameBytes;
        if (offset >= chunk_->alen) return false;
        part_ = Mix_QuickLoad_RAW(chunk_->abuf + offset, chunk_->alen - offset);
        chunk = part_;
    }
    if (!chunk || Mix_PlayChannel(channel_, chunk, 0) < 0) {
        cannotPlay(Mix_GetError());
        return false;
    }
    return true;
}

void MMControl::Impl::stop() {
    if (state_ != State::Playing) return;
    held_ = position();
    halt();
    state_ = State::Stopped;
}

void MMControl::Impl::close() {
    halt();
    if (chunk_) Mix_FreeChunk(chunk_);
    chunk_ = nullptr;
    midi_.clear();
    midi_.shrink_to_fit();
    timing_.reset();
    state_ = State::Closed;
    length_ = 0;
    held_ = 0;
}

void MMControl::Impl::halt() {
    if (state_ == State::Playing) {
        if (device_ == Device::Wave)
            Mix_HaltChannel(channel_);
        else
            engine_->stopSequence(this);
    }
    if (part_) Mix_FreeChunk(part_);
    part_ = nullptr;
}

int MMControl::Impl::elapsedPosition() const {
    const std::int64_t elapsed = framesToMs(engine_->framesMixed() - startFrame_);
    return static_cast<int>(std::min<std::int64_t>(length_, startedAt_ + elapsed));
}

int MMControl::Impl::position() const {
    if (state_ != State::Playing) return held_;
    const bool finished = device_ == Device::Wave ? Mix_Playing(channel_) == 0 : engine_->sequenceDone(this);
    return finished ? length_ : elapsedPosition();
}

void MMControl::Impl::sequenceTakenOver() {
    if (state_ != State::Playing || device_ != Device::Sequence) return;
    held_ = elapsedPosition();
    state_ = State::Stopped;
}

MMControl::MMControl() : impl_(std::make_unique<Impl>()) {}
MMControl::~MMControl() = default;

void MMControl::setDeviceType(std::string_view type) {
    impl_->deviceType = type;
}
const std::string& MMControl::deviceType() const {
    return impl_->deviceType;
}
void MMControl::setFileName(std::string_view name) {
    impl_->fileName = name;
}
const std::string& MMControl::fileName() const {
    return impl_->fileName;
}
void MMControl::setFrom(int ms) {
    impl_->from = ms;
}
int MMControl::from() const {
    return impl_->from;
}
int MMControl::position() const {
    return impl_->position();
}
int MMControl::length() const {
    return impl_->length();
}

void MMControl::command(std::string_view name) {
    if (sameWord(name, "open"))
        impl_->open();
    else if (sameWord(name, "play"))
        impl_->play();
    else if (sameWord(name, "stop"))
        impl_->stop();
    else if (sameWord(name, "close"))
        impl_->close();
}

}  // namespace pelno
