#include "designareahost.h"

#include <QCloseEvent>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QStyleOptionGraphicsItem>

namespace orv {

namespace {

// Shows the hosted window as a screen of the design size would: each part
// that changed is drawn at the window's own size into one picture, and the
// picture is shown scaled. Drawn straight at a fractional scale, every
// control's clip would be rounded on its own, leaving thin lines along the
// edges of overlapping controls and of each partial repaint.
class PictureProxy : public QGraphicsProxyWidget
{
public:
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *) override
    {
        QWidget *content = widget();
        if (!content || !content->isVisible())
            return;
        // One pixel more on each side: smooth scaling reads the neighbours.
        QRect exposed = option->exposedRect.toAlignedRect().adjusted(-1, -1, 1, 1).intersected(content->rect());
        if (m_picture.size() != content->size()) {
            m_picture = QImage(content->size(), QImage::Format_RGB32);
            exposed = content->rect();
        }
        if (!exposed.isEmpty())
            content->render(&m_picture, exposed.topLeft(), QRegion(exposed));
        painter->drawImage(QPointF(0, 0), m_picture);
    }

private:
    QImage m_picture;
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
    m_proxy->setWidget(content);
    scene->addItem(m_proxy);
    m_proxy->setPos(0, 0);
    scene->setSceneRect(QRectF(QPointF(0, 0), content->size()));
    setScene(scene);
    content->installEventFilter(this);
    setFocusPolicy(Qt::StrongFocus);
    scene->setFocusItem(m_proxy);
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

void DesignAreaHost::showOnWholeScreen()
{
    followScreen(QGuiApplication::primaryScreen());
    showFullScreen();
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
