#include "authorinfo.h"

#include "qsetfile.h"

namespace orv {
namespace {
const QString kInfo = QStringLiteral("Info");
}

AuthorInfo readAuthorInfo(const QSetFile &file)
{
    AuthorInfo i;
    i.auth = file.ReadQSetKey(kInfo, QStringLiteral("Auth"));
    i.email = file.ReadQSetKey(kInfo, QStringLiteral("EMail"));
    i.url = file.ReadQSetKey(kInfo, QStringLiteral("URL"));
    i.diff = file.ReadQSetKey(kInfo, QStringLiteral("Diff"));
    i.title = file.ReadQSetKey(kInfo, QStringLiteral("Title"));
    i.comments = file.ReadQSetKey(kInfo, QStringLiteral("Comments"));
    return i;
}

void writeAuthorInfo(const QSetFile &file, const AuthorInfo &i)
{
    file.WriteQSetKey(kInfo, QStringLiteral("Auth"), i.auth);
    file.WriteQSetKey(kInfo, QStringLiteral("EMail"), i.email);
    file.WriteQSetKey(kInfo, QStringLiteral("URL"), i.url);
    file.WriteQSetKey(kInfo, QStringLiteral("Diff"), i.diff);
    file.WriteQSetKey(kInfo, QStringLiteral("Title"), i.title);
    file.WriteQSetKey(kInfo, QStringLiteral("Comments"), i.comments);
}

void publishSet(const QSetFile &file, const AuthorInfo &info)
{
    writeAuthorInfo(file, info);
    file.WriteQSetKey(QStringLiteral("Main"), QStringLiteral("UseMoney"), QStringLiteral("1"));
}

EditorMessage publishQuestion()
{
    return {EditorMessage::Icon::Critical, QStringLiteral("Orvanta"),
            QStringLiteral("Publishing a question set locks access to the question set, so it can not be edited "
                           "again.  Are you sure you want to do this, effects are permanent?")};
}

} // namespace orv
