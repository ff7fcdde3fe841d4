#include "designareahost.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QCloseEvent>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QStyleOptionGraphicsItem>
#include <QWindow>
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

// Accessibility. Qt finds a hosted widget's corner through the scene but
// gives its size in design pixels, and lists the hidden content window as a
// top-level window of its own beside the host. Wrapping the interfaces Qt
// (or any factory) makes for the hosted widgets, the host and the
// application corrects both: places are where the widgets are drawn, and
// the host is the one window, holding the content. Everything else is
// passed through.

// The host that shows a window of the scene (the content or a pop-up of it).
DesignAreaHost *hostShowing(const QWidget *window)
{
    const QGraphicsProxyWidget *proxy = window ? window->graphicsProxyWidget() : nullptr;
    const QGraphicsScene *scene = proxy ? proxy->scene() : nullptr;
    if (!scene || scene->views().isEmpty())
        return nullptr;
    return qobject_cast<DesignAreaHost *>(scene->views().constFirst());
}

// From a hosted window's own pixels to the screen's, as it is drawn.
QTransform windowToScreen(const DesignAreaHost *host, const QWidget *window)
{
    const QPoint viewport = host->viewport()->mapToGlobal(QPoint(0, 0));
    return window->graphicsProxyWidget()->sceneTransform() * host->viewportTransform()
           * QTransform::fromTranslate(viewport.x(), viewport.y());
}

// Each edge on the pixel it falls on, as the host draws it.
QRect onPixels(const QRectF &r)
{
    return QRect(QPoint(qRound(r.left()), qRound(r.top())), QPoint(qRound(r.right()) - 1, qRound(r.bottom()) - 1));
}

// Passes everything to the interface it wraps. The wrapped interface stays
// in Qt's cache under an id of its own, reachable only through the wrapper,
// and goes with it.
class ForwardingAccessible : public QAccessibleInterface
{
public:
    explicit ForwardingAccessible(QAccessibleInterface *inner)
        : m_inner(inner), m_innerId(QAccessible::uniqueId(inner)), m_object(inner->object())
    {
    }
    ~ForwardingAccessible() override
    {
        // At the program's end the cache deletes what it holds in any order:
        // the wrapped interface may be gone already.
        if (QAccessible::accessibleInterface(m_innerId) == m_inner)
            QAccessible::deleteAccessibleInterface(m_innerId);
    }

    bool isValid() const override { return m_object && m_inner->isValid(); }
    // Asked also as the cache deletes this, when the wrapped one may be gone.
    QObject *object() const override { return m_object; }
    QWindow *window() const override { return m_inner->window(); }
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        return m_inner->relations(match);
    }
    QAccessibleInterface *focusChild() const override { return m_inner->focusChild(); }
    QAccessibleInterface *childAt(int x, int y) const override { return m_inner->childAt(x, y); }
    QAccessibleInterface *parent() const override { return m_inner->parent(); }
    QAccessibleInterface *child(int index) const override { return m_inner->child(index); }
    int childCount() const override { return m_inner->childCount(); }
    int indexOfChild(const QAccessibleInterface *child) const override { return m_inner->indexOfChild(child); }
    QString text(QAccessible::Text t) const override { return m_inner->text(t); }
    void setText(QAccessible::Text t, const QString &text) override { m_inner->setText(t, text); }
    QRect rect() const override { return m_inner->rect(); }
    QAccessible::Role role() const override { return m_inner->role(); }
    QAccessible::State state() const override { return m_inner->state(); }
    QColor foregroundColor() const override { return m_inner->foregroundColor(); }
    QColor backgroundColor() const override { return m_inner->backgroundColor(); }
    void *interface_cast(QAccessible::InterfaceType type) override { return m_inner->interface_cast(type); }

protected:
    QWidget *widget() const { return qobject_cast<QWidget *>(m_object.data()); }
    QAccessibleInterface *inner() const { return m_inner; }

private:
    QAccessibleInterface *m_inner;
    QAccessible::Id m_innerId;
    QPointer<QObject> m_object;
};

// A widget of a hosted window: its place on the screen, and for the
// content itself a plain container inside the host's window.
class HostedWidgetAccessible : public ForwardingAccessible
{
public:
    using ForwardingAccessible::ForwardingAccessible;

