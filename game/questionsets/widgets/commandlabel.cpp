/*
 * A clickable QLabel whose caption may carry a button-style mnemonic. The &-letter is drawn
 * underlined as rich text and bound to a shortcut. Both that shortcut and a left-button release
 * inside the label emit clicked(), and each only while the label is enabled.
 */
#include "commandlabel.h"

#include <QKeySequence>
#include <QMouseEvent>
#include <QShortcut>

namespace orv {
namespace {

// "&Rename" shows as Rename with the R underlined, like a button's mnemonic.
QString mnemonicHtml(const QString &caption)
{
    QString out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar c = caption.at(i);
        // "&&" gives a literal ampersand. A lone '&' as the last character falls to the else
        // branch and is escaped as text.
        if (c == QLatin1Char('&') && i + 1 < caption.size()) {
            const QChar next = caption.at(++i);
            out += next == QLatin1Char('&') ? QStringLiteral("&amp;")
                                            : QStringLiteral("<u>") + QString(next).toHtmlEscaped() + QStringLiteral("</u>");
        } else {
            // Spaces become non-breaking, so the rich text neither collapses nor wraps them.
            out += c == QLatin1Char(' ') ? QStringLiteral("&nbsp;") : QString(c).toHtmlEscaped();
        }
    }
    return out;
}

} // namespace

CommandLabel::CommandLabel(const QString &name, const QString &caption, QWidget *parent)
    : QLabel(parent)
{
    setObjectName(name);
    setCursor(Qt::PointingHandCursor);
    const QKeySequence mnemonic = QKeySequence::mnemonic(caption);
    // Without a mnemonic the caption stays plain text and no shortcut is made.
    if (mnemonic.isEmpty()) {
        setText(caption);
        return;
    }
    setTextFormat(Qt::RichText);
    setText(mnemonicHtml(caption));
    auto *shortcut = new QShortcut(mnemonic, this);
    // The shortcut also checks visibility, so a hidden label's letter does nothing.
    connect(shortcut, &QShortcut::activated, this, [this] {
        if (isVisible() && isEnabled())
            emit clicked();
    });
}

void CommandLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // Pressing inside and releasing after dragging out emits nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && isEnabled())
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

} // namespace orv
