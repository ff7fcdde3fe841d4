/*
 * Tests for the manager that picks, stores and switches display modes, run against a scripted
 * backend that reports an eight-mode table and records every switch and restore instead of
 * touching a real display. Each test starts from empty settings, a display in its 1024 × 768 start
 * mode and a fresh manager whose end-program hook only counts calls. A test drives the manager
 * through ApplyDisplayMode, the chooser dialog's lines and buttons, openChooser or toggleKeptWay.
 * It then checks what was written under the "Screen" settings group, which modes were requested
 * and how often the program was ended. Later tests cover the fallback backend built from one
 * screen mode and the signal guard that defers its restore to the event loop.
 */
#include "changeresdialog.h"
#include "displaymodemanager.h"
#include "fallbackdisplaymodes.h"
#include "modalscript.h"
#include "settingsstore.h"
#include "signalrestore.h"

#include <QFontInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStandardPaths>
#include <QSignalSpy>
#include <QtTest>
#include <csignal>

using namespace orv;

// Registered so the data tables can carry these types through addColumn and QFETCH.
Q_DECLARE_METATYPE(orv::DisplayMode)
Q_DECLARE_METATYPE(orv::DisplayWay)
Q_DECLARE_METATYPE(std::vector<orv::DisplayMode>)

namespace {

// A display whose modes and switch results the test sets.
class ScriptedDisplay : public DisplayModeBackend
{
public:
    // The mode table that modes() reports; a mode's place in this vector is the mode number the
    // tests store and compare, as in eightModes()[switchedTo].
    std::vector<DisplayMode> table;
    // What current() reports; change() overwrites it only on success and restoreStartup() puts
    // atStart back.
    DisplayMode now;
    // The code every change() returns, so a test sets it to script a failing or restart-needing
    // switch.
    int result = DispChangeSuccessful;
    // Every mode handed to change(), in call order, failed ones included.
    std::vector<DisplayMode> requests;
    // Counts restoreStartup() calls, which add nothing to requests, so a test can tell a restore
    // from a switch.
    int restores = 0;
    DisplayMode atStart; // what a restore puts back
    // Becomes part of the stored "Mode" description, e.g. "800x600 32-bit 60 Hz on DP-1".
    std::string output = "DP-1";

    std::vector<DisplayMode> modes() override { return table; }
    DisplayMode current() override { return now; }
    // The request is recorded before the result is checked, so a refused switch still counts: a
    // restart-needed test sees one request.
    int change(const DisplayMode &mode) override
    {
        requests.push_back(mode);
        if (result == DispChangeSuccessful)
            now = mode;
        return result;
    }
    void restoreStartup() override
    {
        ++restores;
        now = atStart;
    }
    // False marks this as a display with real modes; the fallback test expects true from
    // FallbackDisplayModes.
    bool scalesDesignArea() const override { return false; }
    std::string outputName() const override { return output; }
};

// Eight modes, five of them 800 × 600; the display starts in mode 4.
std::vector<DisplayMode> eightModes()
{
    // Modes 1, 2, 3, 5 and 7 are 800 × 600 and become the chooser's five mode lines in that order;
    // mode 0 is 640 × 480 and mode 4 (1024 × 768, 32-bit) matches the start mode set in init.
    return {{32, 640, 480, 60},   {16, 800, 600, 60},  {32, 800, 600, 60}, {32, 800, 600, 75},
            {32, 1024, 768, 60},  {8, 800, 600, 0},    {32, 1280, 1024, 60}, {24, 800, 600, 0}};
}

// Frequency is left out, so a request matches a table entry whatever rate either carries, e.g.
// {32, 800, 600, 0} matches mode 2 at 60 Hz.
bool sameMode(const DisplayMode &a, const DisplayMode &b)
{
    return a.bitsPerPel == b.bitsPerPel && a.width == b.width && a.height == b.height;
}

} // namespace

// Every test shares one scripted display, one settings store and one manager, all reset by init.
class TestDisplayModes : public QObject
{
    Q_OBJECT

    ScriptedDisplay m_display;
    // Cleared in init, so each test starts as a first run with nothing stored.
    SettingsStore m_settings;
    // Replacing it with makeManager destroys the old manager, which the tests use to stand for a
    // new start of the program.
    std::unique_ptr<DisplayModeManager> m_manager;
    // Incremented by the end-program hook; tests read it to tell whether the program would have
    // ended.
    int m_ends = 0;

    // The end hook is replaced so that an ending choice is counted instead of ending the test
    // process.
    void makeManager()
    {
        m_manager = std::make_unique<DisplayModeManager>(&m_display, &m_settings);
        m_manager->setEndProgram([this] { ++m_ends; });
    }
    // May be null: the tests expect no chooser before one is opened or after Continue has closed
    // it.
    ChangeResDialog *chooser() const { return m_manager->chooser(); }
    // The null check lets tests ask this after the chooser is gone.
    bool chooserShown() const { return chooser() && chooser()->isVisible(); }
    // Found by object name; in these tests Command1 acts as Continue and Command2 as Quit or
    // Cancel.
    QPushButton *button(const char *name) const { return chooser()->findChild<QPushButton *>(name); }
    // Both are kept as strings. With eightModes a count of 5 matches the five 800 × 600 lines, and
    // the storedChoice rows show that another count, or one that is not a number, opens the
    // chooser with the changed-device text.
    void store(const QString &index, const QString &count)
    {
        m_settings.write("Screen", "Index", index);
        m_settings.write("Screen", "Count", count);
    }
    // A press on a line of List1, as the mouse makes it.
    void pressLine(int row)
    {
        // A real click at the line's centre, so List1's selection and the hidden List2 follow as
        // they would for the mouse, unlike a plain setCurrentRow.
        QListWidget *list = chooser()->List1;
        const QRect r = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    }

private slots:
    // The order matters: settings and display are reset before the manager is built, so the new
    // manager sees the empty settings and the 1024 × 768 start.
    void init()
    {
        m_settings.deleteAll();
        // Assigning a fresh object also zeroes requests and restores and resets the output name.
        m_display = ScriptedDisplay();
        m_display.table = eightModes();
        m_display.now = {32, 1024, 768, 0};
        // A restore therefore puts back the 1024 × 768 mode the test started in.
        m_display.atStart = m_display.now;
        m_ends = 0;
        makeManager();
    }
    // Drops the manager, and with it any chooser it holds, before the next init.
    void cleanup() { m_manager.reset(); }

