/*
 * Checks typed set names and finds a name among the listed sets, giving an exact spelling first
 * choice over one that differs only in case.
 */
#include "setname.h"

namespace orv {

QString setNameProblem(const QString &name)
{
    // A slash would reach into other folders; a NUL or ".." cannot be a file name.
    if (name.contains(QLatin1Char('/')) || name.contains(QChar(0)) || name == QLatin1String(".."))
        return QStringLiteral("A question set name cannot contain \"/\" or be \"..\".  Please choose another name.");
    return {};
}

qsizetype findSetName(const QStringList &names, const QString &name)
{
    qsizetype found = names.indexOf(name);
    // Case-insensitive matching runs only when there is no exact match.
    for (qsizetype i = 0; i < names.size() && found < 0; ++i)
        if (names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            found = i;
    return found;
}

} // namespace orv
