#pragma once
#include <QString>

namespace orv {

// Plays the game's wave cues. Callers check "Use Sounds" themselves.
class SoundCues
{
public:
    // Same values as the old system's sound flags, so the cue table reads alike.
    enum Flag : int {
        Sync = 0x0,
        Async = 0x1,
        NoDefault = 0x2, // a missing file plays nothing
        Loop = 0x8,
        Purge = 0x40,
    };

    virtual ~SoundCues() = default;
    // file is the full path; a new cue replaces the one playing. With Sync
    // the call returns when the cue has ended.
    virtual void PlayCue(const QString &file, int flags) = 0;
    virtual void StopSounds() = 0;
};

// The cues: names as they lie in the program folder, and their flags.
namespace cues {
inline constexpr const char *Start = "/start.wav";
inline constexpr const char *StartQuestion = "/startq.wav";
inline constexpr const char *Loop = "/loop.wav";
inline constexpr const char *FinalAnswer = "/ansq.wav";
inline constexpr const char *Correct = "/correct.wav";
inline constexpr const char *Wrong = "/wrong.wav";

inline constexpr int OnceAsync = SoundCues::NoDefault | SoundCues::Async;                   // 3
inline constexpr int OnceSync = SoundCues::NoDefault;                                       // 2
inline constexpr int Looping = SoundCues::Loop | SoundCues::NoDefault | SoundCues::Async;   // 11
} // namespace cues

// Plays nothing: until the audio backend exists, and where no sound is wanted.
class SilentSoundCues : public SoundCues
{
public:
    void PlayCue(const QString &, int) override {}
    void StopSounds() override {}
};

} // namespace orv
