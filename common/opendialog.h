#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <cstdint>

class QWidget;

namespace orv {

// The outcome of the open-file dialog.
struct OpenDialogResult
{
    int16_t count = 0;    // 1, or 0 when cancelled
    QStringList files;    // the chosen names without folder; file(1) is the first
    QString folder;       // up to and including the last separator; "" when cancelled
    bool cancelled = true;

    QString file(int index) const { return index >= 1 && index <= files.size() ? files.at(index - 1) : QString(); }
};

// The dialog's settings, one record shared by every caller of the program.
// Callers set filter, flags, title and initial folder before each use; the
// file name keeps the previous choice, so the dialog starts with it.
struct OpenDialogSettings
{
    QList<QPair<QString, QString>> filter; // description, pattern ("*.osf")
    quint32 flags = 0;
    QString title;
    QString initialFolder;
    QString fileName;
};
OpenDialogSettings &openDialogRecord();

// Shows the open-file dialog over owner: centred on the owner when centre is
// -1, else on the screen.
OpenDialogResult ShowOpenDialog(QWidget *owner, int centre);

// "Orvanta Skin File (*.osf)": a pair as a name filter of the dialog.
QString nameFilter(const QString &description, const QString &pattern);

} // namespace orv
