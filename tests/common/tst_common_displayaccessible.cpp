// What assistive technology learns of a window shown through the scaling
// host: where its controls are drawn, and one window that holds them.
#include "designareahost.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleWidget>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

using namespace orv;

namespace {

void paint(QWidget *w, const QColor &colour)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    p.setColor(QPalette::Button, colour);
    w->setPalette(p);
}

// The screen place of the pixels of one colour in the host's window.
QRect drawnPlaceOf(DesignAreaHost &host, QRgb colour)
{
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(host.winId()).toImage();
    QRect found;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (shot.pixel(x, y) == colour)
                found |= QRect(x, y, 1, 1);
    return found.translated(host.mapToGlobal(QPoint(0, 0)));
}

// Scaling may move an edge by a pixel; a place in design pixels is off by
// far more.
bool samePlace(const QRect &a, const QRect &b)
{
    return std::abs(a.left() - b.left()) <= 1 && std::abs(a.top() - b.top()) <= 1
           && std::abs(a.right() - b.right()) <= 1 && std::abs(a.bottom() - b.bottom()) <= 1;
}

QString describe(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// A control of the program's own, described by a factory of its own.
class Gauge : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
};

QAccessibleInterface *gaugeFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("Gauge") && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::ProgressBar,
                                     QStringLiteral("Time left"));
    return nullptr;
}

} // namespace

