#pragma once
#include "cuemixer.h"
#include "cueloader.h"
#include "soundcues.h"
#include "wavevolume.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

class QTimer;
struct SDL_AudioSpec;
struct SDL_semaphore;

namespace orv {

class SettingsStore;

// The game's sound output: SDL audio with our own one-cue mixer. The volume
// is kept in the settings store ("Options"/"Volume") and applied by the mixer.
// Without a usable audio device the game runs silently on SDL's dummy driver.
class SdlSoundCues : public SoundCues, public WaveVolume
{
public:
    static constexpr int Rate = CueRate;
    // Frames per callback: small enough that a cue starts within a few
    // milliseconds of the call.
    static constexpr int BufferFrames = 256;

    // OnFirstCue keeps the audio device (and SDL's mixing thread) closed until
    // a cue is played: a game with sounds off never wakes up for audio, and
    // start-up does not wait for the device.
    enum class Open { Now, OnFirstCue };
    explicit SdlSoundCues(SettingsStore *settings, Open when = Open::Now);
    ~SdlSoundCues() override;
    SdlSoundCues(const SdlSoundCues &) = delete;
    SdlSoundCues &operator=(const SdlSoundCues &) = delete;

    void PlayCue(const QString &file, int flags) override;
    // Reads and converts a cue ahead of its first call, so the call only
    // swaps it in. A cue whose file changes later is read again.
    // Reads the cues ahead on a thread of its own, so that nothing waits for
    // them and the first play of each only takes it.
    void preload(const QStringList &files);
    // Returns once a read-ahead under way has finished.
    void waitForReadAhead();
    void StopSounds() override;

    bool GetVolume(uint32_t &volume) override;
    bool SetVolume(uint32_t volume) override;
    bool KeepVolume() override;

    // Ends the output; the cues are silent from then on.
    void close();

    // How long the device runs on in silence after the last cue ends before
    // it is closed (SDL's mixing thread ends with it); the next cue opens it
    // again.
    static constexpr int IdleCloseMs = 1000;
    void setIdleClose(int ms) { m_idleCloseMs = ms; }
    // Whether the device is closed for want of a cue, ready to open again.
    bool isResting() const { return m_resting; }

    // Whether an audio output (a real one or the silent fallback) is there:
    // open, or resting until the next cue.
    bool isOpen() const { return m_device != 0 || m_resting; }
    // The name of the SDL driver in use ("" without a device).
    QString driverName() const { return m_driver; }
    // The file of the cue that is sounding now, "" when silent.
    QString playingFile() const;
    // The file of the latest cue started, sounding or not; "" after a stop
    // or an unplayable file.
    QString lastCue() const { return m_playingFile; }
    // The output frame at which the latest cue or stop took effect.
    uint64_t lastSwitch() const { return m_lastSwitch; }
    // Frames the mixer has handed to the device since it opened (while the
    // device is first paused, SDL writes silence of its own before these).
    uint64_t framesPlayed() const { return m_mixer.framesMixed(); }

    // A cue as the mixer plays it, converted to the device format; null for
    // a missing or unreadable file.
    static std::shared_ptr<const CueBuffer> loadCue(const QString &file);

private:
    static void callback(void *self, uint8_t *stream, int len);
    SDL_AudioSpec wantedSpec();
    bool openDevice();
    std::shared_ptr<const CueBuffer> cachedCue(const QString &file);
    void waitForEnd(uint64_t generation, std::size_t frames);
    // Closes the device once the cue playing now (none, or one of frames
    // frames) has ended and the idle time has passed; a loop never rests.
    void restWhenSilent(std::size_t frames);
    void restIfSilent();

    struct CacheEntry
    {
        qint64 size = -1;
        QDateTime modified;
        std::shared_ptr<const CueBuffer> cue;
    };

    SettingsStore *m_settings;
    CueMixer m_mixer;
    std::optional<uint32_t> m_unkeptVolume;
    uint32_t m_device = 0;
    bool m_ownAudioInit = false; // the dummy fallback, started by hand
    bool m_subsystem = false;
    bool m_openTried = false; // once: a failed or closed output stays silent
    QString m_driver;
    SDL_semaphore *m_tick = nullptr; // posted after a callback while someone waits
    std::atomic<bool> m_waiting{false};
    std::shared_ptr<const CueBuffer> m_playing;
    QString m_playingFile;
    uint64_t m_lastSwitch = 0;
    QHash<QString, CacheEntry> m_cache;
    int m_idleCloseMs = IdleCloseMs;
    std::unique_ptr<QTimer> m_idle;
    bool m_paused = false; // reopened, held until a cue is in place
    bool m_resting = false; // closed while idle; the next cue reopens
    std::thread m_preloader;
    std::mutex m_preloadedLock;
    QHash<QString, CacheEntry> m_preloaded; // guarded by m_preloadedLock
};

} // namespace orv