    // Each depth maps to a fixed label, compared character for character, including the depths 32,
    // 15 and 1.
    void colourDepthNames_data()
    {
        QTest::addColumn<int>("bits");
        QTest::addColumn<QString>("name");
        QTest::newRow("24") << 24 << "True Color (24-bit)";
        QTest::newRow("16") << 16 << "High Color (16-bit) (Recomended)";
        QTest::newRow("8") << 8 << "256 Colors (8-bit)";
        QTest::newRow("4") << 4 << "16 Colors (4-bit) (Not Recomended)";
        QTest::newRow("32") << 32 << "True Color (32-bit)";
        QTest::newRow("15") << 15 << "High Color (15-bit)";
        QTest::newRow("1") << 1 << "High Color (1-bit)";
    }
    void colourDepthNames()
    {
        QFETCH(int, bits);
        QFETCH(QString, name);
        QCOMPARE(ColourDepthName(bits), name);
    }

    // With no stored index the manager opens the chooser, switches nothing and returns an empty
    // string.
    void firstStartListsEvery800x600Mode()
    {
        QCOMPARE(m_manager->ApplyDisplayMode(""), QString());
        QVERIFY(chooserShown());
        QCOMPARE(chooser()->windowTitle(), QString("Change Screen Resolution/Depth"));
        // The chooser offers no close button in its title bar.
        QVERIFY(!(chooser()->windowFlags() & Qt::WindowCloseButtonHint));
        QCOMPARE(chooser()->size(), QSize(350, 231));
        QCOMPARE(chooser()->Label1->text(), QString(ChangeResDialog::IntroText));
        auto *heading = chooser()->findChild<QLabel *>("Label2");
        QCOMPARE(heading->text(), QString("Screen Resolution"));
        QVERIFY(QFontInfo(heading->font()).bold());
        QCOMPARE(chooser()->findChild<QLabel *>("Label3")->text(), QString("Please select a screen resolution"));
        QListWidget *list1 = chooser()->List1;
        QStringList lines;
        for (int i = 0; i < list1->count(); ++i)
            lines << list1->item(i)->text();
        // Modes 5 and 7 have frequency 0, so their lines carry no "Hertz" part; the two keep lines
        // always follow the modes.
        QCOMPARE(lines, QStringList({"800x600 High Color (16-bit) (Recomended) 60 Hertz",
                                     "800x600 True Color (32-bit) 60 Hertz", "800x600 True Color (32-bit) 75 Hertz",
                                     "800x600 256 Colors (8-bit)", "800x600 True Color (24-bit)",
                                     "Keep the current display (scaled full screen)",
                                     "Keep the current display (in a window)"}));
        // List2 stays hidden and runs parallel to List1, holding each line's mode number or the
        // keep word that the choice stores.
        QVERIFY(!chooser()->List2->isVisible());
        QStringList numbers;
        for (int i = 0; i < chooser()->List2->count(); ++i)
            numbers << chooser()->List2->item(i)->text();
        QCOMPARE(numbers, QStringList({"1", "2", "3", "5", "7", "FullScreen", "Window"}));
        // The display runs 1024 × 768: the last line listed before mode 4.
        QCOMPARE(list1->currentRow(), 2);
        // The start mode's number is its index in the table: 32-bit 1024 × 768 is met at index 4.
        QCOMPARE(m_manager->startupModeNumber(), QString("4"));
        // Nothing has been chosen yet, so no switch counts as passed.
        QVERIFY(!m_manager->modeSwitchPassed());
        QVERIFY(m_display.requests.empty());
    }

