/*
 * Runs Qt's widget-based save dialog, set up from the shared open-dialog record, and splits the
 * accepted path into a folder and a file name for the caller. The record supplies the title,
 * filter, folder and flags, and it also receives the answer: its fileName is cleared first and set
 * to the chosen path only on success.
 */
#include "savedialog.h"

#include "messagebox.h"

#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>

namespace orv {

OpenDialogResult ShowSaveDialog(QWidget *owner, int centre)
{
    OpenDialogSettings &record = openDialogRecord();
    const quint32 flags = record.flags == 0 ? DefaultSaveFlags : record.flags;
    // The name box starts empty; what is chosen here is the record's
    // previous choice for the next open dialog.
    record.fileName.clear();

    QFileDialog dialog(owner, record.title);
    dialog.setObjectName(QStringLiteral("saveDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Only the prompt bit is read here. When it is set, Qt asks before replacing a file; when it
    // is clear, the file is replaced without asking.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !(flags & OverwritePromptFlag));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    QStringList filters;
    for (const auto &[description, pattern] : record.filter)
        filters << nameFilter(description, pattern);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    // An empty or non-existent folder leaves the dialog on Qt's default directory.
    if (const QFileInfo folder(record.initialFolder); !record.initialFolder.isEmpty() && folder.isDir())
        dialog.setDirectory(folder.absoluteFilePath());
    centreOnFirstShow(&dialog, centre == -1 ? owner : nullptr);

    OpenDialogResult result;
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return result;
    const QString chosen = QDir::cleanPath(dialog.selectedFiles().constFirst());
    // This is the index just past the last slash. For example, "/home/a/x.sav" gives 8, so the
    // folder is "/home/a/" and the file is "x.sav".
    const qsizetype cut = chosen.lastIndexOf(QLatin1Char('/')) + 1;
    // A path that ends in a slash, such as "/", has no file name to return.
    if (cut >= chosen.size())
        return result;
    record.fileName = chosen;
    result.folder = chosen.left(cut);
    result.files = {chosen.mid(cut)};
    result.count = 1;
    result.cancelled = false;
    return result;
}

} // namespace orv
