/*
 * Checks conversions between stored colour numbers and QColor in both directions, the mapping of
 * system colour numbers to the running application palette, and the conversion of twip
 * measurements to pixels.
 */
#include "geometry.h"

#include <QGuiApplication>
#include <QPalette>
#include <QtTest>

class TestGeometry : public QObject
{
    Q_OBJECT
private slots:
    void storedColours_data()
    {
        QTest::addColumn<quint32>("stored");
        QTest::addColumn<QColor>("colour");
        // A stored colour holds red in the low byte, green in the next and blue in the third.
        // 33023 is 0x0080FF, which gives red 255, green 128 and blue 0.
        QTest::newRow("orange highlight") << quint32(33023) << QColor(255, 128, 0);
        QTest::newRow("white") << quint32(16777215) << QColor(255, 255, 255);
        QTest::newRow("dark grey") << quint32(4210752) << QColor(64, 64, 64);
        QTest::newRow("magenta") << quint32(16711935) << QColor(255, 0, 255);
        QTest::newRow("blue in the high byte") << quint32(0xFF0000) << QColor(0, 0, 255);
    }
    void storedColours()
    {
        QFETCH(quint32, stored);
        QFETCH(QColor, colour);
        QCOMPARE(orv::colorFromStored(stored), colour);
        QCOMPARE(orv::storedFromColor(colour), stored);
    }

    void systemColoursFollowThePalette()
    {
        const QPalette pal = QGuiApplication::palette();
        // Numbers with the top bit set are read as palette roles instead of RGB, so the result
        // follows the current palette.
        QCOMPARE(orv::colorFromStored(0x8000000F), pal.color(QPalette::Button));
        QCOMPARE(orv::colorFromStored(0x80000018), pal.color(QPalette::ToolTipBase));
        QCOMPARE(orv::colorFromStored(0x80000017), pal.color(QPalette::ToolTipText));
    }

    void twipsToPixels()
    {
        // Fifteen twips make one pixel here: 360/15 = 24, 11415/15 = 761, 8055/15 = 537 and
        // 12000/15 = 800.
        QCOMPARE(orv::pxRect(360, 480, 11415, 8055), QRect(24, 32, 761, 537));
        QCOMPARE(orv::px(12000), 800);
    }
};

QTEST_MAIN(TestGeometry)
#include "tst_common_geometry.moc"
