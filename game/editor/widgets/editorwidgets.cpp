/*
 * Holds the helpers that the editor panels share: palette painting, labels placed in twips,
 * command labels that the keyboard can reach, boxes that select their text when focused, a typing
 * limit that spares loaded text and the modal message box. reportSetWrite turns a SetWriter result
 * into the message shown, and a panel calls it after each write and acts on the boolean it
 * returns.
 */
#include "editorwidgets.h"

#include "clicklabel.h"
#include "commandaccess.h"
#include "messagebox.h"

#include <QFocusEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QValidator>

#include <utility>

namespace orv {

void paintBlack(QWidget *w)
{
    // Without autoFillBackground a plain QWidget does not paint its Window colour.
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, Qt::black);
    p.setColor(QPalette::WindowText, Qt::white);
    w->setPalette(p);
}

void paintWhiteBox(QWidget *w)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Text, Qt::black);
    p.setColor(QPalette::Button, Qt::white);
    p.setColor(QPalette::ButtonText, Qt::black);
    // A locked box shows it: grey ground, grey text.
    p.setColor(QPalette::Disabled, QPalette::Base, EditorLightGrey);
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(96, 96, 96));
    w->setPalette(p);
}

void setBackground(QWidget *w, const QColor &colour)
{
    if (w->autoFillBackground() && w->palette().color(QPalette::Window) == colour)
        return;
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    w->setPalette(p);
}

FitLabel *editorLabel(QWidget *parent, const QString &text, int leftTwips, int topTwips, const QFont &font,
                      const QColor &colour)
{
    auto *l = new FitLabel(text, parent);
    l->setFont(font);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
    // Twips become pixels at 15 per pixel with integer division, so 720 twips lands at 48.
    l->move(leftTwips / 15, topTwips / 15);
    return l;
}

ClickLabel *commandLabel(QWidget *parent, const QString &name, const QString &caption, const QRect &pixels,
                         const QColor &ground)
{
    auto *c = new ClickLabel(parent);
    c->setObjectName(name);
    c->setCaption(caption);
    c->setCursor(Qt::PointingHandCursor);
    // pixels is already in pixels, unlike editorLabel's twips.
    c->setGeometry(pixels);
    c->setAutoFillBackground(true);
    QPalette p = c->palette();
    p.setColor(QPalette::Window, ground);
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(128, 128, 128));
    c->setPalette(p);
    // Tab reaches it and Enter or Space runs it; a screen reader says its caption.
    makeKeyCommand(c, QString(caption).remove(QLatin1Char('&')).trimmed());
    return c;
}

void SelectAllLineEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    selectAll();
    // Only a focus gained by the mouse sets the skip, so after a Tab the next press behaves
    // normally.
    m_keepSelection = event->reason() == Qt::MouseFocusReason;
}

// std::exchange clears the flag on any button, so only the press that brought the focus can be
// swallowed, and only when it is the left button.
void SelectAllLineEdit::mousePressEvent(QMouseEvent *event)
{
    // The press that brought the focus would move the caret and drop the selection.
    if (std::exchange(m_keepSelection, false) && event->button() == Qt::LeftButton) {
        event->accept();
        return;
    }
    QLineEdit::mousePressEvent(event);
}

SelectAllTextEdit::SelectAllTextEdit(QWidget *parent) : QPlainTextEdit(parent)
{
    // Tab leaves the box, as it does in the line edits, instead of typing a tab.
    setTabChangesFocus(true);
}

void SelectAllTextEdit::focusInEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusInEvent(event);
    selectAll();
    m_keepSelection = event->reason() == Qt::MouseFocusReason;
}

// The same one-shot skip as in the line edit.
void SelectAllTextEdit::mousePressEvent(QMouseEvent *event)
{
    if (std::exchange(m_keepSelection, false) && event->button() == Qt::LeftButton) {
        event->accept();
        return;
    }
    QPlainTextEdit::mousePressEvent(event);
}

QLineEdit *passwordBox(QWidget *parent, const QString &name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setEchoMode(QLineEdit::Password);
    // Code 42 is '*', which replaces the style's own password character.
    box->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    return box;
}

QMessageBox::StandardButton showEditorMessage(QWidget *owner, const EditorMessage &m,
                                              QMessageBox::StandardButtons buttons)
{
    // Critical is only a starting value, because each Icon case sets its own.
    QMessageBox::Icon icon = QMessageBox::Critical;
    switch (m.icon) {
    case EditorMessage::Icon::Critical: icon = QMessageBox::Critical; break;
    case EditorMessage::Icon::Warning: icon = QMessageBox::Warning; break;
    case EditorMessage::Icon::Information: icon = QMessageBox::Information; break;
    case EditorMessage::Icon::Question: icon = QMessageBox::Question; break;
    }
    return showMessage(owner, icon, m.title, m.text, buttons);
}

namespace {

// A text set by the program clears the box's undo history; typing adds to
// it. Typing may shorten a longer loaded text, never lengthen it past the limit.
class TypingLimit : public QValidator
{
public:
    // m_shown starts at the box's current length and follows every change, whether typed or set by
    // the program.
    TypingLimit(QLineEdit *box, int max) : QValidator(box), m_box(box), m_max(max), m_shown(box->text().size())
    {
        connect(box, &QLineEdit::textChanged, this, [this](const QString &text) { m_shown = text.size(); });
    }

    State validate(QString &input, int &) const override
    {
        // textChanged updates m_shown only after validation, so m_shown is still the length before
        // the edit. The edit is accepted within max, when it is no longer than that, or when there
        // is no undo history. With max 2, a loaded "120" may be cut to "12", after which typing a
        // third digit is refused.
        if (input.size() <= m_max || input.size() <= m_shown || !m_box->isUndoAvailable())
            return Acceptable;
        return Invalid;
    }

private:
    QLineEdit *m_box;
    int m_max;
    qsizetype m_shown;
};

} // namespace

// The validator is parented to the box and is deleted with it.
void limitTyping(QLineEdit *box, int max) { box->setValidator(new TypingLimit(box, max)); }

void paintBeforeModal(QWidget *w)
{
    // Only a visible top window is repainted, and repaint paints at once instead of queuing.
    if (QWidget *top = w ? w->window() : nullptr; top && top->isVisible())
        top->repaint();
}

bool reportSetWrite(QWidget *owner, const SetWriter::Result &result, const QString &setName,
                    const EditorMessage &failed, const std::function<void()> &setGone)
{
    // For Failed the caller's message is shown; for Gone the standard gone message is shown and
    // then setGone runs.
    switch (result.outcome) {
    case SetWriter::Outcome::Written:
        return true;
    case SetWriter::Outcome::Failed:
        showEditorMessage(owner, failed);
        return false;
    case SetWriter::Outcome::Gone:
        showEditorMessage(owner, setGoneMessage(setName));
        if (setGone)
            setGone();
        return false;
    }
    // Reached only for a value outside the enum's three outcomes.
    return false;
}

} // namespace orv
