#pragma once
#include <QByteArray>
#include <QString>

#include <optional>

namespace orv {

// Writes bytes as the whole new content of path: into a temporary file in
// the same folder (see tempfiles.h: what a killed write leaves there is
// removed by the next write of the same file), flushed, then renamed over
// the old one, and the folder flushed after the rename. A crash, a kill, a power cut
// or a full disk leaves either the old file or the new, never half of one.
// On failure returns false with the reason in *error.
//
// programFolder: the folder a set or skin file lies in (or below), which no
// write may leave through a symbolic link (see writeTarget). Empty for the
// user's own files (settings, exported sheets): their links are followed.
bool replaceFile(const QString &path, const QByteArray &bytes, QString *error = nullptr,
                 const QString &programFolder = {});

// Where a write of path lands. A path in programFolder (or below it) that is
// a symbolic link, or a chain of them, is written through only to a final
// target that is there and inside programFolder: a link out of it, one that
// leads nowhere or one that cannot be followed gives nothing, and *refusal
// a sentence naming path. Anything else (no link, a new file, a path
// outside programFolder, an empty programFolder) is written where it points.
std::optional<QString> writeTarget(const QString &path, const QString &programFolder, QString *refusal);

} // namespace orv
