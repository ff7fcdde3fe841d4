// Which language the programs speak, from the setting and the desktop, and
// the catalogues the programs carry.
#include "language.h"
#include "settingsstore.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <cstdio>

using namespace orv;

// Each private slot is a Qt Test function; a slot with a _data twin runs once per row that the
// twin adds.
class tst_common_language : public QObject
{
    Q_OBJECT
private slots:
    void choose_data();
    void choose();
    void fromTheEnvironment_data();
    void fromTheEnvironment();
    void catalogues_data();
    void catalogues();
    void englishInstallsNothing();
};

void tst_common_language::choose_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QStringList>("desktop");
    QTest::addColumn<QString>("language");
    // An empty setting is treated as missing, so the first desktop language the programs speak
    // decides; here "de-DE" reduces to "de".
    QTest::newRow("missing, German desktop") << "" << QStringList{"de-DE", "de"} << "de";
    QTest::newRow("System, French first") << "System" << QStringList{"fr-FR", "en-US"} << "fr";
    QTest::newRow("English before German") << "" << QStringList{"en-US", "de-DE"} << "en";
    // The desktop list is read in order until a spoken language appears: "pt-BR" and "it" are
    // passed over, and "es-ES" gives "es".
    QTest::newRow("first one we speak") << "" << QStringList{"pt-BR", "it", "es-ES"} << "es";
    // The region may follow an underscore as well as a dash; "es_MX" still yields "es".
    QTest::newRow("underscore form") << "" << QStringList{"es_MX"} << "es";
    // When no desktop entry is spoken, including an empty list or "C", the answer is "en".
    QTest::newRow("none we speak") << "" << QStringList{"pt-BR", "ja"} << "en";
    QTest::newRow("no desktop language") << "" << QStringList{} << "en";
    QTest::newRow("C locale") << "" << QStringList{"C"} << "en";
    QTest::newRow("setting over desktop") << "de" << QStringList{"fr-FR"} << "de";
    QTest::newRow("English setting") << "en" << QStringList{"de-DE"} << "en";
    // The setting is matched without regard to case: "FR" chooses "fr" over the German desktop.
    QTest::newRow("setting in capitals") << "FR" << QStringList{"de-DE"} << "fr";
    // A setting that is not a program language, or a language's name instead of its code, is
    // passed over as if missing, and the desktop list decides.
    QTest::newRow("unknown setting") << "it" << QStringList{"es-ES"} << "es";
    QTest::newRow("setting as a name") << "Deutsch" << QStringList{"fr-FR"} << "fr";
}

void tst_common_language::choose()
{
    QFETCH(QString, setting);
    QFETCH(QStringList, desktop);
    QFETCH(QString, language);
    // The pure function is tested directly, without touching the process environment or any stored
    // settings.
    QCOMPARE(chooseLanguage(setting, desktop), language);
}

void tst_common_language::fromTheEnvironment_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QString>("setting"); // "Options"/"Language"; "-" leaves it missing
    QTest::addColumn<QString>("language");
    QTest::newRow("LANG German") << QStringList{"LANG=de_DE.UTF-8"} << "-" << "de";
    QTest::newRow("LANG French") << QStringList{"LANG=fr_FR.UTF-8"} << "-" << "fr";
    QTest::newRow("LANG Spanish") << QStringList{"LANG=es_ES.UTF-8"} << "-" << "es";
    QTest::newRow("LANG English") << QStringList{"LANG=en_GB.UTF-8"} << "-" << "en";
    QTest::newRow("LANG Portuguese") << QStringList{"LANG=pt_BR.UTF-8"} << "-" << "en";
    QTest::newRow("LANG C") << QStringList{"LANG=C"} << "-" << "en";
    QTest::newRow("nothing set") << QStringList{} << "-" << "en";
    QTest::newRow("LC_ALL over LANG") << QStringList{"LC_ALL=es_ES.UTF-8", "LANG=de_DE.UTF-8"} << "-" << "es";
    QTest::newRow("LC_MESSAGES over LANG") << QStringList{"LC_MESSAGES=fr_FR.UTF-8", "LANG=de_DE.UTF-8"} << "-" << "fr";
    QTest::newRow("LC_ALL over LC_MESSAGES")
        << QStringList{"LC_ALL=de_DE.UTF-8", "LC_MESSAGES=fr_FR.UTF-8"} << "-" << "de";
    // LANGUAGE is a colon-separated list that outranks LANG; its entries are tried in order, as in
    // the next row, where "pt_BR" is skipped for "fr_FR".
    QTest::newRow("LANGUAGE list") << QStringList{"LANGUAGE=es:de", "LANG=de_DE.UTF-8"} << "-" << "es";
    QTest::newRow("LANGUAGE, first we speak")
        << QStringList{"LANGUAGE=pt_BR:fr_FR", "LANG=de_DE.UTF-8"} << "-" << "fr";
    QTest::newRow("setting English") << QStringList{"LANG=de_DE.UTF-8"} << "en" << "en";
    QTest::newRow("setting French") << QStringList{"LANG=C"} << "fr" << "fr";
    // "System" defers to the environment, here LANG, exactly as a missing setting does.
    QTest::newRow("setting System") << QStringList{"LANG=es_ES.UTF-8"} << "System" << "es";
}

