// Any bytes as a cue's wave file: the loader must neither crash nor hand the
// mixer a buffer of half frames.
#include "cueloader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > (1 << 20))
        return 0;
    const auto cue = orv::loadCueBytes(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (cue && cue->samples.size() % 2)
        __builtin_trap();
    return 0;
}
