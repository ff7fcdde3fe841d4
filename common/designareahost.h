#pragma once
#include "displayway.h"

#include <QGraphicsView>
#include <QPointer>
#include <vector>

class QGraphicsProxyWidget;
class QScreen;

namespace orv {

// A full-screen window, or a resizable window of its own, that shows a fixed
// design area (the 800 × 600 main window) scaled to fit, aspect kept,
// centred on black. Mouse and keys reach the hosted widget in its own
// coordinates, so its layout never changes. On a screen of the design size
// the scale is exactly 1. To assistive technology the host is the program's
// one window, named by the hosted window's title and holding its widgets at
// the places where they are drawn. (The host puts its factory of accessible
// interfaces first in line when it is made and when it shows; a factory
// installed later is asked first, and its interfaces of hosted widgets keep
// their design sizes.)
class DesignAreaHost : public QGraphicsView
{
    Q_OBJECT
public:
    // The host does not own content; content must be a top-level widget.
    explicit DesignAreaHost(QWidget *content, QWidget *parent = nullptr);
    ~DesignAreaHost() override;

    QWidget *content() const { return m_content; }
    // Full screen on the given screen (none: the primary one), following its
    // size when the mode changes; also where no window manager handles
    // full-screen windows.
    void showOnWholeScreen(QScreen *screen = nullptr);
    // A normal window with a frame, at the place last given (or a default
    // place on the screen it was on), which the user may move and resize.
    void showInWindow();
    // The full screen for a real mode (on the primary screen, whose output
    // was switched) and the scaled full screen (on the monitor set below);
    // the window.
    void showAs(DisplayWay way);
    // The monitor the scaled full screen goes to, by its name; empty or
    // gone: the primary one.
    void setFullScreenMonitor(const QString &name) { m_monitor = name; }
    QScreen *fullScreenMonitor() const;
    bool inWindow() const { return m_inWindow; }
    void setWindowPlace(const QRect &place) { m_place = place; }
    // The window's inner place on the screen while it shows as a window,
    // else the last one it had.
    QRect windowPlace() const;
    qreal scale() const { return transform().m11(); }
    // Where a point of the design area appears in the host's viewport.
    QPoint toHost(const QPoint &designPoint) const;

signals:
    // The host and its window have closed: the program's end.
    void closed();
    // F11, from the host or any window of the program.
    void fullScreenToggleRequested();
    // The window's place, when it leaves the window or the window closes.
    void windowPlaceChanged(const QRect &place);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fit();
    void followScreen(QScreen *screen);
    void placeWindow();
    void forgetScreenAreas();
    void leaveWindow();
    void describeForAccessibility();

    QPointer<QWidget> m_content;
    QGraphicsProxyWidget *m_proxy;
    bool m_closing = false;
    bool m_inWindow = false;
    bool m_showContentWithHost = false;
    QRect m_place;
    QString m_monitor;
    QMetaObject::Connection m_screenSize;
    // While the window keeps the size it was placed with, a screen that
    // changes (back from a real mode, say) places it anew.
    QSize m_placedSize;
    std::vector<QMetaObject::Connection> m_screenAreas;
};

} // namespace orv
