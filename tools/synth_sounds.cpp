// synth_sounds: writes the game's sound effects as WAV files (16-bit mono, 44.1 kHz) into the
// folder given on the command line, so no audio blobs live in the repository. Every sound is
// made from oscillators, filtered noise and envelopes with a fixed random seed: the same build
// writes the same bytes.
//
//   synth_sounds OUTPUT_DIR     writes every sound (creating the folder)
//   synth_sounds --list         prints the file names, one a line
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/WavFile.h"

namespace {

// Builds sounds as mono buffers of doubles and turns them into PCM. The table in Sounds() pairs a
// file name with a generator; main runs a generator, scales the result to a common peak, fades the
// ends unless the entry is a loop, then converts and writes it. Generators fill a buffer sample by
// sample and layer others over it with MixInto. Noise and the filters carry state from call to
// call, so samples must be computed in order, and one more or one fewer noise call changes all
// later output of that stream.
constexpr int kRate = 44100;
constexpr double kTau = 6.283185307179586;
using Buffer = std::vector<double>;

Buffer Silence(double seconds) {
    return Buffer(static_cast<size_t>(seconds * kRate), 0.0);
}
double TimeOf(size_t i) {
    return static_cast<double>(i) / kRate;
}

// Deterministic white noise in [-1, 1].
class Noise {
public:
    // A state of 0 would stay 0 through the shifts and xors below, so seed 0 becomes 1.
    explicit Noise(uint32_t seed) : state_(seed ? seed : 1) {}
    double operator()() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The state runs from 1 to 4294967295; dividing by half that range and subtracting 1 puts
        // the largest at exactly 1 and the smallest just above -1.
        return state_ / 2147483647.5 - 1.0;
    }

private:
    uint32_t state_;
};

