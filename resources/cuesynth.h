#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace orv::cuesynth {

inline constexpr int Rate = 44100;

// One of the game's sound cues: its file name in the program folder and its
// samples (mono, 16-bit, Rate per second).
struct Cue
{
    QString file;
    std::vector<int16_t> samples;
    bool loops = false;
};

// The six cues, synthesised: equal-tempered notes, no clipping.
std::vector<Cue> makeCues();

// Equal temperament, A4 (note 69) = 440 Hz.
double noteFrequency(int midiNote);

// A mono 16-bit PCM wave file.
QByteArray waveFile(const std::vector<int16_t> &samples, int rate = Rate);

} // namespace orv::cuesynth
