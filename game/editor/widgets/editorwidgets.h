#pragma once
#include "editormessage.h"
#include "fitlabel.h"
#include "setwriter.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>

namespace orv {

class ClickLabel;

// The look the editor's screens share.
inline const QColor EditorOrange(255, 128, 0);
inline const QColor EditorDarkGrey(64, 64, 64);
inline const QColor EditorLightGrey(192, 192, 192);

// A black panel with white text.
void paintBlack(QWidget *w);
// Black text on white, as the editor's boxes are.
void paintWhiteBox(QWidget *w);
// The background of w, written only when it differs (no repaint otherwise).
void setBackground(QWidget *w, const QColor &colour);

// A label sized to its text at pos (twips), white unless told.
FitLabel *editorLabel(QWidget *parent, const QString &text, int leftTwips, int topTwips, const QFont &font,
                      const QColor &colour = Qt::white);
// A command label: white caption on the given ground, a click runs it.
ClickLabel *commandLabel(QWidget *parent, const QString &name, const QString &caption, const QRect &pixels,
                         const QColor &ground = EditorDarkGrey);

// Boxes that select their whole text when they get the focus, also by a
// click (the click then does not put the caret where it landed).
class SelectAllLineEdit : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    bool m_keepSelection = false;
};

class SelectAllTextEdit : public QPlainTextEdit
{
public:
    explicit SelectAllTextEdit(QWidget *parent = nullptr);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    bool m_keepSelection = false;
};

// Lets the user type at most max characters into box without cutting a
// longer text the program puts there (setMaxLength would cut it too).
void limitTyping(QLineEdit *box, int max);

// A box for passwords that shows "*" for each character.
QLineEdit *passwordBox(QWidget *parent, const QString &name);

// The modal box for an editor message.
QMessageBox::StandardButton showEditorMessage(QWidget *owner, const EditorMessage &message,
                                              QMessageBox::StandardButtons buttons = QMessageBox::Ok);

// Lets the screen behind paint before a modal window opens over it.
void paintBeforeModal(QWidget *w);

// Tells the user about a write of the set that did not happen: a failure
// (failed names the box to show) or a set gone since it was read, after
// which setGone refreshes the list. True when the write happened.
bool reportSetWrite(QWidget *owner, const SetWriter::Result &result, const QString &setName,
                    const EditorMessage &failed, const std::function<void()> &setGone);

} // namespace orv
