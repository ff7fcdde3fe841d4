/*
 * Lets the user name a skin file, browse for one, load it or start a new skin, and owns the layout
 * canvas that loading fills. The canvas is made lazily by ensureCanvas, which first switches the
 * display mode and gives up if that fails. loadSkin checks the extension, finishes any cut-short
 * save, clears the picture slots, reads the pictures from the skin base and then the values from
 * the full path, refreshes the canvas and shows it modally; a failure shows a numbered message and
 * leaves the canvas hidden. The path field starts from the command line or the stored last path,
 * and closing stores it again.
 */
#include "startwindow.h"

#include "backdrop.h"
#include "canvasdisplay.h"
#include "fonts.h"
#include "geometry.h"
#include "messagebox.h"
#include "opendialog.h"
#include "settingsstore.h"
#include "skincanvas.h"
#include "savewindow.h"
#include "skinload.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orv {

namespace {

const QString SkinBoxTitle = QStringLiteral("Orvanta Skin");

// Sets the object name, place, font and text colour of a new label; the colour goes through the
// WindowText role of the label's palette.
QLabel *label(QWidget *parent, const char *name, const QString &text, const QRect &place, const QFont &font,
              const QColor &colour)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(place);
    l->setFont(font);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
    return l;
}

QPushButton *button(QWidget *parent, const char *name, const QString &text, const QString &spoken,
                    const QRect &place)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAccessibleName(spoken);
    b->setGeometry(place);
    // Enter presses the button that has the focus, as in a dialog.
    b->setAutoDefault(true);
    return b;
}

} // namespace

StartWindow::StartWindow(const QString &commandLine, const QString &programFolder, SettingsStore *settings,
                         CanvasDisplay *display, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_commandLine(commandLine), m_programFolder(programFolder), m_settings(settings), m_display(display)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Orvanta Skin Editor"));
    setAccessibleName(tr("Orvanta Skin Editor"));
    setFont(pointFont(QStringLiteral("Tahoma"), 8.25));
    setFixedSize(px(6870), px(1980));

    const QColor white(255, 255, 255), orange(255, 128, 0);
    label(this, "Label1", QStringLiteral("Orvanta Skin Editor"), pxRect(240, 60, 6330, 435),
          pointFont(QStringLiteral("Tahoma"), 15.75), white);
    label(this, "Label4", QStringLiteral("BETA 2"), pxRect(5880, 480, 855, 255),
          pointFont(QStringLiteral("Tahoma"), 8.25, true), orange);
    // Alt+P reaches the path, as the underlined letter shows.
    QLabel *pick = label(this, "Label3", QStringLiteral("&Pick your skin:"), pxRect(360, 855, 1380, 315),
                         pointFont(QStringLiteral("Tahoma"), 8.25, true), white);
    QLabel *needs = label(this, "Label2", QStringLiteral("(needs full screen)"), pxRect(1560, 1680, 3495, 255),
                          pointFont(QStringLiteral("Tahoma"), 8.25, true, true), white);
    // Centred across the label's width, kept at its top.
    needs->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("Text1"));
    m_text->setGeometry(pxRect(1680, 840, 3975, 285));
    m_text->setAccessibleName(tr("Skin file to load"));
    pick->setBuddy(m_text);
    // Enter in the path loads it.
    connect(m_text, &QLineEdit::returnPressed, this, &StartWindow::loadSkin);
    // Each button is connected as it is made; its pointer is not kept.
    connect(button(this, "Command1", QStringLiteral("&Browse..."), tr("Browse for a skin file"),
                   pxRect(5760, 840, 855, 285)),
            &QPushButton::clicked, this, &StartWindow::browse);
    connect(button(this, "Command2", QStringLiteral("&Load Skin"), tr("Load Skin"), pxRect(1680, 1320, 1575, 375)),
            &QPushButton::clicked, this, &StartWindow::loadSkin);
    connect(button(this, "Command4", QStringLiteral("&New Skin"), tr("New Skin"), pxRect(3360, 1320, 1575, 375)),
            &QPushButton::clicked, this, &StartWindow::newSkin);
    connect(button(this, "Command3", QStringLiteral("&Quit"), tr("Quit"), pxRect(5040, 1320, 1575, 375)),
            &QPushButton::clicked, this, &StartWindow::quit);

    // The command line is taken whole as a path; with none, the path stored under the Skin section
    // is shown.
    if (m_commandLine.isEmpty())
        m_text->setText(m_settings->read(QString::fromLatin1(keys::Skin), QString::fromLatin1(keys::LastPath)));
    else
        m_text->setText(m_commandLine);
    centreOn(this, nullptr);
}

