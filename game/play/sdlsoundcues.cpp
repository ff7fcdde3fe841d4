#include "sdlsoundcues.h"

#include "cueloader.h"
#include "sdlaudio.h"
#include "settingsstore.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <charconv>
#include <cstring>
#include <utility>

namespace orv {

namespace {

// A lock of the audio thread for the few instructions of a cue swap.
class DeviceLock
{
public:
    explicit DeviceLock(SDL_AudioDeviceID device) : m_device(device)
    {
        if (m_device)
            sdlAudio()->SDL_LockAudioDevice(m_device);
    }
    ~DeviceLock()
    {
        if (m_device)
            sdlAudio()->SDL_UnlockAudioDevice(m_device);
    }
    DeviceLock(const DeviceLock &) = delete;
    DeviceLock &operator=(const DeviceLock &) = delete;

private:
    SDL_AudioDeviceID m_device;
};

} // namespace

SdlSoundCues::SdlSoundCues(SettingsStore *settings, Open when) : m_settings(settings)
{
    uint32_t volume = CueMixer::FullVolume;
    if (GetVolume(volume))
        m_mixer.setVolume(volume);
    if (when == Open::Now)
        openDevice();
}

SdlSoundCues::~SdlSoundCues()
{
    if (m_preloader.joinable())
        m_preloader.join();
    close();
    if (m_tick)
        sdlAudio()->SDL_DestroySemaphore(m_tick); // made with the device: SDL is loaded
}

void SdlSoundCues::close()
{
    m_openTried = true;
    m_idle.reset();
    m_paused = false;
    m_resting = false;
    if (m_device)
        sdlAudio()->SDL_CloseAudioDevice(m_device); // waits for the audio thread
    m_device = 0;
    if (m_ownAudioInit)
        sdlAudio()->SDL_AudioQuit();
    m_ownAudioInit = false;
    if (m_subsystem)
        sdlAudio()->SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_subsystem = false;
    m_playing.reset();
    m_playingFile.clear();
}

SDL_AudioSpec SdlSoundCues::wantedSpec()
{
    SDL_AudioSpec want{};
    want.freq = Rate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = BufferFrames;
    want.callback = &SdlSoundCues::callback;
    want.userdata = this;
    return want;
}

bool SdlSoundCues::openDevice()
{
    if (m_device)
        return true;
    if (m_resting) {
        // Back from an idle close: the same driver, the same format. SDL opens
        // a device paused, so the cue is in place before the first buffer.
        m_resting = false;
        const SDL_AudioSpec want = wantedSpec();
        SDL_AudioSpec have{};
        m_device = sdlAudio()->SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        m_paused = m_device != 0;
        return m_device != 0;
    }
    if (m_openTried)
        return false;
    m_openTried = true;
    const SdlAudio *sdl = sdlAudio();
    if (!sdl)
        return false; // no SDL on this machine: silence
    m_tick = sdl->SDL_CreateSemaphore(0);
    // Qt owns the process's signals; SDL must leave them alone.
    sdl->SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    sdl->SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Orvanta");

    const SDL_AudioSpec want = wantedSpec();
    SDL_AudioSpec have{};

    if (sdl->SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        m_subsystem = true;
        // No changes allowed: SDL converts to the hardware, the mixer always
        // writes this one format.
        m_device = sdl->SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (!m_device) {
            sdl->SDL_QuitSubSystem(SDL_INIT_AUDIO);
            m_subsystem = false;
        }
    }
    if (!m_device && !sdl->SDL_WasInit(SDL_INIT_AUDIO)) {
        // A machine without sound: the game runs on, silently.
        if (sdl->SDL_AudioInit("dummy") == 0) {
            m_ownAudioInit = true;
            m_device = sdl->SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        }
    }
    if (!m_device)
        return false;
    if (const char *name = sdl->SDL_GetCurrentAudioDriver())
        m_driver = QString::fromLatin1(name);
    sdl->SDL_PauseAudioDevice(m_device, 0);
    return true;
}

void SdlSoundCues::callback(void *self, uint8_t *stream, int len)
{
    auto *s = static_cast<SdlSoundCues *>(self);
    s->m_mixer.mix(reinterpret_cast<int16_t *>(stream), len / int(2 * sizeof(int16_t)));
    if (s->m_waiting.load(std::memory_order_acquire))
        sdlAudio()->SDL_SemPost(s->m_tick);
}

std::shared_ptr<const CueBuffer> SdlSoundCues::loadCue(const QString &file) { return loadCueFile(file); }

void SdlSoundCues::preload(const QStringList &files)
{
    if (m_preloader.joinable())
        m_preloader.join();
    m_preloader = std::thread([this, files] {
        for (const QString &file : files) {
            const QFileInfo info(file);
            if (!info.isFile())
                continue;
            CacheEntry entry{info.size(), info.lastModified(), loadCue(file)};
            const std::lock_guard lock(m_preloadedLock);
            m_preloaded.insert(file, std::move(entry));
        }
    });
}

void SdlSoundCues::waitForReadAhead()
{
    if (m_preloader.joinable())
        m_preloader.join();
}

std::shared_ptr<const CueBuffer> SdlSoundCues::cachedCue(const QString &file)
{
    const QFileInfo info(file);
    if (!info.isFile()) {
        m_cache.remove(file);
        return nullptr;
    }
    {
        // What the read-ahead finished joins the cache.
        const std::lock_guard lock(m_preloadedLock);
        const auto ready = m_preloaded.find(file);
        if (ready != m_preloaded.end()) {
            m_cache.insert(file, *ready);
            m_preloaded.erase(ready);
        }
    }
    auto it = m_cache.find(file);
    if (it != m_cache.end() && it->size == info.size() && it->modified == info.lastModified())
        return it->cue;
    CacheEntry entry{info.size(), info.lastModified(), loadCue(file)};
    m_cache.insert(file, entry);
    return entry.cue;
}

void SdlSoundCues::PlayCue(const QString &file, int flags)
{
    if (flags & Purge) {
        StopSounds();
        return;
    }
    if (!openDevice())
        return;
    std::shared_ptr<const CueBuffer> cue = cachedCue(file);
    // Sync looping would never return; a loop always plays on its own.
    const bool loop = flags & Loop;
    uint64_t generation = 0;
    std::shared_ptr<const CueBuffer> previous;
    {
        DeviceLock lock(m_device);
        // A missing file still ends the cue before it.
        generation = m_mixer.start(cue.get(), loop);
        previous = std::exchange(m_playing, cue);
        m_lastSwitch = m_mixer.framesMixed();
    }
    if (m_paused && cue) {
        // The cue is in place first: the device's next buffer holds it.
        sdlAudio()->SDL_PauseAudioDevice(m_device, 0);
        m_paused = false;
    }
    m_playingFile = cue ? file : QString();
    previous.reset(); // freed here, never on the audio thread
    if (cue && !loop && !(flags & Async)) {
        waitForEnd(generation, cue->frames());
        restWhenSilent(0);
    } else if (loop && cue) {
        if (m_idle)
            m_idle->stop();
    } else {
        restWhenSilent(cue ? cue->frames() : 0);
    }
}

void SdlSoundCues::restWhenSilent(std::size_t frames)
{
    if (!m_device)
        return;
    if (!m_idle) {
        m_idle = std::make_unique<QTimer>();
        m_idle->setSingleShot(true);
        m_idle->callOnTimeout([this] { restIfSilent(); });
    }
    m_idle->start(int(qint64(frames) * 1000 / Rate) + m_idleCloseMs);
}

void SdlSoundCues::restIfSilent()
{
    bool silent = false;
    {
        DeviceLock lock(m_device);
        silent = !m_mixer.current();
    }
    if (!silent) {
        restWhenSilent(0); // a device that played slow: look again
        return;
    }
    // Closed, not paused: a paused device's thread still wakes for every
    // buffer. The audio subsystem stays up, so the next cue opens in a few
    // milliseconds.
    sdlAudio()->SDL_CloseAudioDevice(m_device);
    m_device = 0;
    m_paused = false;
    m_resting = true;
}

void SdlSoundCues::waitForEnd(uint64_t generation, std::size_t frames)
{
    // A device that stops asking for samples must not hang the game.
    const qint64 limit = qint64(frames) * 1000 / Rate + 2000;
    QElapsedTimer clock;
    clock.start();
    while (sdlAudio()->SDL_SemTryWait(m_tick) == 0) {
    }
    m_waiting.store(true, std::memory_order_release);
    while (!m_mixer.endedBefore(generation) && clock.elapsed() < limit)
        sdlAudio()->SDL_SemWaitTimeout(m_tick, 50);
    m_waiting.store(false, std::memory_order_release);
}

void SdlSoundCues::StopSounds()
{
    if (!m_device)
        return;
    std::shared_ptr<const CueBuffer> previous;
    {
        DeviceLock lock(m_device);
        m_mixer.stop();
        previous = std::exchange(m_playing, nullptr);
        m_lastSwitch = m_mixer.framesMixed();
    }
    m_playingFile.clear();
    restWhenSilent(0);
}

QString SdlSoundCues::playingFile() const
{
    DeviceLock lock(m_device);
    return m_mixer.current() ? m_playingFile : QString();
}

bool SdlSoundCues::GetVolume(uint32_t &volume)
{
    if (m_unkeptVolume) {
        volume = *m_unkeptVolume;
        return true;
    }
    const QByteArray text = m_settings->read(QLatin1String(keys::Options), QLatin1String(keys::Volume)).toLatin1();
    if (text.isEmpty()) {
        volume = CueMixer::FullVolume; // first start
        return true;
    }
    uint32_t value = 0;
    const char *end = text.constData() + text.size();
    const auto [ptr, ec] = std::from_chars(text.constData(), end, value);
    if (ec != std::errc() || ptr != end)
        return false;
    volume = value;
    return true;
}

bool SdlSoundCues::SetVolume(uint32_t volume)
{
    m_mixer.setVolume(volume);
    m_unkeptVolume = volume;
    return true;
}

bool SdlSoundCues::KeepVolume()
{
    if (!m_unkeptVolume)
        return true;
    if (!m_settings->write(QLatin1String(keys::Options), QLatin1String(keys::Volume), QString::number(*m_unkeptVolume)))
        return false;
    m_unkeptVolume.reset();
    return true;
}

} // namespace orv
