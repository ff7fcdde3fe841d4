// The credits roll for a screen reader and the mouse: read as text, stopped
// by a click.
#include "creditsroll.h"

#include <QAccessible>
#include <QtTest>

using namespace orv;

class TestCredits : public QObject
{
    Q_OBJECT
private slots:
    void readableAsText()
    {
        CreditsRoll roll;
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&roll);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::StaticText);
        QCOMPARE(iface->text(QAccessible::Name), QString("Credits"));
        // Every line the roll shows, headings included, in its order.
        const QString text = iface->text(QAccessible::Description);
        qsizetype at = -1;
        for (const QString &line : CreditsRoll::lines()) {
            if (line.isEmpty())
                continue;
            const qsizetype found = text.indexOf(line.startsWith('#') ? line.mid(1) : line, at + 1);
            QVERIFY2(found > at, qPrintable(line));
            at = found;
        }
        roll.setLines({"#Cast", "Somebody New"});
        QVERIFY(iface->text(QAccessible::Description).contains("Somebody New"));
    }

    void stopsWithAClick()
    {
        CreditsRoll roll;
        roll.resize(400, 300);
        roll.play();
        QTest::mouseClick(&roll, Qt::LeftButton, {}, QPoint(200, 150));
        QVERIFY(!roll.isPlaying());
    }
};

QTEST_MAIN(TestCredits)
#include "tst_shell_credits.moc"