    // The banner stands in the palette's application workspace colour where
    // white text reads well on it, else in that hue darkened until it does;
    // its texts are white.
    void bannerTextReadsWell_data()
    {
        // For light grey 159 the channel linearises to about 0.347, giving white a contrast of
        // 1.05 / 0.397 ≈ 2.6, below 4.5, so the hue must be darkened and the colour is not kept.
        QTest::addColumn<QColor>("workspace");
        QTest::addColumn<bool>("kept");
        QTest::newRow("light grey") << QColor(159, 159, 159) << false;
        QTest::newRow("pale blue") << QColor(200, 215, 240) << false;
        QTest::newRow("near white") << QColor(250, 250, 250) << false;
        QTest::newRow("dark slate") << QColor(40, 50, 70) << true;
        QTest::newRow("classic teal") << QColor(0, 96, 96) << true;
    }
    void bannerTextReadsWell()
    {
        QFETCH(QColor, workspace);
        QFETCH(bool, kept);
        const QPalette before = QApplication::palette();
        // The guard restores the application palette even when a check returns from the test
        // early.
        auto restore = qScopeGuard([&] { QApplication::setPalette(before); });
        QPalette pal = before;
        // The Dark role is set to the colour the banner is expected to take.
        pal.setColor(QPalette::Dark, workspace);
        QApplication::setPalette(pal);
        ChangeResDialog dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *banner = dialog.findChild<QWidget *>("Picture1");
        QVERIFY(banner);
        const QImage shot = banner->grab().toImage();
        // Sampled two pixels in from the right edge at mid height, taken as the banner's ground
        // colour.
        const QColor ground = shot.pixelColor(shot.width() - 2, shot.height() / 2);
        // Relative luminance as the sRGB and WCAG formulas define it: each channel is linearised,
        // then weighted.
        const auto luminance = [](const QColor &c) {
            const auto linear = [](qreal v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
            return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
        };
        // White has luminance 1, so the contrast of white on the ground is 1.05 / (L + 0.05), and
        // it must reach 4.5.
        QVERIFY2(1.05 / (luminance(ground) + 0.05) >= 4.5, qPrintable(ground.name()));
        if (kept)
            QCOMPARE(ground, workspace);
        else
            QCOMPARE(qRound(ground.hslHueF() * 360), qRound(workspace.hslHueF() * 360));
        for (const char *name : {"Label2", "Label3"}) {
            const QWidget *text = dialog.findChild<QWidget *>(name);
            int brightest = 0;
            // The label's origin is mapped into banner coordinates, because the shot is of the
            // banner alone.
            const QRect area(text->mapTo(banner, QPoint(0, 0)), text->size());
            // The loops stop at the shot's edge in case a label reaches past the banner.
            for (int y = area.top(); y <= area.bottom() && y < shot.height(); ++y)
                for (int x = area.left(); x <= area.right() && x < shot.width(); ++x)
                    brightest = std::max(brightest, qGray(shot.pixel(x, y)));
            // Some pixel in each label must be nearly white, showing the text is drawn white.
            QVERIFY2(brightest >= 250, name);
        }
    }

    // On a screen of two device pixels per pixel the icon is drawn for
    // them: a picture of 32 pixels merely enlarged has every 2 × 2 block of
    // one colour.
    void iconIsSharpAtTwiceTheResolution()
    {
        m_manager->ApplyDisplayMode("");
        auto *icon = chooser()->findChild<QWidget *>("Image1");
        QVERIFY(icon);
        // Twice the icon's size with a device pixel ratio of 2, so render paints at two device
        // pixels per logical pixel.
        QImage shot(icon->size() * 2, QImage::Format_ARGB32_Premultiplied);
        shot.setDevicePixelRatio(2);
        // A white fill makes transparent parts equal within each block, so only drawn detail
        // counts.
        shot.fill(Qt::white);
        icon->render(&shot);
        int finerBlocks = 0;
        for (int y = 0; y + 1 < shot.height(); y += 2)
            for (int x = 0; x + 1 < shot.width(); x += 2) {
                const QRgb c = shot.pixel(x, y);
                if (shot.pixel(x + 1, y) != c || shot.pixel(x, y + 1) != c || shot.pixel(x + 1, y + 1) != c)
                    ++finerBlocks;
            }
        // More than 40 blocks with differing pixels means the picture carries detail finer than
        // its 32-pixel form.
        QVERIFY2(finerBlocks > 40, qPrintable(QString::number(finerBlocks)));
    }

    void firstStartSelectsTheCurrentMode_data()
    {
        QTest::addColumn<DisplayMode>("now");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("startup");
        // {8, 800, 600} is mode 5, the fourth mode line, so row 3 is selected and the start number
        // is "5".
        QTest::newRow("current is 800 x 600") << DisplayMode{8, 800, 600, 0} << 3 << "5";
        // No line of its own: the scaled full screen, after the five modes,
        // which switches nothing.
        QTest::newRow("met before any line") << DisplayMode{32, 640, 480, 0} << 5 << "0";
        // No table entry matches, so the start number is empty and the scaled full screen line,
        // row 5, is preselected.
        QTest::newRow("never met") << DisplayMode{32, 1152, 864, 0} << 5 << "";
        // Later matches overwrite earlier ones: both 32-bit lines match.
        QTest::newRow("two matches") << DisplayMode{32, 800, 600, 0} << 2 << "3";
    }
    void firstStartSelectsTheCurrentMode()
    {
        QFETCH(DisplayMode, now);
        QFETCH(int, selected);
        QFETCH(QString, startup);
        m_display.now = now;
        m_manager->ApplyDisplayMode("");
        // Highlighted, not only framed: Continue takes what is shown.
        QCOMPARE(chooser()->List1->currentRow(), selected);
        // selectedRow must agree with currentRow: a line that is only current is not enough.
        QCOMPARE(chooser()->selectedRow(), selected);
        QCOMPARE(m_manager->startupModeNumber(), startup);
    }

    void continueStoresTheChoiceAndSwitches()
    {
        m_manager->ApplyDisplayMode("");
        // Row 4 is mode 7; List2's row follows the press.
        pressLine(4);
        QCOMPARE(chooser()->List2->currentRow(), 4);
        // Row 1 is mode 2, {32, 800, 600, 60}, which Continue then stores and switches to.
        pressLine(1);
        QCOMPARE(chooser()->List2->currentRow(), 1);
        // A guarded pointer, so the test can see the chooser being deleted after Continue.
        QPointer<ChangeResDialog> dialog = chooser();
        button("Command1")->click();
        QCOMPARE(m_settings.read("Screen", "Index"), QString("2"));
        QCOMPARE(m_settings.read("Screen", "Count"), QString("5"));
        // The description is built from mode 2's depth and rate and the backend's output name.
        QCOMPARE(m_settings.read("Screen", "Mode"), QString("800x600 32-bit 60 Hz on DP-1"));
        QCOMPARE(m_display.requests.size(), size_t(1));
        QVERIFY(sameMode(m_display.requests[0], {32, 800, 600, 0}));
        QVERIFY(m_manager->modeSwitchPassed());
        // Closed and unloaded: the next call builds the table anew.
        QVERIFY(!dialog || !dialog->isVisible());
        QVERIFY(!chooser());
        // The deletion may land on a later turn of the event loop, so the check waits for it.
        QTRY_VERIFY(!dialog);
        QCOMPARE(m_ends, 0);
    }

    void storedChoice_data()
    {
        QTest::addColumn<QString>("index");
        QTest::addColumn<QString>("count");
        QTest::addColumn<int>("switchedTo"); // -1: the chooser opens instead
        QTest::addColumn<bool>("changedText");
        QTest::newRow("stored index") << "2" << "5" << 2 << false;
        // Only the leading digits count, so "7x" reads as mode 7, a valid 800 × 600 mode.
        QTest::newRow("7x is 7") << "7x" << "5" << 7 << false;
        // Mode 0 is 640 × 480: never a size other than 800 × 600.
        QTest::newRow("no number is mode 0") << "abc" << "5" << -1 << true;
        // A count of 4 against five listed modes reads as a changed device.
        QTest::newRow("changed device") << "2" << "4" << -1 << true;
        // A missing count opens the chooser with the plain intro text, not the changed-device
        // text.
        QTest::newRow("count missing") << "2" << "" << -1 << false;
        // Unlike the index, a count with trailing letters counts as changed.
        QTest::newRow("count no number") << "2" << "5x" << -1 << true;
        // The table holds modes 0 to 7, so 8 is outside it.
        QTest::newRow("index outside the table") << "8" << "5" << -1 << false;
        QTest::newRow("negative index") << "-1" << "5" << -1 << false;
    }
    void storedChoice()
    {
        QFETCH(QString, index);
        QFETCH(QString, count);
        QFETCH(int, switchedTo);
        QFETCH(bool, changedText);
        store(index, count);
        // The index is read back from the settings and handed on as a start of the program would
        // do.
        const QString result = m_manager->ApplyDisplayMode(m_settings.read("Screen", "Index"));
        if (switchedTo >= 0) {
            QCOMPARE(result, QString("Pass"));
            QVERIFY(m_manager->modeSwitchPassed());
            QVERIFY(!chooserShown());
            QCOMPARE(m_display.requests.size(), size_t(1));
            // The request must match the table entry at the stored number.
            QVERIFY(sameMode(m_display.requests[0], eightModes()[size_t(switchedTo)]));
            return;
        }
        QCOMPARE(result, QString());
        QVERIFY(!m_manager->modeSwitchPassed());
        QVERIFY(chooserShown());
        QVERIFY(m_display.requests.empty());
        // Which text the chooser opens with tells a first start from a changed device.
        QCOMPARE(chooser()->Label1->text(),
                 QString(changedText ? ChangeResDialog::ChangedDeviceText : ChangeResDialog::IntroText));
    }

    // A number stored on one display may name another mode on the next: the
    // mode's own description decides, and a mismatch asks again.
    void storedNumberMustStillNameTheChosenMode_data()
    {
        QTest::addColumn<std::vector<DisplayMode>>("modes");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("index");
        QTest::addColumn<QString>("described");
        QTest::addColumn<bool>("switches");
        // Only index 2 of this table is 800 × 600.
        const std::vector<DisplayMode> laptop{{24, 1920, 1080, 60}, {24, 1280, 720, 60}, {24, 800, 600, 60}};
        // The scaled line chosen where no real mode was: mode 1 of two.
        QTest::newRow("scaled choice, then real modes") << laptop << "eDP-1" << "1" << "800x600 24-bit 60 Hz scaled"
                                                        << false;
        // With no stored description, the number alone decides, and mode 1 here is 1280 × 720.
        QTest::newRow("older settings, not 800 x 600") << laptop << "eDP-1" << "1" << "" << false;
        // With no description, index 2 is accepted because that mode is 800 × 600.
        QTest::newRow("older settings, 800 x 600") << laptop << "eDP-1" << "2" << "" << true;
        QTest::newRow("same mode") << laptop << "eDP-1" << "2" << "800x600 24-bit 60 Hz on eDP-1" << true;
        // The same mode on another output does not match the stored description.
        QTest::newRow("another output") << laptop << "HDMI-1" << "2" << "800x600 24-bit 60 Hz on eDP-1" << false;
        // Index 2 is 800 × 600 at 75 Hz, so the description's 60 Hz no longer matches.
        QTest::newRow("another rate") << std::vector<DisplayMode>{{24, 1920, 1080, 60}, {24, 1280, 720, 60},
                                                                  {24, 800, 600, 75}}
                                      << "eDP-1" << "2" << "800x600 24-bit 60 Hz on eDP-1" << false;
    }
    void storedNumberMustStillNameTheChosenMode()
    {
        QFETCH(std::vector<DisplayMode>, modes);
        QFETCH(QString, output);
        QFETCH(QString, index);
        QFETCH(QString, described);
        QFETCH(bool, switches);
        m_display.table = modes;
        m_display.now = modes.front();
        m_display.output = output.toStdString();
        // A count of 1 matches the single 800 × 600 mode in each table here.
        store(index, "1");
        // An empty description stands for settings written before descriptions were stored.
        m_settings.write("Screen", "Mode", described);
        const QString result = m_manager->ApplyDisplayMode(index);
        if (switches) {
            QCOMPARE(result, QString("Pass"));
            QVERIFY(m_manager->modeSwitchPassed());
            QCOMPARE(m_display.requests.size(), size_t(1));
            QVERIFY(sameMode(m_display.requests[0], {24, 800, 600, 0}));
            return;
        }
        QVERIFY(m_display.requests.empty());
        QVERIFY(chooserShown());
        QCOMPARE(chooser()->Label1->text(), QString(ChangeResDialog::ChangedDeviceText));
        // Choosing again stores what the number means now.
        pressLine(0);
        button("Command1")->click();
        QVERIFY(m_manager->modeSwitchPassed());
        QCOMPARE(m_settings.read("Screen", "Index"), QString("2"));
        // The new description takes mode 2's own rate and the current output, e.g. 75 Hz on HDMI-1
        // in the rate or output rows.
        QCOMPARE(m_settings.read("Screen", "Mode"),
                 QString("800x600 24-bit %1 Hz on %2").arg(modes[2].frequency).arg(output));
        QVERIFY(sameMode(m_display.requests.back(), {24, 800, 600, 0}));
    }

    // The chooser is owned by the main window at a first start but by nothing after a device
    // change.
    void firstStartBelongsToTheMainWindowAChangedDeviceToNone()
    {
        auto *main = new QWidget;
        main->resize(800, 600);
        main->show();
        m_manager->setOwner(main);
        m_manager->ApplyDisplayMode("");
        QCOMPARE(chooser()->parentWidget(), main);
        // Though parented, the chooser is still a window of its own.
        QVERIFY(chooser()->isWindow());
        // A later load after a device change has no owner.
        makeManager();
        m_manager->setOwner(main);
        // A count of 3 against five modes marks a changed device.
        store("2", "3");
        m_manager->ApplyDisplayMode("2");
        QCOMPARE(chooser()->parentWidget(), nullptr);
        // The first start again: the owner window takes the chooser with it.
        makeManager();
        m_manager->setOwner(main);
        m_settings.deleteAll();
        m_manager->ApplyDisplayMode("");
        QPointer<ChangeResDialog> owned = chooser();
        // Deleting the owner deletes the chooser with it; the manager then reports no chooser as
        // well.
        delete main;
        QVERIFY(!owned);
        QVERIFY(!chooser());
        m_manager.reset();
    }

    void noLineSelectedStoresAnEmptyIndex_data()
    {
        QTest::addColumn<bool>("framed");
        QTest::newRow("no line current") << false;
        // The focus frame on a line that is not highlighted chooses nothing.
        QTest::newRow("focus frame only") << true;
    }
    void noLineSelectedStoresAnEmptyIndex()
    {
        QFETCH(bool, framed);
        m_manager->ApplyDisplayMode("");
        // No line is current, so Continue has nothing to take.
        chooser()->List1->setCurrentRow(-1);
        if (framed)
            chooser()->List1->selectionModel()->setCurrentIndex(chooser()->List1->model()->index(0, 0),
                                                                 QItemSelectionModel::NoUpdate);
        // The script answers the modal message box that Continue raises, recording its title and
        // icon before pressing Ok.
        ModalScript script;
        QString title;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        script.then([&](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            title = box->windowTitle();
            icon = box->icon();
            script.press(QMessageBox::Ok)(w);
        });
        button("Command1")->click();
        QVERIFY(script.done());
        QCOMPARE(script.seenTexts, QStringList{DisplayModeManager::NotSupportedText});
        QCOMPARE(title, QString("Orvanta"));
        QCOMPARE(icon, QMessageBox::Critical);
        // An empty index is stored while the count is still written, and the chooser stays open.
        QCOMPARE(m_settings.read("Screen", "Index"), QString());
        QCOMPARE(m_settings.read("Screen", "Count"), QString("5"));
        QVERIFY(chooserShown());
        QVERIFY(m_display.requests.empty());
        QCOMPARE(m_ends, 0);
        // The next start asks again.
        makeManager();
        QCOMPARE(m_manager->ApplyDisplayMode(m_settings.read("Screen", "Index")), QString());
        QVERIFY(chooserShown());
    }

    // Without an 800 × 600 mode the display is kept, scaled to the whole
    // screen unless the user picks the window.
    void no800x600ModePreselectsTheScaledFullScreen()
    {
        // No 800 × 600 mode: List1 holds only the two keep lines.
        m_display.table = {{32, 640, 480, 60}, {32, 1024, 768, 60}};
        m_manager->ApplyDisplayMode("");
        QCOMPARE(chooser()->List1->count(), 2);
        QCOMPARE(chooser()->List1->currentRow(), 0);
        QCOMPARE(chooser()->List1->currentItem()->text(), QString("Keep the current display (scaled full screen)"));
        button("Command1")->click();
        QVERIFY(m_manager->modeSwitchPassed());
        QCOMPARE(m_manager->displayWay(), DisplayWay::ScaledFullScreen);
        QCOMPARE(m_settings.read("Screen", "Keep"), QString("FullScreen"));
        QCOMPARE(m_settings.read("Screen", "Index"), QString());
        QVERIFY(m_display.requests.empty());
        QCOMPARE(m_ends, 0);
    }

    // The two lines that keep the display store under "Screen"/"Keep"
    // alone, and nothing is switched, at this start, the next or the end.
    void keepLinesStoreTheirOwnKey_data()
    {
        // Rows 5 and 6 are the two keep lines after the five mode lines.
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("keep");
        QTest::addColumn<DisplayWay>("way");
        QTest::newRow("scaled full screen") << 5 << "FullScreen" << DisplayWay::ScaledFullScreen;
        QTest::newRow("in a window") << 6 << "Window" << DisplayWay::Window;
    }
    void keepLinesStoreTheirOwnKey()
    {
        QFETCH(int, row);
        QFETCH(QString, keep);
        QFETCH(DisplayWay, way);
        m_manager->ApplyDisplayMode("");
        // The spy starts after the chooser opens, so only the choice's change is counted.
        QSignalSpy changed(m_manager.get(), &DisplayModeManager::displayWayChanged);
        pressLine(row);
        button("Command1")->click();
        QVERIFY(m_manager->modeSwitchPassed());
        QCOMPARE(m_manager->displayWay(), way);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(m_settings.read("Screen", "Keep"), keep);
        QCOMPARE(m_settings.read("Screen", "Index"), QString());
        // A keep line writes neither Index nor Count.
        QCOMPARE(m_settings.read("Screen", "Count"), QString());
        QVERIFY(!chooserShown());
        QVERIFY(m_display.requests.empty());

        makeManager();
        // The stored keep lets the next start pass with an empty index and no chooser.
        QCOMPARE(m_manager->ApplyDisplayMode(m_settings.read("Screen", "Index")), QString("Pass"));
        QVERIFY(!chooser());
        QCOMPARE(m_manager->displayWay(), way);
        // The shutdown call with the start number switches and restores nothing, since no real
        // mode was set.
        QCOMPARE(m_manager->ApplyDisplayMode(m_manager->startupModeNumber()), QString("Pass"));
        QVERIFY(m_display.requests.empty());
        QCOMPARE(m_display.restores, 0);

        // A real mode chosen later in the run: the end goes back to the start.
        m_manager->openChooser();
        // Reopened, the chooser shows the kept line as current.
        QCOMPARE(chooser()->List1->currentRow(), row);
        // Row 1 is mode 2, so a real switch follows.
        pressLine(1);
        button("Command1")->click();
        QCOMPARE(m_manager->displayWay(), DisplayWay::RealMode);
        QCOMPARE(m_manager->ApplyDisplayMode(m_manager->startupModeNumber()), QString("Pass"));
        // The switch to mode 2, then the shutdown switch back to the 1024 × 768 start mode.
        QCOMPARE(m_display.requests.size(), size_t(2));
        QVERIFY(sameMode(m_display.requests.back(), {32, 1024, 768, 0}));
        QCOMPARE(m_ends, 0);
    }

    // An older choice of a real mode stays stored beside a kept display,
    // and choosing a real mode again clears the keep.
    void keepingAfterARealModeGoesBackAndLeavesTheOlderChoice()
    {
        store("2", "5");
        QCOMPARE(m_manager->ApplyDisplayMode("2"), QString("Pass"));
        QCOMPARE(m_manager->displayWay(), DisplayWay::RealMode);
        m_manager->openChooser();
        QVERIFY(chooserShown());
        // The display now runs the mode switched to; the start is still mode 4.
        QCOMPARE(m_manager->startupModeNumber(), QString("4"));
        // Row 1 is mode 2, the mode now in force.
        QCOMPARE(chooser()->List1->currentRow(), 1);
        // Choosing the window line restores the start mode rather than requesting it: restores
        // rises, requests does not.
        pressLine(6);
        button("Command1")->click();
        QCOMPARE(m_display.restores, 1);
        QCOMPARE(m_manager->displayWay(), DisplayWay::Window);
        // The older Index and Count stay beside the Keep value.
        QCOMPARE(m_settings.read("Screen", "Index"), QString("2"));
        QCOMPARE(m_settings.read("Screen", "Count"), QString("5"));
        QCOMPARE(m_settings.read("Screen", "Keep"), QString("Window"));
        // Nothing is switched back at the end: the start's mode is in force.
        QCOMPARE(m_manager->ApplyDisplayMode(m_manager->startupModeNumber()), QString("Pass"));
        QCOMPARE(m_display.requests.size(), size_t(1));

        m_manager->openChooser();
        QCOMPARE(chooser()->List1->currentRow(), 6);
        // Row 3 is mode 5, {8, 800, 600}, which clears the keep and stores its number.
        pressLine(3);
        button("Command1")->click();
        QCOMPARE(m_settings.read("Screen", "Keep"), QString());
        QCOMPARE(m_settings.read("Screen", "Index"), QString("5"));
        QCOMPARE(m_manager->displayWay(), DisplayWay::RealMode);
        QVERIFY(sameMode(m_display.requests.back(), {8, 800, 600, 0}));
        QCOMPARE(m_manager->ApplyDisplayMode(m_manager->startupModeNumber()), QString("Pass"));
        // The shutdown switch returns to the start mode once a real mode is in force again.
        QVERIFY(sameMode(m_display.requests.back(), {32, 1024, 768, 0}));
        QCOMPARE(m_ends, 0);
    }

    // Opened again from a running program, the chooser's Quit is Cancel:
    // it, Escape and a close only close the chooser.
    void reopenedChooserCancelsWithoutEnding_data()
    {
        // 0 presses Cancel, 1 sends Escape, 2 closes the chooser.
        QTest::addColumn<int>("how");
        QTest::newRow("Cancel") << 0;
        QTest::newRow("Escape") << 1;
        QTest::newRow("close") << 2;
    }
    void reopenedChooserCancelsWithoutEnding()
    {
        QFETCH(int, how);
        store("2", "5");
        m_manager->ApplyDisplayMode("2");
        m_manager->openChooser();
        QCOMPARE(button("Command2")->text(), QString("&Cancel"));
        // The window line is pressed but never confirmed, so none of the checks that follow sees
        // it applied.
        pressLine(6);
        if (how == 0)
            button("Command2")->click();
        else if (how == 1)
            QTest::keyClick(chooser(), Qt::Key_Escape);
        else
            chooser()->close();
        QVERIFY(!chooserShown());
        QCOMPARE(m_ends, 0);
        QCOMPARE(m_manager->displayWay(), DisplayWay::RealMode);
        QCOMPARE(m_settings.read("Screen", "Keep"), QString());
        QCOMPARE(m_display.requests.size(), size_t(1));
    }

    // F11 goes between the window and the scaled full screen and keeps the
    // choice; in a real mode it does nothing.
    void toggleGoesBetweenTheKeptWays()
    {
        store("2", "5");
        m_manager->ApplyDisplayMode("2");
        // In a real mode the toggle changes neither the way nor the Keep setting.
        m_manager->toggleKeptWay();
        QCOMPARE(m_manager->displayWay(), DisplayWay::RealMode);
        QCOMPARE(m_settings.read("Screen", "Keep"), QString());

        m_settings.write("Screen", "Keep", "FullScreen");
        makeManager();
        // With a keep stored, this start switches nothing even though index 2 is given, so
        // requests stays at the one from the first start.
        m_manager->ApplyDisplayMode("2");
        // The spy starts after the start, so it counts only the two toggles.
        QSignalSpy changed(m_manager.get(), &DisplayModeManager::displayWayChanged);
        m_manager->toggleKeptWay();
        QCOMPARE(m_manager->displayWay(), DisplayWay::Window);
        QCOMPARE(m_settings.read("Screen", "Keep"), QString("Window"));
        m_manager->toggleKeptWay();
        QCOMPARE(m_manager->displayWay(), DisplayWay::ScaledFullScreen);
        QCOMPARE(m_settings.read("Screen", "Keep"), QString("FullScreen"));
        QCOMPARE(changed.count(), 2);
        QCOMPARE(m_display.requests.size(), size_t(1));
    }

    // A choice that cannot be stored is told, and holds for this run.
    void keepThatCannotBeStoredIsTold()
    {
        // A folder where the settings file belongs: no write reaches it.
        const QString file = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                             + QStringLiteral("/Orvanta/Orvanta.ini");
        // Any existing file is removed first so the folder can take its path.
        QVERIFY(QFile::remove(file) || !QFile::exists(file));
        QVERIFY(QDir().mkpath(file));
        m_manager->ApplyDisplayMode("");
        pressLine(6);
        ModalScript script;
        script.then(script.press(QMessageBox::Ok));
        button("Command1")->click();
        // Results are taken before the folder is removed, so a failing check cannot leave it
        // behind.
        const bool told = script.done();
        const DisplayWay way = m_manager->displayWay();
        QVERIFY(QDir(file).removeRecursively());
        QVERIFY(told);
        QCOMPARE(script.seenTexts, QStringList{DisplayModeManager::NotSavedText});
        // The choice holds for this run although it could not be stored.
        QCOMPARE(way, DisplayWay::Window);
        QVERIFY(m_manager->modeSwitchPassed());
        QCOMPARE(m_ends, 0);
    }

    void quitEndsWithoutSwitching_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("Quit") << 0;
        QTest::newRow("Escape") << 1;
        QTest::newRow("window close") << 2;
    }
    void quitEndsWithoutSwitching()
    {
        QFETCH(int, how);
        m_manager->ApplyDisplayMode("");
        if (how == 0)
            button("Command2")->click();
        else if (how == 1)
            QTest::keyClick(chooser(), Qt::Key_Escape);
        else
            chooser()->close();
        // On the chooser opened at start, each of the three ways ends the program once.
        QCOMPARE(m_ends, 1);
        QVERIFY(m_display.requests.empty());
        QVERIFY(m_settings.read("Screen", "Index").isEmpty());
    }

