// A wave sound described in text: struck partials, tones, noise and click trains, mixed and faded.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

namespace pelno::soundbuilder {

class WaveRecipe {
  public:
    // Reads a recipe; a mistake throws SourceError naming the file and line.
    static WaveRecipe parse(std::istream& in, const std::string& source);

    int rate() const { return rate_; }
    // Mono samples in [-1, 1], normalised to the recipe's peak and faded at both ends.
    std::vector<float> render() const;

  private:
    enum class Kind { Ring, Tone, Noise, Clicks };
    struct Layer {
        Kind kind = Kind::Ring;
        std::string shape = "sine";
        double at = 0, span = 0, freq = 440, level = 1, attack = 0.001, decay = 0, release = 0.002;
        double glide = 1, lowpass = 0, highpass = 0, wobble = 0, vibrato = 0, tremolo = 0;
        double rate = 10, toRate = 0, jitter = 0, vary = 0, noise = 0;
    };

    void renderLayer(const Layer& layer, std::vector<double>& out, std::uint32_t seed) const;
    void strike(std::vector<double>& out, double at, double freq, double level, double attack, double decay,
                double glide) const;

    int rate_ = 44100;
    double length_ = 1;
    double peak_ = 0.5;
    double fadeIn_ = 0.002;
    double fadeOut_ = 0.01;
    double highpass_ = 20;
    std::uint32_t seed_ = 1;
    std::vector<Layer> layers_;
};

}  // namespace pelno::soundbuilder
