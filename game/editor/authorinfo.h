#pragma once
#include "editormessage.h"
#include "setwriter.h"

#include <QString>
#include <limits>
#include <optional>

namespace orv {

class QSetFile;

// The [Info] keys of a set as the author panel shows them.
struct AuthorInfo
{
    QString auth, email, url, diff, title, comments;
    bool operator==(const AuthorInfo &) const = default;
};

// Reads and writes Auth, EMail, URL, Diff, Title and Comments in that order;
// a write is one replacement of the file.
AuthorInfo readAuthorInfo(const QSetFile &file);
SetWriter::Result writeAuthorInfo(SetWriter &writer, const AuthorInfo &info);
// The author information, then [Main] UseMoney = "1": the lock no command lifts.
SetWriter::Result publishSet(SetWriter &writer, const AuthorInfo &info);

// A box whose text a read through a buffer of maxChars characters would cut:
// the refusal and the box (its member), or nothing.
struct AuthorRefusal
{
    EditorMessage message;
    QString AuthorInfo::*box;
};
std::optional<AuthorRefusal> checkAuthorInfo(const AuthorInfo &info, int maxChars = std::numeric_limits<int>::max());

// The question Publish asks first.
EditorMessage publishQuestion();

} // namespace orv
