/*
 * Draws the keyboard focus ring as an overlay child of the focused control's window. The
 * application-wide event filter and the focusChanged signal call follow(), which records the
 * target and gathers placement into one zero-time timer. place() then checks the keyboard mode and
 * the target's focus, and reparents, recolours and reshapes the ring. The colour comes from
 * grabbing the window under the ring and counting which of black or white contrasts better with
 * each pixel.
 */
#include "focusring.h"

#include <QApplication>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace orv {

namespace {

// Turns an 8-bit sRGB channel into linear light: near black it is linear, above that it follows
// the 2.4 power curve, and 255 gives 1.0.
double channel(int value)
{
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(QRgb pixel)
{
    return 0.2126 * channel(qRed(pixel)) + 0.7152 * channel(qGreen(pixel)) + 0.0722 * channel(qBlue(pixel));
}

// Lighter over darker, each plus 0.05: black against white gives 1.05 / 0.05 = 21, equal
// luminances give 1.
double contrast(double a, double b)
{
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

class RingWidget : public QWidget
{
public:
    explicit RingWidget(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("focusRing"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }
    void setColour(const QColor &colour)
    {
        if (colour == m_colour)
            return;
        m_colour = colour;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QRect r = rect();
        const int w = FocusRing::Width;
        painter.fillRect(QRect(r.left(), r.top(), r.width(), w), m_colour);
        painter.fillRect(QRect(r.left(), r.bottom() - w + 1, r.width(), w), m_colour);
        painter.fillRect(QRect(r.left(), r.top(), w, r.height()), m_colour);
        painter.fillRect(QRect(r.right() - w + 1, r.top(), w, r.height()), m_colour);
    }

private:
    QColor m_colour = Qt::black;
};

// Modifier and lock keys alone are not keyboard use, so holding Shift before a click does not show
// the ring.
bool isKeyboardUse(const QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Shift: case Qt::Key_Control: case Qt::Key_Alt: case Qt::Key_Meta:
    case Qt::Key_AltGr: case Qt::Key_CapsLock: case Qt::Key_NumLock:
        return false;
    default:
        return true;
    }
}

// A view that shows a hosted window passes its focus on to the control the
// hosted window has focused; the ring belongs around that control.
QWidget *hostedFocus(QWidget *widget)
{
    auto *view = qobject_cast<QGraphicsView *>(widget);
    QGraphicsItem *item = view && view->scene() ? view->scene()->focusItem() : nullptr;
    auto *proxy = item && item->isWidget() ? qobject_cast<QGraphicsProxyWidget *>(static_cast<QGraphicsWidget *>(item))
                                            : nullptr;
    QWidget *inner = proxy && proxy->widget() ? proxy->widget()->focusWidget() : nullptr;
    return inner ? inner : widget;
}

} // namespace

QColor ringColourOver(const QImage &under, int band)
{
    // Count how many pixels each candidate stands out from (3 : 1, enough for
    // a non-text mark); the better one wins, white on a tie.
    int blackWins = 0, whiteWins = 0;
    const QImage image = under.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        // Rows in the top or bottom band count whole; the other rows count only their leftmost and
        // rightmost band columns. A band of zero or less counts every pixel.
        const bool inBand = band <= 0 || y < band || y >= image.height() - band;
        for (int x = 0; x < image.width(); ++x) {
            if (!inBand && x >= band && x < image.width() - band)
                continue;
            const double l = luminance(line[x]);
            const double onBlack = contrast(l, 0.0), onWhite = contrast(l, 1.0);
            // A pixel of luminance 0.5 gives 0.55 / 0.05 = 11 against black and 1.05 / 0.55 ≈ 1.9
            // against white, so it counts for black.
            if (onBlack >= onWhite)
                ++blackWins;
            else
                ++whiteWins;
        }
    }
    return blackWins > whiteWins ? QColor(Qt::black) : QColor(Qt::white);
}

FocusRing::FocusRing(QObject *parent) : QObject(parent) {}

FocusRing *FocusRing::installOnApplication()
{
    auto *ring = new FocusRing(qApp);
    qApp->installEventFilter(ring);
    connect(qApp, &QApplication::focusChanged, ring, [ring](QWidget *, QWidget *now) { ring->follow(now); });
    return ring;
}

QWidget *FocusRing::ring() const
{
    return m_ring && m_ring->isVisible() ? m_ring.data() : nullptr;
}

bool FocusRing::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (!m_keyboard && isKeyboardUse(static_cast<QKeyEvent *>(event))) {
            // Only the first key press switches modes; with no target yet the current focus widget
            // becomes one, otherwise the kept target is placed again.
            m_keyboard = true;
            // After the key has moved the focus, if it does.
            follow(m_target ? nullptr : QApplication::focusWidget());
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
        if (m_keyboard) {
            m_keyboard = false;
            follow(nullptr);
        }
        break;
    case QEvent::FocusIn:
        // Widgets inside a scaled host get their focus through the host's
        // proxy, which the application's focus signal does not report.
        if (watched->isWidgetType())
            follow(static_cast<QWidget *>(watched));
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        // A move, resize, show or hide of the target or any ancestor carries the ring along;
        // events of the ring itself are passed over.
        if (m_target && watched != m_ring && watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            if (widget == m_target || widget->isAncestorOf(m_target))
                follow(m_target);
        }
        break;
    default:
        break;
    }
    return false;
}

void FocusRing::follow(QWidget *focused)
{
    if (focused && focused == m_ring)
        return;
    if (focused)
        m_target = hostedFocus(focused);
    // Once the events of this change have run: a panel that shows and takes
    // the focus moves its children after the focus event.
    if (!m_placing) {
        m_placing = true;
        QTimer::singleShot(0, this, [this] {
            m_placing = false;
            place();
        });
    }
}

void FocusRing::place()
{
    // Resolved again at placement, since the hosted control may have changed since follow(); a
    // target that lost the focus hides the ring.
    QWidget *target = m_target ? hostedFocus(m_target) : nullptr;
    if (target && !target->hasFocus())
        target = nullptr;
    QWidget *window = target ? target->window() : nullptr;
    // No ring around a whole window or a hidden control, nor while the mouse is in use.
    if (!m_keyboard || !target || target == window || !target->isVisible()) {
        if (m_ring)
            m_ring->hide();
        return;
    }
    auto *ring = static_cast<RingWidget *>(m_ring.data());
    // The ring lives in the target's window; when the window differs, the old ring is deleted and
    // a new one made there.
    if (!ring || ring->parentWidget() != window) {
        delete ring;
        ring = new RingWidget(window);
        m_ring = ring;
    }
    // The target's rectangle in window coordinates, grown by Width on every side and clipped to
    // the window: a 50 × 20 control at (10, 10) gives a 54 × 24 box at (8, 8).
    const QRect around = QRect(target->mapTo(window, QPoint(0, 0)), target->size())
                             .adjusted(-Width, -Width, Width, Width)
                             .intersected(window->rect());
    // Hidden before the grab, so the old ring is not in the picture its new colour is chosen from.
    ring->hide();
    ring->setColour(ringColourOver(window->grab(around).toImage(), Width));
    ring->setGeometry(around);
    ring->setMask(QRegion(ring->rect()).subtracted(QRegion(ring->rect().adjusted(Width, Width, -Width, -Width))));
    ring->show();
    ring->raise();
}

} // namespace orv
