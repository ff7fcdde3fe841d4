/*
 * Checks how the feedback report is built from the typed fields and the probed system, how its
 * parts are parsed and formatted, and how it is sent. someFields and someSystem give a fixed
 * baseline; each case changes one value, and rowValue cuts that row out of the report for
 * comparison. Screen cases re-run this same program: reportedScreen starts it with ORV_SCREEN_RUN
 * set and a chosen platform and settings. initMain, which QTEST_MAIN calls before the tests, then
 * prints the resolution and font size rows and exits. init clears the stored settings before each
 * test, so endpoint cases start from the default.
 */
#include "endpoint.h"
#include "fonts.h"
#include "numbers.h"
#include "privacystatement.h"
#include "report.h"
#include "settingsstore.h"
#include "systeminfo.h"
#include "xresources.h"
#include "xserver.h"

#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

using namespace orv;

namespace {

// The baseline typed fields that wholeReport spells out in full. Agreement is Bypassed, matching a
// "No" answer to publishing.
ReportFields someFields()
{
    ReportFields f;
    f.name = "Ann";
    f.company = "Co";
    f.title = "Dr";
    f.address = "Street";
    f.phone = "123";
    f.fax = "456";
    f.email = "a@b.example";
    f.publish = "No";
    f.agreement = agreement::Bypassed;
    f.feedback = "Good";
    f.bugs = "None";
    return f;
}

SystemReport someSystem()
{
    SystemReport s;
    s.hostName = "box";
    // The trailing space in the name becomes the &nbsp; before the version. The build is cut to
    // its low 16 bits, so 70000 − 65536 shows as Build 4464.
    s.platform = PlatformVersion{"Linux ", 6, 1, 70000};
    s.pageSize = 4096;
    s.lowestAddress = 0x10000;
    s.highestAddress = 0x7FFFFFFFEFFFull;
    s.processors = 2;
    s.processorType = 586;
    s.resolution = QSize(1024, 768);
    // 2^24 = 16,777,216 colours show as 1.677722E+07; 256 and 65536 stay plain (see colours).
    s.colourCount = colourCount(24);
    s.smallFonts = true;
    return s;
}

// The report's text after the label of one row, up to the next "<br>"/"<BR>".
QString rowValue(const QString &report, const QString &label)
{
    // Takes the first occurrence of the label. A missing label yields "<missing>", so a comparison
    // fails visibly instead of matching an empty value.
    const qsizetype at = report.indexOf(label);
    if (at < 0)
        return QStringLiteral("<missing>");
    const qsizetype from = at + label.size();
    // Case-insensitive because field rows end in "<BR>" and system rows in "<br>". With no break
    // after it, as for the last row, the rest of the report is taken; for example,
    // "<br>Font&nbsp;size:&nbsp;" yields "Small".
    const qsizetype end = report.indexOf(QRegularExpression("<br>", QRegularExpression::CaseInsensitiveOption), from);
    return report.mid(from, end < 0 ? -1 : end - from);
}

// Runs this test program again (see TestReport::initMain) with its own
// screen: "offscreen N", 1024 × 768 pixels at N logical dots per inch, or
// the X server display; settings are environment entries NAME=value, and
// "Xft.dpi" is put in the X server's resources as a desktop does. Returns
// what the run printed.
QString reportedScreen(const QString &screen, const QStringList &settings, const char *display)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Clears every variable that could change the child's dots per inch, scaling, platform or
    // display, so only the case's own settings reach it.
    for (const char *name : {"QT_FONT_DPI", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_ENABLE_HIGHDPI_SCALING",
                             "QT_SCALE_FACTOR_ROUNDING_POLICY", "QT_USE_PHYSICAL_DPI", "QT_QPA_PLATFORM", "DISPLAY"})
        env.remove(QString::fromLatin1(name));
    // The directory lives until the function returns, so the screen file still exists while the
    // child runs.
    QTemporaryDir dir;
    // "offscreen 120" writes logicalDpi 120 into a one-screen config of 1024 × 768 at a device
    // pixel ratio of 1. A failed open or write, where write returns -1, ends the case with a
    // marker string.
    if (screen.startsWith("offscreen ")) {
        QFile config(dir.filePath("screen.json"));
        if (!config.open(QIODevice::WriteOnly)
            || config.write(QStringLiteral(R"({"screens": [{"name": "s", "x": 0, "y": 0, "width": 1024, )"
                                           R"("height": 768, "logicalDpi": %1, "logicalBaseDpi": 96, "dpr": 1}]})")
                                .arg(screen.section(' ', 1))
                                .toLatin1())
                   < 0)
            return QStringLiteral("<no screen file>");
        config.close();
        env.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName());
    } else {
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("DISPLAY", QString::fromLatin1(display));
    }
    QString resources;
    for (const QString &setting : settings) {
        const QString name = setting.section('=', 0, 0), value = setting.section('=', 1);
        // "Xft.dpi=120" becomes the resource line "Xft.dpi:\t120". Any other NAME=value goes into
        // the child's environment.
        if (name == "Xft.dpi")
            resources += name + ":\t" + value + "\n";
        else
            env.insert(name, value);
    }
    // Offscreen cases pass no display and set no resources. X11 cases always set them, even when
    // the text is empty.
    if (display && !setXResources(display, resources.toLatin1().constData()))
        return QStringLiteral("<no X server>");
    env.insert("ORV_SCREEN_RUN", "1");
    QProcess run;
    run.setProcessEnvironment(env);
    run.start(QCoreApplication::applicationFilePath(), {});
    // A run that times out after 60 seconds or exits non-zero returns its standard error, so the
    // comparison shows why it failed.
    if (!run.waitForFinished(60000) || run.exitCode() != 0)
        return QStringLiteral("<run failed: %1>").arg(QString::fromLocal8Bit(run.readAllStandardError()));
    // trimmed drops the newline printed by initMain, leaving e.g. "1024&nbsp;x&nbsp;768 Small".
    return QString::fromLatin1(run.readAllStandardOutput()).trimmed();
}

} // namespace

