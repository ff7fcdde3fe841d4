/*
 * Builds PCM wave files from known samples and reads back the raw stereo frames written by SDL's
 * disk driver, so a test can find where sound starts and compare frames. writeWav turns a flat
 * sample list into a RIFF file, and interleave makes that list from left/right Frame pairs for a
 * two-channel file. readRaw goes the other way, turning captured bytes into Frames that firstSound
 * and near then examine.
 */
#pragma once
// Wave files with known samples and the raw output of SDL's disk driver.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QtEndian>
#include <cstdint>
#include <vector>

namespace soundkit {

struct Frame
{
    int l = 0;
    int r = 0;
};

// A PCM wave file: interleaved 16-bit samples (or 8-bit when bits is 8).
inline bool writeWav(const QString &path, const std::vector<int16_t> &samples, int channels, int rate, int bits = 16)
{
    QByteArray data;
    for (int16_t s : samples) {
        if (bits == 8) {
            // 8-bit wave data is unsigned, so only the high byte of the sample is kept and shifted
            // up by 128: -32768 becomes 0, 0 becomes 128 and 32767 becomes 255.
            data.append(char(uint8_t((s >> 8) + 128)));
        } else {
            // The cast to unsigned keeps the two's-complement bits of negative samples, written
            // low byte first as the wave format stores them.
            const uint16_t u = uint16_t(s);
            data.append(char(u & 0xFF));
            data.append(char(u >> 8));
        }
    }
    auto u32 = [](QByteArray &b, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b.append(char((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [](QByteArray &b, uint16_t v) {
        b.append(char(v & 0xFF));
        b.append(char(v >> 8));
    };
    QByteArray f = "RIFF";
    // The RIFF size counts what follows this field: the 4-byte WAVE tag, the 24-byte fmt chunk and
    // the 8-byte data header make 36, plus the sample bytes.
    u32(f, uint32_t(36 + data.size()));
    f += "WAVEfmt ";
    u32(f, 16);
    u16(f, 1);
    u16(f, uint16_t(channels));
    u32(f, uint32_t(rate));
    // Byte rate and block align follow from the format; 44100 Hz stereo 16-bit gives 176400 bytes
    // a second and 4 bytes a frame.
    u32(f, uint32_t(rate * channels * bits / 8));
    u16(f, uint16_t(channels * bits / 8));
    u16(f, uint16_t(bits));
    f += "data";
    u32(f, uint32_t(data.size()));
    f += data;
    QFile out(path);
    return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(f) == f.size();
}

inline std::vector<int16_t> interleave(const QList<Frame> &frames)
{
    std::vector<int16_t> s;
    for (const Frame &f : frames) {
        s.push_back(int16_t(f.l));
        s.push_back(int16_t(f.r));
    }
    return s;
}

// Every frame SDL's disk driver wrote (16-bit stereo, native order).
inline QList<Frame> readRaw(const QString &path)
{
    QFile f(path);
    QList<Frame> frames;
    if (!f.open(QIODevice::ReadOnly))
        return frames;
    const QByteArray b = f.readAll();
    const auto *p = reinterpret_cast<const int16_t *>(b.constData());
    // b.size() / 2 is the count of 16-bit samples, taken two at a time in the machine's own order,
    // so an odd trailing sample or byte is dropped.
    for (qsizetype i = 0; i + 1 < b.size() / 2; i += 2)
        frames.append({p[i], p[i + 1]});
    return frames;
}

inline qsizetype firstSound(const QList<Frame> &frames, qsizetype from = 0)
{
    // Returns the first frame at or after from with either channel nonzero, or -1 when everything
    // from there on is silent.
    for (qsizetype i = from; i < frames.size(); ++i)
        if (frames[i].l || frames[i].r)
            return i;
    return -1;
}

// A difference of at most one on each channel still counts as the same frame.
inline bool near(const Frame &a, const Frame &b) { return std::abs(a.l - b.l) <= 1 && std::abs(a.r - b.r) <= 1; }

} // namespace soundkit
