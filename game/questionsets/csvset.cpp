#include "csvset.h"

#include "inifile.h"
#include "qsetfile.h"

#include <QHash>
#include <QSet>

#include <array>
#include <cstring>

namespace orv {

const CsvValueRow CsvValueRows[10] = {
    {"#time", "Main", "Time"},         {"#5050", "Main", "5050"},        {"#phone", "Main", "Phone"},
    {"#aud", "Main", "Aud"},           {"#title", "Info", "Title"},      {"#author", "Info", "Auth"},
    {"#email", "Info", "EMail"},       {"#url", "Info", "URL"},          {"#difficulty", "Info", "Diff"},
    {"#comments", "Info", "Comments"},
};

namespace {

using Severity = SetProblem::Severity;

// The columns of a question, in the order the header names them by default.
enum Column { QuestionCol, ACol, BCol, CCol, DCol, CorrectCol, LlCol, ColumnCount };
constexpr const char *kColumnNames[ColumnCount] = {"question", "a", "b", "c", "d", "correct", "ll"};

// The "#" row a row is, or -1: its first cell names one, and nothing
// stands after the value (a question whose text happens to be "#time" has
// answers beside it).
int valueRowOf(const QStringList &cells)
{
    if (cells.isEmpty())
        return -1;
    const QString name = cells.first().trimmed().toLower();
    if (!name.startsWith(u'#'))
        return -1;
    for (qsizetype i = 2; i < cells.size(); ++i)
        if (!cells.at(i).isEmpty())
            return -1;
    for (int i = 0; i < int(std::size(CsvValueRows)); ++i)
        if (name == QLatin1String(CsvValueRows[i].name))
            return i;
    return -1;
}

bool blankRow(const QStringList &cells)
{
    return std::all_of(cells.cbegin(), cells.cend(), [](const QString &c) { return c.isEmpty(); });
}

// What a set file keeps of a text: one line, a NUL ends nothing.
QString storedText(const QString &cell, bool *hadBreak)
{
    if (!cell.contains(u'\n') && !cell.contains(u'\r') && !cell.contains(QChar(0)))
        return cell;
    *hadBreak = true;
    QString s = cell;
    s.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    s.replace(u'\r', u' ');
    s.replace(u'\n', u' ');
    s.replace(QChar(0), u' ');
    return s;
}

// One reading of the sheet with one separator: where the header is and
// which cell holds which column.
struct Reading
{
    CsvTable table;
    qsizetype header = -1; // index into table.rows
    std::array<int, ColumnCount> at{};
    QStringList missing;    // required columns the header lacks
    QStringList duplicated; // columns named twice
    QList<int> ignored;     // cells of other columns