// Second-order band-pass (constant peak gain), retunable per sample for sweeps.
class BandPass {
public:
    double operator()(double x, double centre, double q) {
        // Coefficients are recomputed per call, so the centre can move between samples while the
        // history stays. The centre must lie below kRate / 2 and q above 0.
        double w = kTau * centre / kRate, alpha = std::sin(w) / (2 * q), cosw = std::cos(w);
        double a0 = 1 + alpha;
        double y = (alpha * x - alpha * x2_ - (-2 * cosw) * y1_ - (1 - alpha) * y2_) / a0;
        // The older value of each pair is saved first; swapping the order would lose it.
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// One-pole smoother: each call moves the output a fraction of the way to the input.
class LowPass {
public:
    double operator()(double x, double cutoff) {
        // The fraction follows from the cutoff: 18 Hz gives about 0.0026, 900 Hz about 0.12.
        double a = 1 - std::exp(-kTau * cutoff / kRate);
        y_ += a * (x - y_);
        return y_;
    }

private:
    double y_ = 0;
};

// Seconds is the time constant, not the length: the value is about 0.37 at t = seconds and
// approaches 0 without reaching it.
double Decay(double t, double seconds) {
    return std::exp(-t / seconds);
}
// Linear attack then exponential decay.
double Pluck(double t, double attack, double decay) {
    // Both branches give 1 at t = attack, so the envelope has no step there. With an attack of 0
    // the division is not reached for t >= 0.
    return t < attack ? t / attack : Decay(t - attack, decay);
}

// A sine with a frequency that may change over time (phase accumulated per sample).
Buffer Tone(double seconds, const std::function<double(double)>& freq,
            const std::function<double(double)>& amp) {
    Buffer b = Silence(seconds);
    double phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = TimeOf(i);
        // Adding up small steps keeps the wave continuous while freq changes; sin(kTau * freq(t) *
        // t) would bend the pitch away from freq.
        phase += kTau * freq(t) / kRate;
        b[i] = std::sin(phase) * amp(t);
    }
    return b;
}

// Bell-like partials of a base frequency, each decaying faster than the one below.
Buffer Bell(double seconds, double base, double decay, double level = 1.0) {
    static const double ratios[] = {1.0, 2.0, 2.76, 5.4, 8.93};
    Buffer b = Silence(seconds);
    for (int p = 0; p < 5; ++p) {
        // The top partial (p = 4) has a fifth of the level and decays 4.2 times faster. Its ratio
        // of 8.93 means a base above about 2469 Hz would push it past half the sample rate and
        // alias.
        double f = base * ratios[p], d = decay / (1 + p * 0.8), a = level / (1 + p);
        for (size_t i = 0; i < b.size(); ++i)
            b[i] += a * std::sin(kTau * f * TimeOf(i)) * Pluck(TimeOf(i), 0.002, d);
    }
    return b;
}

// Adds b, scaled by gain, starting at the given second. The start must not be negative, since it
// is cast to an unsigned index, and the two buffers must be different objects because the first
// may be resized.
void MixInto(Buffer& into, const Buffer& b, double at, double gain = 1.0) {
    size_t start = static_cast<size_t>(at * kRate);
    // Layers may run past the end: in Coin the second note ends at 0.07 + 0.4 = 0.47 s, so the
    // 0.45 s buffer grows.
    if (into.size() < start + b.size()) into.resize(start + b.size(), 0.0);
    for (size_t i = 0; i < b.size(); ++i)
        into[start + i] += b[i] * gain;
}

// Short fades at both ends so no sound starts or stops with a click.
void FadeEdges(Buffer& b, double seconds = 0.004) {
    // Half the length is the cap, so the two ramps cannot overlap in a very short buffer. The
    // default gives 176 samples.
    size_t n = std::min(b.size() / 2, static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < n; ++i) {
        double g = static_cast<double>(i) / n;
        b[i] *= g;
        b[b.size() - 1 - i] *= g;
    }
}

// Makes a loop seamless: the tail is cross-faded into the head and dropped.
void MakeLoop(Buffer& b, double crossfade) {
    size_t n = static_cast<size_t>(crossfade * kRate);
    // Too short for separate head and tail: the buffer is left as it is, without a cross-fade.
    if (b.size() < 2 * n) return;
    size_t tail = b.size() - n;
    for (size_t i = 0; i < n; ++i) {
        double g = static_cast<double>(i) / n;
        // At i = 0 the result is b[tail], the sample that followed the new last one, so the wrap
        // continues the original signal; by i = n - 1 it is almost all head.
        b[i] = b[i] * g + b[tail + i] * (1 - g);
    }
    b.resize(tail);
}

// Scales to a fixed peak, so levels inside a generator matter relative to each other, not
// absolutely. An all-zero buffer is left alone to avoid dividing by zero.
void Normalize(Buffer& b, double peak = 0.89) {
    double m = 0;
    for (double v : b)
        m = std::max(m, std::fabs(v));
    if (m > 0)
        for (double& v : b)
            v *= peak / m;
}

// --- the sounds -------------------------------------------------------------------------------

// Wood scraped by a blade: band-passed noise with a grainy, wandering roughness.
Buffer Carve(double seconds, uint32_t seed, double centre) {
    Noise noise(seed), grain(seed * 7 + 1);
    BandPass body, bite;
    LowPass rough;
    // The extra 0.25 s is used up by MakeLoop, so the result has the length asked for.
    Buffer b = Silence(seconds + 0.25);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = TimeOf(i);
        // The two sines move the centre by at most 23 percent: 900 stays within 693 to 1107 Hz.
        double wander =
            centre * (1 + 0.15 * std::sin(kTau * 0.7 * t + seed) + 0.08 * std::sin(kTau * 2.3 * t));
        double g = 0.55 + 0.45 * std::fabs(rough(grain(), 18));
        // Drawn once and fed to both filters, so body and bite colour the same noise.
        double n = noise();
        b[i] = (body(n, wander, 1.2) * 0.8 + bite(n, wander * 2.6, 4.0) * 0.35) * g;
    }
    MakeLoop(b, 0.25);
    return b;
}

Buffer Coin() {
    Buffer b = Silence(0.45);
    MixInto(b,
            Tone(
                0.1, [](double) { return 987.77; }, [](double t) { return Pluck(t, 0.002, 0.05); }),
            0.0);
    MixInto(b,
            Tone(
                0.4, [](double) { return 1318.51; }, [](double t) { return Pluck(t, 0.002, 0.12); }),
            0.07);
    return b;
}

// A rising breath of air.
Buffer Whoosh(double seconds, double from, double to, uint32_t seed) {
    Noise noise(seed);
    BandPass bp;
    Buffer b = Silence(seconds);
    for (size_t i = 0; i < b.size(); ++i) {
        double u = TimeOf(i) / seconds;
        // The exponent moves the peak forward: u to the 0.6 reaches 0.5 at u of about 0.31, so the
        // sound swells quickly and fades slowly.
        double env = std::sin(M_PI * std::pow(u, 0.6));
        // The sweep is even in pitch, not in Hz: 400 to 2400 passes about 980 halfway. With from
        // above to, as in 2600 to 500, it falls.
        b[i] = bp(noise(), from * std::pow(to / from, u), 2.0) * env * env;
    }
    return b;
}

Buffer SpiralBreak() {
    Noise noise(11);
    BandPass crack, ring;
    Buffer b = Silence(0.5);
    for (size_t i = 0; i < b.size(); ++i) {
        double t = TimeOf(i), n = noise();
        // One noise sample drives both layers: a wide crack gone within a few hundredths of a
        // second and a narrow, longer ring at 420 Hz.
        b[i] = crack(n, 2500, 1.0) * Decay(t, 0.012) * 2.0 + ring(n, 420, 8.0) * Pluck(t, 0.003, 0.09) * 3.0;
    }
    MixInto(b, Whoosh(0.3, 1800, 600, 12), 0.02, 0.5);
    return b;
}

