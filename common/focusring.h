#pragma once
#include <QColor>
#include <QObject>
#include <QPointer>

class QImage;
class QWidget;

namespace orv {

// The colour a focus ring takes over the pixels it covers: black or white,
// whichever keeps the better contrast with most of them (a ring half on a
// dark and half on a light picture stays visible on at least the larger
// part). With a band, only the outer band pixels of the picture count.
QColor ringColourOver(const QImage &under, int band = 0);

// Shows a two-pixel ring around the widget that has the keyboard focus,
// once the keyboard has been used, on any window of the program and over
// any skin. A mouse press hides it until a key is pressed again, so players
// who only use the mouse never see it. Skinned windows draw their controls
// themselves, often as pictures, and the styles' own focus frames never
// show there: one overlay of our own works for all of them.
class FocusRing : public QObject
{
    Q_OBJECT
public:
    // Watches every window of the application; owned by it.
    static FocusRing *installOnApplication();

    bool keyboardInUse() const { return m_keyboard; }
    // The drawn ring, while one shows (tests look at its place).
    QWidget *ring() const;

    static constexpr int Width = 2;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit FocusRing(QObject *parent);
    void follow(QWidget *focused);
    void place();

    bool m_keyboard = false;
    bool m_placing = false;
    QPointer<QWidget> m_target;
    QPointer<QWidget> m_ring;
};

} // namespace orv
