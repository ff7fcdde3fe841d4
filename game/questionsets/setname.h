#pragma once
#include <QString>

namespace orv {

// A set name must stay a file in the program folder.
// Returns the reason it cannot be used, or an empty text.
QString setNameProblem(const QString &name);

} // namespace orv
