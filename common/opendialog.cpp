#include "opendialog.h"

#include "messagebox.h"

#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>

namespace orv {

namespace {

// A folder to start in: the initial folder itself, or the folder of a file
// path given in its place.
QString startFolder(const QString &initial)
{
    if (initial.isEmpty())
        return {};
    const QFileInfo info(initial);
    if (info.isDir())
        return info.absoluteFilePath();
    const QFileInfo parent(info.absolutePath());
    return parent.isDir() ? parent.absoluteFilePath() : QString();
}

} // namespace

OpenDialogSettings &openDialogRecord()
{
    static OpenDialogSettings record;
    return record;
}

QString nameFilter(const QString &description, const QString &pattern)
{
    const QString patterns = QString(pattern).replace(';', ' ');
    // A description showing its own list as "(*.jpg;*.jpeg)" gets it in the
    // blank-separated form the dialog reads, rather than a second copy.
    QString text = description;
    text.replace(QLatin1Char('(') + pattern + QLatin1Char(')'), QLatin1Char('(') + patterns + QLatin1Char(')'));
    if (text.contains(QLatin1Char('(') + patterns + QLatin1Char(')')))
        return text;
    return QStringLiteral("%1 (%2)").arg(text, patterns);
}

OpenDialogResult ShowOpenDialog(QWidget *owner, int centre)
{
    OpenDialogSettings &record = openDialogRecord();
    QFileDialog dialog(owner, record.title);
    dialog.setObjectName(QStringLiteral("openDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    QStringList filters;
    for (const auto &[description, pattern] : record.filter)
        filters << nameFilter(description, pattern);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    const QString folder = startFolder(record.initialFolder);
    if (!folder.isEmpty())
        dialog.setDirectory(folder);
    // A previous choice names its own folder, which then wins.
    if (!record.fileName.isEmpty())
        dialog.selectFile(record.fileName);
    centreOnFirstShow(&dialog, centre == -1 ? owner : nullptr);

    OpenDialogResult result;
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return result;
    const QString chosen = QDir::cleanPath(dialog.selectedFiles().constFirst());
    const qsizetype cut = chosen.lastIndexOf(QLatin1Char('/')) + 1;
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
