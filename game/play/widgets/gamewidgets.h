#pragma once
#include "clicklabel.h"

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QWidget>

namespace orv {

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
    QImage backgroundPicture() const { return m_picture; }

signals:
    void mouseMoved();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QImage m_picture;
};

// One bar box of the audience poll; what DrawPollBar drew stays on it.
class PollBarBox : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QImage backgroundPicture READ backgroundPicture WRITE setBackgroundPicture)
public:
    explicit PollBarBox(QWidget *parent = nullptr);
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