class TestDisplayAccessible : public QObject
{
    Q_OBJECT
private slots:
    // A control's accessible place is where the host draws it, at the
    // design size and scaled up or down, and a point there finds it.
    void placeIsWhereDrawn_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<qreal>("scale");
        QTest::newRow("800 x 600") << QSize(800, 600) << 1.0;
        QTest::newRow("1280 x 1024") << QSize(1280, 1024) << 1.6;
        QTest::newRow("1024 x 768") << QSize(1024, 768) << 1.28;
        QTest::newRow("600 x 500") << QSize(600, 500) << 0.75;
    }
    void placeIsWhereDrawn()
    {
        QFETCH(QSize, window);
        QFETCH(qreal, scale);
        QWidget content;
        content.resize(800, 600);
        paint(&content, Qt::black);
        auto *frame = new QFrame(&content);
        frame->setGeometry(200, 300, 400, 200);
        paint(frame, QColor(0, 0, 255));
        auto *label = new QLabel(frame);
        label->setGeometry(100, 50, 150, 40);
        paint(label, QColor(255, 0, 0));

        DesignAreaHost host(&content);
        host.resize(window);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QCOMPARE(host.scale(), scale);

        QAccessibleInterface *labelIface = QAccessible::queryAccessibleInterface(label);
        QAccessibleInterface *frameIface = QAccessible::queryAccessibleInterface(frame);
        QVERIFY(labelIface && frameIface);
        const QRect labelDrawn = drawnPlaceOf(host, qRgb(255, 0, 0));
        const QRect frameDrawn = drawnPlaceOf(host, qRgb(0, 0, 255)) | labelDrawn;
        QVERIFY2(samePlace(labelIface->rect(), labelDrawn),
                 qPrintable(describe(labelIface->rect()) + " drawn at " + describe(labelDrawn)));
        QVERIFY2(samePlace(frameIface->rect(), frameDrawn),
                 qPrintable(describe(frameIface->rect()) + " drawn at " + describe(frameDrawn)));
        // The content covers the drawn area, not its design size.
        QAccessibleInterface *contentIface = QAccessible::queryAccessibleInterface(&content);
        const QRect area(host.mapToGlobal(host.toHost(QPoint(0, 0))), host.mapToGlobal(host.toHost(QPoint(799, 599))));
        QVERIFY2(samePlace(contentIface->rect(), area),
                 qPrintable(describe(contentIface->rect()) + " shown at " + describe(area)));

        // Hit testing from the window down finds the label at its drawn centre.
        const QPoint centre = labelDrawn.center();
        QAccessibleInterface *at = QAccessible::queryAccessibleInterface(&host);
        for (int depth = 0; depth < 4 && at && at->object() != label; ++depth)
            at = at->childAt(centre.x(), centre.y());
        QVERIFY(at);
        QCOMPARE(at->object(), label);
    }

    // The host is the one window of the program: named by the content's
    // title, holding the content as a plain container with the controls in
    // it; the hidden content window is not a window of its own. Controls
    // made before the host and after it are described alike.
    void oneWindowHoldsTheControls()
    {
        QWidget content;
        content.resize(800, 600);
        content.setWindowTitle(QStringLiteral("Quiz"));
        auto *early = new QPushButton(QStringLiteral("Early"), &content);
        early->setGeometry(10, 10, 100, 30);
        // Interfaces Qt made before the host came are replaced too.
        QVERIFY(QAccessible::queryAccessibleInterface(early));
        QVERIFY(QAccessible::queryAccessibleInterface(&content));
        QVERIFY(QAccessible::queryAccessibleInterface(qApp));

        DesignAreaHost host(&content);
        auto *late = new QPushButton(QStringLiteral("Late"), &content);
        late->setGeometry(10, 50, 100, 30);
        late->show(); // the content is shown with its host
        host.resize(1280, 1024);
        content.show();
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));

        QAccessibleInterface *app = QAccessible::queryAccessibleInterface(qApp);
        QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&host);
        QAccessibleInterface *container = QAccessible::queryAccessibleInterface(&content);
        QList<QObject *> windows;
        for (int i = 0; i < app->childCount(); ++i) {
            windows << app->child(i)->object();
            QCOMPARE(app->indexOfChild(app->child(i)), i);
        }
        QVERIFY(windows.contains(&host));
        QVERIFY(!windows.contains(&content));
        QCOMPARE(window->parent()->object(), qApp);

        QCOMPARE(window->role(), QAccessible::Window);
        QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Quiz"));
        QCOMPARE(window->childCount(), 1);
        QCOMPARE(window->child(0)->object(), &content);
        QCOMPARE(window->indexOfChild(container), 0);
        QCOMPARE(container->parent()->object(), &host);
        QCOMPARE(container->role(), QAccessible::Client);
        QVERIFY(container->text(QAccessible::Name).isEmpty());

        for (QPushButton *button : {early, late}) {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(button);
            QCOMPARE(iface->role(), QAccessible::Button);
            QCOMPARE(iface->text(QAccessible::Name), button->text());
            QCOMPARE(iface->parent()->object(), &content);
            QVERIFY(container->indexOfChild(iface) >= 0);
            // Drawn at 1.6 times its size.
            QCOMPARE(iface->rect().size(), QSize(160, 48));
            QCOMPARE(iface->window(), host.windowHandle());
            // Still pressed through its action, as before.
            QAccessibleActionInterface *action = iface->actionInterface();
            QVERIFY(action);
            QSignalSpy clicked(button, &QPushButton::clicked);
            action->doAction(QAccessibleActionInterface::pressAction());
            // The press is animated, as Qt does for every button.
            QTRY_COMPARE(clicked.count(), 1);
        }
    }

    // A factory the program installs once the host is made still describes
    // its controls, and they are placed where drawn.
    void ownFactoriesKeepTheirWord()
    {
        QWidget content;
        content.resize(800, 600);
        auto *gauge = new Gauge(&content);
        gauge->setGeometry(100, 100, 50, 20);
        DesignAreaHost host(&content);
        QAccessible::installFactory(gaugeFactory);
        host.resize(1600, 1200);
        content.show();
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(gauge);
        QAccessible::removeFactory(gaugeFactory);
        QCOMPARE(iface->role(), QAccessible::ProgressBar);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Time left"));
        // At a scale of 2, with no bars.
        QCOMPARE(host.scale(), 2.0);
        QCOMPARE(iface->rect(), QRect(host.mapToGlobal(QPoint(200, 200)), QSize(100, 40)));
    }

    // A program may end with its windows still made, as the game does: Qt
    // then deletes their interfaces with its cache, in any order, after the
    // last test function. The test ends without a crash.
    void windowsLeftAtTheEnd()
    {
        auto *content = new QWidget;
        content->resize(800, 600);
        for (int i = 0; i < 40; ++i)
            (new QLabel(QString::number(i), content))->setGeometry(10 + (i % 8) * 90, 10 + (i / 8) * 40, 80, 30);
        auto *host = new DesignAreaHost(content);
        host->resize(1024, 768);
        content->show();
        host->show();
        QVERIFY(QTest::qWaitForWindowExposed(host));
        const QList<QLabel *> labels = content->findChildren<QLabel *>();
        for (QLabel *label : labels)
            QVERIFY(QAccessible::queryAccessibleInterface(label)->rect().width() > 80);
    }
};

QTEST_MAIN(TestDisplayAccessible)
#include "tst_common_displayaccessible.moc"
