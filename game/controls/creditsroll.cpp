#include "creditsroll.h"

#include "commandaccess.h"
#include "geometry.h"

#include <QFont>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace orv {

namespace {

constexpr int LineHeight = 26;
constexpr int TitleFrames = 90; // the title alone, fading in
constexpr int FadeBand = 48;    // the roll fades out over this height under the maker's name

} // namespace

const QStringList &CreditsRoll::lines()
{
    static const QStringList l = {
        QStringLiteral("#Programming"),
        QStringLiteral("The Orvanta team at Kelderwick"),
        QString(),
        QStringLiteral("#Game design"),
        QStringLiteral("Kelderwick Games"),
        QString(),
        QStringLiteral("#Question sets"),
        QStringLiteral("Written by the players of Orvanta"),
        QString(),
        QStringLiteral("#Skins and pictures"),
        QStringLiteral("The Kelderwick art room"),
        QString(),
        QStringLiteral("#Sounds"),
        QStringLiteral("Made for Orvanta"),
        QString(),
        QStringLiteral("#Thanks to"),
        QStringLiteral("Everyone who tested the game,"),
        QStringLiteral("sent in questions and reported bugs"),
        QString(),
        QStringLiteral("#Thank you for playing"),
    };
    return l;
}

CreditsRoll::CreditsRoll(QWidget *parent) : QWidget(parent), m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("FlashCredit"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    installControlAccessibility();
    // Takes the focus, so that Escape reaches it where it is the screen.
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(tr("Credits"));
    setAccessibleDescription(wholeText());
    m_timer->setInterval(FrameMs);
    connect(m_timer, &QTimer::timeout, this, &CreditsRoll::advance);
}

void CreditsRoll::setLines(const QStringList &lines)
{
    m_lines = lines;
    setAccessibleDescription(wholeText());
    update();
}

QString CreditsRoll::wholeText() const
{
    QStringList out{QStringLiteral("Orvanta 2001"), QStringLiteral("Kelderwick")};
    for (const QString &line : m_lines) {
        if (line.isEmpty())
            continue;
        out << (line.startsWith(QLatin1Char('#')) ? line.mid(1) + QLatin1Char(':') : line);
    }
    return out.join(QLatin1Char('\n'));
}

void CreditsRoll::keyPressEvent(QKeyEvent *event)
{
    // A roll already at rest leaves Escape to the screen around it.
    if (event->key() == Qt::Key_Escape && isPlaying()) {
        stop();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CreditsRoll::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        stop();
    QWidget::mousePressEvent(event);
}

void CreditsRoll::play()
{
    if (m_frame < FrameCount - 1)
        m_timer->start();
}

void CreditsRoll::stop() { m_timer->stop(); }

void CreditsRoll::rewind()
{
    if (m_frame == 0)
        return;
    m_frame = 0;
    update();
}

bool CreditsRoll::isPlaying() const { return m_timer->isActive(); }

void CreditsRoll::advance()
{
    if (m_frame < FrameCount - 1) {
        ++m_frame;
        update();
    }
    // Once, without looping.
    if (m_frame >= FrameCount - 1)
        m_timer->stop();
}

void CreditsRoll::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const qreal w = width(), h = height();
    const QColor orange = colorFromStored(33023);

    // The title fades in, then rises to the top while the names roll up
    // beneath it; at the end the last line rests in the middle.
    const qreal fadeIn = std::min(1.0, m_frame / qreal(TitleFrames));
    const int rollFrames = FrameCount - TitleFrames;
    const qreal progress = std::clamp((m_frame - TitleFrames) / qreal(rollFrames - 1), 0.0, 1.0);

    QFont title(QStringLiteral("Trebuchet MS"));
    title.setPixelSize(std::max(12, int(h / 9)));
    title.setBold(true);
    const qreal titleTop = h * 0.32 - progress * std::min(1.0, progress * 4) * h * 0.22;
    QColor titleColour = orange;
    titleColour.setAlphaF(fadeIn);
    p.setPen(titleColour);
    p.setFont(title);
    p.drawText(QRectF(0, titleTop, w, title.pixelSize() * 1.4), Qt::AlignCenter, QStringLiteral("ORVANTA 2001"));
    QFont sub(QStringLiteral("Tahoma"));
    sub.setPixelSize(std::max(8, int(h / 40)));
    sub.setBold(true);
    QColor subColour(190, 190, 190);
    subColour.setAlphaF(fadeIn);
    p.setPen(subColour);
    p.setFont(sub);
    const QRectF name(0, titleTop + title.pixelSize() * 1.4, w, sub.pixelSize() * 2);
    p.drawText(name, Qt::AlignCenter, QStringLiteral("KELDERWICK"));

    if (m_frame <= TitleFrames)
        return;
    // The roll: starts below the bottom edge, ends with its last line at the
    // middle of the picture. Lines fade out as they reach the maker's name,
    // which rises with the title, and never cross it; they fade in at the
    // bottom edge.
    const qreal rollStart = h, rollEnd = h / 2 - (m_lines.size() - 1) * LineHeight;
    const qreal top = rollStart + (rollEnd - rollStart) * progress;
    const qreal fadeTop = name.bottom() + 2, fadeBottom = h - 30;
    p.setClipRect(QRectF(0, fadeTop, w, h - fadeTop));
    QFont heading(QStringLiteral("Tahoma"));
    heading.setPixelSize(13);
    heading.setBold(true);
    QFont plain(QStringLiteral("Tahoma"));
    plain.setPixelSize(15);
    for (int i = 0; i < m_lines.size(); ++i) {
        const qreal y = top + i * LineHeight;
        if (y <= fadeTop || y > h)
            continue;
        QString text = m_lines.at(i);
        const bool isHeading = text.startsWith(QLatin1Char('#'));
        if (isHeading)
            text.remove(0, 1);
        qreal alpha = 1;
        if (y < fadeTop + FadeBand)
            alpha = (y - fadeTop) / FadeBand;
        else if (y > fadeBottom)
            alpha = std::clamp((h - y) / 30.0, 0.0, 1.0);
        QColor c = isHeading ? orange : QColor(Qt::white);
        c.setAlphaF(alpha);
        p.setPen(c);
        p.setFont(isHeading ? heading : plain);
        p.drawText(QRectF(0, y, w, LineHeight), Qt::AlignCenter, isHeading ? text.toUpper() : text);
    }
}

} // namespace orv
