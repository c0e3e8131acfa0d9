// Reading and synthesising wave recipes.
#include "waverecipe.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "recipeline.h"

namespace pelno::soundbuilder {
namespace {

// Turns a recipe into samples in two stages. WaveRecipe::parse gathers the global settings and a
// list of layers; render then lets renderLayer draw each layer into a buffer of its own, filters
// it and adds it to the mix, which is filtered, scaled to the peak and faded last. Rings and
// clicks both sound through strike, while tones and noise are computed sample by sample. Each
// layer has its own seeded Noise, so its random numbers do not depend on how many another layer
// drew. Times are in seconds, and phases count cycles, not radians.
constexpr double kTwoPi = 2 * std::numbers::pi;

// The same numbers on every machine: no standard distribution, whose output may differ between libraries.
class Noise {
  public:
    explicit Noise(std::uint32_t seed) : engine_(seed) {}
    // The engine gives 0 to 2^32 - 1. Dividing by 2^31 and taking 1 away maps 0 to -1 and 2^31 to
    // 0.
    double next() { return static_cast<double>(engine_()) / 2147483648.0 - 1.0; }  // [-1, 1)

  private:
    std::mt19937 engine_;
};

// low moves a fraction a of the way towards each sample; the high-pass keeps what is left after
// taking low away. A cutoff of 1000 Hz at 44100 gives a of about 0.133. A cutoff of 0 or less
// leaves the signal as it is, which is how a recipe leaves a filter out.
void onePole(std::vector<double>& signal, double cutoff, int rate, bool high) {
    if (cutoff <= 0) return;
    const double a = 1.0 - std::exp(-kTwoPi * cutoff / rate);
    double low = 0;
    for (double& x : signal) {
        low += a * (x - low);
        x = high ? x - low : low;
    }
}

// Two passes of a one-pole filter: a gentle 12 dB an octave.
void filter(std::vector<double>& signal, double lowpass, double highpass, int rate) {
    for (int pass = 0; pass < 2; ++pass) {
        onePole(signal, lowpass, rate, false);
        onePole(signal, highpass, rate, true);
    }
}

double shapeValue(const std::string& shape, double phase) {
    // Only the fraction of the phase counts, so callers can let it grow without wrapping it.
    const double cycle = phase - std::floor(phase);
    if (shape == "saw") return 2 * cycle - 1;
    if (shape == "square") return cycle < 0.5 ? 1 : -1;
    // Runs from -1 at the start of the cycle through 0 at a quarter to 1 at the half, then back.
    if (shape == "triangle") return 1 - 4 * std::abs(cycle - 0.5);
    return std::sin(kTwoPi * cycle);
}

}  // namespace

WaveRecipe WaveRecipe::parse(std::istream& in, const std::string& source) {
    WaveRecipe recipe;
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        RecipeLine line(text, source + ":" + std::to_string(++number));
        if (line.empty()) continue;
        const std::string& word = line.word(0);
        // Serves the words that take a single number. It holds a reference to line, so it must not
        // outlive this pass of the loop.
        auto value = [&line] {
            if (line.size() != 2) line.fail("\"" + line.word(0) + "\" takes one number");
            return parseNumber(line.word(1), line);
        };
        if (word == "rate") {
            recipe.rate_ = static_cast<int>(value());
            if (recipe.rate_ != 22050 && recipe.rate_ != 44100) line.fail("rate must be 22050 or 44100");
        } else if (word == "length") {
            recipe.length_ = value();
            if (recipe.length_ <= 0 || recipe.length_ > 60)
                line.fail("length must be above 0 and at most 60 s");
        } else if (word == "peak") {
            recipe.peak_ = value();
            if (recipe.peak_ <= 0 || recipe.peak_ > 1) line.fail("peak must be above 0 and at most 1");
        } else if (word == "fade-in") {
            recipe.fadeIn_ = value();
        } else if (word == "fade-out") {
            recipe.fadeOut_ = value();
        } else if (word == "highpass") {
            recipe.highpass_ = value();
        } else if (word == "seed") {
            recipe.seed_ = static_cast<std::uint32_t>(value());
        } else if (word == "ring" || word == "tone" || word == "noise" || word == "clicks") {
            if (line.size() != 1) line.fail("a layer takes key=value settings only");
            Layer layer;
            layer.kind = word == "ring"    ? Kind::Ring
                         : word == "tone"  ? Kind::Tone
                         : word == "noise" ? Kind::Noise
                                           : Kind::Clicks;
            layer.at = line.number("at", 0);
            // Without "for", a layer lasts to the end of the sound: length 2 and at=0.5 give 1.5
            // s. This uses the length known so far, so a length line belongs above the layers that
            // rely on it.
            layer.span = line.number("for", recipe.length_ - layer.at);
            layer.freq = line.number("freq", layer.freq);
            layer.level = line.number("level", layer.level);
            layer.attack = line.number("attack", layer.attack);
            // For a tone or noise, a decay of 0 means that the level does not die away.
            layer.decay = line.number("decay", layer.kind == Kind::Ring ? 0.1 : 0);
            layer.release = line.number("release", layer.release);
            layer.glide = line.number("glide", 1);
            layer.lowpass = line.number("lowpass", 0);
            layer.highpass = line.number("highpass", 0);
            layer.wobble = line.number("wobble", 0);
            layer.vibrato = line.number("vibrato", 0);
            layer.tremolo = line.number("tremolo", 0);
            layer.rate = line.number("rate", layer.rate);
            // Falls back to the rate read just above, so the order of these two lines matters: a
            // train without "to" keeps a steady rate.
            layer.toRate = line.number("to", layer.rate);
            layer.jitter = line.number("jitter", 0);
            layer.vary = line.number("vary", 0);
            layer.noise = line.number("noise", 0);
            layer.shape = line.text("shape", "sine");
            if (layer.shape != "sine" && layer.shape != "saw" && layer.shape != "square" &&
                layer.shape != "triangle")
                line.fail("shape must be sine, saw, square or triangle");
            // span and the click rates are divisors later. With both rates above 0, the rates
            // between them are too, so the click loop moves forward at each step.
            if (layer.freq <= 0 || layer.rate <= 0 || layer.toRate <= 0 || layer.span <= 0)
                line.fail("freq, rate, to and for must be above 0");
            if (layer.kind == Kind::Ring && layer.decay <= 0) line.fail("a ring needs a decay above 0");
            line.checkAllUsed();
            recipe.layers_.push_back(layer);
        } else {
            line.fail("unknown word \"" + word + "\"");
        }
    }
    if (recipe.layers_.empty()) throw SourceError(source + ": a recipe needs at least one layer");
    return recipe;
}

