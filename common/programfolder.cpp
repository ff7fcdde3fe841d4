#include "programfolder.h"

#include <QDir>

namespace orv {

QString resolveProgramFolder(const QString &applicationDirPath)
{
    const QString home = qEnvironmentVariable("ORVANTA_HOME");
    return QDir::cleanPath(QDir(home.isEmpty() ? applicationDirPath : home).absolutePath());
}

} // namespace orv