    QRect rect() const override
    {
        const QRect given = inner()->rect();
        QWidget *w = widget();
        QWidget *window = w ? w->window() : nullptr;
        const DesignAreaHost *host = hostShowing(window);
        if (!host || given.isEmpty())
            return given;
        const QTransform toScreen = windowToScreen(host, window);
        // Qt finds the top-left corner through the scene but keeps the size
        // in the window's pixels; a widget's own place is exact.
        QRectF inWindow(w->mapTo(window, QPoint(0, 0)), w->size());
        if (given != QRect(w->mapToGlobal(QPoint(0, 0)), w->size()))
            inWindow = QRectF(toScreen.inverted().map(QPointF(given.topLeft())), given.size());
        return onPixels(toScreen.mapRect(inWindow));
    }
    QWindow *window() const override
    {
        QWidget *w = widget();
        const DesignAreaHost *host = w ? hostShowing(w->window()) : nullptr;
        return host ? host->windowHandle() : inner()->window();
    }
    QAccessibleInterface *parent() const override
    {
        if (DesignAreaHost *host = hostOfContent())
            return QAccessible::queryAccessibleInterface(host);
        return inner()->parent();
    }
    QString text(QAccessible::Text t) const override
    {
        // The window's title names the host's window, not the container too.
        if (t == QAccessible::Name && hostOfContent())
            return widget()->accessibleName();
        return inner()->text(t);
    }
    QAccessible::Role role() const override
    {
        const QAccessible::Role given = inner()->role();
        return given == QAccessible::Window && hostOfContent() ? QAccessible::Client : given;
    }

private:
    // The host, when this is the window it shows.
    DesignAreaHost *hostOfContent() const
    {
        QWidget *w = widget();
        DesignAreaHost *host = w && w->isWindow() ? hostShowing(w) : nullptr;
        return host && host->content() == w ? host : nullptr;
    }
};

// The host: the program's window, named by the content's title, holding
// the content instead of its own viewport.
class HostWindowAccessible : public ForwardingAccessible
{
public:
    using ForwardingAccessible::ForwardingAccessible;

    QAccessible::Role role() const override { return QAccessible::Window; }
    QString text(QAccessible::Text t) const override
    {
        QWidget *c = content();
        if (t == QAccessible::Name && c && widget()->accessibleName().isEmpty())
            return c->windowTitle();
        return inner()->text(t);
    }
    int childCount() const override { return content() ? 1 : inner()->childCount(); }
    QAccessibleInterface *child(int index) const override
    {
        if (QWidget *c = content())
            return index == 0 ? QAccessible::queryAccessibleInterface(c) : nullptr;
        return inner()->child(index);
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (QWidget *c = content())
            return child && child->object() == c ? 0 : -1;
        return inner()->indexOfChild(child);
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        if (QWidget *c = content()) {
            QAccessibleInterface *shown = QAccessible::queryAccessibleInterface(c);
            return shown && shown->rect().contains(x, y) ? shown : nullptr;
        }
        return inner()->childAt(x, y);
    }
    QAccessibleInterface *focusChild() const override
    {
        QWidget *c = content();
        if (QWidget *focus = c ? c->focusWidget() : nullptr)
            return QAccessible::queryAccessibleInterface(focus);
        return inner()->focusChild();
    }

private:
    QWidget *content() const
    {
        auto *host = qobject_cast<DesignAreaHost *>(widget());
        QWidget *c = host ? host->content() : nullptr;
        return c && hostShowing(c) == host ? c : nullptr;
    }
};

// The application without the hosted windows among its windows: each is
// reached through its host.
class HostAwareApplication : public QAccessibleApplication
{
public:
    int childCount() const override { return int(windows().size()); }
    QAccessibleInterface *child(int index) const override
    {
        const QObjectList list = windows();
        return index >= 0 && index < list.size() ? QAccessible::queryAccessibleInterface(list.at(index)) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child ? int(windows().indexOf(child->object())) : -1;
    }

private:
    static QObjectList windows()
    {
        QObjectList list;
        const QWindowList all = QGuiApplication::topLevelWindows();
        for (QWindow *w : all) {
            if (w->type() == Qt::Popup || w->type() == Qt::Desktop)
                continue;
            QAccessibleInterface *root = w->accessibleRoot();
            QObject *object = root ? root->object() : nullptr;
            auto *widget = qobject_cast<QWidget *>(object);
            if (object && !(widget && hostShowing(widget)))
                list.append(object);
        }
        return list;
    }
};

// The object whose wrapped interface is being made: the factory lets the
// others make it.
QObject *g_wrapping = nullptr;

