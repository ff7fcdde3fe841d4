#include "gamewidgets.h"

#include "audiencepoll.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace orv {

namespace {

// A deep blue plate with a thin gold rim.
void paintMessagePlate(QPainter &p, const QRect &panel)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(panel).adjusted(1.5, 1.5, -1.5, -1.5);
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0, QColor(22, 30, 84, 235));
    fill.setColorAt(1, QColor(6, 8, 34, 235));
    p.setPen(QPen(QColor(255, 166, 48), 1.5));
    p.setBrush(fill);
    p.drawRoundedRect(r, 10, 10);
    p.setPen(QPen(QColor(255, 255, 255, 40), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(3, 3, -3, -3), 8, 8);
    p.restore();
}

} // namespace

MessagePanel::MessagePanel(QWidget *parent)
    : QFrame(parent)
{
    setMouseTracking(true);
}

void MessagePanel::setBackgroundPicture(const QImage &picture)
{
    m_picture = picture;
    update();
}

void MessagePanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (!m_picture.isNull()) {
        p.drawImage(0, 0, m_picture);
        return;
    }
    // A skin's back colour is filled by the frame itself (autoFillBackground).
    if (!autoFillBackground())
        paintMessagePlate(p, rect());
}

void MessagePanel::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    emit mouseMoved();
}

PollBarBox::PollBarBox(QWidget *parent)
    : QWidget(parent)
{
}

void PollBarBox::setBackgroundPicture(const QImage &picture)
{
    m_back = picture;
    update();
}

void PollBarBox::drawBar(int percent)
{
    m_percent = percent;
    m_image = QImage(size(), QImage::Format_RGB32);
    PollBarStyle style;
    style.font = font();
    style.foreColor = palette().color(QPalette::WindowText);
    style.backColor = palette().color(QPalette::Window);
    style.backPicture = m_back;
    style.outlinePen = m_outlinePen;
    style.lineFill = m_lineFill;
    DrawPollBar(m_image, percent, style);
    update();
}

void PollBarBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (!m_image.isNull())
        p.drawImage(0, 0, m_image);
    else if (!m_back.isNull())
        p.drawImage(0, 0, m_back);
    else
        p.fillRect(rect(), palette().color(QPalette::Window));
}

PictureBox::PictureBox(Painter painter, bool sizeToPicture, QWidget *parent)
    : QWidget(parent), m_painter(painter), m_sizeToPicture(sizeToPicture)
{
    if (painter == Painter::Parent)
        setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PictureBox::setPicture(const QImage &picture)
{
    m_picture = picture;
    if (m_sizeToPicture && !picture.isNull())
        resize(picture.size());
    if (m_painter == Painter::Parent && parentWidget())
        parentWidget()->update();
    else
        update();
}

void PictureBox::paintEvent(QPaintEvent *)
{
    if (m_painter == Painter::Parent || m_picture.isNull())
        return;
    QPainter p(this);
    p.drawImage(0, 0, m_picture);
}

} // namespace orv
