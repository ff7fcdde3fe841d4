/*
 * Prints timestamped trace lines only when ORVANTA_TRACE is exactly "1". The variable is read
 * once, at the first call, and its value holds for the rest of the process.
 */
#include "starttrace.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace orv {

bool tracing()
{
    static const bool on = [] {
        const char *v = std::getenv("ORVANTA_TRACE");
        return v && std::strcmp(v, "1") == 0;
    }();
    return on;
}

void traceStep(const char *what)
{
    if (!tracing())
        return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Joins seconds and nanoseconds into one count: 3 s and 250 ns give 3000000250.
    std::printf("trace %s %lld\n", what, static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    std::fflush(stdout);
}

} // namespace orv