QAccessibleInterface *hostedAccessibleFactory(const QString &, QObject *object)
{
    if (!object || object == g_wrapping)
        return nullptr;
    if (object == QCoreApplication::instance())
        return new HostAwareApplication;
    if (!object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    const bool isHost = qobject_cast<DesignAreaHost *>(widget) != nullptr;
    if (!isHost && !hostShowing(widget->window()))
        return nullptr;
    QObject *outer = std::exchange(g_wrapping, object);
    QAccessibleInterface *inner = QAccessible::queryAccessibleInterface(object);
    g_wrapping = outer;
    if (!inner)
        return nullptr;
    if (isHost)
        return new HostWindowAccessible(inner);
    return new HostedWidgetAccessible(inner);
}

// An interface made before the factory was first in line is dropped, so the
// next query makes the wrapped one.
void dropUnwrapped(QObject *object)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object);
    const bool wrapped = object == QCoreApplication::instance() ? dynamic_cast<HostAwareApplication *>(iface) != nullptr
                                                               : dynamic_cast<ForwardingAccessible *>(iface) != nullptr;
    if (iface && !wrapped)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}

} // namespace

void DesignAreaHost::describeForAccessibility()
{
    // The last factory installed is asked first.
    QAccessible::removeFactory(hostedAccessibleFactory);
    QAccessible::installFactory(hostedAccessibleFactory);
    dropUnwrapped(QCoreApplication::instance());
    dropUnwrapped(this);
    if (m_content) {
        dropUnwrapped(m_content);
        const QList<QWidget *> inside = m_content->findChildren<QWidget *>();
        for (QWidget *w : inside)
            dropUnwrapped(w);
    }
}

DesignAreaHost::DesignAreaHost(QWidget *content, QWidget *parent)
    : QGraphicsView(parent), m_content(content)
{
    setObjectName(QStringLiteral("designAreaHost"));
    // The same flags for the window and the full screen: a change of flags
    // takes the window down and up again, and a window manager that sees it
    // go clears the full-screen state asked for meanwhile.
    setWindowFlags(Qt::Window);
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
    describeForAccessibility();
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
    // Again, after whatever factories the program installed meanwhile.
    describeForAccessibility();
    if (std::exchange(m_showContentWithHost, false) && m_content) {
        m_content->show();
        scene()->setFocusItem(m_proxy);
    }
    QGraphicsView::showEvent(event);
}

QScreen *DesignAreaHost::fullScreenMonitor() const
{
    for (QScreen *s : QGuiApplication::screens())
        if (!m_monitor.isEmpty() && s->name() == m_monitor)
            return s;
    return QGuiApplication::primaryScreen();
}

void DesignAreaHost::showOnWholeScreen(QScreen *screen)
{
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    leaveWindow();
    followScreen(screen);
    if (QWindow *w = windowHandle())
        w->setScreen(screen);
    showFullScreen();
}

void DesignAreaHost::showAs(DisplayWay way)
{
    switch (way) {
    case DisplayWay::Window: showInWindow(); break;
    case DisplayWay::ScaledFullScreen: showOnWholeScreen(fullScreenMonitor()); break;
    case DisplayWay::RealMode: showOnWholeScreen(QGuiApplication::primaryScreen()); break;
    }
}

void DesignAreaHost::leaveWindow()
{
    if (!m_inWindow)
        return;
    forgetScreenAreas();
    m_place = windowPlace();
    m_inWindow = false;
    emit windowPlaceChanged(m_place);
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
    if (!m_inWindow) {
        setMinimumSize(400, 300);
        m_inWindow = true;
    }
    setWindowState(Qt::WindowNoState);
    placeWindow();
    forgetScreenAreas();
    for (QScreen *s : QGuiApplication::screens())
        m_screenAreas.push_back(connect(s, &QScreen::availableGeometryChanged, this, [this] {
            if (m_inWindow && isVisible() && size() == m_placedSize && !isMaximized())
                placeWindow();
        }));
    showNormal();
    raise();
    activateWindow();
}

void DesignAreaHost::forgetScreenAreas()
{
    for (const QMetaObject::Connection &c : m_screenAreas)
        disconnect(c);
    m_screenAreas.clear();
}

void DesignAreaHost::placeWindow()
{
    // The default goes on the monitor of the full screen left behind.
    const QScreen *screen = isVisible() && this->screen() ? this->screen() : fullScreenMonitor();
    const QRect free = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    QRect place = m_place;
    // A place on no screen any more (a monitor gone) gives way to the default.
    bool seen = false;
    for (const QScreen *s : QGuiApplication::screens())
        seen = seen || s->availableGeometry().intersects(place);
    if (place.isEmpty() || !seen)
        place = defaultWindowPlace(free);
    setGeometry(place);
    m_placedSize = place.size();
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