    bool usable() const { return table.error.isEmpty() && header >= 0 && missing.isEmpty() && duplicated.isEmpty(); }
    int found() const { return int(ColumnCount - missing.size()); }
};

// Finds the header and the columns in the rows read.
void locate(Reading &r)
{
    r.at.fill(-1);
    for (qsizetype i = 0; i < r.table.rows.size(); ++i) {
        const QStringList &cells = r.table.rows.at(i).cells;
        if (valueRowOf(cells) < 0 && !blankRow(cells)) {
            r.header = i;
            break;
        }
    }
    if (r.header < 0) {
        for (int c = 0; c < LlCol; ++c)
            r.missing << QLatin1String(kColumnNames[c]);
        return;
    }
    const QStringList &names = r.table.rows.at(r.header).cells;
    for (int i = 0; i < names.size(); ++i) {
        const QString name = names.at(i).trimmed().toLower();
        const auto known = std::find_if(std::begin(kColumnNames), std::end(kColumnNames),
                                        [&](const char *n) { return name == QLatin1String(n); });
        if (known == std::end(kColumnNames)) {
            r.ignored << i;
            continue;
        }
        const auto col = known - std::begin(kColumnNames);
        if (r.at[col] >= 0)
            r.duplicated << name;
        else
            r.at[col] = i;
    }
    for (int c = 0; c < LlCol; ++c) // the pair may be left out: then it is drawn
        if (r.at[c] < 0)
            r.missing << QLatin1String(kColumnNames[c]);
}

Reading readWith(const QByteArray &bytes, char separator)
{
    Reading r;
    r.table = CsvTable::parse(bytes, separator);
    locate(r);
    return r;
}

// A small generator of our own: the draws must stay the same for the same
// file on every machine and with every library version.
quint64 splitMix(quint64 &state)
{
    quint64 z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

quint64 fnv1a(QByteArrayView bytes)
{
    quint64 h = 0xcbf29ce484222325ULL;
    for (char c : bytes) {
        h ^= quint8(c);
        h *= 0x100000001b3ULL;
    }
    return h;
}

// Two of the wrong answers, alphabetically, or nothing when there are not
// two or the right answer is none of the four.
QString drawPair(const Question &q, quint64 seed, int n)
{
    QString wrong;
    bool rightFound = false;
    for (int i = 0; i < 4; ++i) {
        if (*q.answer(QChar(u'A' + i)) == q.correct)
            rightFound = true;
        else
            wrong += QChar(u'A' + i);
    }
    if (!rightFound || q.correct.isEmpty() || wrong.size() < 2)
        return {};
    quint64 state = seed ^ (quint64(n) * 0x2545f4914f6cdd1dULL);
    if (wrong.size() == 3)
        wrong.remove(int(splitMix(state) % 3), 1);
    return wrong;
}

CsvImport importRead(CsvImport result, const Reading &r, QByteArrayView seedBytes, int bufferChars);

} // namespace

CsvImport importRows(const QList<CsvTable::Row> &rows, QByteArrayView seedBytes, int bufferChars)
{
    Reading r;
    r.table.rows = rows;
    locate(r);
    return importRead({}, r, seedBytes, bufferChars);
}

CsvImport importCsv(const QByteArray &csvBytes, int bufferChars)
{
    CsvImport result;
    SetReport &report = result.report;

    // Comma first; the semicolon of comma-decimal locales when that gives
    // the header (a comma sheet read with semicolons has one column).
    Reading r = readWith(csvBytes, ',');
    if (!r.usable()) {
        Reading semi = readWith(csvBytes, ';');
        if (semi.usable() || (semi.table.error.isEmpty() && semi.found() > r.found()))
            r = std::move(semi);
    }
    result.encoding = r.table.encoding;
    result.separator = r.table.separator;
    if (!r.table.error.isEmpty()) {
        report.add(Severity::Error, 0, r.table.error);
        return result;
    }
    return importRead(std::move(result), r, csvBytes, bufferChars);
}

namespace {

CsvImport importRead(CsvImport result, const Reading &r, QByteArrayView seedBytes, int bufferChars)
{
    SetReport &report = result.report;
    if (r.header < 0) {
        report.add(Severity::Error, 0,
                   QStringLiteral("The file holds no rows.  The first row names the columns: question, a, b, c, d, "
                                  "correct, ll."));
        return result;
    }
    if (!r.missing.isEmpty())
        report.add(Severity::Error, 0,
                   QStringLiteral("The header row (row %1) has no column %2.  The first row names the columns: "
                                  "question, a, b, c, d, correct, ll.")
                       .arg(r.table.rows.at(r.header).number)
                       .arg(r.missing.join(QStringLiteral(", "))));
    for (const QString &name : std::as_const(r.duplicated))
        report.add(Severity::Error, 0, QStringLiteral("The column %1 is named twice in the header row.").arg(name));
    if (report.hasErrors())
        return result;

    const QStringList &header = r.table.rows.at(r.header).cells;
    const quint64 seed = fnv1a(seedBytes);
    std::array<QString, std::size(CsvValueRows)> values;
    std::array<bool, std::size(CsvValueRows)> given{};
    QList<bool> brokenLines;
    QSet<int> ignoredUsed;
    for (qsizetype i = 0; i < r.table.rows.size(); ++i) {
        const QStringList &cells = r.table.rows.at(i).cells;
        if (i == r.header || blankRow(cells))
            continue;
        const auto cell = [&](int at) { return at >= 0 && at < cells.size() ? cells.at(at) : QString(); };
        if (const int v = valueRowOf(cells); v >= 0) {
            bool broken = false;
            values[v] = storedText(cell(1), &broken);
            given[v] = true;
            if (broken)
                report.add(Severity::Note, 0,
                           QStringLiteral("Line breaks in the value of %1 became blanks.")
                               .arg(QLatin1String(CsvValueRows[v].name)));
            continue;
        }
        if (i < r.header)
            continue;
        for (int c : std::as_const(r.ignored))
            if (!cell(c).isEmpty())
                ignoredUsed.insert(c);
        bool broken = false;
        Question q;
        QString *fields[ColumnCount] = {&q.question, &q.a, &q.b, &q.c, &q.d, &q.correct, &q.ll};
        for (int c = 0; c < ColumnCount; ++c)
            *fields[c] = storedText(cell(r.at[c]), &broken);
        result.questions.append(q);
        brokenLines.append(broken);
    }
    for (int c : std::as_const(r.ignored))
        if (ignoredUsed.contains(c))
            report.add(Severity::Note, 0,
                       header.at(c).trimmed().isEmpty()
                           ? QStringLiteral("A column without a name (column %1) is ignored.").arg(c + 1)
                           : QStringLiteral("The column \"%1\" is ignored.").arg(header.at(c).trimmed()));

    for (qsizetype i = 0; i < result.questions.size(); ++i) {
        Question &q = result.questions[i];
        const int n = int(i + 1);
        if (brokenLines.at(i))
            report.add(Severity::Note, n, QStringLiteral("Line breaks became blanks."));
        // The right answer by its letter, unless an answer is spelled so.
        if (q.correct.size() == 1 && q.correct != q.a && q.correct != q.b && q.correct != q.c && q.correct != q.d) {
            const QChar letter = q.correct.at(0);
            if (const QString *named = q.answer(letter); named && !named->isEmpty())
                q.correct = *named;
        }
        if (q.ll.isEmpty()) {
            q.ll = drawPair(q, seed, n);
            if (!q.ll.isEmpty())
                report.add(Severity::Note, n,
                           QStringLiteral("No 50/50 pair was given; %1 was drawn.").arg(q.ll));
        }
    }

    for (int v = 1; v <= 3; ++v) // #5050, #phone, #aud
        if (given[v] && !values[v].isEmpty() && values[v] != QLatin1String("0") && values[v] != QLatin1String("1"))
            report.add(Severity::Warning, 0,
                       QStringLiteral("%1 is \"%2\": only 0 withholds the lifeline, anything else offers it.")
                           .arg(QLatin1String(CsvValueRows[v].name), values[v]));

    const SetReport check = checkSet({values[0], result.questions}, bufferChars);
    // The sheet's own findings first, then the set's, question by question.
    QList<SetProblem> ordered = check.problems;
    for (const SetProblem &p : std::as_const(report.problems)) {
        const auto at = std::find_if(ordered.begin(), ordered.end(), [&](const SetProblem &o) {
            return p.question == 0 ? o.question > 0 : o.question > p.question;
        });
        ordered.insert(at, p);
    }
    report.problems = ordered;
    if (report.hasErrors())
        return result;

    // A new set, filled in, and then marked plain: the questions in place
    // of the built-in ones, [Main] as an upgrade writes it, [Info] as the
    // author panel does.
    QByteArray base(DefaultQSetText, qsizetype(std::strlen(DefaultQSetText)));
    base += "\r\n";
    IniText text(base);
    QList<IniFile::Write> writes;
    for (int n = 1; n <= 15; ++n) {
        const Question &q = result.questions.at(n - 1);
        const QString section = QString::number(n);
        for (const auto &[key, value] : {std::pair{"question", &q.question}, {"correct", &q.correct}, {"a", &q.a},
                                         {"c", &q.c}, {"d", &q.d}, {"b", &q.b}, {"ll", &q.ll}})
            writes.append({section, QLatin1String(key), *value});
    }
    const auto valueOf = [&](const char *key) {
        for (std::size_t v = 0; v < std::size(CsvValueRows); ++v)
            if (std::strcmp(CsvValueRows[v].key, key) == 0)
                return values[v];
        return QString();
    };
    for (const char *key : {"Time", "5050", "Phone", "Aud", "QNumber"})
        writes.append({QStringLiteral("Main"), QLatin1String(key), valueOf(key)});
    writes.append({QStringLiteral("Main"), QStringLiteral("Ver"), QStringLiteral("2b")});
    const char *const infoKeys[] = {"Auth", "EMail", "URL", "Diff", "Title", "Comments"};
    if (std::any_of(std::begin(infoKeys), std::end(infoKeys), [&](const char *k) { return !valueOf(k).isEmpty(); }))
        for (const char *key : infoKeys)
            writes.append({QStringLiteral("Info"), QLatin1String(key), valueOf(key)});
    QString error;
    if (!text.apply(writes, &error) || !text.fileBytes(&result.setBytes, &error)) {
        result.setBytes.clear();
        report.add(Severity::Error, 0, error);
    }
    return result;
}

} // namespace

QByteArray exportCsv(const QuestionSet &set) { return CsvTable::write(exportRows(set)); }

QList<QStringList> exportRows(const QuestionSet &set)
{
    QList<QStringList> rows;
    QStringList header;
    for (const char *name : kColumnNames)
        header << QLatin1String(name);
    rows << header;
    for (const Question &q : set.questions)
        rows << QStringList{q.question, q.a, q.b, q.c, q.d, q.correct, q.ll};
    const QString *values[] = {&set.time,  &set.fiftyFifty, &set.phone, &set.aud,  &set.title,
                               &set.auth,  &set.email,      &set.url,   &set.diff, &set.comments};
    for (std::size_t v = 0; v < std::size(CsvValueRows); ++v)
        if (!values[v]->isEmpty())
            rows << QStringList{QLatin1String(CsvValueRows[v].name), *values[v]};
    return rows;
}

} // namespace orv
