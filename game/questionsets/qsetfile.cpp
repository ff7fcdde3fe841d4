/*
 * Reads and writes the question set selected by name as a ".oqf" file in the program folder. Reads
 * go through readable(): the held content while the file on disk keeps the stamp it had when held,
 * else a parse of the file's set sections that is kept until the path or the file's stamp changes.
 * Writes replace the whole file, built from the held bytes when there are any, else through
 * IniFile. Free functions read a whole set from bytes, upgrading old sets in memory, and write the
 * built-in set.
 */
#include "qsetfile.h"

#include "apperror.h"
#include "fileread.h"
#include "filereplace.h"
#include "inifile.h"
#include "numbers.h"
#include "settingsstore.h"
#include "upgrade.h"

#include <QDir>
#include <QCursor>
#include <QFile>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace orv {

QSetFile::QSetFile(QString programFolder, const SettingsStore *settings)
    : m_folder(std::move(programFolder)), m_settings(settings)
{
}

// A slash is added only when the folder lacks one: "sets" and "x" give "sets/x.oqf".
QString QSetFile::pathOf(const QString &name) const
{
    QString path = m_folder;
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path + name + QStringLiteral(".oqf");
}

QString QSetFile::QSetPath() const { return pathOf(m_name); }

int QSetFile::bufferChars() const
{
    constexpr int standard = 50000;
    if (!m_settings)
        return standard;
    // Only the setting's leading number counts, truncated: "1500.7" gives 1500, while "999" or no
    // number at all gives the standard 50000.
    const LeadingNumber n = leadingNumber(m_settings->read(keys::Debug, keys::StrSpc));
    if (!n.found || std::trunc(n.value) < 1000)
        return standard;
    // A value too large to hold still means "no practical limit".
    return int(std::min<double>(std::trunc(n.value), std::numeric_limits<int>::max()));
}

namespace {

// The sections a set is read from: whatever else a file holds is never
// indexed, so a file of countless sections costs no more than its bytes.
const QStringList &setSections()
{
    // Built once: Main, Info and "1" to "15", seventeen names.
    static const QStringList sections = [] {
        QStringList s{QStringLiteral("Main"), QStringLiteral("Info")};
        for (int n = 1; n <= 15; ++n)
            s << QString::number(n);
        return s;
    }();
    return sections;
}

// Whether reads of section come from the set's sections: names compared as
// the file's are, trimmed of blanks and without regard to ASCII case.
bool isSetSection(const QString &section)
{
    // Only space, tab and form feed are trimmed, and only A to Z are folded, so " MAIN " matches
    // "Main" but other letters must match exactly.
    qsizetype b = 0, e = section.size();
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\f'; };
    while (b < e && blank(section[b]))
        ++b;
    while (e > b && blank(section[e - 1]))
        --e;
    const QStringView name = QStringView(section).sliced(b, e - b);
    const auto asciiFolded = [](QChar c) { return c >= u'A' && c <= u'Z' ? QChar(c.unicode() + 32) : c; };
    return std::any_of(setSections().cbegin(), setSections().cend(), [&](const QString &s) {
        return s.size() == name.size()
            && std::equal(s.cbegin(), s.cend(), name.cbegin(),
                          [&](QChar a, QChar c) { return asciiFolded(a) == asciiFolded(c); });
    });
}

} // namespace

void QSetFile::holdContent(const QByteArray &fileBytes)
{
    const QString path = QSetPath();
    // The stamp is taken now, so that held() drops this content from reads as soon as the file
    // changes.
    auto text = std::make_shared<IniText>(fileBytes);
    text->buildIndex(setSections());
    m_held.insert(path, {fileStamp(path), fileBytes, std::move(text)});
}

const IniText &QSetFile::current() const
{
    const QString path = QSetPath();
    const FileStamp now = fileStamp(path);
    // A parse is redone when there is none, when another set is selected or when the file's stamp
    // has changed.
    if (!m_cache || m_cache->path != path || m_cache->stamp != now) {
        // Only the set's sections are kept of the file, read through a
        // small buffer: a file of countless other sections costs its
        // reading, not its size in memory.
        IniSections kept(setSections());
        QString failure;
        const bool read = readFileInPieces(path, [&](QByteArrayView piece) { return kept.feed(piece); }, &failure);
        // A file that cannot be read parses as empty text, and the reason is kept for
        // readFailure().
        auto text = std::make_shared<IniText>(read ? kept.finish() : QByteArray());
        text->buildIndex(setSections());
        m_cache = Cache{path, now, std::move(text), failure};
    }
    return *m_cache->text;
}

QString QSetFile::readFailure() const
{
    if (held())
        return {};
    // current() is called so that m_cache exists and matches the selected set before its failure
    // is read.
    current();
    return m_cache->failure;
}

void QSetFile::dropHeldContent() { m_held.remove(QSetPath()); }

const QSetFile::Held *QSetFile::held() const
{
    if (m_held.isEmpty())
        return nullptr;
    const QString path = QSetPath();
    const auto it = m_held.constFind(path);
    // Content whose file has changed is ignored here but stays in m_held until dropHeldContent().
    return it != m_held.cend() && fileStamp(path) == it->onDisk ? &*it : nullptr;
}

QString QSetFile::ReadQSetKey(const QString &section, const QString &key) const
{
    // What is kept of the file holds the set's sections only.
    if (!held() && !isSetSection(section))
        return IniFile(QSetPath()).read(section, key, bufferChars());
    return readable().value(section, key, bufferChars());
}

