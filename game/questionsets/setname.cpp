#include "setname.h"

namespace orv {

QString setNameProblem(const QString &name)
{
    if (name.contains(QLatin1Char('/')) || name.contains(QChar(0)) || name == QLatin1String(".."))
        return QStringLiteral("A question set name cannot contain \"/\" or be \"..\".  Please choose another name.");
    return {};
}

} // namespace orv
