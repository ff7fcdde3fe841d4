// The options screen's choice of language: stored for the next start.
#include "defaultskin.h"
#include "mainwindow.h"
#include "qsetfile.h"
#include "settingsstore.h"

#include <QComboBox>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

using namespace orv;

// Each row starts from cleared settings, opens the main window, checks what the language box shows
// for the stored key, then picks an entry and checks what is written back.
class tst_shell_language : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QVERIFY(writeDefaultSkin(m_dir.path()));
        // WriteDefaultQSet's result is tested negated, so here a false result means the question
        // set file was written.
        QVERIFY(!WriteDefaultQSet(m_dir.filePath("Default.oqf")));
    }
    // Runs before every row, so a language stored by one row never shows up as the starting value
    // of the next.
    void init() { SettingsStore().deleteAll(); }

    void choice_data()
    {
        QTest::addColumn<QString>("stored"); // "-": no key
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QString>("written");
        QTest::newRow("missing, to German") << "-" << "System" << "Deutsch" << "de";
        QTest::newRow("French to System") << "fr" << QString::fromUtf8("Français") << "System" << "System";
        QTest::newRow("unknown to Spanish") << "it" << "System" << QString::fromUtf8("Español") << "es";
        QTest::newRow("Spanish to English") << "es" << QString::fromUtf8("Español") << "English" << "en";
    }
    void choice()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QFETCH(QString, picked);
        QFETCH(QString, written);
        SettingsStore settings;
        if (stored != "-")
            QVERIFY(settings.write("Options", "Language", stored));
        MainWindow w(m_dir.path(), &settings);
        QVERIFY(w.Load());
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.showOptionsScreen();
        auto *box = w.findChild<QComboBox *>("cboLanguage");
        QVERIFY(box && box->isVisible());
        QStringList entries;
        for (int i = 0; i < box->count(); ++i)
            entries << box->itemText(i);
        // The list and its order are fixed; a stored code outside it, such as "it" in the third
        // row, shows as "System".
        QCOMPARE(entries, (QStringList{"System", "English", "Deutsch", QString::fromUtf8("Français"),
                                       QString::fromUtf8("Español")}));
        QCOMPARE(box->currentText(), shown);
        auto *note = w.findChild<QLabel *>("lblLanguageNote");
        QVERIFY(note && !note->isVisible());
        // The window only reads the key at load: with no key stored, reading it still gives an
        // empty string, not a default.
        QCOMPARE(settings.read("Options", "Language"), stored == "-" ? QString() : stored);

        // The write happens as the index changes, which is why it is checked on the next line
        // without waiting. For example, picking "Deutsch" stores "de", but "System" is stored as
        // the word itself.
        box->setCurrentIndex(box->findText(picked));
        QCOMPARE(settings.read("Options", "Language"), written);
        // It applies from the next start, and the screen says so.
        QVERIFY(note->isVisible());
        QCOMPARE(note->text(), QString("A new language is used from the next start of Orvanta."));
        // The note must fit the label's width, so no part of the sentence is cut off.
        QVERIFY(QFontMetrics(note->font()).horizontalAdvance(note->text()) <= note->width());
    }
};

QTEST_MAIN(tst_shell_language)
#include "tst_shell_language.moc"
