#pragma once
#include <QGraphicsView>
#include <QPointer>

class QGraphicsProxyWidget;
class QScreen;

namespace orv {

// A full-screen window that shows a fixed design area (the 800 × 600 main
// window) scaled to fit, aspect kept, centred on black. Mouse and keys reach
// the hosted widget in its own coordinates, so its layout never changes.
// On a screen of the design size the scale is exactly 1.
class DesignAreaHost : public QGraphicsView
{
    Q_OBJECT
public:
    // The host does not own content; content must be a top-level widget.
    explicit DesignAreaHost(QWidget *content, QWidget *parent = nullptr);
    ~DesignAreaHost() override;

    QWidget *content() const { return m_content; }
    // Full screen on the primary screen, following its size when the mode
    // changes; also where no window manager handles full-screen windows.
    void showOnWholeScreen();
    qreal scale() const { return transform().m11(); }
    // Where a point of the design area appears in the host's viewport.
    QPoint toHost(const QPoint &designPoint) const;

signals:
    // The host and its window have closed: the program's end.
    void closed();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fit();
    void followScreen(QScreen *screen);

    QPointer<QWidget> m_content;
    QGraphicsProxyWidget *m_proxy;
    bool m_closing = false;
    QMetaObject::Connection m_screenSize;
};

} // namespace orv
