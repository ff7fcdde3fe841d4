#pragma once

namespace orv {

// The program folder (ORVANTA_HOME) every benchmark runs on: a temporary
// folder of its own, made before main() together with its own settings
// (XDG_CONFIG_HOME) and removed after it, so that no benchmark reads or
// changes the build tree's program folder or the user's settings. The
// programs a benchmark starts inherit both.
const char *benchProgramFolder();

} // namespace orv