Buffer WallBreak() {
    Noise noise(21), timing(22);
    Buffer b = Silence(0.9);
    for (int k = 0; k < 9; ++k) {
        // Hits are 0.07 s apart, shifted by up to 0.03 s either way. The first can land at -0.01,
        // which is why the start is clamped to 0 below.
        double at = 0.02 + k * 0.07 + 0.03 * timing();
        // A new filter per hit starts from rest, so nothing of the previous hit leaks in.
        LowPass lp;
        double cutoff = 900 - k * 60;
        Buffer hit = Silence(0.25);
        for (size_t i = 0; i < hit.size(); ++i)
            hit[i] = lp(noise(), cutoff) * Decay(TimeOf(i), 0.04);
        MixInto(b, hit, std::max(at, 0.0), 1.0 - k * 0.08);
    }
    return b;
}

Buffer Fail() {
    Buffer b = Bell(0.9, 311.13, 0.35, 0.8);  // a dull metallic clang
    // The tone under the clang slides down one octave, 392 to 196 Hz, over its 0.7 s.
    MixInto(b,
            Tone(
                0.7, [](double t) { return 392.0 * std::pow(0.5, t / 0.7); },
                [](double t) { return Pluck(t, 0.01, 0.3) * 0.6; }),
            0.12);
    return b;
}

Buffer Arpeggio(const std::vector<double>& notes, double step, double tail) {
    // Room for the last note, which starts at step * (size - 1) and lasts tail + step: four notes
    // at 0.11 with a 0.6 tail give 1.04 s. Earlier notes last two steps and overlap the next.
    Buffer b = Silence(step * notes.size() + tail);
    for (size_t k = 0; k < notes.size(); ++k) {
        double f = notes[k];
        bool last = k + 1 == notes.size();
        Buffer n = Tone(
            last ? tail + step : step * 2, [f](double) { return f; },
            [last](double t) { return Pluck(t, 0.004, last ? 0.35 : 0.12); });
        Buffer harmonic = Tone(
            n.size() / double(kRate), [f](double) { return 2 * f; },
            [last](double t) { return 0.3 * Pluck(t, 0.004, last ? 0.2 : 0.08); });
        MixInto(b, n, step * k);
        MixInto(b, harmonic, step * k);
    }
    return b;
}

Buffer FeverRise() {
    Noise noise(31);
    BandPass bp;
    Buffer b = Silence(1.4);
    double phase = 0;
    // The rise stops at 1.1 s; the bell and whoosh come in at 1.08, just before it ends.
    for (size_t i = 0; i < static_cast<size_t>(1.1 * kRate); ++i) {
        double u = TimeOf(i) / 1.1;
        double f = 200 * std::pow(6.0, u);
        // Phase is counted in cycles here, not radians as in Tone, so its fractional part gives
        // the saw directly.
        phase += f / kRate;
        double saw = 2 * (phase - std::floor(phase)) - 1;
        b[i] = (saw * 0.35 + bp(noise(), f * 3, 1.5) * 0.8) * u * u;
    }
    MixInto(b, Bell(0.4, 880, 0.15, 0.9), 1.08);
    MixInto(b, Whoosh(0.25, 3000, 500, 32), 1.08, 0.8);
    return b;
}

Buffer Tick(double freq, double seconds) {
    return Tone(
        seconds, [freq](double) { return freq; }, [](double t) { return Pluck(t, 0.001, 0.012); });
}

Buffer Click() {
    Noise noise(41);
    BandPass bp;
    Buffer b = Silence(0.05);
    for (size_t i = 0; i < b.size(); ++i)
        b[i] = bp(noise(), 3200, 2.0) * Decay(TimeOf(i), 0.004) * 2;
    MixInto(b, Tick(1800, 0.04), 0.0, 0.4);
    return b;
}

// A lid popping open.
Buffer Pop(double freq) {
    return Tone(
        0.3, [freq](double t) { return freq * (1 + 1.5 * Decay(t, 0.02)); },
        [](double t) { return Pluck(t, 0.001, 0.05); });
}

Buffer Firework() {
    // Timing has its own stream, so altering the crackle noise does not move the bursts.
    Noise noise(51), timing(52);
    Buffer b = Silence(1.3);
    LowPass thump;
    for (size_t i = 0; i < static_cast<size_t>(0.2 * kRate); ++i)
        b[i] = thump(noise(), 300) * Decay(TimeOf(i), 0.05) * 3;
    for (int k = 0; k < 40; ++k) {
        // Maps the noise from [-1, 1] to [0, 1], placing bursts between 0.25 and 1.15 s, after the
        // thump has ended at 0.2.
        double at = 0.25 + 0.9 * (timing() * 0.5 + 0.5);
        Buffer crackle = Silence(0.02);
        for (size_t i = 0; i < crackle.size(); ++i)
            crackle[i] = noise() * Decay(TimeOf(i), 0.003);
        MixInto(b, crackle, at, 0.5);
    }
    return b;
}

