#include "geometry.h"
#include "gradient.h"

#include <QApplication>
#include <QPalette>
#include <QTest>

using namespace orv;

namespace {
quint32 rgb(int r, int g, int b) { return quint32(r) | quint32(g) << 8 | quint32(b) << 16; }
quint32 at(const QImage &img, int x, int y) { return storedFromColor(QColor(img.pixel(x, y))); }
} // namespace

class TestGradient : public QObject
{
    Q_OBJECT
private slots:
    void blend_data()
    {
        QTest::addColumn<quint32>("from");
        QTest::addColumn<quint32>("to");
        QTest::addColumn<int>("steps");
        QTest::addColumn<QList<quint32>>("colours");
        QTest::newRow("halves to even") << rgb(0, 0, 0) << rgb(10, 0, 0) << 4
                                        << QList<quint32>{rgb(0, 0, 0), rgb(2, 0, 0), rgb(5, 0, 0), rgb(10, 0, 0)};
        QTest::newRow("down to black") << rgb(255, 100, 3) << 0u << 5
                                       << QList<quint32>{rgb(255, 100, 3), rgb(204, 80, 2), rgb(153, 60, 2),
                                                         rgb(102, 40, 1), 0u};
        QTest::newRow("one step becomes two") << rgb(1, 2, 3) << rgb(4, 5, 6) << 1
                                              << QList<quint32>{rgb(1, 2, 3), rgb(4, 5, 6)};
        QTest::newRow("no steps") << 7u << 9u << -3 << QList<quint32>{7u, 9u};
    }
    void blend()
    {
        QFETCH(quint32, from);
        QFETCH(quint32, to);
        QFETCH(int, steps);
        QFETCH(QList<quint32>, colours);
        std::vector<quint32> out;
        QCOMPARE(clsGradient::BlendColors(from, to, steps, out), int(colours.size()));
        QCOMPARE(QList<quint32>(out.begin(), out.end()), colours);
    }

    void angleIsReduced_data()
    {
        QTest::addColumn<float>("given");
        QTest::addColumn<float>("stored");
        QTest::newRow("90") << 90.f << 90.f;
        QTest::newRow("-90") << -90.f << 270.f;
        QTest::newRow("720") << 720.f << 0.f;
        QTest::newRow("450.5") << 450.5f << 90.5f;
    }
    void angleIsReduced()
    {
        QFETCH(float, given);
        QFETCH(float, stored);
        clsGradient g;
        QCOMPARE(g.Angle(), 315.f);
        g.setAngle(given);
        QCOMPARE(g.Angle(), stored);
    }

    void startingColoursAndSystemColours()
    {
        clsGradient g;
        QCOMPARE(g.Color1(), 16777168u);
        QCOMPARE(g.Color2(), 4194304u);
        g.setColor1(0x80000008u); // window text
        QCOMPARE(g.Color1(), storedFromColor(QGuiApplication::palette().color(QPalette::Text)));
        g.setColor2(33023);
        QCOMPARE(g.Color2(), 33023u);
    }

    // The header strip: Angle 90 from a colour to black, on a surface 9 rows
    // high. Lines run from y 9 (the colour, off the surface) to y -1
    // (black), 11 in all: row y shows blend entry 9 - y.
    void bottomToTopStrip()
    {
        QImage strip(800, 9, QImage::Format_RGB32);
        strip.fill(Qt::magenta);
        clsGradient g;
        g.setColor1(rgb(200, 120, 40));
        g.setColor2(0);
        g.setAngle(90);
        QVERIFY(g.Draw(strip));
        std::vector<quint32> blend;
        clsGradient::BlendColors(rgb(200, 120, 40), 0, 11, blend);
        for (int y = 0; y < 9; ++y)
            for (int x : {0, 399, 799})
                QCOMPARE(at(strip, x, y), blend[size_t(9 - y)]);
        QVERIFY(at(strip, 0, 0) != 0);              // black stays one line short of the top
        QVERIFY(at(strip, 0, 8) != rgb(200, 120, 40)); // and the colour one below the bottom
    }

    void directions_data()
    {
        QTest::addColumn<float>("angle");
        QTest::addColumn<QPoint>("first");  // pixel showing entry 0 or 1
        QTest::addColumn<QPoint>("second"); // its neighbour one line on
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("entry");
        // Left to right: lines at x 0 to W + 1, column x is entry x.
        QTest::newRow("0") << 0.f << QPoint(0, 5) << QPoint(1, 5) << 22 << 0;
        // Top to bottom: lines at y 0 to H + 1.
        QTest::newRow("270") << 270.f << QPoint(7, 0) << QPoint(7, 1) << 12 << 0;
        // Right to left: lines at x W down to -1, column W - 1 is entry 1.
        QTest::newRow("180") << 180.f << QPoint(19, 5) << QPoint(18, 5) << 22 << 1;
    }
    void directions()
    {
        QFETCH(float, angle);
        QFETCH(QPoint, first);
        QFETCH(QPoint, second);
        QFETCH(int, lines);
        QFETCH(int, entry);
        QImage img(20, 10, QImage::Format_RGB32);
        img.fill(Qt::magenta);
        clsGradient g;
        g.setColor1(rgb(250, 0, 0));
        g.setColor2(rgb(0, 0, 250));
        g.setAngle(angle);
        QVERIFY(g.Draw(img));
        std::vector<quint32> blend;
        clsGradient::BlendColors(g.Color1(), g.Color2(), lines, blend);
        QCOMPARE(at(img, first.x(), first.y()), blend[size_t(entry)]);
        QCOMPARE(at(img, second.x(), second.y()), blend[size_t(entry + 1)]);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                QVERIFY(at(img, x, y) != rgb(255, 0, 255));
    }

    void tooSmallDrawsNothing()
    {
        QImage img(1, 50, QImage::Format_RGB32);
        img.fill(Qt::magenta);
        clsGradient g;
        QVERIFY(!g.Draw(img));
        QCOMPARE(img.pixel(0, 0), qRgb(255, 0, 255));
    }
};

QTEST_MAIN(TestGradient)
#include "tst_common_gradient.moc"
