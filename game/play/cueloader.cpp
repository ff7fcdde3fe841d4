#include "cueloader.h"

#include "sdlaudio.h"

#include <QFile>
#include <cstring>
#include <vector>

namespace orv {

namespace {

// Takes ownership of a stream SDL_LoadWAV_RW closes.
std::shared_ptr<const CueBuffer> load(const SdlAudio &sdl, SDL_RWops *stream)
{
    if (!stream)
        return nullptr;
    SDL_AudioSpec source{};
    Uint8 *data = nullptr;
    Uint32 length = 0;
    if (!sdl.SDL_LoadWAV_RW(stream, 1, &source, &data, &length))
        return nullptr;
    if (length == 0) {
        // No sound: a cue that ends as it begins, in any format. The buffer
        // may be null, which memcpy must not get even for nothing, and
        // SDL_ConvertAudio refuses an empty one.
        sdl.SDL_FreeWAV(data);
        return std::make_shared<CueBuffer>();
    }

    SDL_AudioCVT cvt{};
    const int needed = sdl.SDL_BuildAudioCVT(&cvt, source.format, source.channels, source.freq, AUDIO_S16SYS, 2, CueRate);
    if (needed < 0) {
        sdl.SDL_FreeWAV(data);
        return nullptr;
    }
    // SDL_ConvertAudio works in place in a buffer len_mult times the input.
    // A header with an absurd rate would ask for gigabytes: such a file is
    // not a cue (the cap is some six minutes of output).
    constexpr double MaxBuffer = 64.0 * 1024 * 1024;
    if (double(length) * (needed ? cvt.len_mult : 1) > MaxBuffer) {
        sdl.SDL_FreeWAV(data);
        return nullptr;
    }
    std::vector<uint8_t> work(std::size_t(length) * std::size_t(needed ? cvt.len_mult : 1));
    std::memcpy(work.data(), data, length);
    sdl.SDL_FreeWAV(data);
    std::size_t bytes = length;
    if (needed) {
        cvt.buf = work.data();
        cvt.len = int(length);
        if (sdl.SDL_ConvertAudio(&cvt) < 0)
            return nullptr;
        bytes = std::size_t(cvt.len_cvt);
    }
    auto cue = std::make_shared<CueBuffer>();
    const std::size_t frames = bytes / (2 * sizeof(int16_t));
    // Less than a frame (a resampled handful of samples) leaves no buffer.
    if (frames > 0) {
        cue->samples.resize(frames * 2);
        std::memcpy(cue->samples.data(), work.data(), frames * 2 * sizeof(int16_t));
    }
    return cue;
}

uint32_t le32(const QByteArray &b, qsizetype at)
{
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | uint8_t(b[at + i]);
    return v;
}

void setLe32(QByteArray &b, qsizetype at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xFF);
}

// Where the first chunk lies in each form the audio library reads: after a
// RIFF header and its form type, or after the form type alone (a file whose
// RIFF header is missing). -1 for bytes it would refuse anyway.
qsizetype firstChunk(const QByteArray &b)
{
    if (b.startsWith("RIFF"))
        return b.size() >= 12 && b.mid(8, 4) == "WAVE" ? 12 : -1;
    return b.startsWith("WAVE") ? 4 : -1;
}

// The library allocates what a chunk header declares before it reads; a
// damaged header could ask for gigabytes. Every chunk it could reach (it may
// walk past the RIFF size) is cut to what the file holds, as a truncated
// file would be read anyway. False for bytes the library does not read.
bool fitChunks(QByteArray &b)
{
    const qsizetype first = firstChunk(b);
    if (first < 0)
        return false;
    const qsizetype size = b.size();
    if (first == 12 && le32(b, 4) > uint32_t(size - 8))
        setLe32(b, 4, uint32_t(size - 8));
    qsizetype pos = first;
    while (pos + 8 <= size) {
        const uint64_t length = le32(b, pos + 4);
        const uint64_t room = uint64_t(size - pos - 8);
        if (length > room) {
            setLe32(b, pos + 4, uint32_t(room));
            return true;
        }
        pos += 8 + qsizetype(length) + qsizetype(length & 1);
    }
    return true;
}

// Larger files are no cues (an hour of CD sound is 600 MB).
constexpr qint64 MaxFile = 64 * 1024 * 1024;

} // namespace

std::shared_ptr<const CueBuffer> loadCueFile(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly) || f.size() > MaxFile)
        return nullptr;
    return loadCueBytes(f.read(MaxFile));
}

std::shared_ptr<const CueBuffer> loadCueBytes(const QByteArray &bytes)
{
    if (bytes.isEmpty() || bytes.size() > MaxFile)
        return nullptr;
    QByteArray fitted = bytes;
    if (!fitChunks(fitted))
        return nullptr;
    const SdlAudio *sdl = sdlAudio();
    if (!sdl)
        return nullptr;
    return load(*sdl, sdl->SDL_RWFromConstMem(fitted.constData(), int(fitted.size())));
}

} // namespace orv
