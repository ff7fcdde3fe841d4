#pragma once
#include "setcheck.h"

#include <QObject>
#include <QString>

class QWidget;

namespace orv {

class ClickLabel;
class SetLibrary;

// The question set screen's ways to and from a spreadsheet: "Import..." and
// "Export..." in the File Options panel, and a line under the set size that
// tells of problems the check finds in the selected set (a set edited by
// hand, say); the line stays hidden for a set without any.
class SetExchange : public QObject
{
    Q_OBJECT
public:
    // Puts the two commands into fileOptions below the rows already there,
    // and the problems line into screen.
    SetExchange(SetLibrary *library, QWidget *screen, QWidget *fileOptions);

    // Asks for a sheet and a name, checks, and writes the set in one step.
    void importSet();
    // Writes the selected set to a sheet, after its password when it has
    // one or is published.
    void exportSet();
    // Checks the selected set anew and shows or hides the problems line.
    void refreshProblems();
    // The last check's report of the selected set, as the line shows it.
    QString problemsText() const { return m_problems; }

private:
    void showProblems();

    SetLibrary *m_library;
    QWidget *m_screen;
    ClickLabel *m_problemsLine;
    QString m_problems;
    SetReport m_report; // the selected set's check, errors first
    QString m_folder; // where the last sheet was taken from or put
};

} // namespace orv
