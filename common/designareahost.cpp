#include "designareahost.h"

#include <QCloseEvent>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QStyleOptionGraphicsItem>
#include <utility>

namespace orv {

namespace {

// Shows the hosted window as a screen of the design size would, but drawn
// at the screen's own resolution: each part that changed is drawn through a
// scaled painter into one picture of the shown size in device pixels, and
// the picture is put on the screen pixel for pixel. Text is laid out at the
// design size and rasterised at the shown size, so it stays sharp. Every
// part is drawn with its edges on whole device pixels (a design rectangle
// maps to device pixels by rounding each edge, the same way fills and clips
// do), so a part drawn alone gives the pixels a whole repaint would: no seam
// stays behind along the edge of a partial repaint.
class PictureProxy : public QGraphicsProxyWidget
{
public:
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *) override
    {
        QWidget *content = widget();
        if (!content || !content->isVisible() || content->size().isEmpty())
            return;
        const qreal dpr = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        const QRectF shown = painter->worldTransform().mapRect(QRectF(QPointF(0, 0), content->size()));
        const QRect device(QPoint(qRound(shown.left() * dpr), qRound(shown.top() * dpr)),
                           QPoint(qRound(shown.right() * dpr) - 1, qRound(shown.bottom() * dpr) - 1));
        if (device.isEmpty())
            return;
        // One design pixel more on each side: what is drawn again covers every
        // device pixel of the exposed area, however its edges were rounded.
        QRect exposed = option->exposedRect.toAlignedRect().adjusted(-1, -1, 1, 1).intersected(content->rect());
        if (m_picture.size() != device.size() || m_design != content->size()) {
            m_picture = QImage(device.size(), QImage::Format_RGB32);
            m_design = content->size();
            exposed = content->rect();
        }
        if (!exposed.isEmpty()) {
            QPainter p(&m_picture);
            p.setRenderHints(QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
            p.scale(qreal(device.width()) / m_design.width(), qreal(device.height()) / m_design.height());
            content->render(&p, exposed.topLeft(), QRegion(exposed));
        }
        painter->save();
        painter->resetTransform();
        m_picture.setDevicePixelRatio(dpr);
        painter->drawImage(QPointF(device.topLeft()) / dpr, m_picture);
        m_picture.setDevicePixelRatio(1.0);
        painter->restore();
    }

private:
    QImage m_picture;
    QSize m_design;
};

} // namespace

DesignAreaHost::DesignAreaHost(QWidget *content, QWidget *parent)
    : QGraphicsView(parent), m_content(content)
{
    setObjectName(QStringLiteral("designAreaHost"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowTitle(content->windowTitle());
    setWindowIcon(content->windowIcon());
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignCenter);
    setBackgroundBrush(Qt::black);
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // Redraw only what the hosted widget reports as changed.
    setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);

    // Dialogs and pop-ups of the hosted window stay real windows of their
    // own: modality and window management work as they always do.
    content->setWindowFlag(Qt::BypassGraphicsProxyWidget);

    auto *scene = new QGraphicsScene(this);
    scene->setBackgroundBrush(Qt::black);
    m_proxy = new PictureProxy;
    // A window hidden on purpose stays hidden until the host shows: its
    // controls get their first show with the host's, after the program has
    // dressed them, so nothing is drawn or measured for a look that is
    // replaced before anyone sees it.
    m_showContentWithHost = content->isHidden() && content->testAttribute(Qt::WA_WState_ExplicitShowHide);
    m_proxy->setWidget(content);
    scene->addItem(m_proxy);
    m_proxy->setPos(0, 0);
    scene->setSceneRect(QRectF(QPointF(0, 0), content->size()));
    setScene(scene);
    content->installEventFilter(this);
    setFocusPolicy(Qt::StrongFocus);
    scene->setFocusItem(m_proxy);
    // F11 at any time, also while a box of the game has the focus.
    auto *toggle = new QShortcut(QKeySequence(Qt::Key_F11), this);
    toggle->setContext(Qt::ApplicationShortcut);
    toggle->setAutoRepeat(false);
    connect(toggle, &QShortcut::activated, this, &DesignAreaHost::fullScreenToggleRequested);
    fit();
}

DesignAreaHost::~DesignAreaHost()
{
    // Hand the widget back so that its owner, not the scene, deletes it.
    if (m_content) {
        m_content->removeEventFilter(this);
        m_proxy->setWidget(nullptr);
    }
}

QPoint DesignAreaHost::toHost(const QPoint &designPoint) const
{
    return mapFromScene(QPointF(designPoint) + QPointF(0.5, 0.5));
}

void DesignAreaHost::showEvent(QShowEvent *event)
{
    if (std::exchange(m_showContentWithHost, false) && m_content) {
        m_content->show();
        scene()->setFocusItem(m_proxy);
    }
    QGraphicsView::showEvent(event);
}

void DesignAreaHost::showOnWholeScreen()
{
    leaveWindow();
    followScreen(QGuiApplication::primaryScreen());
    showFullScreen();
}

void DesignAreaHost::showAs(DisplayWay way)
{
    if (way == DisplayWay::Window)
        showInWindow();
    else
        showOnWholeScreen();
}

void DesignAreaHost::leaveWindow()
{
    if (!m_inWindow)
        return;
    m_place = windowPlace();
    m_inWindow = false;
    emit windowPlaceChanged(m_place);
    // Hidden by the change of flags; the caller shows it full screen.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setMinimumSize(0, 0);
}

QRect DesignAreaHost::windowPlace() const
{
    if (m_inWindow && isVisible() && !isMinimized() && !isMaximized() && !isFullScreen())
        return geometry();
    return m_place;
}

void DesignAreaHost::showInWindow()
{
    disconnect(m_screenSize);
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect free = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    QRect place = m_place;
    // A place on no screen any more (a monitor gone) gives way to the default.
    bool seen = false;
    for (const QScreen *s : QGuiApplication::screens())
        seen = seen || s->availableGeometry().intersects(place);
    if (place.isEmpty() || !seen)
        place = defaultWindowPlace(free);
    if (!m_inWindow) {
        // Changing the flags hides the full-screen window: no place to keep yet.
        setWindowFlags(Qt::Window);
        setMinimumSize(400, 300);
        m_inWindow = true;
    }
    setWindowState(Qt::WindowNoState);
    setGeometry(place);
    showNormal();
    raise();
    activateWindow();
}

void DesignAreaHost::followScreen(QScreen *screen)
{
    disconnect(m_screenSize);
    if (!screen)
        return;
    setGeometry(screen->geometry());
    // The switch is seen by the toolkit a moment after it happened.
    m_screenSize = connect(screen, &QScreen::geometryChanged, this, [this](const QRect &area) {
        if (isFullScreen())
            setGeometry(area);
    });
}

void DesignAreaHost::fit()
{
    const QSizeF design = sceneRect().size();
    if (design.isEmpty() || viewport()->width() <= 0 || viewport()->height() <= 0)
        return;
    const qreal s = qMin(viewport()->width() / design.width(), viewport()->height() / design.height());
    setTransform(QTransform::fromScale(s, s));
    centerOn(sceneRect().center());
}

void DesignAreaHost::resizeEvent(QResizeEvent *event)
{
    QGraphicsView::resizeEvent(event);
    fit();
}

void DesignAreaHost::hideEvent(QHideEvent *event)
{
    // Closing or hiding the window keeps its place for the next showing.
    if (m_inWindow && !event->spontaneous()) {
        if (!isMaximized() && !isFullScreen())
            m_place = geometry();
        if (!m_place.isEmpty())
            emit windowPlaceChanged(m_place);
    }
    QGraphicsView::hideEvent(event);
}

void DesignAreaHost::closeEvent(QCloseEvent *event)
{
    // Closing the host closes the hosted window, which may refuse.
    if (m_content && m_content->isVisible() && !m_closing) {
        m_closing = true;
        const bool closed = m_content->close();
        m_closing = false;
        if (!closed) {
            event->ignore();
            return;
        }
    }
    event->accept();
    emit closed();
}

bool DesignAreaHost::eventFilter(QObject *watched, QEvent *event)
{
    // The hosted window closing (its own Quit) closes the host with it.
    if (watched == m_content && event->type() == QEvent::Hide && !m_closing)
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    return QGraphicsView::eventFilter(watched, event);
}

} // namespace orv
