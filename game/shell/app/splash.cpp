#include "splash.h"

#include "commandaccess.h"
#include "fonts.h"
#include "geometry.h"
#include "messagebox.h"
#include "starttrace.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QWindow>

#include <cmath>
#include <future>
#include <utility>

namespace orv {

namespace {

const QColor Grey(128, 128, 128);
const QColor DarkGrey = colorFromStored(4210752);

QLabel *greyLabel(QWidget *parent, const char *name, const QString &text, qreal points, const QRect &at)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setFont(pointFont(QStringLiteral("Tahoma"), points, true));
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Grey);
    l->setPalette(p);
    l->setGeometry(at);
    return l;
}

// Image1: the picture is drawn once and kept; painting only copies it. The
// first is drawn on another thread while the window is made and opened.
class SplashPicture : public QWidget
{
public:
    // The future waits for the drawing when the picture goes first.
    SplashPicture(QWidget *parent, const QSize &size)
        : QWidget(parent), m_ahead(std::async(std::launch::async, [size] { return drawSplashPicture(size); }))
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (m_ahead.valid())
            m_picture = m_ahead.get();
        if (m_picture.size() != size())
            m_picture = drawSplashPicture(size());
        QPainter(this).drawImage(0, 0, m_picture);
    }

private:
    std::future<QImage> m_ahead;
    QImage m_picture;
};

} // namespace

QImage drawSplashPicture(const QSize &size)
{
    QImage pm(size, QImage::Format_RGB32);
    pm.fill(Qt::black);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area(QPointF(0, 0), QSizeF(size));
    const qreal r = qMin(area.width(), area.height()) / 2.0 - 2;
    const QPointF c = area.center();

    // Rays behind the disc, the way the studio lights fan out, fading out
    // on an ellipse that fills the picture.
    p.save();
    p.translate(c);
    p.scale(1.0, area.height() / area.width());
    const qreal reach = area.width() / 2.0;
    QRadialGradient fade(QPointF(0, 0), reach);
    fade.setColorAt(0, QColor(70, 84, 170));
    fade.setColorAt(0.5, QColor(40, 48, 110));
    fade.setColorAt(1, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(fade);
    for (int i = 0; i < 12; ++i) {
        const qreal a = qDegreesToRadians(i * 30.0);
        const qreal b = qDegreesToRadians(i * 30.0 + 9.0);
        QPainterPath ray;
        ray.moveTo(0, 0);
        ray.lineTo(QPointF(std::cos(a), std::sin(a)) * reach);
        ray.lineTo(QPointF(std::cos(b), std::sin(b)) * reach);
        ray.closeSubpath();
        p.drawPath(ray);
    }
    p.restore();

    QRadialGradient disc(c, r, c - QPointF(r / 3, r / 3));
    disc.setColorAt(0, QColor(90, 110, 230));
    disc.setColorAt(1, QColor(12, 16, 70));
    p.setBrush(disc);
    p.setPen(QPen(QColor(210, 170, 60), 2));
    p.drawEllipse(c, r, r);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(210, 170, 60, 140), 1));
    p.drawEllipse(c, r * 0.78, r * 0.78);

    QFont f = pointFont(QStringLiteral("Tahoma"), 9.75, true);
    f.setPixelSize(int(r * 1.1));
    p.setFont(f);
    p.setPen(QColor(240, 200, 80));
    p.drawText(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), Qt::AlignCenter, QStringLiteral("?"));
    return pm;
}

SplashWindow::SplashWindow(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(QStringLiteral("Orvanta 2001"));
    // Not a second game window for assistive tools: what it says is that the game loads.
    setAccessibleRole(this, QAccessible::Window);
    setAccessibleName(tr("Orvanta is loading"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(px(4680), px(3195));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);

    auto *name = greyLabel(this, "Label2", QStringLiteral("ORVANTA"), 6.75, pxRect(0, 525, 3135, 255));
    name->setAlignment(Qt::AlignRight | Qt::AlignTop);
    greyLabel(this, "Label1", QStringLiteral("KELDERWICK"), 6.75, pxRect(2280, 2400, 1800, 255));
    const QRect pictureAt = pxRect(1500, 940, 1890, 1200);
    m_picture = new SplashPicture(this, pictureAt.size());
    m_picture->setObjectName(QStringLiteral("Image1"));
    m_picture->setGeometry(pictureAt);
    m_period = greyLabel(this, "period", QStringLiteral("."), 9.75, pxRect(2280, 2880, 2280, 285));
}

void SplashWindow::paintEvent(QPaintEvent *)
{
    if (windowHandle() && windowHandle()->isExposed())
        m_paintedOnScreen = true;
    // The frame: four dark grey lines along the edges.
    QPainter p(this);
    p.setPen(DarkGrey);
    const int r = width() - 1, b = height() - 1;
    p.drawLine(0, 0, r, 0);
    p.drawLine(r, 0, r, b);
    p.drawLine(r, b, 0, b);
    p.drawLine(0, b, 0, 0);
}

void SplashWindow::start()
{
    centreOn(this, nullptr);
    show();
    repaintNow();
}

void SplashWindow::addDot()
{
    m_period->setText(m_period->text() + QLatin1Char('.'));
    if (!isVisible())
        return;
    // Each paints at once and goes to the screen: the rest is unchanged.
    m_period->repaint();
    m_picture->repaint();
    letItShow();
}

QString SplashWindow::dots() const { return m_period->text(); }

void SplashWindow::repaintNow()
{
    if (!isVisible())
        return;
    repaint();
    letItShow();
}

void SplashWindow::letItShow()
{
    // Only what puts the splash on the screen; clicks wait for the window.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Once the whole splash, its labels and picture too, went to the screen.
    if (m_paintedOnScreen && !std::exchange(m_tracedPaint, true))
        traceStep("splash painted");
}

} // namespace orv