QString QSetFile::ReadQSetKey(int question, const QString &key) const
{
    return ReadQSetKey(QString::number(question), key);
}

bool QSetFile::WriteQSetKey(const QString &section, const QString &key, const QString &value) const
{
    return WriteQSetKeys({{section, key, value}});
}

bool QSetFile::WriteQSetKey(int question, const QString &key, const QString &value) const
{
    return WriteQSetKey(QString::number(question), key, value);
}

bool QSetFile::WriteQSetKeys(const QList<IniFile::Write> &writes, QString *error) const
{
    if (const Held *h = held()) {
        // The held set goes to disk whole, with the change: never a coded
        // file with plain values in it.
        IniText text(h->bytes);
        QByteArray bytes;
        // The steps stop at the first failure, so the file is replaced only when the change
        // applies and the bytes are built.
        return text.apply(writes, error) && text.fileBytes(&bytes, error) && replaceFile(QSetPath(), bytes, error, m_folder);
    }
    return IniFile(QSetPath(), m_folder).writeAll(writes, error);
}

const IniText &QSetFile::readable() const
{
    if (const Held *h = held())
        return *h->text;
    return current();
}

namespace {

Question questionFrom(const IniText &text, int n, int limit)
{
    const QString section = QString::number(n);
    const auto k = [&](const char *key) { return text.value(section, QLatin1String(key), limit); };
    // The order must match the fields of Question: question, a, b, c, d, correct, ll.
    return {k("question"), k("a"), k("b"), k("c"), k("d"), k("correct"), k("ll")};
}

} // namespace

Question QSetFile::question(int n) const
{
    return questionFrom(readable(), n, bufferChars());
}

QuestionSet QSetFile::questionSet() const
{
    // One look at the file and the settings for all the keys: a whole set
    // is read from one version of the file.
    const IniText &text = readable();
    // The limit is read once, so one setting holds for every key of the set.
    const int limit = bufferChars();
    const auto m = [&](const char *key) { return text.value(QStringLiteral("Main"), QLatin1String(key), limit); };
    const auto i = [&](const char *key) { return text.value(QStringLiteral("Info"), QLatin1String(key), limit); };
    QuestionSet s;
    s.name = m_name;
    s.ver = m("Ver");
    s.time = m("Time");
    s.fiftyFifty = m("5050");
    s.phone = m("Phone");
    s.aud = m("Aud");
    s.qNumber = m("QNumber");
    s.useMoney = m("UseMoney");
    s.title = i("Title");
    s.auth = i("Auth");
    s.email = i("EMail");
    s.url = i("URL");
    s.diff = i("Diff");
    s.comments = i("Comments");
    for (int n = 1; n <= 15; ++n)
        s.questions[n - 1] = questionFrom(text, n, limit);
    return s;
}

QuestionSet readQuestionSet(const QByteArray &fileBytes, int bufferChars)
{
    IniText text(fileBytes);
    // An old coded set is decoded in memory before any value is looked up.
    upgradeText(text, bufferChars);
    static const char *const mainKeys[] = {"Ver", "Time", "5050", "Phone", "Aud", "QNumber", "UseMoney"};
    static const char *const infoKeys[] = {"Title", "Auth", "EMail", "URL", "Diff", "Comments"};
    static const char *const questionKeys[] = {"question", "a", "b", "c", "d", "correct", "ll"};
    QList<IniText::Key> keys;
    for (const char *k : mainKeys)
        keys.append({QStringLiteral("Main"), QLatin1String(k)});
    for (const char *k : infoKeys)
        keys.append({QStringLiteral("Info"), QLatin1String(k)});
    for (int n = 1; n <= 15; ++n)
        for (const char *k : questionKeys)
            keys.append({QString::number(n), QLatin1String(k)});
    // One value for each key, in the order of keys: 7 from Main, 6 from Info, then 7 for each of
    // the 15 questions, 118 in all.
    const QStringList v = text.values(keys, bufferChars);
    QuestionSet s;
    qsizetype i = 0;
    // The fields are listed in the order of mainKeys and then infoKeys, so that i walks through v
    // in step with keys.
    for (QString *field : {&s.ver, &s.time, &s.fiftyFifty, &s.phone, &s.aud, &s.qNumber, &s.useMoney, &s.title,
                           &s.auth, &s.email, &s.url, &s.diff, &s.comments})
        *field = v.at(i++);
    for (Question &q : s.questions)
        for (QString *field : {&q.question, &q.a, &q.b, &q.c, &q.d, &q.correct, &q.ll})
            *field = v.at(i++);
    return s;
}

std::optional<AppError> WriteDefaultQSet(const QString &path, const QString &programFolder)
{
    // The wait cursor is shown only under a GUI application and is restored before either return.
    const bool gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
    if (gui)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QByteArray content(DefaultQSetText, qsizetype(std::strlen(DefaultQSetText)));
    content += "\r\n";
    QString reason;
    const bool ok = replaceFile(path, content, &reason, programFolder);
    if (gui)
        QGuiApplication::restoreOverrideCursor();
    if (ok)
        return std::nullopt;
    // Code 75 carries replaceFile's reason, or a general message when it gave none.
    return AppError{75, reason.isEmpty() ? QStringLiteral("Path/File access error") : reason};
}

} // namespace orv
