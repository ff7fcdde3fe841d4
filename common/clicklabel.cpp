/*
 * Makes a label act like a button. It emits clicked for a left press and release inside it, or for
 * its ampersand mnemonic shortcut while it is visible and enabled. It emits mouseMoved for every
 * move, because mouse tracking is on. A caption with a mnemonic is turned into rich text with the
 * key underlined. While the label is hidden, that text waits in m_laterText and is applied at
 * showEvent.
 */
#include "clicklabel.h"

#include <QKeySequence>
#include <QMouseEvent>
#include <QShortcut>

namespace orv {
namespace {

// Example: "&Save && Quit" becomes "<u>S</u>ave&nbsp;&amp;&nbsp;Quit". A lone trailing & is
// escaped as text.
QString mnemonicHtml(const QString &caption)
{
    QString out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar c = caption.at(i);
        if (c == QLatin1Char('&') && i + 1 < caption.size()) {
            const QChar next = caption.at(++i);
            out += next == QLatin1Char('&') ? QStringLiteral("&amp;")
                                            : QStringLiteral("<u>") + QString(next).toHtmlEscaped() + QStringLiteral("</u>");
        } else {
            out += c == QLatin1Char(' ') ? QStringLiteral("&nbsp;") : QString(c).toHtmlEscaped();
        }
    }
    return out;
}

} // namespace

ClickLabel::ClickLabel(QWidget *parent) : QLabel(parent)
{
    setMouseTracking(true);
    setTextFormat(Qt::PlainText);
}

void ClickLabel::setCaption(const QString &caption)
{
    const QKeySequence mnemonic = QKeySequence::mnemonic(caption);
    if (mnemonic.isEmpty()) {
        m_laterText.clear();
        setTextFormat(Qt::PlainText);
        setText(caption);
        return;
    }
    setTextFormat(Qt::RichText);
    if (isVisible()) {
        m_laterText.clear();
        setText(mnemonicHtml(caption));
    } else {
        // Until the label is shown it holds an empty text, which showEvent uses to tell that no
        // other text was set since.
        setText(QString());
        m_laterText = mnemonicHtml(caption);
    }
    auto *shortcut = new QShortcut(mnemonic, this);
    connect(shortcut, &QShortcut::activated, this, [this] {
        if (isVisible() && isEnabled())
            emit clicked();
    });
}

void ClickLabel::showEvent(QShowEvent *event)
{
    // A text set since the caption wins.
    if (!m_laterText.isEmpty() && text().isEmpty())
        setText(m_laterText);
    m_laterText.clear();
    QLabel::showEvent(event);
}

void ClickLabel::mousePressEvent(QMouseEvent *event)
{
    // Only a left press arms the click. Any other press disarms it.
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void ClickLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // A release outside the label cancels the click, as with a push button.
    const bool click = m_pressed && event->button() == Qt::LeftButton
                    && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (click)
        emit clicked();
}

void ClickLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click: its release is no second click.
    m_pressed = false;
    event->accept();
}

void ClickLabel::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    emit mouseMoved();
}

} // namespace orv
