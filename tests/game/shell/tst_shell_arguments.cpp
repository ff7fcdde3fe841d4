// The real start of the game with arguments Qt itself understands: each must
// be refused before anything else shows. Every case runs the whole start,
// which makes and ends its own QApplication, so this test has its own main.
#include "startup.h"

#include <QApplication>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

QStringList g_boxes;   // texts of the message boxes the start showed
bool g_started = false; // the first-run notice or the main window came up

// Runs whenever a QApplication is made: watches for what the start shows,
// answers boxes as the user would and ends a start that went on.
void watchTheStart()
{
    auto *timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, [] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            g_boxes << box->text();
            box->accept();
            return;
        }
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && (w->objectName() == "frmFirst" || w->objectName() == "frmMain")) {
                g_started = true;
                QCoreApplication::exit(0);
                return;
            }
        }
    });
    timer->start(5);
}

} // namespace

class TestArguments : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { qAddPreRoutine(watchTheStart); }

    void argumentsQtKnowsAreRefused_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("-reverse") << QStringList{"-reverse"};
        QTest::newRow("--reverse") << QStringList{"--reverse"};
        QTest::newRow("-style fusion") << QStringList{"-style", "fusion"};
        QTest::newRow("-platform offscreen") << QStringList{"-platform", "offscreen"};
        QTest::newRow("-qwindowgeometry") << QStringList{"-qwindowgeometry", "10x10"};
        QTest::newRow("-session") << QStringList{"-session", "foo"};
        QTest::newRow("-stylesheet") << QStringList{"-stylesheet", "x.qss"};
        QTest::newRow("plain word") << QStringList{"word"};
    }
    void argumentsQtKnowsAreRefused()
    {
        QFETCH(QStringList, args);
        QTemporaryDir home;
        qputenv("ORVANTA_HOME", home.path().toLocal8Bit());
        QList<QByteArray> bytes{"Orvgame"};
        for (const QString &a : args)
            bytes << a.toLocal8Bit();
        std::vector<char *> argv;
        for (QByteArray &b : bytes)
            argv.push_back(b.data());
        argv.push_back(nullptr);
        g_boxes.clear();
        g_started = false;
        const int code = orv::runGame(int(bytes.size()), argv.data());
        QCOMPARE(code, 0);
        QVERIFY(!g_started);
        QCOMPARE(g_boxes, QStringList{"Do not run this with command parameters"});
    }
};

int main(int argc, char **argv)
{
    TestArguments test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_shell_arguments.moc"
