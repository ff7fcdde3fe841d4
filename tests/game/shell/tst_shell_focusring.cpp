// Every screen of the game shows where the keyboard focus is, once the
// keyboard is used, over the skin's own pictures.
#include "defaultskin.h"
#include "focusring.h"
#include "gamepanel.h"
#include "mainwindow.h"
#include "qsetfile.h"
#include "settingsstore.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

using namespace orv;

class TestFocusRingOnScreens : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    FocusRing *m_ring = nullptr;

    // The key is sent to the window handle, as the window system would send it. The events are
    // then processed, so the focus change and the ring's reaction have happened before the test
    // looks.
    static void key(MainWindow &w, Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(w.windowHandle(), k, mods);
        QCoreApplication::processEvents();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(writeDefaultSkin(m_dir.path()));
        QVERIFY(!WriteDefaultQSet(m_dir.filePath("Default.oqf")));
        // The ring is installed once for the whole application, and every row queries the same
        // object through m_ring.
        m_ring = FocusRing::installOnApplication();
    }

    void ringOnEveryScreen_data()
    {
        QTest::addColumn<int>("opening");
        QTest::addColumn<int>("mods");
        // An opening key of 0 means no key is pressed, and the row stays on the welcome screen.
        // The other rows open a screen by Return or by Alt and a letter.
        QTest::newRow("welcome") << 0 << 0;
        QTest::newRow("game") << int(Qt::Key_Return) << 0;
        QTest::newRow("question set") << int(Qt::Key_Q) << int(Qt::AltModifier);
        QTest::newRow("options") << int(Qt::Key_P) << int(Qt::AltModifier);
        QTest::newRow("about") << int(Qt::Key_B) << int(Qt::AltModifier);
        QTest::newRow("quit") << int(Qt::Key_U) << int(Qt::AltModifier);
    }
    void ringOnEveryScreen()
    {
        QFETCH(int, opening);
        QFETCH(int, mods);
        SettingsStore settings;
        settings.deleteAll();
        MainWindow w(m_dir.path(), &settings);
        QVERIFY(w.Load());
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        if (opening)
            key(w, Qt::Key(opening), Qt::KeyboardModifiers(mods));
        // Tab is the first keyboard use in each row, and the ring should appear after it.
        // QTRY_VERIFY allows the ring to turn up a few events later.
        key(w, Qt::Key_Tab);
        QWidget *focused = QApplication::focusWidget();
        QVERIFY(focused && focused != &w);
        QTRY_VERIFY(m_ring->ring());
        QCOMPARE(m_ring->ring()->window(), &w);
        // The expected ring is the focused widget's rect in window coordinates, grown by 2 pixels
        // on each side and clipped to the window. For example, a 100×20 widget at (10,10) gives
        // (8,8) 104×24.
        const QRect around = QRect(focused->mapTo(&w, QPoint()), focused->size()).adjusted(-2, -2, 2, 2) & w.rect();
        QCOMPARE(m_ring->ring()->geometry(), around);

        // Drawn, and standing out from what was there before.
        QWidget *ring = m_ring->ring();
        ring->hide();
        const QImage bare = w.grab(around).toImage();
        ring->show();
        const QImage ringed = w.grab(around).toImage();
        // Most of the ring's band stands out from what lies under it (a
        // ring over a picture with light and dark parts cannot on all).
        int band = 0, standsOut = 0;
        for (int y = 0; y < ringed.height(); ++y)
            for (int x = 0; x < ringed.width(); ++x) {
                // Only pixels within 2 of the grabbed area's edge are counted, which is the ring's
                // band. For a 104×24 area the band is 104·24 − 100·20 = 496 pixels.
                if (x >= 2 && x < ringed.width() - 2 && y >= 2 && y < ringed.height() - 2)
                    continue;
                ++band;
                // A pixel stands out when its grey level changes by at least 100 on the 0–255
                // scale once the ring is shown.
                standsOut += qAbs(qGray(bare.pixel(x, y)) - qGray(ringed.pixel(x, y))) >= 100;
            }
        // The test passes when more than half the band stands out. It does not require every
        // pixel, because the skin's pictures may be light in some places and dark in others.
        QVERIFY2(standsOut * 2 > band, qPrintable(QString("%1 of %2 pixels around %3")
                                                      .arg(standsOut).arg(band).arg(focused->objectName())));
    }
};

QTEST_MAIN(TestFocusRingOnScreens)
#include "tst_shell_focusring.moc"
