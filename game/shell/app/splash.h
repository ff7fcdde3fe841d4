#pragma once
#include <QImage>
#include <QWidget>

class QLabel;

namespace orv {

// frmSplash: shown while the main window loads; the row of dots in `period`
// grows by one after each finished load step.
class SplashWindow : public QWidget
{
    Q_OBJECT
public:
    explicit SplashWindow(QWidget *parent = nullptr);

    // Shows the splash centred on the screen and paints it at once.
    void start();
    // One more dot, painted at once.
    void addDot();
    QString dots() const;

    // Paints now and lets the window system put it on the screen, since
    // no event loop runs while the main window loads.
    void repaintNow();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Lets the window system show what was painted.
    void letItShow();

    QLabel *m_period;
    bool m_paintedOnScreen = false;
    bool m_tracedPaint = false;
    QWidget *m_picture;
};

// The product picture: a small drawing of the game's emblem. Safe on any
// thread: the splash has it drawn on another one while its window opens.
QImage drawSplashPicture(const QSize &size);

} // namespace orv
