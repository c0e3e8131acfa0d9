// A format 1 MIDI file: a conductor track with meter and tempo, then one track for each part.
#include "midiwriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <tuple>

namespace pelno::soundbuilder {
namespace {

struct Event {
    std::uint32_t tick;
    int order;  // at one tick: set-up first, then note-offs, then note-ons
    std::vector<unsigned char> bytes;
};

void putVariable(std::vector<unsigned char>& out, std::uint32_t value) {
    unsigned char groups[5];
    int count = 0;
    do {
        groups[count++] = static_cast<unsigned char>(value & 0x7F);
        value >>= 7;
    } while (value != 0);
    while (count > 1) out.push_back(static_cast<unsigned char>(groups[--count] | 0x80));
    out.push_back(groups[0]);
}

void putBig(std::vector<unsigned char>& out, std::uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<unsigned char>((value >> (8 * i)) & 0xFF));
}

unsigned char byte(int value) {
    return static_cast<unsigned char>(value);
}

std::vector<unsigned char> meta(int type, std::vector<unsigned char> data) {
    std::vector<unsigned char> bytes{0xFF, byte(type)};
    putVariable(bytes, static_cast<std::uint32_t>(data.size()));
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bytes;
}

void putTrack(std::vector<unsigned char>& out, std::vector<Event> events, std::uint32_t endTick) {
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return std::tie(a.tick, a.order) < std::tie(b.tick, b.order);
    });
    events.push_back({endTick, 3, meta(0x2F, {})});
    std::vector<unsigned char> body;
    std::uint32_t now = 0;
    for (const auto& event : events) {
        putVariable(body, event.tick - now);
        now = event.tick;
        body.insert(body.end(), event.bytes.begin(), event.bytes.end());
    }
    out.insert(out.end(), {'M', 'T', 'r', 'k'});
    putBig(out, static_cast<std::uint32_t>(body.size()), 4);
    out.insert(out.end(), body.begin(), body.end());
}

}  // namespace

std::vector<unsigned char> midiFile(const Score& score) {
    const std::uint32_t end = score.endTick();
    std::vector<unsigned char> out{'M', 'T', 'h', 'd'};
    putBig(out, 6, 4);
    putBig(out, 1, 2);
    putBig(out, static_cast<std::uint32_t>(score.parts().size() + 1), 2);
    putBig(out, Score::kDivision, 2);

    std::vector<Event> conductor;
    const int meterPower = score.meterBottom() == 2 ? 1 : score.meterBottom() == 4 ? 2 : 3;
    conductor.push_back({0, 0, meta(0x58, {byte(score.meterTop()), byte(meterPower), 24, 8})});
    for (const auto& tempo : score.tempos()) {
        const auto microseconds =
            static_cast<std::uint32_t>(std::lround(60'000'000.0 / tempo.quartersPerMinute));
        conductor.push_back({std::min(tempo.tick, end), 0,
                             meta(0x51, {byte(microseconds >> 16 & 0xFF), byte(microseconds >> 8 & 0xFF),
                                         byte(microseconds & 0xFF)})});
    }
    putTrack(out, conductor, end);

    for (const auto& part : score.parts()) {
        std::vector<Event> events;
        const std::string& name = part.name;
        events.push_back({0, 0, meta(0x03, std::vector<unsigned char>(name.begin(), name.end()))});
        const int channel = part.channel;
        if (part.program >= 0) events.push_back({0, 0, {byte(0xC0 | channel), byte(part.program)}});
        events.push_back({0, 0, {byte(0xB0 | channel), 7, byte(part.volume)}});
        events.push_back({0, 0, {byte(0xB0 | channel), 10, byte(part.pan)}});
        events.push_back({0, 0, {byte(0xB0 | channel), 91, byte(part.reverb)}});
        events.push_back({0, 0, {byte(0xB0 | channel), 93, byte(part.chorus)}});
        for (const auto& note : part.notes) {
            events.push_back({note.tick, 2, {byte(0x90 | channel), byte(note.pitch), byte(note.velocity)}});
            events.push_back({note.tick + note.length, 1, {byte(0x80 | channel), byte(note.pitch), 64}});
        }
        putTrack(out, events, end);
    }
    return out;
}

}  // namespace pelno::soundbuilder
