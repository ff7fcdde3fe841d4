#pragma once

namespace orv {

// The start-up benchmark's view into a start: with ORVANTA_TRACE=1 each
// call prints "trace <what> <monotonic ns>" on standard output, so that the
// benchmark can tell where the time between the spawn and the window goes.
// Costs one test of a flag otherwise.
void traceStep(const char *what);
bool tracing();

} // namespace orv
