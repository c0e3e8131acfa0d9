// The sound builder: turns a wave recipe into a .wav file, or a score into a standard MIDI file.
#include <fstream>
#include <iostream>
#include <string>

#include "midiwriter.h"
#include "recipeline.h"
#include "score.h"
#include "waverecipe.h"
#include "wavwriter.h"

int main(int argc, char** argv) {
    using namespace pelno::soundbuilder;
    const std::string usage = "usage: pelno_soundbuilder wave|midi <source> <output>";
    if (argc != 4) {
        std::cerr << usage << "\n";
        return 2;
    }
    const std::string kind = argv[1];
    const std::string source = argv[2];
    const std::string output = argv[3];
    std::ifstream in(source);
    if (!in) {
        std::cerr << source << ": cannot be read\n";
        return 1;
    }
    try {
        if (kind == "wave") {
            const WaveRecipe recipe = WaveRecipe::parse(in, source);
            if (!writeWave(output, recipe.render(), recipe.rate())) {
                std::cerr << output << ": cannot be written\n";
                return 1;
            }
        } else if (kind == "midi") {
            const auto bytes = midiFile(Score::parse(in, source));
            std::ofstream out(output, std::ios::binary);
            out.write(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<std::streamsize>(bytes.size()));
            if (!out) {
                std::cerr << output << ": cannot be written\n";
                return 1;
            }
        } else {
            std::cerr << usage << "\n";
            return 2;
        }
    } catch (const SourceError& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
    return 0;
}
