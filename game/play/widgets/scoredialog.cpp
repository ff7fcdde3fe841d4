/*
 * Builds and runs the end-of-game score dialog: labels at fixed places show the figures the
 * ScoreRecord formats, and a pictured OK button closes it. The button is two UsrPicBox pictures
 * with the same centre. A mouse move over the unlit one shows the lit one above it. A move over
 * the background or over most labels, or leaving the dialog, hides it again through setRollover.
 * Only the lit picture's click, or Enter, Return or Space, reaches Command1Click, which stores the
 * record into the settings before accepting.
 */
#include "scoredialog.h"

#include "fonts.h"
#include "geometry.h"
#include "messagebox.h"
#include "picbox.h"
#include "settingsstore.h"

#include <QLabel>
#include <QLinearGradient>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace orv {
namespace {

// The close button's two pictures: a gold pill, brighter under the mouse,
// on the see-through magenta.
QImage closeButtonPicture(QSize size, bool lit)
{
    // Everything outside the pill keeps the magenta fill. Each end of the path is a point as deep
    // as half the height, so a picture 20 pixels high has ends that slant in 10 pixels.
    QImage img(size, QImage::Format_RGB32);
    img.fill(QColor(255, 0, 255));
    QPainter p(&img);
    const QRectF r = QRectF(0, 0, size.width(), size.height());
    const qreal h = r.height() / 2;
    QPainterPath path;
    path.moveTo(r.left(), r.center().y());
    path.lineTo(r.left() + h, r.top());
    path.lineTo(r.right() - h, r.top());
    path.lineTo(r.right(), r.center().y());
    path.lineTo(r.right() - h, r.bottom());
    path.lineTo(r.left() + h, r.bottom());
    path.closeSubpath();
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, lit ? QColor(255, 214, 120) : QColor(70, 80, 150));
    g.setColorAt(1, lit ? QColor(230, 120, 0) : QColor(20, 24, 70));
    p.fillPath(path, g);
    p.setPen(lit ? Qt::black : Qt::white);
    p.setFont(pointFont(QStringLiteral("Tahoma"), lit ? 8.25 : 7.5, true));
    p.drawText(r, Qt::AlignCenter, QStringLiteral("OK"));
    return img;
}

} // namespace

// CustomizeWindowHint with only WindowTitleHint gives a title bar without system buttons. settings
// is dereferenced to build m_record, so it must not be null; m_settings is declared before
// m_record and so is set first.
ScoreDialog::ScoreDialog(const ScoreResult &result, SettingsStore *settings, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_settings(settings)
    , m_record(result, *settings)
{
    setObjectName(QStringLiteral("frmScore"));
    setWindowTitle(QStringLiteral("Score Record"));
    setFixedSize(px(2400), px(2760));
    setModal(true);
    // Mouse tracking lets mouseMoveEvent see plain moves over the background, and those moves hide
    // the rollover.
    setMouseTracking(true);
    setFont(pointFont(QStringLiteral("Tahoma"), 8.25));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);

    addLabel("Label1", QStringLiteral("Score Record:"), 120, 120, true);
    addLabel("Label3", QStringLiteral("Percentage:"), 120, 600);
    addValue("lblPercent", m_record.percentText(), 2040, 600);
    addLabel("Label2", QStringLiteral("Letter Score:"), 120, 960);
    addValue("lblLetter", m_record.letter(), 2160, 960);
    addLabel("Label4", QStringLiteral("Right/Total:"), 120, 1320);
    addValue("lblRightWrong", m_record.rightTotalText(), 2160, 1320);
    addLabel("Label5", QStringLiteral("Money Won:"), 120, 1680);
    addValue("lblMoney", m_record.moneyText(), 2040, 1680);
    addLabel("Label7", QStringLiteral("Running Total:"), 120, 2040);
    addValue("lblRun", m_record.runText(), 2040, 2040);

    m_commandOff = new UsrPicBox(this);
    m_commandOff->setObjectName(QStringLiteral("CommandOff"));
    m_commandOff->setBackStyle(0);
    const QImage off = closeButtonPicture(QSize(px(1020), px(225)), false);
    m_commandOff->setMaskPicture(off);
    m_commandOff->setPicture(off);
    m_commandOff->move(px(840), px(2400));

    m_command1 = new UsrPicBox(this);
    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command1->setBackStyle(0);
    const QImage on = closeButtonPicture(QSize(px(1200), px(285)), true);
    m_command1->setMaskPicture(on);
    m_command1->setPicture(on);
    // The lit picture is larger and placed so both share a centre, in the units passed to px: x is
    // 840+1020/2 = 750+1200/2 = 1350, and y is 2400+225/2 = 2370+285/2 = 2512.5. So it covers the
    // unlit one completely.
    m_command1->move(px(750), px(2370));
    m_command1->setCursor(Qt::PointingHandCursor);
    // It starts hidden. It is raised so that, once shown, it sits above the unlit picture and
    // takes the following moves and the click.
    m_command1->hide();
    m_command1->raise();

    // Only the unlit picture's move shows the rollover, and only the lit one's click closes the
    // dialog, so a mouse click needs a move first.
    connect(m_commandOff, &UsrPicBox::mouseMove, this, [this] { setRollover(true); });
    connect(m_command1, &UsrPicBox::click, this, &ScoreDialog::Command1Click);

    centreOn(this, owner ? owner->window() : nullptr);
}

