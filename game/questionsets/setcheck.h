#pragma once
#include "questionset.h"

#include <QList>
#include <QString>

namespace orv {

// One thing wrong with a set. An error makes a question unplayable or
// wrongly judged (an import with one writes nothing); a warning is worth
// knowing but the set plays; a note tells what an import did on its own.
struct SetProblem
{
    enum class Severity { Error, Warning, Note };
    Severity severity = Severity::Error;
    int question = 0; // 1 to n, or 0 for the set as a whole
    QString text;
    int row = 0; // the sheet's row it was found in, when it came from one


    bool isError() const { return severity == Severity::Error; }
    // "Question 3: ...", "Question 3 (row 4): ...", "Row 18: ..." or the text alone.
    QString line() const;
    bool operator==(const SetProblem &) const = default;
};

struct SetReport
{
    QList<SetProblem> problems;

    bool hasErrors() const;
    int errorCount() const;
    int warningCount() const;
    // Errors or warnings; notes alone are no problem.
    bool hasProblems() const { return errorCount() + warningCount() > 0; }
    bool isEmpty() const { return problems.isEmpty(); }
    int noteCount() const;
    // One problem a line, errors marked as such; at most maxLines of them,
    // then how many more there are.
    QString text(int maxLines = -1) const;
    // "1 error, 2 warnings, 3 notes": what there is, for the top of a report.
    QString counts() const;
    // Errors first, then warnings, then notes, each kind in its order.
    void sortBySeverity();
    void add(SetProblem::Severity severity, int question, const QString &text, int row = 0)
    {
        problems.append({severity, question, text, row});
    }
};

// What the checker looks at: the [Main] time and the questions in ladder
// order (a set file always has fifteen; a sheet may have any number).
struct SetContent
{
    QString time;
    QList<Question> questions;

    static SetContent of(const QuestionSet &set);
};

// The one check of a set, used by the import, the game and orvsets: each
// question filled in, its right answer one of the four exactly (case
// included), its fifty-fifty pair two different letters A to D neither of
// which names the right answer, no two answers alike, every text short
// enough to be read back whole through a buffer of bufferChars characters;
// Time "Def", "None", empty or a number of seconds; exactly fifteen
// questions.
SetReport checkSet(const SetContent &content, int bufferChars = 50000);

} // namespace orv