class TestReport : public QObject
{
    Q_OBJECT
public:
    // In a run of reportedScreen: print the report's resolution and font
    // size rows for this screen and end.
    static void initMain()
    {
        // Without the marker this is an ordinary test run, and the tests go ahead.
        if (!qEnvironmentVariableIsSet("ORV_SCREEN_RUN"))
            return;
        // A fixed argv of one name keeps the application from seeing any test arguments.
        int argc = 1;
        char name[] = "screen";
        char *argv[] = {name, nullptr};
        {
            // The application sits in its own block, so it is destroyed before the program exits.
            QGuiApplication app(argc, argv);
            const QString report = buildReportText(someFields(), probeSystem(QGuiApplication::primaryScreen()));
            std::printf("%s %s\n", qPrintable(rowValue(report, "<br>Resolution:&nbsp;")),
                        qPrintable(rowValue(report, "<br>Font&nbsp;size:&nbsp;")));
        }
        std::fflush(stdout);
        // Exiting here with 0 skips the test slots and satisfies reportedScreen's exit-code check.
        std::exit(0);
    }

private slots:
    // Runs before every test function. With settings cleared, endpointSetting sees the default
    // base.
    void init() { SettingsStore().deleteAll(); }

    void wholeReport()
    {
        // Memory addresses are printed in hex after "&H", so 0x10000 shows as &H10000. The Name
        // row alone among the field rows ends in "<br>".
        const QString expected =
            "<HTML><BODY>Name:&nbsp;Ann<br>Company:&nbsp;Co<BR>Title:&nbsp;Dr<BR>Address:&nbsp;Street"
            "<BR>Phone:&nbsp;123<BR>Fax:&nbsp;456<BR>E-Mail:&nbsp;a@b.example<BR>Publish:&nbsp;No"
            "<BR>Agree&nbsp;To&nbsp;Publish:&nbsp;!!Bypassed!!<BR><BR>Feedback:&nbsp;Good"
            "<BR><BR>Bug&nbsp;Report:&nbsp;None<br><br>System&nbsp;Information:"
            "<br>IP&nbsp;Host&nbsp;Name:&nbsp;box"
            "<br>Platform:&nbsp;Linux&nbsp;6.1&nbsp;Build&nbsp;4464"
            "<br>Page&nbsp;size:&nbsp;4096&nbsp;bytes"
            "<br>Lowest&nbsp;memory&nbsp;address:&nbsp;&H10000"
            "<br>Highest&nbsp;memory&nbsp;address:&nbsp;&H7FFFFFFFEFFF"
            "<br>Number&nbsp;of&nbsp;processors&nbsp;found:&nbsp;2"
            "<br>Processor&nbsp;Type:&nbsp;Intel&nbsp;Pentium"
            "<br>Resolution:&nbsp;1024&nbsp;x&nbsp;768"
            "<br>Colors:&nbsp;1.677722E+07"
            "<br>Font&nbsp;size:&nbsp;Small";
        QCOMPARE(buildReportText(someFields(), someSystem()), expected);
    }

