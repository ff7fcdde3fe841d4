// The options screen's display line: every description of the display in
// use fits the line's designed box, in type no smaller than is readable.
#include "defaultskin.h"
#include "displaymodecontrol.h"
#include "displaymodetable.h"
#include "fitlabel.h"
#include "mainwindow.h"
#include "maptranslator.h"
#include "qsetfile.h"
#include "settingsstore.h"

#include <QFontMetrics>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

using namespace orv;

namespace {

// A display that only describes itself.
class DescribedDisplay : public DisplayModeControl
{
public:
    DisplayWay way = DisplayWay::RealMode;
    QString description;
    QString ApplyDisplayMode(const QString &) override { return QStringLiteral("Pass"); }
    QString startupModeNumber() const override { return QStringLiteral("0"); }
    bool modeSwitchPassed() const override { return true; }
    DisplayWay displayWay() const override { return way; }
    QString displayDescription() const override { return description; }
};

} // namespace

class tst_shell_displayline : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QVERIFY(writeDefaultSkin(m_dir.path()));
        QVERIFY(!WriteDefaultQSet(m_dir.filePath("Default.oqf")));
    }

    void fits_data()
    {
        QTest::addColumn<int>("way");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("inUse"); // the translation of "In use: %1"; none for English
        // English rows leave the translation empty, and fits then falls back to the untranslated
        // format "In use: %1" to build the text it expects.
        QTest::newRow("scaled") << int(DisplayWay::ScaledFullScreen) << "the current display, scaled full screen" << "";
        QTest::newRow("window") << int(DisplayWay::Window) << "the current display, in a window" << "";
        // Translations run longer: the line's type gets smaller to fit.
        QTest::newRow("German scaled") << int(DisplayWay::ScaledFullScreen)
                                       << "die aktuelle Anzeige, auf den ganzen Bildschirm skaliert"
                                       << "Verwendet wird: %1";
        QTest::newRow("French scaled") << int(DisplayWay::ScaledFullScreen)
                                       << QString::fromUtf8("l'affichage actuel, mis à l'échelle en plein écran")
                                       << QString::fromUtf8("Affichage utilisé : %1");
        QTest::newRow("Spanish mode") << int(DisplayWay::RealMode)
                                      << QString::fromUtf8("2560x1440 16 colores (4 bits) (no recomendado) 165 hercios")
                                      << QString::fromUtf8("En uso: %1");
        // The chooser's lines, as a real mode is described; the longest
        // colour names with the widest sizes and rates.
        for (const DisplayMode &mode : {DisplayMode{32, 800, 600, 60}, DisplayMode{16, 1920, 1080, 144},
                                        DisplayMode{4, 2560, 1440, 165}, DisplayMode{8, 640, 480, 0},
                                        DisplayMode{24, 7680, 4320, 240}, DisplayMode{30, 3840, 2160, 120}}) {
            // displayModeLine gives the text the mode chooser shows for each mode. That same text
            // serves as both the row's name and its description, so a failing row is named by the
            // line that did not fit.
            const QString line = displayModeLine(mode);
            QTest::newRow(qPrintable(line)) << int(DisplayWay::RealMode) << line << "";
        }
    }

    void fits()
    {
        QFETCH(int, way);
        QFETCH(QString, description);
        QFETCH(QString, inUse);
        // The row's translation of the line's format is held for the whole test function, so it is
        // in place while the window is built and the options screen is shown.
        MapTranslator translation({{"In use: %1", inUse}});
        // A throwaway store wipes what earlier rows stored before the window's own store is made,
        // so no setting carries over from one row to the next.
        SettingsStore().deleteAll();
        SettingsStore settings;
        DescribedDisplay display;
        display.way = DisplayWay(way);
        display.description = description;
        MainWindow w(m_dir.path(), &settings);
        // The described display is handed over before Load, so the window loads with this row's
        // display way and description in place.
        w.setDisplayModeControl(&display);
        QVERIFY(w.Load());
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.showOptionsScreen();
        auto *line = w.findChild<QLabel *>("lblDisplay");
        QVERIFY(line && line->isVisible());
        // This is the text the label must hold. For example, the German row expects "Verwendet
        // wird: die aktuelle Anzeige, auf den ganzen Bildschirm skaliert".
        const QString text = (inUse.isEmpty() ? QStringLiteral("In use: %1") : inUse).arg(description);
        QCOMPARE(line->text(), text);
        // The designed box, 5175 by 255 twips, stays as it is.
        QCOMPARE(line->size(), QSize(345, 17));
        const QFontMetrics metrics(line->font());
        // The text is measured against contentsRect rather than the full width, so any frame or
        // margin counts against the text. The failure message gives the text's advance beside the
        // label's width.
        QVERIFY2(metrics.horizontalAdvance(text) <= line->contentsRect().width(),
                 qPrintable(QString("%1 of %2 pixels").arg(metrics.horizontalAdvance(text)).arg(line->width())));
        QVERIFY(metrics.height() <= line->contentsRect().height());
        // This keeps the shrinking honest: a font squeezed below FitLabel::ReadablePoints fails
        // even when the text fits.
        QVERIFY2(line->font().pointSizeF() >= FitLabel::ReadablePoints, qPrintable(QString::number(line->font().pointSizeF())));
    }
};

QTEST_MAIN(tst_shell_displayline)
#include "tst_shell_displayline.moc"
