#include "csvset.h"

#include "inifile.h"
#include "qsetfile.h"

#include <QHash>
#include <QRegularExpression>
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

// The first cell of a row that is not blank, or -1.
int firstFilled(const QStringList &cells)
{
    for (int i = 0; i < cells.size(); ++i)
        if (!blankCell(cells.at(i)))
            return i;
    return -1;
}

// The "#" row a row is, or -1: its first cell that is not blank names one,
// and nothing stands after the value (a question whose text happens to be
// "#time" has answers beside it).
int valueRowOf(const QStringList &cells)
{
    const int first = firstFilled(cells);
    if (first < 0)
        return -1;
    const QString name = cells.at(first).trimmed().toLower();
    if (!name.startsWith(u'#'))
        return -1;
    for (qsizetype i = first + 2; i < cells.size(); ++i)
        if (!blankCell(cells.at(i)))
            return -1;
    for (int i = 0; i < int(std::size(CsvValueRows)); ++i)
        if (name == QLatin1String(CsvValueRows[i].name))
            return i;
    return -1;
}

// The value of a "#" row: the cell after its name.
QString valueOf(const QStringList &cells)
{
    return cells.value(firstFilled(cells) + 1);
}

bool blankRow(const QStringList &cells) { return std::all_of(cells.cbegin(), cells.cend(), blankCell); }

