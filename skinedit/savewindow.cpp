#include "savewindow.h"

#include "fonts.h"
#include "geometry.h"
#include "messagebox.h"
#include "savedialog.h"
#include "skincanvas.h"
#include "skinsave.h"

#include <QCoreApplication>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orv {

namespace {

const QString SaveBoxTitle = QStringLiteral("Orvanta Skin");

QPushButton *button(QWidget *parent, const char *name, const QString &text, const QString &spoken,
                    const QRect &place)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAccessibleName(spoken);
    b->setGeometry(place);
    return b;
}

} // namespace

SaveWindow::SaveWindow(SkinCanvas *canvas, const QString &programFolder)
    : QDialog(canvas, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_canvas(canvas), m_programFolder(programFolder)
{
    setObjectName(QStringLiteral("frmSave"));
    setWindowTitle(QStringLiteral("Save As..."));
    setAccessibleName(tr("Save As"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(pointFont(QStringLiteral("Tahoma"), 8.25));
    setFixedSize(px(4770), px(1275));

    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::NoFrame);
    frame->setGeometry(pxRect(0, 0, 4815, 735));
    auto *label = new QLabel(QStringLiteral("&Enter a file name to save your skin:"), frame);
    label->setObjectName(QStringLiteral("Label1"));
    label->setGeometry(pxRect(120, 120, 3015, 255));
    m_text = new QLineEdit(frame);
    m_text->setObjectName(QStringLiteral("Text1"));
    m_text->setAccessibleName(tr("Skin file to save"));
    label->setBuddy(m_text);
    m_text->setGeometry(pxRect(360, 360, 3135, 285));
    // The folder without a trailing separator.
    QString folder = QDir::cleanPath(programFolder);
    if (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    m_text->setText(folder);
    // Enter saves from the name box and presses any other button that has
    // the focus; Escape cancels.
    QPushButton *browse = button(frame, "Command1", QStringLiteral("&Browse..."),
                                 tr("Browse for a file to save the skin as"), pxRect(3600, 360, 1095, 285));
    connect(browse, &QPushButton::clicked, this, &SaveWindow::browse);
    QPushButton *ok = button(this, "Command2", QStringLiteral("&OK"), tr("Save the skin"), pxRect(2640, 840, 975, 375));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &SaveWindow::save);
    QPushButton *cancel =
        button(this, "Command3", QStringLiteral("&Cancel"), tr("Cancel without saving"), pxRect(3720, 840, 975, 375));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void SaveWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Over the canvas as the user sees it, scaled or not.
    QWidget *owner = m_canvas;
    if (m_canvas->host())
        owner = m_canvas->host();
    centreOn(this, owner);
}

QString SaveWindow::path() const { return m_text->text(); }

void SaveWindow::setPath(const QString &path) { m_text->setText(path); }

void SaveWindow::browse()
{
    OpenDialogSettings &record = openDialogRecord();
    record.filter = {{QStringLiteral("Orvanta Skin File (*.osf)"), QStringLiteral("*.osf")}};
    record.flags = 2621444; // explorer style, long names, read-only box hidden: replaces without asking
    record.title = QStringLiteral("Save skin as...");
    record.initialFolder = m_programFolder;
    const OpenDialogResult result = ShowSaveDialog(this, -1);
    if (!result.cancelled)
        m_text->setText(result.folder + result.file(1));
}

void SaveWindow::save()
{
    const std::optional<QString> target = skinSavePath(m_text->text(), m_programFolder);
    if (!target) {
        // Nothing is written; the name stays as typed, to be completed.
        showMessage(this, QMessageBox::Critical, SaveBoxTitle, QString::fromLatin1(NoSkinNameMessage));
        m_text->setFocus();
        return;
    }
    const QString full = *target;
    const QString base = *skinBase(full);
    m_text->setText(base);

    // The windows repaint while the pictures are prepared; the user's input
    // waits until the save is over. Nothing is written before every file of
    // the skin is ready: a refusal or a failure leaves the old skin as it was.
    const auto pump = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
    const SkinLayout &layout = m_canvas->layout();
    SkinSave skin(full, m_programFolder);
    const SaveOutcome pictures = skin.stagePictures(layout, pump);
    if (pictures.kind == SaveOutcome::Refused) {
        showMessage(this, QMessageBox::Critical, SaveBoxTitle, pictures.refusal);
        close();
        return;
    }
    if (pictures.kind == SaveOutcome::Failed) {
        showMessage(this, QMessageBox::Critical, SaveBoxTitle, saveFailureText(pictures.error));
        close();
        return;
    }
    m_text->setText(full);
    std::optional<AppError> failure = skin.stageValues(layout);
    if (!failure)
        failure = skin.commit();
    if (failure)
        showMessage(this, QMessageBox::Critical, SaveBoxTitle, saveFailureText(*failure));
    close();
}

} // namespace orv
