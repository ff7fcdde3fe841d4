/*
 * Adds spreadsheet import and export to the question set screen, plus a clickable red line that
 * sums up the check of the selected set. Import reads the chosen file, converts it with
 * importSheet (asking whether to retry as Windows-1252 when the text is not UTF-8), shows any
 * report, then asks for a set name and writes the converted bytes over or beside the library's
 * files before selecting the new set. Export asks for the password when exportNeedsPassword says
 * so, then writes exportSheet's bytes to the chosen path. refreshProblems keeps either a
 * read-failure message or a sorted SetReport, and showProblems shows whichever is held. m_folder
 * carries the last folder from one file dialog to the next.
 */
#include "setexchange.h"

#include "clicklabel.h"
#include "csvset.h"
#include "editorwidgets.h"
#include "filereplace.h"
#include "fonts.h"
#include "geometry.h"
#include "messagebox.h"
#include "passworddialogs.h"
#include "passwords.h"
#include "setlibrary.h"
#include "setname.h"
#include "setnamedialog.h"
#include "settingsstore.h"
#include "sheetset.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv {
namespace {

// Window title of every dialog and message box shown from here.
const QString kEditorTitle = QStringLiteral("Orvanta Editor");

// A report of problems, whole: the head says what happened and how many of
// each kind there are, the list below scrolls and can be copied, errors first.
bool showReport(QWidget *owner, QMessageBox::Icon icon, const QString &head, const SetReport &report,
                bool canCancel)
{
    // Returns true only for OK. Cancel, which is offered only when canCancel is set, or closing
    // the window gives false.
    QDialog dialog(owner);
    dialog.setObjectName(QStringLiteral("frmSetReport"));
    dialog.setWindowTitle(kEditorTitle);
    auto *layout = new QVBoxLayout(&dialog);
    auto *top = new QHBoxLayout;
    auto *iconLabel = new QLabel(&dialog);
    iconLabel->setPixmap(QMessageBox::standardIcon(icon));
    iconLabel->setAlignment(Qt::AlignTop);
    top->addWidget(iconLabel);
    auto *headLabel = new QLabel(head, &dialog);
    headLabel->setObjectName(QStringLiteral("lblReportHead"));
    headLabel->setWordWrap(true);
    top->addWidget(headLabel, 1);
    layout->addLayout(top);
    auto *list = new QPlainTextEdit(&dialog);
    list->setObjectName(QStringLiteral("txtReport"));
    list->setReadOnly(true);
    list->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    list->setPlainText(report.text());
    list->setMinimumSize(px(6000), px(3000));
    layout->addWidget(list, 1);
    // Without Cancel, NoButton leaves OK as the only standard button beside Copy.
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | (canCancel ? QDialogButtonBox::Cancel
                                                                           : QDialogButtonBox::NoButton),
                                         &dialog);
    auto *copy = buttons->addButton(QStringLiteral("&Copy"), QDialogButtonBox::ActionRole);
    copy->setObjectName(QStringLiteral("cmdCopy"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("cmdOK"));
    if (canCancel)
        buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cmdCancel"));
    // The lambda holds head and report by reference, which relies on exec() returning before this
    // function does. The copied text is the head, a blank line, and then the list.
    QObject::connect(copy, &QPushButton::clicked, &dialog,
                     [&] { QApplication::clipboard()->setText(head + QStringLiteral("\n\n") + report.text()); });
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    layout->addWidget(buttons);
    // Centred on the owner's top-level window, or with no reference window when owner is null.
    centreOnFirstShow(&dialog, owner ? owner->window() : nullptr);
    return dialog.exec() == QDialog::Accepted;
}

// Asks whether to read a sheet that is no UTF-8 as Windows-1252, with what
// that reading gives.
bool askWindows1252(QWidget *owner, const QString &sheet, const CsvTable::NotUtf8 &n)
{
    // A column of 0 or more means the offending cell was located, so the message names its row and
    // column and shows its Windows-1252 reading; otherwise only the plain sentence is used.
    QString text = n.column >= 0
        ? QStringLiteral("\"%1\" is not UTF-8 text: row %2, column %3 is not.  Read as Windows-1252, that cell is "
                         "\"%4\".")
              .arg(sheet)
              .arg(n.row)
              .arg(columnName(n.column))
              .arg(n.as1252)
        : QStringLiteral("\"%1\" is not UTF-8 text.").arg(sheet);
    // One other UTF-8 cell gets its own singular sentence. With several, the count comes first and
    // one example with its garbled reading is shown.
    if (n.utf8Cells == 1)
        text += QStringLiteral("\n\nOne other cell is UTF-8, which Windows-1252 garbles: \"%1\" would read \"%2\".")
                    .arg(n.utf8Example, n.utf8ExampleAs1252);
    else if (n.utf8Cells > 1)
        text += QStringLiteral("\n\n%1 other cells are UTF-8, which Windows-1252 garbles: \"%2\" would read \"%3\".")
                    .arg(n.utf8Cells)
                    .arg(n.utf8Example, n.utf8ExampleAs1252);
    text += QStringLiteral("\n\nRead the file as Windows-1252?  Saving the sheet as \"CSV UTF-8\" or \"Unicode\" "
                           "keeps every character.");
    // Only Yes gives true; No or closing the box ends the import.
    return showMessage(owner, QMessageBox::Question, kEditorTitle, text, QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
}

// The three forms of sheet, each its own filter; the file's extension
// tells the form.
struct SheetFilter
{
    QString text;
    SheetFile::Format format;
};

// The order is CSV, ODS, XLSX; the save dialog lists them in this order after any combined filter.
QList<SheetFilter> sheetFilters()
{
    return {{SetExchange::tr("Spreadsheet saved as CSV (*.csv)"), SheetFile::Format::Csv},
            {SetExchange::tr("OpenDocument spreadsheet (*.ods)"), SheetFile::Format::Ods},
            {SetExchange::tr("Excel workbook (*.xlsx)"), SheetFile::Format::Xlsx}};
}

// Returns the chosen path, or an empty string when the dialog is cancelled or no file is selected.
// Qt's own dialog is used rather than the platform's.
QString fileDialog(QWidget *owner, bool save, const QString &title, const QString &folder, const QString &name)
{
    QFileDialog dialog(owner, title);
    dialog.setObjectName(save ? QStringLiteral("exportDialog") : QStringLiteral("importDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QList<SheetFilter> forms = sheetFilters();
    QStringList filters;
    // Only the open dialog starts with a filter that combines all three forms.
    if (!save)
        filters << SetExchange::tr("Spreadsheets (*.ods *.xlsx *.csv)");
    for (const SheetFilter &f : forms)
        filters << f.text;
    filters << SetExchange::tr("All files (*)");
    dialog.setNameFilters(filters);
    if (save) {
        // A name typed without an extension takes the chosen form's.
        dialog.setDefaultSuffix(SheetFile::extension(SheetFile::Format::Csv));
        // Picking another form's filter switches the default suffix to that form's; "All files"
        // matches no form and keeps the suffix already set.
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, forms](const QString &filter) {
            for (const SheetFilter &f : forms)
                if (f.text == filter)
                    dialog.setDefaultSuffix(SheetFile::extension(f.format));
        });
    }
    // A folder that is not a directory, such as the empty m_folder before the first use, falls
    // back to the home folder.
    dialog.setDirectory(QFileInfo(folder).isDir() ? folder : QDir::homePath());
    if (!name.isEmpty())
        dialog.selectFile(name);
    centreOnFirstShow(&dialog, owner);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

// For example, (1, "error") gives "1 error" and (3, "warning") gives "3 warnings".
QString problemCount(int n, const char *what)
{
    return QStringLiteral("%1 %2%3").arg(n).arg(QLatin1String(what)).arg(n == 1 ? "" : "s");
}

} // namespace

// With no ClickLabel among fileOptions' direct children, the defaults (left 0, width 3600, height
// 315) apply as they are and Import starts just below the top.
SetExchange::SetExchange(SetLibrary *library, QWidget *screen, QWidget *fileOptions)
    : QObject(screen), m_library(library), m_screen(screen)
{
    // Below the panel's own commands, in their look and spacing.
    int bottom = 0, step = 420, left = 0, width = 3600, height = 315;
    // bottom is the lowest edge among the rows; the other three values come from the last row
    // found.
    for (const ClickLabel *c : fileOptions->findChildren<ClickLabel *>(Qt::FindDirectChildrenOnly)) {
        bottom = std::max(bottom, c->geometry().bottom() + 1);
        left = c->x();
        width = c->width();
        height = c->height();
    }
    // Row tops are px(420) apart. For example, if px(420) were 28 and rows were 21 high, a last
    // row covering 100 to 120 gives bottom 121 and gap 7, which puts Import at 128 and Export at
    // 156.
    const int gap = px(step) - height;
    auto *importCommand = commandLabel(fileOptions, QStringLiteral("cmdImport"), QStringLiteral(" &Import..."),
                                       QRect(left, bottom + gap, width, height));
    auto *exportCommand = commandLabel(fileOptions, QStringLiteral("cmdExport"), QStringLiteral(" &Export..."),
                                       QRect(left, bottom + gap + px(step), width, height));
    // The panel only grows to fit Export and is never made smaller.
    if (fileOptions->height() < exportCommand->geometry().bottom() + 1)
        fileOptions->resize(fileOptions->width(), exportCommand->geometry().bottom() + 1);
    connect(importCommand, &ClickLabel::clicked, this, &SetExchange::importSet);
    connect(exportCommand, &ClickLabel::clicked, this, &SetExchange::exportSet);

    // Placed on the screen and hidden until refreshProblems finds something; a click opens the
    // details.
    m_problemsLine = new ClickLabel(screen);
    m_problemsLine->setObjectName(QStringLiteral("lblSetProblems"));
    m_problemsLine->setGeometry(pxRect(360, 6180, 3800, 510));
    m_problemsLine->setFont(pointFont(QStringLiteral("Trebuchet MS"), 8.25, true));
    m_problemsLine->setWordWrap(true);
    m_problemsLine->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_problemsLine->setCursor(Qt::PointingHandCursor);
    QPalette p = m_problemsLine->palette();
    p.setColor(QPalette::WindowText, QColor(255, 96, 96));
    m_problemsLine->setPalette(p);
    m_problemsLine->hide();
    connect(m_problemsLine, &ClickLabel::clicked, this, &SetExchange::showProblems);
}

void SetExchange::refreshProblems()
{
    const QSetFile &file = m_library->file();
    // A file that cannot be read is one problem, its own, not the empty
    // set's hundred.
    if (const QString why = m_library->currentIndex() < 0 ? QString() : file.readFailure(); !why.isEmpty()) {
        // An empty m_report is what tells showProblems to show the read-failure text instead of a
        // report.
        m_report = {};
        m_problems = QStringLiteral("The file %1 cannot be read: %2.")
                         .arg(QDir::toNativeSeparators(file.QSetPath()), why);
        m_problemsLine->setText(QStringLiteral("This question set cannot be read: %1.  Click here to see more.").arg(why));
        m_problemsLine->show();
        // Raised so that sibling widgets on the screen do not cover it.
        m_problemsLine->raise();
        return;
    }
    const SetReport report = m_library->currentIndex() < 0
        ? SetReport{}
        : checkSet(SetContent::of(file.questionSet()), file.bufferChars());
    if (!report.hasProblems()) {
        m_problems.clear();
        m_problemsLine->hide();
        return;
    }
    m_report = report;
    // Errors come first in the dialog and the stored text. The count line below reads the same
    // totals from the unsorted copy, for example "2 errors, 1 warning".
    m_report.sortBySeverity();
    m_problems = m_report.text();
    QStringList counts;
    if (report.errorCount() > 0)
        counts << problemCount(report.errorCount(), "error");
    if (report.warningCount() > 0)
        counts << problemCount(report.warningCount(), "warning");
    m_problemsLine->setText(QStringLiteral("This question set has problems (%1).  Click here to see them.")
                                .arg(counts.join(QStringLiteral(", "))));
    m_problemsLine->show();
    m_problemsLine->raise();
}

// Both branches name the set by its current name. The report dialog here offers no Cancel, so its
// result is not used.
void SetExchange::showProblems()
{
    if (m_report.isEmpty()) // a file that cannot be read: one problem, its own
        showMessage(m_screen, QMessageBox::Warning, kEditorTitle,
                    QStringLiteral("The question set \"%1\" has these problems:\n\n%2")
                        .arg(m_library->currentName(), m_problems));
    else
        showReport(m_screen, QMessageBox::Warning,
                   QStringLiteral("The question set \"%1\" has these problems (%2):")
                       .arg(m_library->currentName(), m_report.counts()),
                   m_report, false);
}

void SetExchange::importSet()
{
    const QString path = fileDialog(m_screen, false, QStringLiteral("Import Question Set"), m_folder, {});
    if (path.isEmpty())
        return;
    // The folder is remembered as soon as a path is chosen, even when the import stops later.
    m_folder = QFileInfo(path).absolutePath();
    const QString sheet = QFileInfo(path).fileName();
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        showMessage(m_screen, QMessageBox::Critical, kEditorTitle,
                    QStringLiteral("\"%1\" could not be read: %2").arg(sheet, in.errorString()));
        return;
    }
    // One byte past CsvTable::MaxBytes is read, so a file over the limit arrives longer than
    // MaxBytes instead of being cut to exactly the limit.
    const QByteArray bytes = in.read(CsvTable::MaxBytes + 1);
    in.close();
    const SheetFile::Format format = SheetFile::formatOf(path);
    CsvImport sheetSet = importSheet(bytes, format, m_library->file().bufferChars());
    if (sheetSet.offerWindows1252) {
        if (!askWindows1252(m_screen, sheet, sheetSet.notUtf8))
            return;
        // The same bytes are converted again with Windows-1252 reading turned on; this happens
        // only after Yes.
        sheetSet = importSheet(bytes, format, m_library->file().bufferChars(), true);
    }
    // A failed conversion shows its report without Cancel, and nothing is written.
    if (!sheetSet.ok()) {
        showReport(m_screen, QMessageBox::Critical,
                   QStringLiteral("\"%1\" cannot be imported, so nothing was written (%2):")
                       .arg(sheet, sheetSet.report.counts()),
                   sheetSet.report, false);
        return;
    }
    // An empty report goes straight to the name. Otherwise the icon is a warning when there are
    // problems and information for notes alone, and Cancel ends the import.
    if (!sheetSet.report.isEmpty()
        && !showReport(m_screen, sheetSet.report.hasProblems() ? QMessageBox::Warning : QMessageBox::Information,
                       QStringLiteral("\"%1\" can be imported (%2).  Please note:").arg(sheet, sheetSet.report.counts()),
                       sheetSet.report, true))
        return;

    // The name as a new set takes it.
    SetNameDialog dialog(QStringLiteral("frmImport"), QStringLiteral("Import Question Set"),
                         QStringLiteral("Question Set Name:"), m_screen);
    // completeBaseName removes only the last extension: "My Set.v2.csv" suggests "My Set.v2".
    dialog.edit()->setText(QFileInfo(path).completeBaseName());
    dialog.edit()->selectAll();
    // Each refusal or failure returns and leaves the name dialog open; only a successful write
    // calls accept().
    connect(&dialog, &SetNameDialog::okClicked, &dialog, [&] {
        QString name = dialog.name();
        if (const QString problem = setNameProblem(name); !problem.isEmpty()) {
            showMessage(&dialog, QMessageBox::Critical, kEditorTitle, problem);
            return;
        }
        const QStringList &names = m_library->names();
        const qsizetype found = findSetName(names, name);
        // No returns to the name box so that another name can be typed.
        if (found >= 0) {
            if (showMessage(&dialog, QMessageBox::Question, kEditorTitle,
                            QStringLiteral("Do you wish to overwrite the existing question set?"),
                            QMessageBox::Yes | QMessageBox::No)
                != QMessageBox::Yes)
                return;
            name = names.at(found); // the file that is there, whatever the case typed
        }
        QString reason;
        // The converted bytes replace the file at the set's path in one step. A failure shows the
        // reason, or a generic one when none is given, and the dialog stays open.
        if (!replaceFile(m_library->file().pathOf(name), sheetSet.setBytes, &reason,
                         m_library->file().programFolder())) {
            showMessage(&dialog, QMessageBox::Critical, kEditorTitle,
                        QStringLiteral("The question set \"%1\" could not be written: %2\n\nNothing was changed.")
                            .arg(name, reason.isEmpty() ? QStringLiteral("Path/File access error") : reason));
            return;
        }
        m_library->QSetDiver();
        QApplication::processEvents();
        // names() is read again after QSetDiver and processEvents, and the set is selected only
        // when the exact name is found there.
        const qsizetype at = m_library->names().indexOf(name);
        if (at >= 0)
            m_library->select(int(at));
        dialog.accept();
    });
    dialog.exec();
}

void SetExchange::exportSet()
{
    // The name is read before the index check; an index below 0 means no set is selected, and
    // nothing happens.
    const QString name = m_library->currentName();
    if (m_library->currentIndex() < 0)
        return;
    const QSetFile &file = m_library->file();
    // The key is read again on every call, so the dialog checks against its value at the moment OK
    // is pressed.
    const auto password = [&] { return file.ReadQSetKey(QStringLiteral("Main"), QStringLiteral("QNumber")); };
    if (exportNeedsPassword(password(), file.ReadQSetKey(QStringLiteral("Main"), QStringLiteral("UseMoney")))) {
        // Read at the OK: the password may have changed while the dialog was up.
        PasswordDialog dialog(
            [&](const QString &typed) {
                return exportPasswordOpens(typed, password(), masterPassword(SettingsStore()));
            },
            m_screen);
        dialog.exec();
        // Anything but PasswordYes, closing the dialog included, ends the export.
        if (dialog.PasswordResult() != PasswordYes)
            return;
    }
    const QString path = fileDialog(m_screen, true, QStringLiteral("Export Question Set"), m_folder,
                                    name.isEmpty() ? QStringLiteral("Question Set.csv") : name + QStringLiteral(".csv"));
    if (path.isEmpty())
        return;
    m_folder = QFileInfo(path).absolutePath();
    QString reason;
    // The form follows the chosen path's extension, so a name ending in .ods is written as ODS
    // whichever filter was picked. An empty result means exportSheet failed and filled in the
    // reason.
    const QByteArray sheet = exportSheet(file.questionSet(), SheetFile::formatOf(path), &reason);
    if (sheet.isEmpty() || !replaceFile(path, sheet, &reason))
        showMessage(m_screen, QMessageBox::Critical, kEditorTitle,
                    QStringLiteral("The question set could not be exported to \"%1\": %2")
                        .arg(QFileInfo(path).fileName(),
                             reason.isEmpty() ? QStringLiteral("Path/File access error") : reason));
}

} // namespace orv