Buffer Shimmer(bool up) {
    Buffer b = Silence(0.7);
    for (int k = 0; k < 6; ++k) {
        // Six steps from 700 to about 2223 Hz; going down plays the same pitches in reverse.
        double f = 700 * std::pow(1.26, up ? k : 5 - k);
        MixInto(b,
                Tone(
                    0.35, [f](double t) { return f * (1 + 0.01 * std::sin(kTau * 9 * t)); },
                    [](double t) { return Pluck(t, 0.01, 0.1) * 0.5; }),
                k * 0.06);
    }
    return b;
}

Buffer Bubble() {
    return Tone(
        0.25, [](double t) { return 300 + 900 * (1 - Decay(t, 0.05)); },
        [](double t) { return Pluck(t, 0.003, 0.05); });
}

struct Sound {
    const char* file;
    std::function<Buffer()> make;
    // Tells main to skip the edge fades. It does not make the sound loop: the generator must do
    // that itself, as Carve does with MakeLoop.
    bool loop;
};

// Entries hold functions, so listing the names synthesizes nothing.
std::vector<Sound> Sounds() {
    return {
        {"carve_a.wav", [] { return Carve(4.0, 1, 900); }, true},
        {"carve_b.wav", [] { return Carve(3.5, 2, 1050); }, true},
        {"carve_c.wav", [] { return Carve(4.5, 3, 800); }, true},
        {"coin.wav", Coin, false},
        {"jump.wav", [] { return Whoosh(0.32, 400, 2400, 5); }, false},
        {"spiral_break.wav", SpiralBreak, false},
        {"wall_break.wav", WallBreak, false},
        {"fail.wav", Fail, false},
        {"success.wav",
         [] {
             return Arpeggio({523.25, 659.25, 783.99, 1046.5}, 0.11, 0.6);
         },
         false},
        {"unlock.wav", [] { return Bell(0.9, 1174.66, 0.3); }, false},
        {"fever_rise.wav", FeverRise, false},
        {"fever_step.wav",
         [] {
             return Arpeggio({880, 1318.51}, 0.06, 0.25);
         },
         false},
        {"fever_tick.wav", [] { return Tick(2400, 0.06); }, false},
        {"button_click.wav", Click, false},
        {"box_open.wav", [] { return Pop(520); }, false},
        {"box_jackpot.wav",
         [] {
             Buffer b = Pop(520);
             MixInto(b, Arpeggio({783.99, 987.77, 1174.66, 1567.98}, 0.09, 0.5), 0.12, 0.8);
             return b;
         },
         false},
        {"near_miss.wav", [] { return Whoosh(0.5, 2600, 500, 6); }, false},
        {"firework.wav", Firework, false},
        {"shield_on.wav", [] { return Shimmer(true); }, false},
        {"shield_off.wav", [] { return Shimmer(false); }, false},
        {"bubble.wav", Bubble, false},
    };
}

engine::PcmData ToPcm(const Buffer& b) {
    engine::PcmData pcm;
    pcm.channels = 1;
    pcm.sampleRate = kRate;
    pcm.samples.reserve(b.size());
    for (double v : b)
        pcm.samples.push_back(static_cast<int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767)));
    return pcm;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: synth_sounds OUTPUT_DIR | --list\n");
        return 2;
    }
    std::string arg = argv[1];
    if (arg == "--list") {
        for (const Sound& s : Sounds())
            std::printf("%s\n", s.file);
        return 0;
    }
    std::error_code ec;
    std::filesystem::create_directories(arg, ec);
    // The error code is tested rather than the return value, which is also false when the folder
    // already exists.
    if (ec) {
        std::fprintf(stderr, "synth_sounds: cannot create %s: %s\n", arg.c_str(), ec.message().c_str());
        return 1;
    }
    for (const Sound& s : Sounds()) {
        Buffer b = s.make();
        // The peak is measured before the fades, so a sound that is loudest in its first 4 ms ends
        // up below 0.89.
        Normalize(b);
        if (!s.loop) FadeEdges(b);  // a loop's ends already meet
        std::string path = (std::filesystem::path(arg) / s.file).string();
        if (!engine::WavFile::Write(path, ToPcm(b))) {
            std::fprintf(stderr, "synth_sounds: cannot write %s\n", path.c_str());
            // Stops at the first failed write; files written before it stay in the folder.
            return 1;
        }
    }
    return 0;
}