    void typedTextIsReplacedInOrder_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent");
        QTest::newRow("two words") << "Ann Lee" << "Ann&nbsp;Lee";
        // "#" becomes " FORMATED " before spaces become &nbsp;, so " #" yields three &nbsp;. Only
        // CR LF turns into "<br>"; a lone LF, ampersands and markup pass through as typed.
        QTest::newRow("two lines") << "first\r\nsecond" << "first<br>second";
        QTest::newRow("fragment mark") << "a#b" << "a&nbsp;FORMATED&nbsp;b";
        QTest::newRow("blank before mark") << " #" << "&nbsp;&nbsp;FORMATED&nbsp;";
        QTest::newRow("ampersand") << "R&D a=b" << "R&D&nbsp;a=b";
        QTest::newRow("lone line feed stays") << "a\nb" << "a\nb";
        QTest::newRow("markup is the user's") << "<b>x</b>" << "<b>x</b>";
    }
    void typedTextIsReplacedInOrder()
    {
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        ReportFields f = someFields();
        f.bugs = typed;
        const QString report = buildReportText(f, someSystem());
        // rowValue stops at the first "<br>", so "two lines" compares only "first". The contains
        // check covers the whole value and the two breaks before System Information.
        QCOMPARE(rowValue(report, "<BR><BR>Bug&nbsp;Report:&nbsp;"), sent.section("<br>", 0, 0));
        QVERIFY(report.contains("Bug&nbsp;Report:&nbsp;" + sent + "<br><br>System&nbsp;Information:"));
    }

    void agreementGoesInUnchanged_data()
    {
        QTest::addColumn<QString>("state");
        QTest::newRow("bypassed") << QString(agreement::Bypassed);
        QTest::newRow("agreed") << QString(agreement::Agreed);
        QTest::newRow("refused") << QString(agreement::Refused);
    }
    void agreementGoesInUnchanged()
    {
        QFETCH(QString, state);
        ReportFields f = someFields();
        f.agreement = state;
        // The state string goes in verbatim, e.g. "!!Bypassed!!" as in wholeReport.
        QCOMPARE(rowValue(buildReportText(f, someSystem()), "<BR>Agree&nbsp;To&nbsp;Publish:&nbsp;"), state);
    }

    void processorNames_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("name");
        QTest::newRow("386") << 386 << "Intel&nbsp;386";
        QTest::newRow("486") << 486 << "Intel&nbsp;486";
        QTest::newRow("586") << 586 << "Intel&nbsp;Pentium";
        QTest::newRow("4000") << 4000 << "MIPS&nbsp;R4000";
        QTest::newRow("21064") << 21064 << "Alpha&nbsp;21064";
        // Only the types listed above have names; 8664 and 0 leave the row empty.
        QTest::newRow("8664") << 8664 << "";
        QTest::newRow("none") << 0 << "";
    }
    void processorNames()
    {
        QFETCH(int, type);
        QFETCH(QString, name);
        SystemReport s = someSystem();
        s.processorType = type;
        const QString report = buildReportText(someFields(), s);
        QCOMPARE(rowValue(report, "<br>Processor&nbsp;Type:&nbsp;"), name);
    }

    void machines_data()
    {
        QTest::addColumn<QString>("machine");
        QTest::addColumn<int>("type");
        QTest::newRow("i386") << "i386" << 386;
        QTest::newRow("i486") << "i486" << 486;
        QTest::newRow("i586") << "i586" << 586;
        // i686 and x86_64 map to 586 like i586, and "mips64" to 4000. Unknown or empty machines
        // give 0, which processorNames shows as an empty row.
        QTest::newRow("i686") << "i686" << 586;
        QTest::newRow("x86_64") << "x86_64" << 586;
        QTest::newRow("mips") << "mips64" << 4000;
        QTest::newRow("alpha") << "alpha" << 21064;
        QTest::newRow("aarch64") << "aarch64" << 0;
        QTest::newRow("empty") << "" << 0;
    }
    void machines()
    {
        QFETCH(QString, machine);
        QFETCH(int, type);
        QCOMPARE(processorTypeFromMachine(machine), type);
    }

    void platforms_data()
    {
        QTest::addColumn<QString>("sysname");
        QTest::addColumn<QString>("release");
        QTest::addColumn<QString>("row");
        // The first two numbers of the release are the version and the third is the build:
        // "6.1.0-18-amd64" gives build 0, "7" gives 7.0, and 65537 keeps its low 16 bits as 1. An
        // empty name leaves the row starting at the version, and an unparsable release empties it.
        QTest::newRow("debian") << "Linux" << "6.1.0-18-amd64" << "Linux&nbsp;6.1&nbsp;Build&nbsp;0";
        QTest::newRow("patch level") << "Linux" << "6.18.44-fc" << "Linux&nbsp;6.18&nbsp;Build&nbsp;44";
        QTest::newRow("major only") << "Linux" << "7" << "Linux&nbsp;7.0&nbsp;Build&nbsp;0";
        QTest::newRow("low 16 bits of the build") << "Linux" << "1.2.65537" << "Linux&nbsp;1.2&nbsp;Build&nbsp;1";
        QTest::newRow("no name") << "" << "5.4.3" << "5.4&nbsp;Build&nbsp;3";
        QTest::newRow("no version") << "Linux" << "unknown" << "";
    }
    void platforms()
    {
        QFETCH(QString, sysname);
        QFETCH(QString, release);
        QFETCH(QString, row);
        SystemReport s = someSystem();
        s.platform = platformFromUname(sysname, release);
        QCOMPARE(rowValue(buildReportText(someFields(), s), "<br>Platform:&nbsp;"), row);
    }

    void colours_data()
    {
        QTest::addColumn<int>("bits");
        QTest::addColumn<QString>("text");
        QTest::newRow("8 bits") << 8 << "256";
        QTest::newRow("16 bits") << 16 << "65536";
        QTest::newRow("24 bits") << 24 << "1.677722E+07";
        // 2^32 = 4,294,967,296 shows as 4.294967E+09.
        QTest::newRow("32 bits") << 32 << "4.294967E+09";
    }
    void colours()
    {
        QFETCH(int, bits);
        QFETCH(QString, text);
        SystemReport s = someSystem();
        s.colourCount = colourCount(bits);
        QCOMPARE(rowValue(buildReportText(someFields(), s), "<br>Colors:&nbsp;"), text);
    }

    void failedQueriesLeaveValuesOut()
    {
        // A default SystemReport has every value unset, so rows keep only their labels and the
        // address rows keep "&H". smallFonts false prints "Large".
        SystemReport s;
        s.smallFonts = false;
        const QString report = buildReportText(someFields(), s);
        QVERIFY(report.endsWith("<br>IP&nbsp;Host&nbsp;Name:&nbsp;<br>Platform:&nbsp;<br>Page&nbsp;size:&nbsp;"
                                "<br>Lowest&nbsp;memory&nbsp;address:&nbsp;&H<br>Highest&nbsp;memory&nbsp;address:&nbsp;&H"
                                "<br>Number&nbsp;of&nbsp;processors&nbsp;found:&nbsp;<br>Processor&nbsp;Type:&nbsp;"
                                "<br>Resolution:&nbsp;<br>Colors:&nbsp;<br>Font&nbsp;size:&nbsp;Large"));
    }

    void thisComputer()
    {
        const QScreen *screen = QGuiApplication::primaryScreen();
        QVERIFY(screen);
        const SystemReport s = probeSystem(screen);
        QCOMPARE(s.pageSize, std::optional<long>(sysconf(_SC_PAGESIZE)));
        QCOMPARE(s.processors, std::optional<long>(sysconf(_SC_NPROCESSORS_ONLN)));
        QVERIFY(s.platform && s.platform->name == "Linux ");
        QVERIFY(s.lowestAddress && s.highestAddress);
        // This very code lies between the two.
        const auto here = reinterpret_cast<std::uintptr_t>(&probeSystem);
        QVERIFY(*s.lowestAddress <= here && here <= *s.highestAddress);
        QCOMPARE(*s.lowestAddress % std::uintptr_t(*s.pageSize), std::uintptr_t(0));
        // Resolution is in device pixels: the screen geometry times its device pixel ratio.
        QCOMPARE(s.resolution, std::optional<QSize>(screen->geometry().size() * screen->devicePixelRatio()));
        QCOMPARE(s.colourCount, std::optional<float>(colourCount(screen->depth())));
        // Fonts are small exactly when logical dots per inch times the device pixel ratio rounds
        // to 96.
        QCOMPARE(s.smallFonts, qRound(screen->logicalDotsPerInchY() * screen->devicePixelRatio()) == 96);
        // With no screen, IsSmallFonts reports small fonts.
        QVERIFY(orv::IsSmallFonts(nullptr));

        const HostName host = localHostName();
        QCOMPARE(host.error, 0);
        // The zeroed buffer and the size less one keep the name terminated, even if gethostname
        // truncates it without a terminator.
        char name[256] = {};
        QCOMPARE(gethostname(name, sizeof name - 1), 0);
        QCOMPARE(host.name, QString::fromLocal8Bit(name));
    }

    // The screen in device pixels and the fonts as the desktop sets them,
    // whatever Qt scales: a 120-dpi desktop is 96 logical dpi at a device
    // pixel ratio of 1.25 to Qt, on a screen of 819 × 614 scaled pixels.
    void screenAsReported_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<QString>("fonts");
        // Each row expects 1024 × 768 in device pixels whatever the scaling, and checks only the
        // font word. Large appears wherever the effective dpi is 120 or 144.
        QTest::newRow("96 dpi") << "offscreen 96" << QStringList{} << "Small";
        QTest::newRow("QT_FONT_DPI=120") << "offscreen 96" << QStringList{"QT_FONT_DPI=120"} << "Large";
        QTest::newRow("a screen of 120 dpi") << "offscreen 120" << QStringList{} << "Large";
        QTest::newRow("120 dpi, Qt's scaling off") << "offscreen 120" << QStringList{"QT_ENABLE_HIGHDPI_SCALING=0"}
                                                   << "Large";
        QTest::newRow("120 dpi, scale rounded to 1")
            << "offscreen 120" << QStringList{"QT_SCALE_FACTOR_ROUNDING_POLICY=Round"} << "Large";
        // A HiDPI screen: the layouts drawn at exactly twice their size.
        QTest::newRow("scale factor 2") << "offscreen 96" << QStringList{"QT_SCALE_FACTOR=2"} << "Small";
        QTest::newRow("X11, 96 dpi") << "x11" << QStringList{} << "Small";
        QTest::newRow("X11, Xft.dpi 120") << "x11" << QStringList{"Xft.dpi=120"} << "Large";
        QTest::newRow("X11, QT_FONT_DPI=120") << "x11" << QStringList{"QT_FONT_DPI=120"} << "Large";
        // 1024 / 1.5 rounds to 683 scaled pixels, and back to 1025.
        QTest::newRow("X11, Xft.dpi 144") << "x11" << QStringList{"Xft.dpi=144"} << "Large";
    }
    void screenAsReported()
    {
        QFETCH(QString, screen);
        QFETCH(QStringList, settings);
        QFETCH(QString, fonts);
        // A server is made for every row but started only for x11 rows; offscreen rows pass no
        // display.
        XServer x;
        if (screen == "x11")
            QVERIFY(x.start({"-noreset"})); // keeps the resources set between clients
        QCOMPARE(reportedScreen(screen, settings, screen == "x11" ? x.name() : nullptr),
                 "1024&nbsp;x&nbsp;768 " + fonts);
    }

    void hostNameFailureMessage()
    {
        // A non-negative code gets a leading space where a minus sign would go: 22 prints as " 22"
        // and -1 as "-1".
        QCOMPARE(hostNameFailure(22), "Windows Sockets Error  22 has occurred. Unable To successfully Get Host Name.");
        QCOMPARE(hostNameFailure(-1), "Windows Sockets Error -1 has occurred. Unable To successfully Get Host Name.");
    }

    void requestCarriesTheReportSafely_data()
    {
        QTest::addColumn<QString>("report");
        QTest::newRow("report") << buildReportText(someFields(), someSystem());
        // Characters that would split or end a query if sent raw, followed by CR LF.
        QTest::newRow("query breakers") << "a&b=c+d%20e?f/g;h#i j\r\nk";
        QTest::newRow("not ASCII") << QString::fromUtf8("Zoë € 名");
        QTest::newRow("empty") << "";
    }
    void requestCarriesTheReportSafely()
    {
        QFETCH(QString, report);
        const QString base = "http://127.0.0.1:8080/formmail/mail.php?";
        const QUrl url = requestUrl(base, report);
        QVERIFY(url.isValid());
        const QByteArray encoded = url.toEncoded();
        QVERIFY(encoded.startsWith(base.toLatin1()));
        // Everything after the base must be unreserved characters or escapes. Decoding it as UTF-8
        // must give back the report exactly, including non-ASCII text and "#", which must not
        // start a fragment.
        const QByteArray query = encoded.mid(base.size());
        // Only unreserved characters and escapes: nothing splits the query.
        QVERIFY2(QRegularExpression("^[A-Za-z0-9._~%-]*$").match(QString::fromLatin1(query)).hasMatch(),
                 query.constData());
        QCOMPARE(QString::fromUtf8(QByteArray::fromPercentEncoding(query)), report);
        QVERIFY(!url.hasFragment());
        QCOMPARE(url.host(), QString("127.0.0.1"));
        QCOMPARE(url.path(), QString("/formmail/mail.php"));
        QVERIFY(isFromEndpoint(url, base));
    }

    void endpointAddresses_data()
    {
        QTest::addColumn<QString>("loaded");
        QTest::addColumn<bool>("fromEndpoint");
        // Scheme, host, port and path must all match the base; the query does not matter, so even
        // an empty one counts. Port 81, another host or another path fails, and so does
        // about:blank.
        QTest::newRow("the endpoint") << "http://h.example/f/mail.php?x" << true;
        QTest::newRow("the bare base") << "http://h.example/f/mail.php?" << true;
        QTest::newRow("other path") << "http://h.example/f/other.php?x" << false;
        QTest::newRow("other host") << "http://evil.example/f/mail.php?x" << false;
        QTest::newRow("other port") << "http://h.example:81/f/mail.php?x" << false;
        QTest::newRow("error page") << "about:blank" << false;
    }
    void endpointAddresses()
    {
        QFETCH(QString, loaded);
        QFETCH(bool, fromEndpoint);
        QCOMPARE(isFromEndpoint(QUrl(loaded), "http://h.example/f/mail.php?"), fromEndpoint);
    }

    void endpointSetting()
    {
        SettingsStore settings;
        // With nothing stored, as init ensures, the default base is used. A stored value without a
        // trailing "?" gets one appended.
        QCOMPARE(endpointBase(settings), QString("https://orvanta.example/formmail/mail.php?"));
        settings.write("Feedback", "Endpoint", "http://127.0.0.1:9/f/mail.php?");
        QCOMPARE(endpointBase(settings), QString("http://127.0.0.1:9/f/mail.php?"));
        settings.write("Feedback", "Endpoint", "http://127.0.0.1:9/f/mail.php");
        QCOMPARE(endpointBase(settings), QString("http://127.0.0.1:9/f/mail.php?"));
    }

    void privacyStatementShape()
    {
        const QString text = privacyStatement();
        // Size and line count are checked exactly, so any edit to the statement fails here. Lines
        // must be split only by CR LF, with no stray CR or LF inside.
        QCOMPARE(text.size(), 2765);
        const QStringList lines = text.split("\r\n");
        QCOMPARE(lines.size(), 69);
        for (const QString &line : lines)
            QVERIFY2(!line.contains('\r') && !line.contains('\n'), qPrintable(line));
        QVERIFY(text.startsWith("PRINCIPLE 1 -- NOTICE\r\n\r\nWe will ask you when we need information that\r\n"));
        qsizetype last = -1;
        for (const char *section : {"PRINCIPLE 1 -- NOTICE", "PRINCIPLE 2 - CONSENT", "PRINCIPLE 3 - SECURITY",
                                    "PRINCIPLE 4 - ENFORCEMENT", "NOTICE TO PARENTS",
                                    "ELECTRONIC PRODUCT REGISTRATION"}) {
            // Each heading's line index must exceed the previous one. A missing heading gives -1,
            // which is never greater than last, even for the first heading, where last starts at
            // -1.
            const qsizetype at = lines.indexOf(QString::fromLatin1(section));
            QVERIFY2(at > last, section);
            last = at;
        }
        QVERIFY(text.contains("Kelderwick"));
        QVERIFY(text.contains("privacy@kelderwick.example"));
    }
};

QTEST_MAIN(TestReport)
#include "tst_feedback_report.moc"
