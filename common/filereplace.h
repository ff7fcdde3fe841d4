#pragma once
#include <QByteArray>
#include <QString>

namespace orv {

// Writes bytes as the whole new content of path: into a temporary file in
// the same folder (see tempfiles.h: what a killed write leaves there is
// removed by the next write of the same file), flushed, then renamed over
// the old one, and the folder flushed after the rename. A crash, a kill, a power cut
// or a full disk leaves either the old file or the new, never half of one.
// On failure returns false with the reason in *error.
bool replaceFile(const QString &path, const QByteArray &bytes, QString *error = nullptr);

} // namespace orv