QLabel *ScoreDialog::addLabel(const char *name, const QString &text, int leftTwips, int topTwips, bool bold)
{
    auto *l = new QLabel(text, this);
    l->setObjectName(QString::fromLatin1(name));
    // Plain text keeps score strings from being read as rich text.
    l->setTextFormat(Qt::PlainText);
    if (bold)
        l->setFont(pointFont(QStringLiteral("Tahoma"), 9.75, true));
    // The label is sized after the bold font is set, so its box fits the font it shows.
    l->adjustSize();
    l->move(px(leftTwips), px(topTwips));
    l->setMouseTracking(true);
    l->installEventFilter(this);
    return l;
}

QLabel *ScoreDialog::addValue(const char *name, const QString &text, int rightTwips, int topTwips)
{
    // Right-aligned at the given edge; the box reaches back far enough for
    // the longest total.
    const int right = px(rightTwips);
    // The left edge comes out at px(900) for every value, since right - (right - px(900)) =
    // px(900). For lblRun the box spans px(900) to px(2040).
    const int width = right - px(900);
    auto *l = new QLabel(text, this);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignRight | Qt::AlignTop);
    l->setGeometry(right - width, px(topTwips), width, l->sizeHint().height());
    l->setMouseTracking(true);
    l->installEventFilter(this);
    return l;
}

void ScoreDialog::setRollover(bool shown)
{
    // Returns early when the picture is already in the asked state. For example, with shown false
    // and the lit picture hidden, isHidden() is true, which equals !shown.
    if (m_command1->isHidden() == !shown)
        return;
    m_command1->setVisible(shown);
}

void ScoreDialog::Command1Click()
{
    // The record is stored before done(), so the settings hold the new total by the time exec()
    // returns Accepted.
    m_record.confirm(*m_settings);
    done(QDialog::Accepted);
}

void ScoreDialog::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Auto-repeat presses of these keys are swallowed without acting, so holding a key fires
        // once. None of these keys reach QDialog's own handling.
        if (!event->isAutoRepeat())
            Command1Click();
        return;
    default:
        // Other keys take QDialog's handling. Escape ends there in the empty reject().
        QDialog::keyPressEvent(event);
    }
}

void ScoreDialog::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(24, 30, 86));
    g.setColorAt(1, Qt::black);
    p.fillRect(rect(), g);
    p.setPen(QPen(QColor(255, 166, 48), 1));
    // An inset of 2.5 puts the 1-pixel pen on pixel centres, so the border is a sharp line two
    // pixels in from the edge.
    p.drawRoundedRect(QRectF(rect()).adjusted(2.5, 2.5, -2.5, -2.5), 6, 6);
    p.setPen(QPen(QColor(255, 255, 255, 50), 1));
    const int y = px(2040) - 4;
    p.drawLine(px(120), y, px(2160), y);
}

void ScoreDialog::mouseMoveEvent(QMouseEvent *event)
{
    // Reached for moves over the background; the labels stop their moves in eventFilter.
    setRollover(false);
    QDialog::mouseMoveEvent(event);
}

bool ScoreDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseMove) {
        const QString name = watched->objectName();
        // The two money values leave the rollover as it is. Handled here, so
        // the move does not reach the dialog's background as well.
        if (name != QLatin1String("lblMoney") && name != QLatin1String("lblRun"))
            setRollover(false);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void ScoreDialog::leaveEvent(QEvent *event)
{
    setRollover(false);
    QDialog::leaveEvent(event);
}

} // namespace orv
