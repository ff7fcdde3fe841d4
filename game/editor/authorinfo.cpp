/*
 * Maps the author panel's six fields onto a set file's [Info] keys, checks their lengths, and
 * supplies the publishing question. Reads go through QSetFile one key at a time. Writes build one
 * list of IniFile::Write entries and hand it to SetWriter in a single call; publishSet appends the
 * [Main] UseMoney entry to that same list.
 */
#include "authorinfo.h"

#include "qsetfile.h"
#include "questionedit.h"

namespace orv {
namespace {

const QString kInfo = QStringLiteral("Info");

} // namespace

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

namespace {

// Both write paths share this list and its key order.
QList<IniFile::Write> infoWrites(const AuthorInfo &i)
{
    return {{kInfo, QStringLiteral("Auth"), i.auth},   {kInfo, QStringLiteral("EMail"), i.email},
            {kInfo, QStringLiteral("URL"), i.url},     {kInfo, QStringLiteral("Diff"), i.diff},
            {kInfo, QStringLiteral("Title"), i.title}, {kInfo, QStringLiteral("Comments"), i.comments}};
}

} // namespace

SetWriter::Result writeAuthorInfo(SetWriter &writer, const AuthorInfo &i) { return writer.write(infoWrites(i)); }

SetWriter::Result publishSet(SetWriter &writer, const AuthorInfo &info)
{
    // The lock goes in with the information, never without it.
    return writer.write(infoWrites(info) << IniFile::Write{QStringLiteral("Main"), QStringLiteral("UseMoney"), QStringLiteral("1")});
}

std::optional<AuthorRefusal> checkAuthorInfo(const AuthorInfo &info, int maxChars)
{
    // The boxes are checked in this order, title first, even though title is written fifth. The
    // first box that is too long wins, and its member is returned so the caller can point at it.
    const std::pair<QString AuthorInfo::*, const char *> boxes[] = {
        {&AuthorInfo::title, "title"},          {&AuthorInfo::auth, "author's name"},
        {&AuthorInfo::email, "e-mail address"}, {&AuthorInfo::url, "web address"},
        {&AuthorInfo::diff, "difficulty"},      {&AuthorInfo::comments, "comment"}};
    // tooLongMessage returns an empty text when the box fits.
    for (const auto &[box, what] : boxes)
        if (const QString m = tooLongMessage(QLatin1String(what), info.*box, maxChars); !m.isEmpty())
            return AuthorRefusal{{EditorMessage::Icon::Critical, QStringLiteral("Orvanta Editor"), m}, box};
    return std::nullopt;
}

// Only the text is built here; nothing is written.
EditorMessage publishQuestion()
{
    return {EditorMessage::Icon::Critical, QStringLiteral("Orvanta"),
            QStringLiteral("Publishing a question set locks access to the question set, so it can not be edited "
                           "again.  Are you sure you want to do this, effects are permanent?")};
}

} // namespace orv
