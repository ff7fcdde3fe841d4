#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>

namespace orv {

// The whole file at path, read to its end (at most limit bytes when limit is
// not negative). False with the system's reason in *error when it cannot be
// read: a folder in its place ("Is a directory"), a link loop, a read error.
bool readWholeFile(const QString &path, QByteArray *bytes, QString *error, qint64 limit = -1);

// The file at path to its end, handed to take a piece at a time through one
// small buffer; take returns false when it needs no more. False with the
// system's reason, as readWholeFile gives it, when the file cannot be read.
bool readFileInPieces(const QString &path, const std::function<bool(QByteArrayView)> &take, QString *error);

} // namespace orv
