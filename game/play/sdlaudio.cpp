/*
 * Loads libSDL2 on first use and resolves every listed audio call by name; the static
 * initialisation runs once even with several threads. A missing library or any missing symbol
 * yields null.
 */
#include "sdlaudio.h"

#include <dlfcn.h>

namespace orv {

const SdlAudio *sdlAudio()
{
    // Loaded once, by whichever thread asks first.
    static const SdlAudio *const api = []() -> const SdlAudio * {
        void *lib = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!lib)
            return nullptr;
        // Static, so the returned pointer stays valid for the whole run.
        static SdlAudio calls;
        bool complete = true;
#define ORV_SDL_AUDIO_LOOKUP(name)                                                                                    \
    calls.name = reinterpret_cast<decltype(calls.name)>(dlsym(lib, #name));                                          \
    complete = complete && calls.name;
        ORV_SDL_AUDIO_CALLS(ORV_SDL_AUDIO_LOOKUP)
#undef ORV_SDL_AUDIO_LOOKUP
        return complete ? &calls : nullptr;
    }();
    return api;
}

} // namespace orv
