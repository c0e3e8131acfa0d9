// Reading the text score: "tempo", "meter", "tail" and "part" lines, each part followed by its notes.
//
// Notes are <pitch>:<length>, chords [C4 E4 G4]:<length>, rests r:<length>. A pitch is a letter, an optional
// # or b and an octave (C4 is middle C), or n<0-127>. A length is 1, 2, 4, 8, 16 or 32, dotted with "." or a
// triplet with "t", and lengths joined by "+" are tied. v<n> sets the velocity of the notes after it,
// g<n> how much of its length each note sounds, in per cent. "|" marks a bar and is skipped. A part's
// program is its General MIDI number, 1 to 128.
#include "score.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>

#include "recipeline.h"

namespace pelno::soundbuilder {
namespace {

// Builds a Score from text, one line at a time. Score::parse chooses by the first word of a line,
// and a line without a known keyword goes to readNotes, which appends to the latest part. A Cursor
// carries position, velocity and gate from one note line to the next and starts afresh at each
// part line, so all parts run side by side from tick 0. Defaults and checks that need the whole
// score, such as the opening tempo, wait until the last line is read.
int settingIn(RecipeLine& line, const std::string& key, int fallback, int low, int high) {
    const double value = line.number(key, fallback);
    if (value != std::floor(value) || value < low || value > high)
        line.fail(key + " must be a whole number from " + std::to_string(low) + " to " +
                  std::to_string(high));
    return static_cast<int>(value);
}

// Adds up the tied terms. With 480 ticks a quarter, "4." is 480 * 3 / 2 = 720, "8t" is 240 * 2 / 3
// = 160, and "4+8" is 480 + 240 = 720. The lengths allowed here all divide without a remainder,
// down to 40 ticks for "32t".
std::uint32_t lengthTicks(const std::string& text, const RecipeLine& line) {
    std::uint32_t total = 0;
    std::istringstream terms(text);
    std::string term;
    while (std::getline(terms, term, '+')) {
        std::size_t digits = 0;
        while (digits < term.size() && std::isdigit(static_cast<unsigned char>(term[digits]))) ++digits;
        const std::string number = term.substr(0, digits);
        const std::string mark = term.substr(digits);
        // Comparing the text itself keeps an empty or zero number away from the stoi and the
        // division below.
        if (number != "1" && number != "2" && number != "4" && number != "8" && number != "16" &&
            number != "32")
            line.fail("bad length \"" + text + "\"");
        std::uint32_t ticks = 4 * Score::kDivision / static_cast<std::uint32_t>(std::stoi(number));
        if (mark == ".")
            ticks = ticks * 3 / 2;
        else if (mark == "t")
            ticks = ticks * 2 / 3;
        else if (!mark.empty())
            line.fail("bad length \"" + text + "\"");
        total += ticks;
    }
    // Empty text yields no term, so the loop never runs and the total stays 0.
    if (total == 0) line.fail("bad length \"" + text + "\"");
    return total;
}

int pitchOf(const std::string& text, const RecipeLine& line) {
    if (text.size() >= 2 && text[0] == 'n') {
        const double value = parseNumber(text.substr(1), line);
        if (value != std::floor(value) || value < 0 || value > 127) line.fail("bad pitch \"" + text + "\"");
        return static_cast<int>(value);
    }
    static const int semitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (text.empty() || text[0] < 'A' || text[0] > 'G') line.fail("bad pitch \"" + text + "\"");
    // The table starts at A, but octaves start at C, which is why A and B hold the highest values.
    int pitch = semitones[text[0] - 'A'];
    std::size_t at = 1;
    if (at < text.size() && (text[at] == '#' || text[at] == 'b')) pitch += text[at++] == '#' ? 1 : -1;
    const std::string octave = text.substr(at);
    if (octave.empty() ||
        (octave != "-1" && !(octave.size() == 1 && std::isdigit(static_cast<unsigned char>(octave[0])))))
        line.fail("bad pitch \"" + text + "\"");
    // Octave -1 adds nothing, so C4 is 0 + 12 * 5 = 60 and Bb3 is 10 + 48 = 58. The accidental is
    // already in, so Cb4 falls to 59, below C4. G9 reaches exactly 127, while G#9 and Cb-1 fail
    // the range check.
    pitch += 12 * (std::stoi(octave) + 1);
    if (pitch < 0 || pitch > 127) line.fail("pitch \"" + text + "\" is out of range");
    return pitch;
}

// The running state of one part: the tick where its next note starts, and the velocity and gate
// last set by v and g words.
struct Cursor {
    std::uint32_t tick = 0;
    int velocity = 90;
    int gate = 90;
};

void readNotes(const RecipeLine& line, Score::Part& part, Cursor& cursor) {
    const auto& words = line.words();
    for (std::size_t i = 0; i < words.size(); ++i) {
        std::string word = words[i];
        if (word == "|") continue;
        // The digit after the letter is what makes this a setting; capital G is a pitch and never
        // gets here.
        if (word.size() > 1 && (word[0] == 'v' || word[0] == 'g') &&
            std::isdigit(static_cast<unsigned char>(word[1]))) {
            const double value = parseNumber(word.substr(1), line);
            if (word[0] == 'v') {
                if (value < 1 || value > 127) line.fail("velocity must be 1 to 127");
                cursor.velocity = static_cast<int>(value);
            } else {
                if (value < 5 || value > 100) line.fail("gate must be 5 to 100 per cent");
                cursor.gate = static_cast<int>(value);
            }
            continue;
        }
        std::vector<std::string> pitches;
        if (word[0] == '[') {
            std::string chord = word.substr(1);
            // Splitting at spaces has cut "[C4 E4 G4]:4" into three words, so they are joined
            // again until the "]" turns up. This moves i as well, and the outer loop goes on after
            // the chord.
            while (chord.find(']') == std::string::npos) {
                if (++i >= words.size()) line.fail("a chord without its \"]\"");
                chord += " " + words[i];
            }
            const auto close = chord.find(']');
            // Both branches leave the pitches in the list and ":<length>" in word, so the code
            // below serves single notes and chords alike.
            word = chord.substr(close + 1);
            std::istringstream members(chord.substr(0, close));
            std::string member;
            while (members >> member) pitches.push_back(member);
            if (pitches.empty()) line.fail("an empty chord");
        } else {
            const auto colon = word.find(':');
            if (colon == std::string::npos) line.fail("\"" + word + "\" has no length");
            pitches.push_back(word.substr(0, colon));
            word = word.substr(colon);
        }
        if (word.size() < 2 || word[0] != ':') line.fail("a note needs :<length>");
        const std::uint32_t length = lengthTicks(word.substr(1), line);
        // A lone r adds no note but still moves the cursor. Inside a chord, r reaches pitchOf and
        // is refused.
        if (!(pitches.size() == 1 && pitches[0] == "r")) {
            // The gate shortens the sound, not the step: at gate 90 a quarter sounds for 480 * 90
            // / 100 = 432 ticks, and the next note still starts 480 ticks on.
            const auto sounding =
                std::max<std::uint32_t>(1, length * static_cast<std::uint32_t>(cursor.gate) / 100);
            for (const auto& pitch : pitches)
                part.notes.push_back({cursor.tick, sounding, pitchOf(pitch, line), cursor.velocity});
        }
        cursor.tick += length;
    }
    // Taken from the cursor rather than the last note, so closing rests count towards the part's
    // end.
    part.endTick = cursor.tick;
}

}  // namespace

Score Score::parse(std::istream& in, const std::string& source) {
    Score score;
    std::string text;
    int number = 0;
    Cursor cursor;
    while (std::getline(in, text)) {
        // The count goes up for blank and comment lines too, which keeps the reported number equal
        // to the line in the source.
        RecipeLine line(text, source + ":" + std::to_string(++number));
        if (line.empty()) continue;
        const std::string& word = line.word(0);
        if (word == "tempo") {
            const double bpm = parseNumber(line.word(1), line);
            double at = 0;
            if (line.size() == 4 && line.word(2) == "at")
                at = parseNumber(line.word(3), line);
            else if (line.size() != 2)
                line.fail("tempo <quarters a minute> [at <quarter>]");
            if (bpm < 20 || bpm > 400 || at < 0) line.fail("tempo must be 20 to 400, at a quarter from 0 on");
            // The position is given in quarters: "at 2.5" becomes tick 1200.
            score.tempos_.push_back({static_cast<std::uint32_t>(std::lround(at * kDivision)), bpm});
        } else if (word == "meter") {
            const std::string& meter = line.word(1);
            const auto slash = meter.find('/');
            if (line.size() != 2 || slash == std::string::npos) line.fail("meter <top>/<bottom>");
            score.meterTop_ = static_cast<int>(parseNumber(meter.substr(0, slash), line));
            score.meterBottom_ = static_cast<int>(parseNumber(meter.substr(slash + 1), line));
            if (score.meterTop_ < 1 || score.meterTop_ > 32 ||
                (score.meterBottom_ != 2 && score.meterBottom_ != 4 && score.meterBottom_ != 8))
                line.fail("meter must be 1-32 over 2, 4 or 8");
        } else if (word == "tail") {
            if (line.size() != 2) line.fail("tail <quarters>");
            const double quarters = parseNumber(line.word(1), line);
            if (quarters < 0 || quarters > 16) line.fail("tail must be 0 to 16 quarters");
            score.tail_ = static_cast<std::uint32_t>(std::lround(quarters * kDivision));
        } else if (word == "part") {
            // size counts bare words only, so the settings do not matter here.
            if (line.size() != 2)
                line.fail("part <name> channel=<1-16> [program= volume= pan= reverb= chorus=]");
            Part part;
            part.name = line.word(1);
            // Channels are 1 to 16 in the text and 0 to 15 in the part. settingIn checks the
            // fallback as well, and 0 is out of range, so a part without a channel is refused.
            part.channel = settingIn(line, "channel", 0, 1, 16) - 1;
            // Program 1 is stored as 0. The fallback 0 becomes -1, which means no program.
            part.program = settingIn(line, "program", 0, 0, 128) - 1;
            part.volume = settingIn(line, "volume", 100, 0, 127);
            part.pan = settingIn(line, "pan", 64, 0, 127);
            part.reverb = settingIn(line, "reverb", 40, 0, 127);
            part.chorus = settingIn(line, "chorus", 0, 0, 127);
            line.checkAllUsed();
            score.parts_.push_back(part);
            cursor = Cursor{};
        } else {
            // A misspelt keyword also lands here; after a part line, readNotes refuses "tepmo"
            // because it has no length.
            if (score.parts_.empty()) line.fail("notes before the first part");
            readNotes(line, score.parts_.back(), cursor);
        }
    }
    if (score.parts_.empty()) throw SourceError(source + ": a score needs at least one part");
    // Notes may follow on any later line, so this has to wait for the end of the input. A part
    // made only of rests is refused too.
    for (const auto& part : score.parts_)
        if (part.notes.empty()) throw SourceError(source + ": part \"" + part.name + "\" has no notes");
    // Makes sure the sorted list starts at tick 0, with 120 quarters a minute when the first tempo
    // line starts later or there is none.
    if (score.tempos_.empty() || score.tempos_.front().tick != 0)
        score.tempos_.insert(score.tempos_.begin(), {0, 120});
    // Tempo lines may come in any order. The stable sort keeps those on the same tick in the order
    // they were written.
    std::stable_sort(score.tempos_.begin(), score.tempos_.end(),
                     [](const Tempo& a, const Tempo& b) { return a.tick < b.tick; });
    return score;
}

// The tail is added once, after the latest end among the parts: a longest part of 1920 ticks with
// the default tail of 480 gives 2400.
std::uint32_t Score::endTick() const {
    std::uint32_t end = 0;
    for (const auto& part : parts_) {
        end = std::max(end, part.endTick);
        for (const auto& note : part.notes) end = std::max(end, note.tick + note.length);
    }
    return end + tail_;
}

}  // namespace pelno::soundbuilder
