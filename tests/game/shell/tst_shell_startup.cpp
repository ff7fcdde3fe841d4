#include "firstrunnotice.h"
#include "fonts.h"
#include "modalscript.h"
#include "settingsstore.h"
#include "startup.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QDir>
#include <QScreen>
#include <QStandardPaths>
#include <QtTest>

using namespace orv;

class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    void init() { SettingsStore().deleteAll(); }

    void startChecks_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("small");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::newRow("clean start") << QStringList{"Orvgame"} << true << "" << "";
        QTest::newRow("argument") << QStringList{"Orvgame", "-x"} << true
                                  << "Do not run this with command parameters" << "";
        QTest::newRow("argument wins over fonts") << QStringList{"Orvgame", ""} << false
                                                  << "Do not run this with command parameters" << "";
        QTest::newRow("large fonts") << QStringList{"Orvgame"} << false
                                     << "Please run Orvanta with Small Fonts.  For information on changing this setting "
                                        "consult your Microsoft Windows Manual or on-line help file."
                                     << "Orvanta";
    }
    void startChecks()
    {
        QFETCH(QStringList, args);
        QFETCH(bool, small);
        QFETCH(QString, message);
        QFETCH(QString, title);
        const StartProblem p = startProblem(args, small);
        QCOMPARE(p.message, message);
        QCOMPARE(p.title, title);
        QCOMPARE(p.errorIcon, !small && args.size() == 1);
    }

    void smallFontsFollowsResolution()
    {
        const QScreen *screen = QGuiApplication::primaryScreen();
        QVERIFY(screen);
        QCOMPARE(IsSmallFonts(screen), qRound(screen->logicalDotsPerInchY()) == 96);
        QVERIFY(IsSmallFonts(nullptr));
    }

    void designFontsResolve_data()
    {
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("family");
        QTest::newRow("Tahoma from the wine fonts") << "Tahoma" << "Tahoma";
        QTest::newRow("Verdana") << "Verdana" << "DejaVu Sans";
    }
    void designFontsResolve()
    {
        QFETCH(QString, asked);
        QFETCH(QString, family);
        registerFonts();
        const QFont f = pointFont(asked, 8.25);
        QCOMPARE(QFontInfo(f).family(), family);
        // 8.25 points at 96 dots per inch.
        QCOMPARE(QFontInfo(f).pixelSize(), 11);
    }

    void firstRunClearsSettingsAndWaits()
    {
        SettingsStore settings;
        settings.write("Questions", "MonTot", "earlier total");
        settings.write("Screen", "Index", "3");
        int loads = 0;
        FirstRunNotice notice(&settings, [&] { ++loads; });
        notice.start();
        QVERIFY(notice.isVisible());
        QCOMPARE(loads, 0);
        QCOMPARE(settings.read("Questions", "MonTot"), QString());
        QCOMPARE(settings.read("Screen", "Index"), QString());
        QCOMPARE(notice.windowTitle(), QString("Orvanta 2 Beta Notice"));
        QCOMPARE(notice.findChild<QLabel *>("Label1")->text(), QString::fromLatin1(FirstRunNotice::NoticeText));
        QVERIFY(notice.findChild<QLabel *>("Label1")->text().contains("testing.  The software"));

        QTest::mouseClick(notice.findChild<QPushButton *>("Command1"), Qt::LeftButton);
        QVERIFY(!notice.isVisible());
        QCOMPARE(loads, 1);
        QCOMPARE(settings.read("Options", "FirstUseBeta2"), QString("False"));
    }

    void noticeIgnoresEscapeAndClose()
    {
        SettingsStore settings;
        int loads = 0;
        FirstRunNotice notice(&settings, [&] { ++loads; });
        notice.start();
        QVERIFY(QTest::qWaitForWindowExposed(&notice));
        QTest::keyClick(&notice, Qt::Key_Escape);
        QVERIFY(notice.isVisible());
        QVERIFY(!notice.close()); // what a window manager's close request does
        QVERIFY(notice.isVisible());
        QCOMPARE(loads, 0);
        QCOMPARE(settings.read("Options", "FirstUseBeta2"), QString());
        QTest::mouseClick(notice.findChild<QPushButton *>("Command1"), Qt::LeftButton); // the way on
        QVERIFY(!notice.isVisible());
        QCOMPARE(loads, 1);
        QCOMPARE(settings.read("Options", "FirstUseBeta2"), QString("False"));
    }

    void failedStoreIsReportedAndStartGoesOn()
    {
        SettingsStore settings;
        const QString ini = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                          + "/Orvanta/Orvanta.ini";
        QFile::remove(ini);
        QVERIFY(QDir().mkpath(ini)); // a folder where the store's file should be: every write fails
        int loads = 0;
        FirstRunNotice notice(&settings, [&] { ++loads; });
        notice.start();
        ModalScript script;
        script.then(script.press(QMessageBox::Ok));
        notice.dismiss();
        QDir(ini).removeRecursively();
        QVERIFY(script.done());
        QCOMPARE(loads, 1);
        QCOMPARE(script.seenTexts.size(), 1);
        QVERIFY(script.seenTexts[0].startsWith("Sub Main Error Handle:\nNumber: "));
        QVERIFY(script.seenTexts[0].contains("\nDescription: "));
    }

    void laterRunGoesStraightOn()
    {
        SettingsStore settings;
        settings.write("Options", "FirstUseBeta2", "False");
        settings.write("Questions", "MonTot", "kept");
        int loads = 0;
        FirstRunNotice notice(&settings, [&] { ++loads; });
        notice.start();
        QVERIFY(!notice.isVisible());
        QCOMPARE(loads, 1);
        QCOMPARE(settings.read("Questions", "MonTot"), QString("kept"));
    }
};

QTEST_MAIN(TestStartup)
#include "tst_shell_startup.moc"
