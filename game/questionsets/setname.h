#pragma once
#include <QString>
#include <QStringList>

namespace orv {

// A set name must stay a file in the program folder.
// Returns the reason it cannot be used, or an empty text.
QString setNameProblem(const QString &name);

// Where the set of that name stands in names: the one spelled as typed, or
// else the first that differs only in case; -1 for none.
qsizetype findSetName(const QStringList &names, const QString &name);

} // namespace orv
