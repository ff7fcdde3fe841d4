/*
 * Declares SDL's audio calls as a table of function pointers filled at run time, so the program
 * does not link against SDL and still runs when it is absent. ORV_SDL_AUDIO_CALLS is an X-macro:
 * it applies the macro it is given to each name, so the struct's members here and the lookups in
 * sdlAudio come from the one list and cannot drift apart. A new call needs only a new X line; if
 * the loaded library lacks it, sdlAudio returns null and all sound is off. SDL.h is included only
 * for the declarations whose types the pointers take.
 */
#pragma once
#include <SDL.h>

namespace orv {

// The SDL calls the sound output uses.
#define ORV_SDL_AUDIO_CALLS(X)                                                                                        \
    X(SDL_SetHint)                                                                                                    \
    X(SDL_InitSubSystem)                                                                                              \
    X(SDL_QuitSubSystem)                                                                                              \
    X(SDL_WasInit)                                                                                                    \
    X(SDL_AudioInit)                                                                                                  \
    X(SDL_AudioQuit)                                                                                                  \
    X(SDL_GetCurrentAudioDriver)                                                                                      \
    X(SDL_OpenAudioDevice)                                                                                            \
    X(SDL_CloseAudioDevice)                                                                                           \
    X(SDL_PauseAudioDevice)                                                                                           \
    X(SDL_GetAudioDeviceStatus)                                                                                       \
    X(SDL_LockAudioDevice)                                                                                            \
    X(SDL_UnlockAudioDevice)                                                                                          \
    X(SDL_CreateSemaphore)                                                                                            \
    X(SDL_DestroySemaphore)                                                                                           \
    X(SDL_SemPost)                                                                                                    \
    X(SDL_SemTryWait)                                                                                                 \
    X(SDL_SemWaitTimeout)                                                                                             \
    X(SDL_RWFromConstMem)                                                                                             \
    X(SDL_LoadWAV_RW)                                                                                                 \
    X(SDL_FreeWAV)                                                                                                    \
    X(SDL_BuildAudioCVT)                                                                                              \
    X(SDL_ConvertAudio)

// SDL, loaded the first time a cue is read or played: the library and the
// thirty others it draws in stay out of the start-up, and out of a game
// that plays no sound at all.
struct SdlAudio
{
// Each member has the exact pointer type of the SDL function it stands for and starts null until
// sdlAudio fills it.
#define ORV_SDL_AUDIO_MEMBER(name) decltype(&::name) name = nullptr;
    ORV_SDL_AUDIO_CALLS(ORV_SDL_AUDIO_MEMBER)
#undef ORV_SDL_AUDIO_MEMBER
};

// Null when libSDL2 cannot be loaded: the game then runs silently.
const SdlAudio *sdlAudio();

} // namespace orv
