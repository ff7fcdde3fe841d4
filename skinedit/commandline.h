#pragma once
#include <QString>

namespace orv {

// The editor's whole command line as one skin path: the arguments after the
// program name joined with single blanks, nothing stripped (quotes and
// options included). Take it before QApplication removes its own options.
QString skinCommandLine(int argc, const char *const *argv);

} // namespace orv
