#pragma once
#include <QString>

namespace orv {

// The folder of the programs, their sets, skins and sounds: ORVANTA_HOME
// when set, else the folder of the executable. Resolved once in main() and
// passed down; nothing below main() asks again.
QString resolveProgramFolder(const QString &applicationDirPath);

} // namespace orv
