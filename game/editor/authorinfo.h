#pragma once
#include "editormessage.h"

#include <QString>

namespace orv {

class QSetFile;

// The [Info] keys of a set as the author panel shows them.
struct AuthorInfo
{
    QString auth, email, url, diff, title, comments;
    bool operator==(const AuthorInfo &) const = default;
};

// Reads and writes Auth, EMail, URL, Diff, Title and Comments in that order.
AuthorInfo readAuthorInfo(const QSetFile &file);
void writeAuthorInfo(const QSetFile &file, const AuthorInfo &info);
// The author information, then [Main] UseMoney = "1": the lock no command lifts.
void publishSet(const QSetFile &file, const AuthorInfo &info);

// The question Publish asks first.
EditorMessage publishQuestion();

} // namespace orv
