#include "cuesynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orv::cuesynth {

namespace {

constexpr double Tau = 2 * std::numbers::pi;

// A mix buffer. With wrap set, sound that runs past the end continues at the
// start, so that the buffer repeats without a seam.
struct Track
{
    std::vector<double> s;
    bool wrap = false;

    explicit Track(double seconds, bool wraps = false) : s(std::size_t(seconds * Rate)), wrap(wraps) {}

    void add(std::size_t i, double v)
    {
        if (wrap)
            s[i % s.size()] += v;
        else if (i < s.size())
            s[i] += v;
    }
    // For a repeating track, a frequency whose cycles fit the track exactly.
    double fit(double f) const { return wrap ? std::round(f * double(s.size()) / Rate) * Rate / double(s.size()) : f; }
};

// Attack, then exponential decay; silent after len seconds.
double envelope(double t, double attack, double decay, double len, double release = 0.05)
{
    if (t < 0 || t >= len)
        return 0;
    double a = t < attack ? t / attack : std::exp(-(t - attack) / decay);
    if (t > len - release)
        a *= (len - t) / release;
    return a;
}

// A bell or glockenspiel: harmonic partials that die away faster upwards.
void bell(Track &tr, double at, int note, double gain, double len = 1.6)
{
    const double f = tr.fit(noteFrequency(note));
    const double parts[][3] = {{1, 1.0, 0.55}, {2, 0.35, 0.25}, {3, 0.12, 0.12}, {4, 0.05, 0.07}};
    const std::size_t start = std::size_t(at * Rate);
    for (std::size_t i = 0; i < std::size_t(len * Rate); ++i) {
        const double t = double(i) / Rate;
        double v = 0;
        for (const auto &p : parts)
            v += p[1] * envelope(t, 0.004, p[2], len, 0.08) * std::sin(Tau * f * p[0] * t);
        tr.add(start + i, gain * v);
    }
}

// A soft brass voice: harmonics falling as 1/n, a slow swell, light vibrato.
void brass(Track &tr, double at, int note, double gain, double len, double attack = 0.04, double vibrato = 0.0)
{
    const double f = tr.fit(noteFrequency(note));
    const std::size_t start = std::size_t(at * Rate);
    double phase = 0;
    for (std::size_t i = 0; i < std::size_t(len * Rate); ++i) {
        const double t = double(i) / Rate;
        const double inst = f * (1 + vibrato * std::sin(Tau * 5.5 * t) * std::min(1.0, t / 0.3));
        phase += Tau * inst / Rate;
        double v = 0;
        // Brighter while loud: upper harmonics follow the swell.
        const double bright = std::min(1.0, t / attack);
        for (int n = 1; n <= 8; ++n)
            v += (n == 1 ? 1.0 : bright / n) * std::sin(n * phase) / 1.6;
        const double env = t < attack ? t / attack : 1.0;
        const double rel = std::min(1.0, (len - t) / 0.12);
        tr.add(start + i, gain * v * env * std::max(0.0, rel));
    }
}

// A low drum: a sine that falls in pitch, quickly gone.
void thump(Track &tr, double at, double gain, double from = 110, double to = 50)
{
    const std::size_t start = std::size_t(at * Rate);
    double phase = 0;
    for (std::size_t i = 0; i < std::size_t(0.35 * Rate); ++i) {
        const double t = double(i) / Rate;
        phase += Tau * (to + (from - to) * std::exp(-t / 0.04)) / Rate;
        tr.add(start + i, gain * envelope(t, 0.002, 0.09, 0.35) * std::sin(phase));
    }
}

// A held chord for the bed under the question: sines on frequencies that fit
// the repeating track, with a slow swell that also fits it.
void pad(Track &tr, const std::vector<int> &notes, double gain)
{
    const double len = double(tr.s.size()) / Rate;
    for (int note : notes) {
        const double f = tr.fit(noteFrequency(note));
        for (std::size_t i = 0; i < tr.s.size(); ++i) {
            const double t = double(i) / Rate;
            const double swell = 0.75 + 0.25 * std::sin(Tau * t / len);
            tr.add(i, gain * swell * (std::sin(Tau * f * t) + 0.25 * std::sin(Tau * 2 * f * t)));
        }
    }
}

// A muted tick: a short burst of a high partial.
void tick(Track &tr, double at, double gain)
{
    const std::size_t start = std::size_t(at * Rate);
    const double f = tr.fit(noteFrequency(100));
    for (std::size_t i = 0; i < std::size_t(0.05 * Rate); ++i) {
        const double t = double(i) / Rate;
        tr.add(start + i, gain * envelope(t, 0.001, 0.008, 0.05, 0.01) * std::sin(Tau * f * t));
    }
}

// Scales to the given peak (a fraction of full scale) and rounds to 16 bits;
// a cue that ends fades its last milliseconds so it stops without a click.
std::vector<int16_t> finish(Track tr, double peak)
{
    if (!tr.wrap) {
        const std::size_t fade = std::min<std::size_t>(tr.s.size(), Rate / 40);
        for (std::size_t i = 0; i < fade; ++i)
            tr.s[tr.s.size() - 1 - i] *= double(i) / double(fade);
    }
    double max = 0;
    for (double v : tr.s)
        max = std::max(max, std::abs(v));
    const double scale = max > 0 ? peak * 32767 / max : 0;
    std::vector<int16_t> out(tr.s.size());
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = int16_t(std::clamp(std::lround(tr.s[i] * scale), -32767L, 32767L));
    return out;
}

// Note numbers: C4 = 60.
enum : int { C3 = 48, Eb3 = 51, E3 = 52, F3 = 53, Fs3 = 54, G3 = 55, A3 = 57, B3 = 59, C4 = 60, D4 = 62,
             E4 = 64, F4 = 65, G4 = 67, A4 = 69, B4 = 71, C5 = 72, D5 = 74, E5 = 76, G5 = 79, C6 = 84,
             A2 = 45, D3 = 50, G2 = 43, E2 = 40 };

// The welcome and the winner: a rising C major arpeggio over a brass chord.
std::vector<int16_t> startCue()
{
    Track tr(2.8);
    const int run[] = {C5, E5, G5, C6};
    for (int i = 0; i < 4; ++i)
        bell(tr, 0.12 * i, run[i], 0.5, 1.8);
    for (int n : {C4, E4, G4, C5})
        brass(tr, 0.45, n, 0.22, 2.2, 0.25, 0.004);
    brass(tr, 0.45, C3, 0.25, 2.2, 0.25);
    thump(tr, 0.45, 0.5);
    bell(tr, 0.95, G5, 0.25, 1.5);
    bell(tr, 1.1, C6, 0.3, 1.6);
    return finish(tr, 0.45);
}

// Before each question: a short tense hit, held briefly (input waits for it).
std::vector<int16_t> startQuestionCue()
{
    Track tr(0.75);
    thump(tr, 0.0, 0.8, 120, 45);
    for (int n : {A2, E3, A3, C4})
        brass(tr, 0.0, n, 0.25, 0.72, 0.02);
    bell(tr, 0.0, A4, 0.25, 0.7);
    return finish(tr, 0.45);
}

// Under the open question: four seconds (eight beats at 120 a minute) of a
// quiet A minor bed with a heartbeat and a ticking clock, made to repeat.
std::vector<int16_t> loopCue()
{
    Track tr(4.0, true);
    pad(tr, {A2, E3, C4}, 0.12);
    const double beat = 0.5;
    for (int b = 0; b < 8; ++b) {
        thump(tr, b * beat, 0.55, 90, 45);
        thump(tr, b * beat + 0.16, 0.3, 80, 45);
        tick(tr, b * beat + 0.25, 0.06);
    }
    // A quiet plucked figure, once round the chord.
    const int figure[] = {A3, C4, E4, B3, A3, C4, E4, D4};
    for (int i = 0; i < 8; ++i)
        bell(tr, i * beat + 0.25, figure[i] + 12, 0.12, 0.45);
    return finish(tr, 0.35);
}

// "Is that your final answer?": a low hit and a swelling, unresolved chord.
std::vector<int16_t> finalAnswerCue()
{
    Track tr(2.3);
    thump(tr, 0.0, 0.7, 100, 40);
    for (int n : {D3, A3, E4, F4})
        brass(tr, 0.0, n, 0.2, 2.25, 0.6, 0.006);
    bell(tr, 0.0, D5, 0.2, 1.2);
    return finish(tr, 0.45);
}

// A right answer: a bright G major arpeggio and chord.
std::vector<int16_t> correctCue()
{
    Track tr(2.0);
    const int run[] = {G4, B4, D5, G5};
    for (int i = 0; i < 4; ++i)
        bell(tr, 0.09 * i, run[i], 0.5, 1.4);
    for (int n : {G3, B3, D4, G4})
        brass(tr, 0.3, n, 0.2, 1.65, 0.08, 0.004);
    thump(tr, 0.3, 0.4);
    return finish(tr, 0.45);
}

// A wrong answer: a sad brass phrase stepping down by semitones.
std::vector<int16_t> wrongCue()
{
    Track tr(1.9);
    const int fall[] = {G3, Fs3, F3};
    for (int i = 0; i < 3; ++i)
        brass(tr, 0.3 * i, fall[i], 0.5, 0.32, 0.03);
    brass(tr, 0.9, E3, 0.5, 1.0, 0.03, 0.012);
    brass(tr, 0.9, E2, 0.2, 1.0, 0.03);
    return finish(tr, 0.45);
}

} // namespace

double noteFrequency(int midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0); }

std::vector<Cue> makeCues()
{
    return {
        {QStringLiteral("start.wav"), startCue()},
        {QStringLiteral("startq.wav"), startQuestionCue()},
        {QStringLiteral("loop.wav"), loopCue(), true},
        {QStringLiteral("ansq.wav"), finalAnswerCue()},
        {QStringLiteral("correct.wav"), correctCue()},
        {QStringLiteral("wrong.wav"), wrongCue()},
    };
}

QByteArray waveFile(const std::vector<int16_t> &samples, int rate)
{
    QByteArray f;
    auto u32 = [&f](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            f.append(char((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&f](uint16_t v) {
        f.append(char(v & 0xFF));
        f.append(char(v >> 8));
    };
    const uint32_t data = uint32_t(samples.size() * 2);
    f += "RIFF";
    u32(36 + data);
    f += "WAVEfmt ";
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(uint32_t(rate));
    u32(uint32_t(rate * 2));
    u16(2);
    u16(16);
    f += "data";
    u32(data);
    for (int16_t s : samples)
        u16(uint16_t(s));
    return f;
}

} // namespace orv::cuesynth
