// Saves of a skin killed at random moments leave the old skin or the new
// one, whole, once the next start and the next reader have been: the short
// run of the kill trial tool (orv_killtrial runs 1000 kills by hand).
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// "counts skin kills=30 mixed=0 ..." as name and number.
QMap<QString, int> counts(const QString &output, const QString &trial)
{
    QMap<QString, int> out;
    for (const QString &line : output.split(QLatin1Char('\n'))) {
        const QStringList words = line.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.size() < 2 || words[0] != QLatin1String("counts") || words[1] != trial)
            continue;
        for (const QString &word : words.mid(2)) {
            const qsizetype eq = word.indexOf(QLatin1Char('='));
            out[word.left(eq)] = word.mid(eq + 1).toInt();
        }
    }
    return out;
}

} // namespace

class TestSkinEditKillTrial : public QObject
{
    Q_OBJECT

private slots:
    void killedSkinSavesLeaveOneSkinWhole()
    {
        QTemporaryDir dir;
        QProcess trial;
        trial.start(QStringLiteral(KILLTRIAL), {"--kills", "30", "--trial", "skin", "--seed", "11", "--folder", dir.path()});
        QVERIFY(trial.waitForFinished(-1));
        const QString output = QString::fromLocal8Bit(trial.readAllStandardOutput());
        const QMap<QString, int> c = counts(output, "skin");
        QVERIFY2(c.value("kills") == 30, qPrintable(output + trial.readAllStandardError()));
        QCOMPARE(c.value("mixed", -1), 0);
        QCOMPARE(c.value("sizemismatch", -1), 0);
        QCOMPARE(c.value("unreadable", -1), 0);
        QCOMPARE(c.value("tempsleft", -1), 0);
        QCOMPARE(trial.exitStatus(), QProcess::NormalExit);
        QCOMPARE(trial.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(TestSkinEditKillTrial)
#include "tst_skinedit_killtrial.moc"
