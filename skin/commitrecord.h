#pragma once
// The commit record of a skin save (skincommit.h), shared by its writer
// (skincommit.cpp) and its readers (skinfile.cpp): NUL-terminated fields,
// file names without their folder (a name can hold neither a NUL nor a "/"):
// the header, then "R", temporary, target for a rename and "D", target for
// a deletion, then "end".
#include "skincommit.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace orv::commitrecord {

struct Entry
{
    QString temp; // empty: a deletion
    QString target;
};

QByteArray encode(const QList<Entry> &entries);

// Does what a record lists in folder; renames whose temporary is gone and
// deletions of files that are gone were done before.
std::optional<SkinTransaction::Failure> apply(const QString &folder, const QList<Entry> &entries);

// Renames and deletions live in the folder's own data: flushed before the
// record goes (or the record could outlast what it undid) and after.
void syncFolder(const QString &folder);

// The skin base of a skin path and its folder.
QString baseOf(const QString &skinPath);
QString folderOf(const QString &skinPath);

QString systemText(int code);

} // namespace orv::commitrecord
