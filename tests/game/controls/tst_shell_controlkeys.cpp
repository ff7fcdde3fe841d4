// The game's own controls by keyboard alone: the picture slider moves as a
// QSlider does, the credits roll stops with Escape. Key events only.
#include "creditsroll.h"
#include "sliderpic.h"

#include <QSignalSpy>
#include <QtTest>

using namespace orv;

class TestControlKeys : public QObject
{
    Q_OBJECT
private slots:
    void sliderKeys_data()
    {
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("pressed");
        QTest::addColumn<int>("expected");
        QTest::newRow("Right") << 0 << 10 << 5 << int(Qt::Key_Right) << 6;
        QTest::newRow("Up") << 0 << 10 << 5 << int(Qt::Key_Up) << 6;
        QTest::newRow("Left") << 0 << 10 << 5 << int(Qt::Key_Left) << 4;
        QTest::newRow("Down") << 0 << 10 << 5 << int(Qt::Key_Down) << 4;
        QTest::newRow("Page Up") << 0 << 100 << 50 << int(Qt::Key_PageUp) << 60;
        QTest::newRow("Page Down") << 0 << 100 << 50 << int(Qt::Key_PageDown) << 40;
        QTest::newRow("Home") << -5 << 10 << 5 << int(Qt::Key_Home) << -5;
        QTest::newRow("End") << -5 << 10 << 5 << int(Qt::Key_End) << 10;
        // A wide range steps by a fiftieth, a page by a tenth.
        QTest::newRow("Right, wide range") << 0 << 65535 << 0 << int(Qt::Key_Right) << 1310;
        QTest::newRow("Page Up near the end") << 0 << 65535 << 65000 << int(Qt::Key_PageUp) << 65535;
        QTest::newRow("balance Left") << 0 << 2 << 1 << int(Qt::Key_Left) << 0;
    }
    void sliderKeys()
    {
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(int, start);
        QFETCH(int, pressed);
        QFETCH(int, expected);
        SliderPic s;
        QVERIFY(!s.setMax(max));
        QVERIFY(!s.setMin(min));
        s.setCurPosition(start);
        QVERIFY(s.focusPolicy() & Qt::TabFocus);
        QSignalSpy moved(&s, &SliderPic::PositionChanged);
        QSignalSpy released(&s, &SliderPic::Released);
        QTest::keyClick(&s, Qt::Key(pressed));
        QCOMPARE(s.curPosition(), expected);
        // Reported and then kept, as a drag and its release are.
        QCOMPARE(moved.size(), 1);
        QCOMPARE(moved.at(0).at(0).toInt(), start);
        QCOMPARE(moved.at(0).at(1).toInt(), expected);
        QCOMPARE(released.size(), 1);
        QCOMPARE(s.pointerOffset(), s.geometryPx().offsetFor(expected, min, max));
    }

    // At the end of the track a key moves nothing and keeps nothing.
    void sliderKeyAtTheEnd()
    {
        SliderPic s;
        s.setCurPosition(10);
        QSignalSpy moved(&s, &SliderPic::PositionChanged);
        QSignalSpy released(&s, &SliderPic::Released);
        QTest::keyClick(&s, Qt::Key_End);
        QTest::keyClick(&s, Qt::Key_Right);
        QCOMPARE(s.curPosition(), 10);
        QCOMPARE(moved.size(), 0);
        QCOMPARE(released.size(), 0);
    }

    void creditsStopWithEscape()
    {
        CreditsRoll roll;
        roll.resize(400, 300);
        roll.play();
        QVERIFY(roll.isPlaying());
        QTest::keyClick(&roll, Qt::Key_Escape);
        QVERIFY(!roll.isPlaying());
        const int frame = roll.frame();
        roll.advance();
        QVERIFY(roll.frame() > frame); // stopped where it was, not ended
    }
};

QTEST_MAIN(TestControlKeys)
#include "tst_shell_controlkeys.moc"
