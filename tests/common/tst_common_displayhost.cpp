// The host that shows the 800 × 600 design area scaled to the screen: what
// it shows after the hosted window's partial repaints.
#include "designareahost.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

using namespace orv;

namespace {

// Counts the paints of one widget.
class PaintCount : public QObject
{
public:
    explicit PaintCount(QWidget *w) { w->installEventFilter(this); }
    int count = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        count += e->type() == QEvent::Paint;
        return false;
    }
};

QLabel *box(QWidget *parent, const QColor &colour, const QRect &place, const QString &text = {})
{
    auto *l = new QLabel(text, parent);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, colour);
    l->setPalette(p);
    l->setGeometry(place);
    return l;
}

} // namespace

class TestDisplayHost : public QObject
{
    Q_OBJECT
private slots:
    // What the host shows of the window is what one repaint of the whole
    // view shows, after a run of small changes each repainting only its
    // part, and a plain box shows plain where small controls overlap its
    // edges (as the canvas's handles do): no seam of a part's edge stays
    // behind, at whole and at fractional scales.
    void noSeams_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<qreal>("scale");
        QTest::newRow("1280 x 1024") << QSize(1280, 1024) << 1.6;
        QTest::newRow("1024 x 768") << QSize(1024, 768) << 1.28;
        QTest::newRow("1200 x 900") << QSize(1200, 900) << 1.5;
        QTest::newRow("1600 x 1200") << QSize(1600, 1200) << 2.0;
    }
    void noSeams()
    {
        QFETCH(QSize, screen);
        QFETCH(qreal, scale);
        QWidget content;
        content.resize(800, 600);
        content.setAutoFillBackground(true);
        QPalette p = content.palette();
        p.setColor(QPalette::Window, QColor(20, 30, 90));
        content.setPalette(p);
        const QRect plain(101, 403, 297, 41);
        box(&content, Qt::white, plain, QStringLiteral("C Choice"))->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        for (const QRect &handle : {QRect(98, 419, 7, 7), QRect(394, 419, 7, 7), QRect(246, 400, 7, 7)})
            box(&content, QColor(224, 224, 224), handle);
        QLabel *moving = box(&content, QColor(200, 200, 200), QRect(150, 300, 7, 5));

        DesignAreaHost host(&content);
        host.resize(screen);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QCOMPARE(host.scale(), scale);
        const auto shown = [&] { return QGuiApplication::primaryScreen()->grabWindow(host.winId()).toImage(); };

        // The box's right part, clear of the handles and the text.
        const QRect inside = QRect(host.toHost(QPoint(260, 408)), host.toHost(QPoint(385, 440)));
        const auto stains = [&](const QImage &shot) {
            int n = 0;
            for (int y = inside.top(); y <= inside.bottom(); ++y)
                for (int x = inside.left(); x <= inside.right(); ++x)
                    n += shot.pixel(x, y) != qRgb(255, 255, 255);
            return n;
        };
        const int stainsAtFirst = stains(shown());

        PaintCount paints(host.viewport());
        // Small moves across the box, as handles and a drag frame make them.
        for (int i = 1; i <= 25; ++i) {
            const int before = paints.count;
            moving->move(i < 25 ? QPoint(150 + i * 7, 390 + (i % 4) * 17) : QPoint(150, 300));
            QVERIFY(QTest::qWaitFor([&] { return paints.count > before; }));
        }
        const QImage afterParts = shown();
        host.viewport()->repaint();
        const QImage whole = shown();
        QCOMPARE(afterParts.size(), screen);
        // Scaling may round a blend one step apart; a seam stands out.
        const auto apart = [](QRgb a, QRgb b) {
            return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                             std::abs(qBlue(a) - qBlue(b))});
        };
        int seams = 0;
        for (int y = 0; y < whole.height(); ++y)
            for (int x = 0; x < whole.width(); ++x)
                seams += apart(afterParts.pixel(x, y), whole.pixel(x, y)) > 2;
        QCOMPARE(stainsAtFirst, 0);
        QCOMPARE(stains(whole), 0);
        QCOMPARE(seams, 0);
    }

    // From the full screen to a first window: the window takes the default
    // place, and only a real place is ever handed on to be kept.
    void firstWindowTakesTheDefaultPlace()
    {
        QWidget content;
        content.resize(800, 600);
        DesignAreaHost host(&content);
        content.show();
        QSignalSpy kept(&host, &DesignAreaHost::windowPlaceChanged);
        host.showOnWholeScreen();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        host.showInWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        const QRect place = orv::defaultWindowPlace(QGuiApplication::primaryScreen()->availableGeometry());
        QCOMPARE(host.geometry(), place);
        QVERIFY(host.inWindow());
        host.showOnWholeScreen();
        QVERIFY(!host.inWindow());
        QVERIFY(kept.count() >= 1);
        for (const QList<QVariant> &args : kept)
            QVERIFY2(!args.first().toRect().isEmpty(), "an empty place was handed on");
        QCOMPARE(kept.last().first().toRect(), place);
    }

    // A window hidden on purpose is embedded hidden: its controls see no
    // show before the host's (a start dresses them first), then they show,
    // paint and take the keys.
    void hiddenWindowShowsWithTheHost()
    {
        QWidget content;
        content.resize(800, 600);
        QLabel *label = box(&content, Qt::red, QRect(10, 10, 100, 30), QStringLiteral("x"));
        int shows = 0;
        struct ShowCount : QObject
        {
            int *n;
            bool eventFilter(QObject *, QEvent *e) override
            {
                *n += e->type() == QEvent::Show;
                return false;
            }
        } counter;
        counter.n = &shows;
        label->installEventFilter(&counter);
        PaintCount paints(label);
        content.hide();
        DesignAreaHost host(&content);
        QCoreApplication::processEvents();
        QCOMPARE(shows, 0);
        QVERIFY(!label->isVisible());

        host.showOnWholeScreen();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QCOMPARE(shows, 1);
        QVERIFY(label->isVisible());
        QTRY_VERIFY(paints.count > 0);
        QVERIFY(host.scene()->focusItem());
    }

    void defaultWindowPlace_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("place");
        QTest::newRow("1920 x 1040") << QRect(0, 0, 1920, 1040) << QRect(336, 52, 1248, 936);
        QTest::newRow("800 x 600 at 100, 0") << QRect(100, 0, 800, 600) << QRect(140, 30, 720, 540);
        QTest::newRow("none") << QRect() << QRect(0, 0, 800, 600);
    }
    void defaultWindowPlace()
    {
        QFETCH(QRect, available);
        QFETCH(QRect, place);
        QCOMPARE(orv::defaultWindowPlace(available), place);
    }

    void windowPlaceText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRect>("place");
        QTest::newRow("place") << "30,40,1000,750" << QRect(30, 40, 1000, 750);
        QTest::newRow("negative corner") << "-1900, 10 ,1000,750" << QRect(-1900, 10, 1000, 750);
        QTest::newRow("no size") << "0,0,0,0" << QRect();
        QTest::newRow("three numbers") << "1,2,3" << QRect();
        QTest::newRow("not a number") << "1,2,3x,4" << QRect();
        QTest::newRow("empty") << "" << QRect();
    }
    void windowPlaceText()
    {
        QFETCH(QString, text);
        QFETCH(QRect, place);
        QCOMPARE(placeFromText(text), place);
        if (!place.isEmpty())
            QCOMPARE(placeFromText(placeText(place)), place);
    }
};

QTEST_MAIN(TestDisplayHost)
#include "tst_common_displayhost.moc"