    void failedSwitchEndsAfterItsMessage()
    {
        store("2", "5");
        m_display.result = DispChangeBadMode;
        ModalScript script;
        script.then(script.press(QMessageBox::Ok));
        QCOMPARE(m_manager->ApplyDisplayMode("2"), QString());
        QVERIFY(script.done());
        // The message carries the backend's return code; ApplyDisplayMode returns empty and the
        // program ends.
        QCOMPARE(script.seenTexts, QStringList{"Error changing resolution! Returned: -2"});
        QCOMPARE(m_ends, 1);
        QVERIFY(!m_manager->modeSwitchPassed());
    }

    void failedSwitchFromTheChooserShowsNoSecondMessage()
    {
        m_display.result = DispChangeFailed;
        m_manager->ApplyDisplayMode("");
        ModalScript script;
        script.then(script.press(QMessageBox::Ok));
        button("Command1")->click();
        QVERIFY(script.done());
        // A failed switch from Continue shows one message, closes the chooser and ends.
        QCOMPARE(script.seenTexts, QStringList{"Error changing resolution! Returned: -1"});
        QCOMPARE(m_ends, 1);
        QVERIFY(!chooserShown());
    }

    void restartNeededAsksAndEndsWithoutRestarting_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("Yes") << int(QMessageBox::Yes);
        QTest::newRow("No") << int(QMessageBox::No);
    }
    void restartNeededAsksAndEndsWithoutRestarting()
    {
        QFETCH(int, answer);
        store("3", "5");
        m_display.result = DispChangeRestart;
        ModalScript script;
        // Either answer to the restart question ends the program without a second request.
        script.then(script.press(QMessageBox::StandardButton(answer)));
        QCOMPARE(m_manager->ApplyDisplayMode("3"), QString());
        QVERIFY(script.done());
        QCOMPARE(script.seenTexts, QStringList{DisplayModeManager::RestartText});
        QCOMPARE(m_ends, 1);
        QCOMPARE(m_display.requests.size(), size_t(1));
        QVERIFY(!m_manager->modeSwitchPassed());
    }

    void shutDownSwitchesBackToTheStartMode()
    {
        store("2", "5");
        QCOMPARE(m_manager->ApplyDisplayMode("2"), QString("Pass"));
        const QString startup = m_manager->startupModeNumber();
        QCOMPARE(startup, QString("4"));
        // The start number handed back on shutdown switches the display back to mode 4 as a second
        // request.
        QCOMPARE(m_manager->ApplyDisplayMode(startup), QString("Pass"));
        QCOMPARE(m_display.requests.size(), size_t(2));
        QVERIFY(sameMode(m_display.requests[1], {32, 1024, 768, 0}));
    }

    void shutDownAfterTheChooserUsesTheFirstStartMode()
    {
        m_manager->ApplyDisplayMode("");
        pressLine(0);
        button("Command1")->click();
        QVERIFY(m_manager->modeSwitchPassed());
        // Taken before the reload, which finds the display at 800 × 600.
        const QString startup = m_manager->startupModeNumber();
        QCOMPARE(m_manager->ApplyDisplayMode(startup), QString("Pass"));
        // The shutdown call reloaded the table while the display still ran mode 1, so the number
        // it reports is now 1, not 4.
        QCOMPARE(m_manager->startupModeNumber(), QString("1"));
        QVERIFY(sameMode(m_display.requests.back(), {32, 1024, 768, 0}));
    }

    void startModeNotMetSwitchesToModeZero()
    {
        m_display.now = {32, 1152, 864, 0};
        store("2", "5");
        QCOMPARE(m_manager->ApplyDisplayMode("2"), QString("Pass"));
        // 1152 × 864 is not in the table, so no start number is known.
        QCOMPARE(m_manager->startupModeNumber(), QString());
        QCOMPARE(m_manager->ApplyDisplayMode(m_manager->startupModeNumber()), QString("Pass"));
        // An empty start number switches back to mode 0 at shutdown.
        QVERIFY(sameMode(m_display.requests.back(), eightModes()[0]));
    }

    void waitEndsWhenContinuePasses()
    {
        // Queued with a zero delay so it runs while applyStoredMode waits for the chooser, then
        // picks mode 2 and continues.
        QTimer::singleShot(0, this, [this] {
            QVERIFY(chooserShown());
            pressLine(1);
            button("Command1")->click();
        });
        // applyStoredMode returns true once Continue passes.
        QVERIFY(m_manager->applyStoredMode());
        QCOMPARE(m_ends, 0);
        QCOMPARE(m_display.requests.size(), size_t(1));
    }

    void waitEndsWhenTheUserQuits()
    {
        // A count of 4 marks a changed device, so the chooser opens and Quit is pressed in it.
        store("2", "4");
        QTimer::singleShot(0, this, [this] { button("Command2")->click(); });
        QVERIFY(!m_manager->applyStoredMode());
        QCOMPARE(m_ends, 1);
        QVERIFY(m_display.requests.empty());
    }

    void storedChoiceNeedsNoWait()
    {
        store("7", "5");
        // A valid stored choice switches at once, with no chooser and no waiting.
        QVERIFY(m_manager->applyStoredMode());
        QVERIFY(!chooserShown());
    }

    void fallbackOffersTheScreenAndOne800x600Mode_data()
    {
        QTest::addColumn<DisplayMode>("screen");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("startup");
        QTest::addColumn<int>("preselected");
        const QStringList keep{"Keep the current display (scaled full screen)",
                               "Keep the current display (in a window)"};
        QTest::newRow("large screen") << DisplayMode{24, 1920, 1080, 60}
                                      << QStringList{"800x600 True Color (24-bit) 60 Hertz"} + keep << "0"
                                      << 1; // no real 800 × 600 mode: the scaled full screen
        QTest::newRow("800 x 600 screen") << DisplayMode{32, 800, 600, 0}
                                          << QStringList{"800x600 True Color (32-bit)"} + keep << "0"
                                          << 0;
    }
    void fallbackOffersTheScreenAndOne800x600Mode()
    {
        QFETCH(DisplayMode, screen);
        QFETCH(QStringList, lines);
        QFETCH(QString, startup);
        QFETCH(int, preselected);
        // The fallback backend offers the given screen mode's depth and rate at 800 × 600 as its
        // one mode line.
        FallbackDisplayModes fallback(screen);
        DisplayModeManager manager(&fallback, &m_settings);
        manager.setEndProgram([this] { ++m_ends; });
        manager.ApplyDisplayMode("");
        QStringList shown;
        for (int i = 0; i < manager.chooser()->List1->count(); ++i)
            shown << manager.chooser()->List1->item(i)->text();
        QCOMPARE(shown, lines);
        QCOMPARE(manager.chooser()->List1->currentRow(), preselected);
        // Both cases report mode 0, the single mode the fallback lists, as the start.
        QCOMPARE(manager.startupModeNumber(), startup);
        // Row 0 is chosen directly, without a mouse press.
        manager.chooser()->List1->setCurrentRow(0);
        manager.chooser()->findChild<QPushButton *>("Command1")->click();
        QVERIFY(manager.modeSwitchPassed());
        QCOMPARE(manager.ApplyDisplayMode(manager.startupModeNumber()), QString("Pass"));
        QVERIFY(fallback.scalesDesignArea());
        // The fallback refuses a switch to a mode it does not offer.
        QCOMPARE(fallback.change({16, 800, 600, 0}), DispChangeBadMode);
        QCOMPARE(m_ends, 0);
    }

    void signalRunsTheRestoreOnTheEventLoop()
    {
        int restored = 0;
        int endedBy = 0;
        // The guard takes the restore to run after a signal and reports whether its handlers were
        // installed.
        SignalRestore guard([&] { ++restored; });
        QVERIFY(guard.installed());
        // The after-action receives the signal number; here it only records it instead of ending.
        guard.setAfterAction([&](int sig) { endedBy = sig; });
        std::raise(SIGTERM);
        // The restore runs on the event loop, so right after raise it has not run yet.
        QCOMPARE(restored, 0); // not inside the handler
        QTRY_COMPARE(restored, 1);
        QCOMPARE(endedBy, SIGTERM);
        // A second signal runs the restore and the after-action again.
        std::raise(SIGINT);
        QTRY_COMPARE(endedBy, SIGINT);
        QCOMPARE(restored, 2);
    }
};

QTEST_MAIN(TestDisplayModes)
#include "tst_common_displaymodes.moc"
