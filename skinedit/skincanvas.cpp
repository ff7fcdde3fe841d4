#include "skincanvas.h"

#include "canvasdisplay.h"
#include "clicklabel.h"
#include "fonts.h"
#include "geometry.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace orv {

SkinCanvas::SkinCanvas(CanvasDisplay *display, QWidget *owner)
    : QDialog(owner, Qt::FramelessWindowHint | Qt::Tool), m_display(display)
{
    setObjectName(QStringLiteral("frmSkin"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(pointFont(QStringLiteral("Tahoma"), 8.25));
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        setGeometry(screen->geometry());

    auto *strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("Picture1"));
    strip->setAutoFillBackground(true);
    QPalette stripColours = strip->palette();
    stripColours.setColor(QPalette::Window, palette().color(QPalette::Active, QPalette::Highlight));
    stripColours.setColor(QPalette::WindowText, palette().color(QPalette::Active, QPalette::HighlightedText));
    strip->setPalette(stripColours);
    strip->setGeometry(0, 0, width(), px(440));

    auto *title = new QLabel(QStringLiteral("Orvanta Skin Editor"), strip);
    title->setObjectName(QStringLiteral("Label6"));
    title->setFont(pointFont(QStringLiteral("Tahoma"), 8.25, true));
    title->setGeometry(pxRect(120, 120, 4695, 255));

    // The cross and the invisible area round it both close.
    auto *area = new ClickLabel(strip);
    area->setObjectName(QStringLiteral("quithold"));
    area->setGeometry(pxRect(11520, 0, 375, 495));
    auto *cross = new ClickLabel(strip);
    cross->setObjectName(QStringLiteral("Label1"));
    cross->setText(QStringLiteral("\u00d7"));
    cross->setFont(pointFont(QStringLiteral("Tahoma"), 8.25, true));
    cross->setAlignment(Qt::AlignCenter);
    cross->setGeometry(px(11640) - 2, px(160) - 2, px(135) + 4, px(135) + 4);
    connect(area, &ClickLabel::clicked, this, &SkinCanvas::closeCanvas);
    connect(cross, &ClickLabel::clicked, this, &SkinCanvas::closeCanvas);
    refresh();
}

SkinCanvas::~SkinCanvas()
{
    if (!m_left)
        m_display->leave();
}

void SkinCanvas::refresh()
{
    QPalette p = palette();
    p.setColor(QPalette::Window, colorFromStored(quint32(m_layout.backColor)));
    p.setColor(QPalette::WindowText, colorFromStored(quint32(m_layout.foreColor)));
    setPalette(p);
    update();
}

void SkinCanvas::closeCanvas()
{
    if (!m_left) {
        m_left = true;
        m_display->leave();
    }
    if (QWidget *owner = parentWidget())
        owner->activateWindow();
    done(Rejected);
}

void SkinCanvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    const QImage &back = m_layout.picture(SkinSlot::Back);
    if (!back.isNull())
        painter.drawImage(QPoint(0, px(435)), back);
}

// Escape and a window close end the canvas as the cross does.
void SkinCanvas::reject() { closeCanvas(); }

void SkinCanvas::closeEvent(QCloseEvent *event)
{
    if (!m_left) {
        m_left = true;
        m_display->leave();
    }
    QDialog::closeEvent(event);
}

} // namespace orv
