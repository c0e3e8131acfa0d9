// A piece of music in the builder's text score: tempo, parts with General MIDI programs, and notes.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

namespace pelno::soundbuilder {

class Score {
  public:
    struct Note {
        std::uint32_t tick = 0;
        std::uint32_t length = 0;
        int pitch = 60;
        int velocity = 90;
    };
    struct Part {
        std::string name;
        int channel = 0;   // 0 to 15; 9 is the percussion channel
        int program = -1;  // 0 to 127, or none
        int volume = 100;
        int pan = 64;
        int reverb = 40;
        int chorus = 0;
        std::vector<Note> notes;
        std::uint32_t endTick = 0;
    };
    struct Tempo {
        std::uint32_t tick = 0;
        double quartersPerMinute = 120;
    };

    // Reads a score; a mistake throws SourceError naming the file and line.
    static Score parse(std::istream& in, const std::string& source);

    static constexpr std::uint32_t kDivision = 480;  // ticks a quarter note

    const std::vector<Part>& parts() const { return parts_; }
    const std::vector<Tempo>& tempos() const { return tempos_; }
    int meterTop() const { return meterTop_; }
    int meterBottom() const { return meterBottom_; }
    // Where every track ends: after the longest part and the ringing tail.
    std::uint32_t endTick() const;

  private:
    std::vector<Part> parts_;
    std::vector<Tempo> tempos_;
    int meterTop_ = 4;
    int meterBottom_ = 4;
    std::uint32_t tail_ = kDivision;
};

}  // namespace pelno::soundbuilder
