/*
 * Checks a question set and gathers what is wrong with it into a SetReport, which can then count,
 * sort and print those problems. SetContent::of copies a stored set's time and its fifteen
 * questions; checkSet checks the time and the number of questions, then runs checkQuestion on each
 * question in ladder order, numbering them from 1. Problems stay in the order they were added
 * until sortBySeverity runs. line and text turn them into readable lines.
 */
#include "setcheck.h"

#include <algorithm>

namespace orv {
namespace {

using Severity = SetProblem::Severity;

// An empty text is not a number. Only the ASCII digits 0 to 9 count, so a sign, a blank or a
// decimal point fails.
bool allDigits(const QString &text)
{
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// n is the 1-based question number written on every problem. A text of bufferChars characters or
// more is flagged, because only bufferChars - 1 are read back: with 50000, a text of 49999 passes
// and one of 50000 is an error.
void checkQuestion(SetReport &report, int n, const Question &q, int bufferChars)
{
    const std::pair<const QString *, const char *> texts[] = {
        {&q.question, "The question"}, {&q.a, "Answer A"}, {&q.b, "Answer B"}, {&q.c, "Answer C"}, {&q.d, "Answer D"}};
    // Each of the five texts gets at most one error: empty, or else too long.
    for (const auto &[text, what] : texts) {
        if (text->isEmpty())
            report.add(Severity::Error, n, QStringLiteral("%1 is empty.").arg(QLatin1String(what)));
        else if (text->size() >= bufferChars)
            report.add(Severity::Error, n,
                       QStringLiteral("%1 has %2 characters; a question set keeps at most %3 of it.")
                           .arg(QLatin1String(what))
                           .arg(text->size())
                           .arg(bufferChars - 1));
    }

    const QString *answers[] = {&q.a, &q.b, &q.c, &q.d};
    // The right answer is stored as the answer's text, not a letter, and is compared exactly:
    // "Paris" matches an answer "Paris" but not "paris".
    if (q.correct.isEmpty())
        report.add(Severity::Error, n, QStringLiteral("The right answer is missing."));
    else if (std::none_of(std::begin(answers), std::end(answers), [&](const QString *a) { return *a == q.correct; }))
        report.add(Severity::Error, n,
                   QStringLiteral("The right answer \"%1\" is none of the four answers (letter case counts).")
                       .arg(q.correct));

    // Checks the six pairs once each. Empty answers are skipped because they were already reported
    // as empty. Three equal answers give three warnings.
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            if (!answers[i]->isEmpty() && *answers[i] == *answers[j])
                report.add(Severity::Warning, n,
                           QStringLiteral("Answers %1 and %2 are the same (\"%3\").")
                               .arg(QChar(u'A' + i))
                               .arg(QChar(u'A' + j))
                               .arg(*answers[i]));

    // Both letters go through Question::answer, which ignores case: "bD" gives &b and &d. Any
    // length other than two, or a letter outside A to D, gives null.
    const QString *left = q.ll.size() == 2 ? q.answer(q.ll[0]) : nullptr;
    const QString *right = q.ll.size() == 2 ? q.answer(q.ll[1]) : nullptr;
    // left == right catches the same letter twice, in any case, such as "AA" or "aA".
    if (!left || !right || left == right) {
        report.add(Severity::Error, n,
                   q.ll.isEmpty() ? QStringLiteral("The 50/50 pair is missing: it names the two wrong answers that "
                                                   "fifty-fifty removes, two letters from A to D.")
                                  : QStringLiteral("The 50/50 pair \"%1\" is not two different letters from A to D.")
                                        .arg(q.ll));
    } else if (!q.correct.isEmpty()) {
        // Compares texts, not letters, so a pair naming an answer whose text equals the right
        // answer is flagged too. break keeps it to one such error per question.
        for (const auto &[letter, answer] : {std::pair{q.ll[0], left}, std::pair{q.ll[1], right}})
            if (*answer == q.correct) {
                report.add(Severity::Error, n,
                           QStringLiteral("The 50/50 pair \"%1\" removes the right answer (%2).")
                               .arg(q.ll)
                               .arg(letter.toUpper()));
                break;
            }
    }
}

} // namespace

// Errors carry no mark. A warning on question 3 from row 4 prints as "Question 3 (row 4): Warning:
// ...", and a set-wide error with no row is the text alone.
QString SetProblem::line() const
{
    const QString mark = severity == Severity::Warning ? QStringLiteral("Warning: ")
        : severity == Severity::Note                   ? QStringLiteral("Note: ")
                                                       : QString();
    if (question > 0)
        return row > 0 ? QStringLiteral("Question %1 (row %2): %3%4").arg(question).arg(row).arg(mark, text)
                       : QStringLiteral("Question %1: %2%3").arg(question).arg(mark, text);
    return row > 0 ? QStringLiteral("Row %1: %2%3").arg(row).arg(mark, text) : mark + text;
}

bool SetReport::hasErrors() const { return errorCount() > 0; }

// Each count scans the whole list again; hasErrors and hasProblems call these counters.
int SetReport::errorCount() const
{
    return int(std::count_if(problems.cbegin(), problems.cend(), [](const SetProblem &p) { return p.isError(); }));
}

int SetReport::warningCount() const
{
    return int(std::count_if(problems.cbegin(), problems.cend(),
                             [](const SetProblem &p) { return p.severity == SetProblem::Severity::Warning; }));
}

int SetReport::noteCount() const
{
    return int(std::count_if(problems.cbegin(), problems.cend(),
                             [](const SetProblem &p) { return p.severity == SetProblem::Severity::Note; }));
}

// Kinds with a count of zero are left out. One error, no warnings and two notes give "1 error, 2
// notes", and an empty report gives an empty text.
QString SetReport::counts() const
{
    QStringList parts;
    if (const int n = errorCount())
        parts << (n == 1 ? QStringLiteral("1 error") : QStringLiteral("%1 errors").arg(n));
    if (const int n = warningCount())
        parts << (n == 1 ? QStringLiteral("1 warning") : QStringLiteral("%1 warnings").arg(n));
    if (const int n = noteCount())
        parts << (n == 1 ? QStringLiteral("1 note") : QStringLiteral("%1 notes").arg(n));
    return parts.join(QStringLiteral(", "));
}

// Sorts by the enum order Error, Warning, Note. A stable sort keeps question order within each
// kind.
void SetReport::sortBySeverity()
{
    std::stable_sort(problems.begin(), problems.end(),
                     [](const SetProblem &a, const SetProblem &b) { return a.severity < b.severity; });
}

// A negative maxLines prints everything. With 10 problems and maxLines 3, it prints three lines
// and then "... and 7 more.".
QString SetReport::text(int maxLines) const
{
    QStringList lines;
    for (const SetProblem &p : problems) {
        if (maxLines >= 0 && lines.size() >= maxLines) {
            lines << QStringLiteral("... and %1 more.").arg(problems.size() - lines.size());
            break;
        }
        lines << p.line();
    }
    return lines.join(QLatin1Char('\n'));
}

// Copies all fifteen stored questions, filled in or not, so empty ones are reported as empty.
SetContent SetContent::of(const QuestionSet &set)
{
    return {set.time, QList<Question>(set.questions.cbegin(), set.questions.cend())};
}

SetReport checkSet(const SetContent &content, int bufferChars)
{
    SetReport report;
    const QString &time = content.time;
    // "Def", an empty time and "None" need no further check.
    if (!QuestionSet::timeIsDefault(time) && time != QLatin1String("None")) {
        // Only one- or two-digit times are compared with 10: "5" and "09" warn, while "10" and
        // "45" do not.
        if (!allDigits(time))
            report.add(Severity::Error, 0,
                       QStringLiteral("The time \"%1\" is neither Def, None nor a number of seconds.").arg(time));
        else if (time.size() < 3 && time.toInt() < 10)
            report.add(Severity::Warning, 0,
                       QStringLiteral("The time of %1 seconds is below the 10 the editor allows.").arg(time));
    }
    // A wrong count is reported, but every question given is still checked below.
    if (content.questions.size() != 15)
        report.add(Severity::Error, 0,
                   content.questions.size() == 1
                       ? QStringLiteral("There is 1 question; a set has exactly fifteen.")
                       : QStringLiteral("There are %1 questions; a set has exactly fifteen.").arg(content.questions.size()));
    for (qsizetype i = 0; i < content.questions.size(); ++i)
        checkQuestion(report, int(i + 1), content.questions.at(i), bufferChars);
    return report;
}

} // namespace orv
