/*
 * The window that InitSkins' recovery opens when a skin fails: an error sign, a message, the
 * failed path in an editable box, and Browse, OK and Quit buttons. SkinChooseRecovery builds a new
 * dialog for each call, asking its limits function each time, runs it modally and returns the
 * edited path only when the dialog ends with Chosen. OK refuses an empty path. Quit asks the
 * kiosk's mayQuit, restores the startup display mode and calls the program-end function before
 * closing with Quit. Close and Escape are ignored, so only those two buttons end the window.
 */
#include "skinchoose.h"

#include "displaymodecontrol.h"
#include "fonts.h"
#include "geometry.h"
#include "messagebox.h"
#include "opendialog.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <cstdlib>

namespace orv {

namespace {

// The red round error sign with a white cross.
QPixmap errorSign(QSize size)
{
    // Premultiplied ARGB filled with transparent, so the corners outside the circle show the
    // dialog behind the label.
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The one-pixel inset keeps the antialiased outline inside the image, and d is the shorter
    // side so the sign stays round in a label that is not square: a 30×31 size gives a 28×29
    // rectangle and d = 28.
    const QRectF r = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(1, 1, -1, -1);
    const qreal d = qMin(r.width(), r.height());
    const QRectF circle(r.center().x() - d / 2, r.center().y() - d / 2, d, d);
    p.setPen(QPen(QColor(120, 0, 0), 1));
    p.setBrush(QColor(220, 20, 20));
    p.drawEllipse(circle);
    p.setPen(QPen(Qt::white, d / 8, Qt::SolidLine, Qt::RoundCap));
    // Each arm of the cross reaches 0.3 × 0.8 = 0.24 d from the centre along a diagonal, e.g. 6.72
    // pixels for d = 28, drawn with round caps at a width of d/8.
    const qreal a = d * 0.3;
    p.drawLine(circle.center() + QPointF(-a, -a) * 0.8, circle.center() + QPointF(a, a) * 0.8);
    p.drawLine(circle.center() + QPointF(a, -a) * 0.8, circle.center() + QPointF(-a, a) * 0.8);
    p.end();
    return QPixmap::fromImage(img);
}

} // namespace

ProgramEnd endProgramNow()
{
    // std::_Exit ends the process with status 0 without running atexit handlers or static
    // destructors, so no code after the call runs.
    return [] { std::_Exit(0); };
}

// CustomizeWindowHint with only WindowTitleHint gives a title bar without close, minimise or
// maximise buttons.
SkinChooseDialog::SkinChooseDialog(const QString &path, DisplayModeControl *display, ProgramEnd endProgram,
                                   QWidget *owner, SkinChooseLimits limits)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_display(display), m_endProgram(std::move(endProgram)), m_limits(std::move(limits))
{
    setObjectName(QStringLiteral("frmSkinChoose"));
    setWindowTitle(QStringLiteral("Orvanta Launch Error - Skin"));
    setFont(pointFont(QStringLiteral("Tahoma"), 8.25));
    setFixedSize(px(4800), px(1515));
    setModal(true);

    auto *image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image1"));
    image->setGeometry(pxRect(120, 120, 450, 465));
    // The sign is drawn at the label's current size, so the geometry has to be set first.
    image->setPixmap(errorSign(image->size()));

    auto *label = new QLabel(this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setGeometry(pxRect(720, 120, 4095, 495));
    label->setWordWrap(true);
    label->setText(QStringLiteral(
        "The skin file last used is currupt, or not found.  Please select a skin file to use."));

    m_text1 = new QLineEdit(this);
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_text1->setGeometry(pxRect(120, 720, 3375, 285));
    m_text1->setCursor(Qt::IBeamCursor);
    m_text1->setText(path);

    auto button = [this](const char *name, const QString &caption, QRect r) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(r);
        // With no auto-default buttons, focus never makes a button the default, so Enter in the
        // text box presses none of them.
        b->setAutoDefault(false);
        return b;
    };
    QPushButton *browse = button("Command1", QStringLiteral("&Browse..."), pxRect(3600, 720, 1095, 285));
    QPushButton *okButton = button("Command2", QStringLiteral("&OK"), pxRect(1080, 1080, 1215, 375));
    QPushButton *quitButton = button("Command3", QStringLiteral("&Quit"), pxRect(2520, 1080, 1215, 375));
    // A kiosk offers no file dialog: one can reach every file of the machine.
    browse->setVisible(m_limits.browse);
    connect(browse, &QPushButton::clicked, this, &SkinChooseDialog::browse);
    connect(okButton, &QPushButton::clicked, this, &SkinChooseDialog::ok);
    connect(quitButton, &QPushButton::clicked, this, &SkinChooseDialog::quit);
}

QString SkinChooseDialog::path() const { return m_text1->text(); }

// Ignoring the event keeps the window open. Together with the empty reject(), only OK and Quit can
// end the dialog.
void SkinChooseDialog::closeEvent(QCloseEvent *event) { event->ignore(); }

void SkinChooseDialog::showEvent(QShowEvent *event)
{
    // Centred once its frame is known, on the owner or else the screen.
    if (!m_centred) {
        // The flag is set before centring, so later shows leave the window where it was.
        m_centred = true;
        centreOn(this, parentWidget());
    }
    QDialog::showEvent(event);
}

void SkinChooseDialog::ok()
{
    // Only an empty box is refused: a path of blanks goes through as Chosen.
    if (m_text1->text().isEmpty()) {
        showMessage(this, QMessageBox::Critical, QStringLiteral("Orvanta 2001"),
                    QStringLiteral("Please enter a skin file to load"));
        m_text1->setFocus();
        return;
    }
    done(Chosen);
}

void SkinChooseDialog::browse()
{
    if (!m_limits.browse)
        return;
    OpenDialogSettings &record = openDialogRecord();
    record.filter = {{QStringLiteral("Orvanta Skin File (*.osf)"), QStringLiteral("*.osf")}};
    record.flags = 2621444;
    record.title = QStringLiteral("Look for skin file...");
    // The typed path becomes the initial folder of the open dialog.
    record.initialFolder = m_text1->text();
    const OpenDialogResult result = ShowOpenDialog(this, -1);
    // The folder and the first chosen file are joined as they come. A cancel leaves the box
    // unchanged.
    if (!result.cancelled)
        m_text1->setText(result.folder + result.file(1));
}

void SkinChooseDialog::quit()
{
    // Without mayQuit, Quit is always allowed. A refusal leaves the dialog open and the display
    // mode untouched.
    if (m_limits.mayQuit && !m_limits.mayQuit(this))
        return;
    // The display mode is restored before the end function, because endProgramNow exits at once.
    // done(Quit) is reached only when the end function returns or is empty.
    if (m_display)
        m_display->ApplyDisplayMode(m_display->startupModeNumber());
    if (m_endProgram)
        m_endProgram();
    done(Quit);
}

SkinChooseRecovery::SkinChooseRecovery(QWidget *owner, DisplayModeControl *display, ProgramEnd endProgram)
    : m_owner(owner), m_display(display), m_endProgram(std::move(endProgram))
{
}

std::optional<QString> SkinChooseRecovery::chooseSkin(const QString &path)
{
    // The limits are asked anew for each window. Without a limits function, the defaults allow
    // Browse and an unconditional Quit.
    SkinChooseDialog dialog(path, m_display, m_endProgram, m_owner, m_limits ? m_limits() : SkinChooseLimits{});
    // Any result other than Chosen is reported as nullopt, which InitSkins takes as the user
    // ending the program.
    if (dialog.exec() != SkinChooseDialog::Chosen)
        return std::nullopt;
    return dialog.path();
}

} // namespace orv
