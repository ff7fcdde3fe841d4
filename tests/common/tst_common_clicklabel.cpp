#include "clicklabel.h"

#include <QSignalSpy>
#include <QTest>
#include <QWindow>

using orv::ClickLabel;

class TestClickLabel : public QObject
{
    Q_OBJECT
private slots:
    void clicks_data()
    {
        QTest::addColumn<bool>("doubleClick");
        QTest::addColumn<int>("clicks");
        QTest::newRow("one click") << false << 1;
        QTest::newRow("double click is one click") << true << 1;
    }
    void clicks()
    {
        QFETCH(bool, doubleClick);
        QFETCH(int, clicks);
        QWidget window;
        window.resize(200, 100);
        auto *label = new ClickLabel(&window);
        label->setGeometry(20, 20, 120, 30);
        label->setCaption(QStringLiteral("Restart Game"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy spy(label, &ClickLabel::clicked);
        // Through the window, so that Qt makes the double click out of two
        // quick presses as it does for a real mouse.
        const QPoint at = label->geometry().center();
        if (doubleClick)
            QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {}, at);
        else
            QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, at);
        QCOMPARE(spy.count(), clicks);
        // Two clicks apart stay two.
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, at);
        QCOMPARE(spy.count(), clicks + 1);
    }

    // An underlined caption given before the label shows is there once it
    // shows, laid out only then; a text set in between wins; Alt with the
    // letter clicks the shown label.
    void mnemonicCaptionOnFirstShow()
    {
        QWidget window;
        window.resize(300, 100);
        auto *label = new ClickLabel(&window);
        label->setGeometry(20, 20, 120, 30);
        label->setCaption(QStringLiteral(" &Import..."));
        auto *other = new ClickLabel(&window);
        other->setGeometry(20, 60, 120, 30);
        other->setCaption(QStringLiteral("&Export..."));
        other->setText(QStringLiteral("Plain"));
        QVERIFY(label->text().isEmpty());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(label->text(), QStringLiteral("&nbsp;<u>I</u>mport..."));
        QCOMPARE(label->textFormat(), Qt::RichText);
        QCOMPARE(other->text(), QStringLiteral("Plain"));

        label->setCaption(QStringLiteral("&Next"));
        QCOMPARE(label->text(), QStringLiteral("<u>N</u>ext"));
        QSignalSpy spy(label, &ClickLabel::clicked);
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(&window, Qt::Key_N, Qt::AltModifier);
        QCOMPARE(spy.count(), 1);
    }
};

QTEST_MAIN(TestClickLabel)
#include "tst_common_clicklabel.moc"
