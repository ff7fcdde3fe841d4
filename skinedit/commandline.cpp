/*
 * Joins argv[1] onwards with single blanks, each decoded from the local 8-bit encoding; with no
 * arguments the result is empty.
 */
#include "commandline.h"

#include <QStringList>

namespace orv {

QString skinCommandLine(int argc, const char *const *argv)
{
    QStringList parts;
    for (int i = 1; i < argc; ++i)
        parts << QString::fromLocal8Bit(argv[i]);
    return parts.join(QLatin1Char(' '));
}

} // namespace orv
