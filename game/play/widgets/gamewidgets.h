#pragma once
#include "clicklabel.h"

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QWidget>

#include "picbox.h"

class QAccessibleEvent;

namespace orv {

// Every accessibility event the game screen raises itself (announcements,
// selection, the poll) goes through here to Qt's bridge; an observer, when
// set, sees them too, even with no bridge running (as in tests).
using AccessEventObserver = void (*)(QAccessibleEvent *event);
void setAccessEventObserver(AccessEventObserver observer);
void raiseAccessEvent(QAccessibleEvent *event);
// Whether anyone listens: a screen reader's bridge or an observer.
bool accessEventsWanted();

// A label whose text that does not fit its box is made smaller, down to a
// readable minimum, and only then wrapped; the text itself (and so what a
// screen reader hears) is always whole. Call fit() after setText.
class ShrinkLabel : public ClickLabel
{
    Q_OBJECT
public:
    static constexpr qreal MinimumPoints = 7;

    explicit ShrinkLabel(QWidget *parent = nullptr);
    // Fitting from the label's present font. multiLine: the text wraps at
    // any size and must fit the box's height; else it stays on one line
    // while a smaller size fits its width.
    void setFitting(bool multiLine);
    void fit();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QFont m_base;
    bool m_fitting = false;
    bool m_multiLine = false;
};

// A label that is a command: Tab reaches it, Enter and Space run clicked(),
// and a screen reader sees a button (or a link) that can be pressed. An
// answer names itself with its letter and whole text, and can be marked
// as the chosen one.
class CommandLabel : public ShrinkLabel
{
    Q_OBJECT
public:
    explicit CommandLabel(QWidget *parent = nullptr);
    // "A" … "D" for an answer; empty for any other command.
    void setLetter(const QString &letter) { m_letter = letter; }
    QString letter() const { return m_letter; }
    void setChosen(bool chosen);
    bool isChosen() const { return m_chosen; }
    void setLink(bool link) { m_link = link; }
    bool isLink() const { return m_link; }
    // What a screen reader hears.
    QString spokenName() const;
    // What Enter, Space and the accessible Press run: a click.
    void activate();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString m_letter;
    bool m_chosen = false;
    bool m_link = false;
};

// A label showing the time left. Its accessible name stays the same ("Time
// left") while the count is its description, so a screen reader is not
// told about every second; the panel raises an event at the few moments
// that are announced.
class ClockLabel : public ClickLabel
{
    Q_OBJECT
public:
    explicit ClockLabel(QWidget *parent = nullptr);
    // Raises the accessibility events that make a screen reader speak the
    // time left now.
    void announce();
};

// The money ladder: a picture, and for a screen reader a list of the
// fifteen amounts, top row first, with the level being played selected.
class LadderBox : public UsrPicBox
{
    Q_OBJECT
public:
    explicit LadderBox(QWidget *parent = nullptr);
    int level() const { return m_level; }
    void setLevel(int level);

private:
    int m_level = 0;
};

// A thin line of the top bar, a separator for a screen reader.
class RuleLine : public QWidget
{
    Q_OBJECT
public:
    explicit RuleLine(QWidget *parent = nullptr);
};

// A message panel of the game screen. It shows a slice of the skin's
// background once one is given, else its back colour once a skin gave one,
// else a drawn panel of its own.
class MessagePanel : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(QImage backgroundPicture READ backgroundPicture WRITE setBackgroundPicture)
public:
    explicit MessagePanel(QWidget *parent = nullptr);
    void setBackgroundPicture(const QImage &picture);
    // A panel that tells the result of an action (the final-answer
    // question, right, wrong, winner): a screen reader sees an alert and
    // speaks it when it shows.
    void setAlert(bool alert) { m_alert = alert; }
    bool isAlert() const { return m_alert; }
    QImage backgroundPicture() const { return m_picture; }

signals:
    void mouseMoved();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QImage m_picture;
    bool m_alert = false;
};

// One bar box of the audience poll; what DrawPollBar drew stays on it.
class PollBarBox : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QImage backgroundPicture READ backgroundPicture WRITE setBackgroundPicture)
public:
    explicit PollBarBox(QWidget *parent = nullptr);
    // The answer's letter, for the text a screen reader reads.
    void setLetter(const QString &letter) { m_letter = letter; }
    // "A: 45 percent"; the letter alone before a poll.
    QString spokenText() const;
    void setBackgroundPicture(const QImage &picture);
    QImage backgroundPicture() const { return m_back; }
    // The bar's pen and fill (see PollBarStyle).
    void setPenAndFill(bool outlinePen, bool lineFill)
    {
        m_outlinePen = outlinePen;
        m_lineFill = lineFill;
    }
    // Draws percent as a bar in inverted colours, with its label.
    void drawBar(int percent);
    int percent() const { return m_percent; }
    const QImage &image() const { return m_image; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_back;
    QImage m_image;
    int m_percent = -1;
    QString m_letter;
    bool m_outlinePen = false;
    bool m_lineFill = false;
};

// A picture box that keeps its picture across repaints and, when asked,
// takes the picture's size. The stage picture (backBack) is painted by its
// parent under the answer pods, so it draws nothing itself.
class PictureBox : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QImage picture READ picture WRITE setPicture)
public:
    enum class Painter { Self, Parent };
    PictureBox(Painter painter, bool sizeToPicture, QWidget *parent = nullptr);
    QImage picture() const { return m_picture; }
    void setPicture(const QImage &picture);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_picture;
    Painter m_painter;
    bool m_sizeToPicture;
};

} // namespace orv