// The test program itself, started again with the environment of a row:
// Qt reads the desktop's language once, as a program starts.
void tst_common_language::fromTheEnvironment()
{
    QFETCH(QStringList, environment);
    QFETCH(QString, setting);
    QFETCH(QString, language);
    QTemporaryDir config;
    QVERIFY(config.isValid());
    // The environment starts empty, so none of the tester's own locale variables reach the probe;
    // PATH is the only one carried over.
    QProcessEnvironment env;
    env.insert("PATH", qEnvironmentVariable("PATH"));
    // The configuration directory is a fresh temporary one for each row, so a "-" row finds no
    // Language setting left behind by another row.
    env.insert("XDG_CONFIG_HOME", config.path());
    env.insert("ORV_LANGUAGE_PROBE", setting);
    for (const QString &pair : environment)
        env.insert(pair.section('=', 0, 0), pair.section('=', 1));
    QProcess probe;
    probe.setProcessEnvironment(env);
    // Starting this same executable with ORV_LANGUAGE_PROBE set makes main run the probe branch
    // instead of the tests.
    probe.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(probe.waitForFinished(30000));
    // Exit code 2 means the probe could not write the setting.
    QCOMPARE(probe.exitCode(), 0);
    // trimmed() drops the newline that the probe's printf adds.
    QCOMPARE(QString::fromLatin1(probe.readAllStandardOutput()).trimmed(), language);
}

void tst_common_language::catalogues_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("German") << "de";
    QTest::newRow("French") << "fr";
    QTest::newRow("Spanish") << "es";
}

// Each language's catalogue is in the program, holds translations, and
// comes with Qt's own for the standard buttons.
void tst_common_language::catalogues()
{
    QFETCH(QString, language);
    QVERIFY(programLanguages().contains(language));
    QVERIFY(QFile::exists(catalogueFile(language)));
    QTranslator own;
    QVERIFY(own.load(catalogueFile(language)));
    QVERIFY(!own.isEmpty());
    QCOMPARE(own.language(), language);

    QCoreApplication *app = QCoreApplication::instance();
    // Translators that were already installed are remembered, so that only those installLanguage
    // adds are deleted afterwards.
    const auto before = app->findChildren<QTranslator *>();
    QVERIFY(installLanguage(app, language));
    // "Cancel" in the QPlatformTheme context comes from Qt's catalogue, not the program's, so this
    // checks that both were installed.
    QVERIFY(QCoreApplication::translate("QPlatformTheme", "Cancel") != QString("Cancel"));
    for (QTranslator *t : app->findChildren<QTranslator *>())
        if (!before.contains(t))
            delete t;
    // After the deletions the text is English again, so later rows and tests start from an
    // untranslated application.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Cancel"));
}

void tst_common_language::englishInstallsNothing()
{
    const auto before = QCoreApplication::instance()->findChildren<QTranslator *>();
    QVERIFY(installLanguage(QCoreApplication::instance(), "en"));
    // English adds no translator at all: the list of children is unchanged, and the standard
    // buttons stay untranslated.
    QCOMPARE(QCoreApplication::instance()->findChildren<QTranslator *>(), before);
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Cancel"));
}

// A hand-written main replaces the usual test macro so that the same binary can also act as the
// probe.
int main(int argc, char **argv)
{
    // The probe of fromTheEnvironment: the language this environment and
    // setting choose, on standard output.
    if (qEnvironmentVariableIsSet("ORV_LANGUAGE_PROBE")) {
        QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationName("Orvanta");
        QCoreApplication::setOrganizationName("Orvanta");
        const QString setting = qEnvironmentVariable("ORV_LANGUAGE_PROBE");
        SettingsStore settings;
        // "-" leaves the setting unwritten, so chosenLanguage sees it as missing.
        if (setting != "-" && !settings.write(keys::Options, keys::Language, setting))
            return 2;
        std::printf("%s\n", qPrintable(chosenLanguage(settings)));
        return 0;
    }
    // Without the probe variable, the binary runs the test slots as usual.
    QCoreApplication app(argc, argv);
    tst_common_language test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_common_language.moc"