// m_canvas is a QPointer, so once the canvas has been deleted, as closeEvent may do, it is null
// and this delete does nothing.
StartWindow::~StartWindow() { delete m_canvas; }

void StartWindow::start()
{
    // With no command line, nothing loads until the user asks.
    if (!m_commandLine.isEmpty())
        loadSkin();
}

bool StartWindow::ensureCanvas()
{
    // One canvas serves every load and new skin; the display mode is entered only when a canvas is
    // made.
    if (m_canvas)
        return true;
    // The canvas expects the display already in its mode, so entering comes first; on failure no
    // canvas is made and the caller stops.
    if (!m_display->enter())
        return false;
    m_canvas = new SkinCanvas(m_display, this, m_programFolder);
    return true;
}

void StartWindow::loadSkin()
{
    const QString full = m_text->text();
    // Checked before anything on disk is touched; a wrong extension only informs.
    if (!hasSkinExtension(full)) {
        showMessage(this, QMessageBox::Information, SkinBoxTitle, QString::fromLatin1(ExtensionMessage));
        return;
    }
    // A cut-short save is finished before reading, so the reader sees one whole skin; when it
    // cannot be, the report number is shown and the path keeps the focus.
    if (const auto unfinished = completeUnfinishedSave(full)) {
        showMessage(this, QMessageBox::Critical, SkinBoxTitle, loadFailureText(unfinished->number));
        m_text->setFocus();
        return;
    }
    const QString base = *skinBase(full);
    m_text->setText(base);
    // Without a canvas the field gets the full path back and nothing is read.
    if (!ensureCanvas()) {
        m_text->setText(full);
        return;
    }
    SkinLayout &layout = m_canvas->layout();
    // Every load starts from empty slots: a canvas left behind by a failed
    // load must not lend its pictures where this skin has no file.
    layout.pictures = {};
    // Pictures are read from the base, which names each slot's file by its suffix.
    std::optional<AppError> failure = loadSkinPictures(base, &layout);
    m_text->setText(full);
    // Values are read only after the pictures succeeded, so a picture failure leaves the values as
    // they were.
    if (!failure)
        failure = loadSkinValues(full, &layout);
    // Refreshed even after a failure, so the canvas shows what was read so far.
    m_canvas->refresh();
    if (!failure)
        m_canvas->saveWindow()->setPath(full); // saving offers the loaded path
    // On failure the canvas stays hidden and the full path stays in the field for another try.
    if (failure) {
        showMessage(this, QMessageBox::Critical, SkinBoxTitle, loadFailureText(failure->number));
        m_text->setText(full);
        m_text->setFocus();
        return;
    }
    // Blocks until the canvas closes.
    m_canvas->runModal();
}

void StartWindow::newSkin()
{
    if (!ensureCanvas())
        return;
    // Shows the canvas without waiting, unlike the modal run after a load.
    m_canvas->showCanvas();
}

void StartWindow::browse()
{
    // The open dialog reads its filter, flags, title and start folder from this shared record.
    OpenDialogSettings &record = openDialogRecord();
    record.filter = {{QStringLiteral("Orvanta Skin File (*.osf)"), QStringLiteral("*.osf")}};
    record.flags = 0x200004; // read-only box hidden, long names
    record.title = QStringLiteral("Browse for a skin...");
    record.initialFolder = m_programFolder;
    const OpenDialogResult result = ShowOpenDialog(this, -1);
    // A cancelled dialog leaves the field as it was.
    if (result.cancelled)
        return;
    // The chosen file's folder and name go into the field; loading still waits for Load Skin.
    m_text->setText(result.folder + result.file(1));
}

// The window only signals; whoever connected quitRequested ends the program.
void StartWindow::quit() { emit quitRequested(); }

void StartWindow::paintEvent(QPaintEvent *) { paintBackdrop(this); }

void StartWindow::closeEvent(QCloseEvent *event)
{
    // An empty field is not stored, so the last stored path stays.
    if (!m_text->text().isEmpty())
        m_settings->write(QString::fromLatin1(keys::Skin), QString::fromLatin1(keys::LastPath), m_text->text());
    // A canvas left hidden by a failed load goes with the start window.
    if (m_canvas && !m_canvas->isVisible())
        delete m_canvas;
    QWidget::closeEvent(event);
}

} // namespace orv