// Adds one decaying sine on top of what out already holds, from the given time until it fades out
// or the buffer ends.
void WaveRecipe::strike(std::vector<double>& out, double at, double freq, double level, double attack,
                        double decay, double glide) const {
    // Jitter can put a click before time 0; it then starts at the first sample, as a negative
    // value must not be cast to an unsigned index.
    const auto first = static_cast<std::size_t>(std::max(0.0, at * rate_));
    double phase = 0;
    for (std::size_t i = first; i < out.size(); ++i) {
        const double t = static_cast<double>(i - first) / rate_;
        // Testing t < attack first also keeps an attack of 0 out of the division.
        const double rise = t < attack ? 0.5 - 0.5 * std::cos(std::numbers::pi * t / attack) : 1.0;
        const double envelope = rise * std::exp(-std::max(0.0, t - attack) / decay);
        // The envelope is 0 at the first sample, so without t > attack the loop would stop at
        // once. With a decay of 0.1 s, the sound is cut about 1.15 s after the attack.
        if (t > attack && envelope < 1e-5) break;
        // The pitch slides by `glide` over the first decay time.
        const double bend = std::pow(glide, std::min(1.0, t / decay));
        // Summing the phase keeps the wave continuous while the pitch moves. A glide of 0.5 takes
        // 440 Hz to about 311 Hz after half the decay time and holds 220 Hz after all of it.
        phase += freq * bend / rate_;
        out[i] += level * envelope * std::sin(kTwoPi * phase);
    }
}

