// Any bytes as a cue's wave file: the loader must neither crash nor hand the
// mixer a buffer of half frames, and the audio library must never be asked
// for far more memory than the file could fill. That is checked on every
// request, as untouched pages of a huge block would not show in the RSS.
#include "cueloader.h"

#include <SDL.h>
#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace {

SDL_malloc_func realMalloc;
SDL_calloc_func realCalloc;
SDL_realloc_func realRealloc;
SDL_free_func realFree;
// Decoding ADPCM makes four times the bytes it reads; the rest is the
// library's own state.
std::size_t limit = 0;

void check(std::size_t bytes)
{
    if (bytes > limit) {
        std::fprintf(stderr, "the audio library asked for %zu bytes (limit %zu)\n", bytes, limit);
        __builtin_trap();
    }
}
void *checkedMalloc(std::size_t n)
{
    check(n);
    return realMalloc(n);
}
void *checkedCalloc(std::size_t n, std::size_t size)
{
    check(size && n > SIZE_MAX / size ? SIZE_MAX : n * size);
    return realCalloc(n, size);
}
void *checkedRealloc(void *p, std::size_t n)
{
    check(n);
    return realRealloc(p, n);
}
void checkedFree(void *p) { realFree(p); }

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    SDL_GetMemoryFunctions(&realMalloc, &realCalloc, &realRealloc, &realFree);
    SDL_SetMemoryFunctions(checkedMalloc, checkedCalloc, checkedRealloc, checkedFree);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > (1 << 20))
        return 0;
    limit = 8 * size + (1 << 20);
    const auto cue = orv::loadCueBytes(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (cue && cue->samples.size() % 2)
        __builtin_trap();
    return 0;
}