int columnOf(const QString &headerCell)
{
    const QString name = headerCell.trimmed().toLower();
    for (int c = 0; c < ColumnCount; ++c)
        if (name == QLatin1String(kColumnNames[c]))
            return c;
    return -1;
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

// Where the table stands in the rows: the header, and which cell holds
// which column.
struct Layout
{
    qsizetype header = -1; // index into the rows
    std::array<int, ColumnCount> at{};
    QStringList missing;    // required columns the header lacks
    QStringList duplicated; // columns named twice
    QList<int> ignored;     // cells of other columns

    bool usable() const { return header >= 0 && missing.isEmpty() && duplicated.isEmpty(); }
    int found() const { return int(ColumnCount - missing.size()); }
};

// The header is the first row that names two of the columns, wherever the
// table starts (a margin row or column is common in sheets made by hand);
// without one, the first row that is no "#" row, so that the report says
// which columns it lacks.
Layout layoutOf(const QList<SheetRow> &rows)
{
    Layout r;
    r.at.fill(-1);
    for (qsizetype i = 0; i < rows.size() && r.header < 0; ++i) {
        const QStringList &cells = rows.at(i).cells;
        if (valueRowOf(cells) >= 0)
            continue;
        if (std::count_if(cells.cbegin(), cells.cend(), [](const QString &c) { return columnOf(c) >= 0; }) >= 2)
            r.header = i;
    }
    for (qsizetype i = 0; i < rows.size() && r.header < 0; ++i)
        if (valueRowOf(rows.at(i).cells) < 0 && !blankRow(rows.at(i).cells))
            r.header = i;
    if (r.header < 0) {
        for (int c = 0; c < LlCol; ++c)
            r.missing << QLatin1String(kColumnNames[c]);
        return r;
    }
    const QStringList &names = rows.at(r.header).cells;
    for (int i = 0; i < names.size(); ++i) {
        const int col = columnOf(names.at(i));
        if (col < 0) {
            r.ignored << i;
            continue;
        }
        if (r.at[col] >= 0)
            r.duplicated << names.at(i).trimmed().toLower();
        else
            r.at[col] = i;
    }
    for (int c = 0; c < LlCol; ++c) // the pair may be left out: then it is drawn
        if (r.at[c] < 0)
            r.missing << QLatin1String(kColumnNames[c]);
    return r;
}

// Question marks where a spreadsheet's export put them for characters its
// encoding lacks: a cell of nothing else, a word of them, or one before a
// letter (a question mark in a text stands at a word's end).
bool lostCharacters(const QString &cell)
{
    if (!cell.contains(u'?'))
        return false;
    if (std::all_of(cell.cbegin(), cell.cend(), [](QChar c) { return c == u'?' || c.isSpace(); }))
        return true;
    for (qsizetype i = 0; i < cell.size(); ++i) {
        if (cell.at(i) != u'?')
            continue;
        if (i + 1 < cell.size() && cell.at(i + 1).isLetter())
            return true;
        qsizetype end = i;
        while (end < cell.size() && cell.at(end) == u'?')
            ++end;
        const bool wordStart = i == 0 || cell.at(i - 1).isSpace();
        const bool wordEnd = end == cell.size() || !cell.at(end).isLetterOrNumber();
        if (end - i >= 2 && wordStart && wordEnd)
            return true;
        i = end - 1;
    }
    return false;
}

// The forms in which spreadsheets write the dates and times they made of
// what was typed (1/2, 10:30): numbers with a year, or a time with seconds.
// What they make of 007 (7), 50% (0.5) or =1+1 (2) cannot be told from a
// text a teacher typed, so it is not guessed.
bool convertedForm(const QString &cell, QString *form)
{
    static const QRegularExpression forms[] = {
        QRegularExpression(QStringLiteral("^\\d{1,2}/\\d{1,2}/(\\d\\d|\\d{4})$")),
        QRegularExpression(QStringLiteral("^\\d{1,2}\\.\\d{1,2}\\.(\\d\\d|\\d{4})$")),
        QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d$")),
        QRegularExpression(QStringLiteral("^\\d{1,2}:\\d\\d:\\d\\d( ?[AaPp][Mm])?$")),
    };
    const QString text = cell.trimmed();
    for (const QRegularExpression &re : forms)
        if (re.match(text).hasMatch()) {
            *form = re.pattern();
            return true;
        }
    return false;
}

QString lostCharactersText(int column, const QString &cell)
{
    return QStringLiteral("Column %1 (\"%2\") has question marks where letters were: the spreadsheet's export lost "
                          "the characters its encoding cannot hold.  Save the sheet as \"CSV UTF-8\" or \"Unicode\" "
                          "and import it again.")
        .arg(columnName(column))
        .arg(cell);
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

} // namespace

CsvImport importCsv(const QByteArray &csvBytes, int bufferChars, bool windows1252)
{
    // Comma first; the semicolon of comma-decimal locales or the tab of a
    // sheet copied as text when that gives more of the header. A reading
    // that fails on a quotation mark counts as one that finds nothing.
    const auto score = [](const CsvTable &t) {
        if (!t.error.isEmpty() && !t.refusedNotUtf8)
            return 1;
        const Layout l = layoutOf(t.rows);
        return l.usable() ? 100 : l.found();
    };
    CsvTable table = CsvTable::parse(csvBytes, ',', windows1252);
    int best = score(table);
    for (char separator : {';', '\t'}) {
        if (best == 100)
            break;
        CsvTable other = CsvTable::parse(csvBytes, separator, windows1252);
        if (const int s = score(other); s > best) {
            best = s;
            table = std::move(other);
        }
    }
    if (!table.error.isEmpty()) {
        CsvImport result;
        result.encoding = table.encoding;
        result.separator = table.separator;
        result.report.add(Severity::Error, 0, table.error);
        result.offerWindows1252 = table.refusedNotUtf8;
        result.notUtf8 = table.notUtf8;
        return result;
    }
    CsvImport result = importRows(table.rows, csvBytes, bufferChars);
    result.encoding = table.encoding;
    result.separator = table.separator;
    return result;
}

CsvImport importRows(const QList<SheetRow> &rows, QByteArrayView seedBytes, int bufferChars)
{
    CsvImport result;
    SetReport &report = result.report;
    const Layout r = layoutOf(rows);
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
                       .arg(rows.at(r.header).number)
                       .arg(r.missing.join(QStringLiteral(", "))));
    for (const QString &name : std::as_const(r.duplicated))
        report.add(Severity::Error, 0, QStringLiteral("The column %1 is named twice in the header row.").arg(name));
    if (report.hasErrors())
        return result;

    const QStringList &header = rows.at(r.header).cells;
    const quint64 seed = fnv1a(seedBytes);
    std::array<QString, std::size(CsvValueRows)> values;
    std::array<bool, std::size(CsvValueRows)> given{};
    std::array<int, std::size(CsvValueRows)> valueRowNumbers{};
    QList<bool> brokenLines;
    QList<int> rowNumbers;
    QSet<int> ignoredUsed;
    int lostCells = 0;
    std::pair<int, int> firstLost; // row, column
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QStringList &cells = rows.at(i).cells;
        if (i == r.header || blankRow(cells))
            continue;
        const auto cell = [&](int at) { return at >= 0 && at < cells.size() ? cells.at(at) : QString(); };
        if (const int v = valueRowOf(cells); v >= 0) {
            bool broken = false;
            values[v] = storedText(valueOf(cells), &broken);
            given[v] = true;
            valueRowNumbers[v] = rows.at(i).number;
            if (broken)
                report.add(Severity::Note, 0,
                           QStringLiteral("Line breaks in the value of %1 became blanks.")
                               .arg(QLatin1String(CsvValueRows[v].name)),
                           rows.at(i).number);
            if ((v == 4 || v == 5 || v >= 8) && lostCharacters(values[v])) // title, author, difficulty, comments
                report.add(Severity::Warning, 0, lostCharactersText(firstFilled(cells) + 1, values[v]),
                           rows.at(i).number);
            if ((v == 4 || v == 5 || v >= 8) && lostCharacters(values[v]))
                firstLost = lostCells++ == 0 ? std::pair{rows.at(i).number, firstFilled(cells) + 1}
                                             : std::min(firstLost, {rows.at(i).number, firstFilled(cells) + 1});
            continue;
        }
        if (i < r.header)
            continue; // a title above the table
        for (int c : std::as_const(r.ignored))
            if (!blankCell(cell(c)))
                ignoredUsed.insert(c);
        bool broken = false;
        Question q;
        QString *fields[ColumnCount] = {&q.question, &q.a, &q.b, &q.c, &q.d, &q.correct, &q.ll};
        for (int c = 0; c < ColumnCount; ++c)
            *fields[c] = storedText(cell(r.at[c]), &broken);
        result.questions.append(q);
        brokenLines.append(broken);
        rowNumbers.append(rows.at(i).number);
    }
    for (int c : std::as_const(r.ignored))
        if (ignoredUsed.contains(c))
            report.add(Severity::Note, 0,
                       header.at(c).trimmed().isEmpty()
                           ? QStringLiteral("A column without a name (column %1) is ignored.").arg(columnName(c))
                           : QStringLiteral("The column \"%1\" is ignored.").arg(header.at(c).trimmed()));

    for (qsizetype i = 0; i < result.questions.size(); ++i) {
        Question &q = result.questions[i];
        const int n = int(i + 1);
        if (brokenLines.at(i))
            report.add(Severity::Note, n, QStringLiteral("Line breaks became blanks."));
        const QString *texts[] = {&q.question, &q.a, &q.b, &q.c, &q.d, &q.correct};
        for (int c = QuestionCol; c <= CorrectCol; ++c) {
            // The right answer is told once, where it stands among the four.
            if (c == CorrectCol && std::any_of(texts + ACol, texts + CorrectCol, [&](const QString *t) {
                    return *t == q.correct;
                }))
                continue;
            if (lostCharacters(*texts[c]))
            {
                report.add(Severity::Warning, n, lostCharactersText(r.at[c], *texts[c]));
                firstLost = lostCells++ == 0 ? std::pair{rowNumbers.at(i), r.at[c]}
                                             : std::min(firstLost, {rowNumbers.at(i), r.at[c]});
            }
        }
        // A date or time form that the question's text does not use itself
        // is most likely the spreadsheet's reading of what was typed.
        for (int c = ACol; c <= DCol; ++c) {
            QString form;
            if (!convertedForm(*texts[c], &form))
                continue;
            QStringList words = q.question.split(u' ', Qt::SkipEmptyParts);
            static const QRegularExpression punctuation(QStringLiteral("^\\D+|[^\\dAaPpMm]+$"));
            for (QString &w : words)
                w.remove(punctuation);
            QString wordForm;
            if (std::any_of(words.cbegin(), words.cend(),
                            [&](const QString &w) { return convertedForm(w, &wordForm) && wordForm == form; }))
                continue;
            report.add(Severity::Warning, n,
                       QStringLiteral("Answer %1 (\"%2\", column %3) looks like a date or time a spreadsheet made "
                                      "of what was typed (1/2 becomes a date, 10:30 becomes 10:30:00).  If it is not "
                                      "what was typed, format the columns as Text, type it again and save the sheet "
                                      "anew.")
                           .arg(QChar(u'A' + c - ACol))
                           .arg(*texts[c])
                           .arg(columnName(r.at[c])));
        }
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
                           .arg(QLatin1String(CsvValueRows[v].name), values[v]),
                       valueRowNumbers[v]);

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
    // Each question's problems with the row it stands in.
    for (SetProblem &p : report.problems)
        if (p.question > 0 && p.question <= rowNumbers.size())
            p.row = rowNumbers.at(p.question - 1);
    report.sortBySeverity();
    // Lost letters make answers alike and pairs wrong: when the sheet is
    // refused, they are named first as the likely cause.
    if (report.hasErrors() && lostCells > 0)
        report.problems.prepend(
            {Severity::Error, 0,
             QStringLiteral("Question marks stand where letters were in %1 (the first is row %2, column %3): the "
                            "spreadsheet's export lost the characters its encoding cannot hold, which may be what the "
                            "errors below come from.  Save the sheet as \"CSV UTF-8\" or \"Unicode\" and import it "
                            "again.")
                 .arg(lostCells == 1 ? QStringLiteral("1 cell") : QStringLiteral("%1 cells").arg(lostCells))
                 .arg(firstLost.first)
                 .arg(columnName(firstLost.second))});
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

QByteArray exportCsv(const QuestionSet &set) { return CsvTable::write(exportRows(set)); }

} // namespace orv