void WaveRecipe::renderLayer(const Layer& layer, std::vector<double>& out, std::uint32_t seed) const {
    Noise noise(seed);
    const double end = layer.at + layer.span;
    // Attack and release are straight ramps, and the decay counts from the layer's start, not from
    // the end of the attack as in strike.
    auto envelopeAt = [&layer, end](double t) {
        if (t < layer.at || t >= end) return 0.0;
        const double since = t - layer.at;
        double value = layer.attack > 0 && since < layer.attack ? since / layer.attack : 1.0;
        // A click train's decay is that of each click, not of the train.
        if (layer.decay > 0 && layer.kind != Kind::Clicks) value *= std::exp(-since / layer.decay);
        if (layer.release > 0 && end - t < layer.release) value *= (end - t) / layer.release;
        return value;
    };
    switch (layer.kind) {
        case Kind::Ring:
            // A ring gets its envelope from strike alone, so its span and release have no effect
            // on it.
            strike(out, layer.at, layer.freq, layer.level, layer.attack, layer.decay, layer.glide);
            break;
        case Kind::Tone: {
            double phase = 0;
            for (std::size_t i = 0; i < out.size(); ++i) {
                const double t = static_cast<double>(i) / rate_;
                // One slow sine drives both vibrato and tremolo. Both are fractions: vibrato 0.01
                // moves 440 Hz between 435.6 and 444.4.
                const double wobble = std::sin(kTwoPi * layer.wobble * t);
                phase += layer.freq * (1 + layer.vibrato * wobble) / rate_;
                out[i] += layer.level * envelopeAt(t) * (1 + layer.tremolo * wobble) *
                          shapeValue(layer.shape, phase);
            }
            break;
        }
        case Kind::Noise:
            for (std::size_t i = 0; i < out.size(); ++i) {
                const double t = static_cast<double>(i) / rate_;
                const double wobble = std::sin(kTwoPi * layer.wobble * t);
                out[i] += layer.level * envelopeAt(t) * (1 + layer.tremolo * wobble) * noise.next();
            }
            break;
        case Kind::Clicks: {
            // Click times follow a rate that slides from `rate` to `to`, each nudged by the jitter.
            double t = layer.at;
            while (t < end) {
                const double progress = (t - layer.at) / layer.span;
                const double rate = layer.rate + (layer.toRate - layer.rate) * progress;
                // Only when is nudged, not t, so the shifts do not add up over the train. With
                // jitter 1 at 10 clicks a second, a click moves by at most 0.05 s.
                const double when = t + layer.jitter * 0.5 * noise.next() / rate;
                // Time, level, pitch and then the burst draw from one noise stream in this order.
                // Adding or moving a draw changes the clicks that follow for the same seed.
                const double level = layer.level * envelopeAt(t) * (1 + layer.vary * noise.next());
                const double detune = 1 + 0.04 * noise.next();
                strike(out, when, layer.freq * detune, level, 0.0004, layer.decay, 1);
                if (layer.noise > 0) {
                    const auto first = static_cast<std::size_t>(std::max(0.0, when * rate_));
                    // The burst fades twice as fast as the click, so after four decay times it is
                    // down to exp(-8), about 0.0003.
                    const auto count = static_cast<std::size_t>(layer.decay * 4 * rate_);
                    for (std::size_t i = first; i < std::min(out.size(), first + count); ++i) {
                        const double since = static_cast<double>(i - first) / rate_;
                        out[i] += level * layer.noise * std::exp(-since / (layer.decay * 0.5)) * noise.next();
                    }
                }
                t += 1.0 / rate;
            }
            break;
        }
    }
}

std::vector<float> WaveRecipe::render() const {
    const auto frames = static_cast<std::size_t>(std::lround(length_ * rate_));
    std::vector<double> mix(frames, 0.0);
    std::uint32_t seed = seed_;
    for (const auto& layer : layers_) {
        std::vector<double> part(frames, 0.0);
        // Seeds go up by one per layer, so a layer inserted in the recipe changes the random
        // numbers of those below it.
        renderLayer(layer, part, seed++);
        filter(part, layer.lowpass, layer.highpass, rate_);
        for (std::size_t i = 0; i < frames; ++i) mix[i] += part[i];
    }
    // The high-pass changes the level, so it has to come before the loudest sample is measured.
    filter(mix, 0, highpass_, rate_);

    double loudest = 0;
    for (double x : mix) loudest = std::max(loudest, std::abs(x));
    // A silent mix gets gain 0 instead of a division by zero.
    const double gain = loudest > 0 ? peak_ / loudest : 0;
    // Raised-cosine fades: the sound starts and ends at rest, so it can be restarted without a click.
    const double in = std::max(1.0, fadeIn_ * rate_);
    // At least one sample, so a fade of 0 does not divide by zero.
    const double out = std::max(1.0, fadeOut_ * rate_);
    std::vector<float> samples(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        const double fromStart = static_cast<double>(i);
        const double toEnd = static_cast<double>(frames - 1 - i);
        double fade = 1;
        // The first sample gets a factor of 0, as does the last one below. In a short sound where
        // the fades overlap, the two factors multiply.
        if (fromStart < in) fade *= 0.5 - 0.5 * std::cos(std::numbers::pi * fromStart / in);
        if (toEnd < out) fade *= 0.5 - 0.5 * std::cos(std::numbers::pi * toEnd / out);
        samples[i] = static_cast<float>(mix[i] * gain * fade);
    }
    return samples;
}

}  // namespace pelno::soundbuilder
