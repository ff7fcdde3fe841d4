#pragma once
#include <QByteArray>
#include <QString>

namespace orv {

// The whole file at path, read to its end (at most limit bytes when limit is
// not negative). False with the system's reason in *error when it cannot be
// read: a folder in its place ("Is a directory"), a link loop, a read error.
bool readWholeFile(const QString &path, QByteArray *bytes, QString *error, qint64 limit = -1);

} // namespace orv
