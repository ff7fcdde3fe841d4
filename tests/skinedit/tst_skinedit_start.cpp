// The editor's start: its command line, the start window, and loading a
// skin into the canvas with the failure numbers the user reports.
#include "canvasdisplay.h"
#include "commandline.h"
#include "designareahost.h"
#include "inifile.h"
#include "interruptedsave.h"
#include "modalscript.h"
#include "settingsstore.h"
#include "savewindow.h"
#include "skincanvas.h"
#include "skinfile.h"
#include "skinload.h"
#include "startwindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace orv;

namespace {

// Counts the switches instead of changing the mode of the test's screen.
struct CountingDisplay : CanvasDisplay
{
    // Each call to enter() or leave() bumps its count, so tests can check how many times the
    // display was switched and restored.
    int entered = 0, left = 0;
    // When set, enter() still counts the attempt but reports failure, which
    // refusedSwitchOpensNoCanvas uses to check that no canvas opens.
    bool refuse = false;
    // Returned by scalesDesignArea(); scaledCanvasIsModalInItsHost sets it so the loaded canvas is
    // expected inside a DesignAreaHost rather than shown directly.
    bool scales = false;
    bool scalesDesignArea() const override { return scales; }
    // The count rises before the refusal is checked, so entered counts attempts, not successful
    // switches.
    bool enter() override
    {
        ++entered;
        return !refuse;
    }
    void leave() override { ++left; }
};

// Solid-colour RGB32 pictures let the tests check a loaded slot by its size and by the colour of a
// single pixel.
QImage filled(int w, int h, QColor c)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

// A complete skin on disk, written by the shared writer.
SkinLayout writeGoodSkin(const QString &path)
{
    // Starting from newSkin keeps the default rect for every element not set below, so the whole
    // rects list can be compared after a load.
    SkinLayout s = SkinLayout::newSkin();
    s.rect(SkinElement::A) = {300, 700, 2000, 300};
    s.rect(SkinElement::Question) = {-120, 2100, 5000, 600};
    // The 600 × 450 twips match the 40 × 30 Five picture at 15 twips a pixel, so the size the
    // lifeline takes from its picture agrees with its written values.
    s.rect(SkinElement::L5050) = {240, 4920, 600, 450};
    s.backColor = 4210752;
    s.foreColor = 33023;
    // Only these four slots get pictures; roll-over slots are left unset and the Money and Restart
    // slots have no picture.
    s.picture(SkinSlot::Back) = filled(80, 60, Qt::darkBlue);
    s.picture(SkinSlot::Five) = filled(40, 30, Qt::red);
    s.picture(SkinSlot::Aud) = filled(40, 30, Qt::green);
    s.picture(SkinSlot::Phone) = filled(40, 30, Qt::blue);
    // qFatal stops the whole run if the shared writer fails, since every caller needs the skin on
    // disk.
    SkinSaveError e;
    if (!writeSkin(s, path, nullptr, &e))
        qFatal("%s", qPrintable(e.message));
    return s;
}

} // namespace

class TestSkinEditStart : public QObject
{
    Q_OBJECT

private slots:
    // Each row expects the arguments joined by single spaces with nothing stripped: quotes stay,
    // Qt options such as -style stay, and an empty argument between a and b leaves two spaces.
    void commandLineIsOnePath_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("expected");
        QTest::newRow("none") << QStringList{} << QString();
        QTest::newRow("one") << QStringList{"/s/blue.osf"} << "/s/blue.osf";
        QTest::newRow("blanks in the path") << QStringList{"/my", "skins/blue.osf"} << "/my skins/blue.osf";
        QTest::newRow("quotes kept") << QStringList{"\"/s/a b.osf\""} << "\"/s/a b.osf\"";
        QTest::newRow("Qt options kept") << QStringList{"-style", "x", "/s.osf"} << "-style x /s.osf";
        QTest::newRow("empty argument") << QStringList{"a", "", "b"} << "a  b";
    }
    void commandLineIsOnePath()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, expected);
        // argv[0] is a program name that must not appear in the result; the bytes vector owns the
        // strings argv points into and lives until the call returns.
        std::vector<QByteArray> bytes{QByteArray("Orvskin")};
        for (const QString &a : args)
            bytes.push_back(a.toLocal8Bit());
        std::vector<const char *> argv;
        for (const QByteArray &b : bytes)
            argv.push_back(b.constData());
        QCOMPARE(skinCommandLine(int(argv.size()), argv.data()), expected);
    }

    void goodSkinLoadsItsValues()
    {
        QTemporaryDir dir;
        // The extension is upper case here, and the pictures and values are still expected to load
        // from this path.
        const QString path = dir.filePath("blue.OSF");
        const SkinLayout written = writeGoodSkin(path);
        SkinLayout loaded = SkinLayout::newSkin();
        // A load call returns nothing on success and a failure with a number otherwise; pictures
        // are loaded before values, so the lifeline's rect first comes from its 40 × 30 picture,
        // 40 × 15 = 600 and 30 × 15 = 450.
        QVERIFY(!loadSkinPictures(*skinBase(path), &loaded));
        // The lifeline takes its picture's size before the values come.
        QCOMPARE(loaded.rect(SkinElement::L5050).width, 600);
        QCOMPARE(loaded.rect(SkinElement::L5050).height, 450);
        QVERIFY(!loadSkinValues(path, &loaded));
        QCOMPARE(loaded.rects, written.rects);
        QCOMPARE(loaded.backColor, 4210752);
        QCOMPARE(loaded.foreColor, 33023);
        QCOMPARE(loaded.picture(SkinSlot::Back).size(), QSize(80, 60));
        // Only the blue channel of the background is checked, while the plain pictures below are
        // compared as whole colours.
        QCOMPARE(loaded.picture(SkinSlot::Back).pixelColor(10, 10).blue(), 128);
        QCOMPARE(loaded.picture(SkinSlot::Aud).pixelColor(3, 3), QColor(Qt::green));
        // Roll-overs were written from their plain pictures.
        QCOMPARE(loaded.picture(SkinSlot::AudRoll).pixelColor(3, 3), QColor(Qt::green));
    }

    void missingPictureKeepsTheSlot()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("blue.osf");
        writeGoodSkin(path);
        // The file name is the skin's base name plus the FiveRoll slot's file suffix; a missing
        // picture file is not a load failure.
        QVERIFY(QFile::remove(dir.filePath("blue5050roll.jpg")));
        SkinLayout loaded = SkinLayout::newSkin();
        // Pre-filling the slot proves that a slot whose file is absent keeps what it held instead
        // of being cleared.
        loaded.picture(SkinSlot::FiveRoll) = filled(7, 7, Qt::yellow);
        QVERIFY(!loadSkinPictures(*skinBase(path), &loaded));
        QCOMPARE(loaded.picture(SkinSlot::FiveRoll).size(), QSize(7, 7));
        QCOMPARE(loaded.picture(SkinSlot::Five).size(), QSize(40, 30));
    }

    void failureNumbers_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("number");
        // Each row overwrites one value with the report number it must give: values past the range
        // give 6 (40000, 1e300 and -32769 for rect values, 99999999999 for a colour), and text
        // that is no number, or empty, gives 13.
        QTest::newRow("width 40000") << "A" << "Width" << "40000" << 6;
        QTest::newRow("far too large") << "lPhone" << "Left" << "1e300" << 6;
        QTest::newRow("below range") << "Money" << "Top" << "-32769" << 6;
        QTest::newRow("no number") << "Question" << "Height" << "tall" << 13;
        QTest::newRow("empty") << "B" << "Left" << "" << 13;
        QTest::newRow("colour no number") << "Main" << "ForeColor" << "white" << 13;
        QTest::newRow("colour out of range") << "Main" << "BackColor" << "99999999999" << 6;
    }
    void failureNumbers()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(int, number);
        QTemporaryDir dir;
        const QString path = dir.filePath("s.osf");
        writeGoodSkin(path);
        // Only this one key is rewritten after the good skin, so the failure comes from the row's
        // value alone.
        QVERIFY(IniFile(path).write(section, key, value));
        SkinLayout loaded = SkinLayout::newSkin();
        const auto failure = loadSkinValues(path, &loaded);
        QVERIFY(failure);
        QCOMPARE(failure->number, number);
    }

    void missingFileFailsWith13()
    {
        QTemporaryDir dir;
        SkinLayout loaded = SkinLayout::newSkin();
        // A missing skin file reports 13, the same number as a value that is no number.
        const auto failure = loadSkinValues(dir.filePath("none.osf"), &loaded);
        QVERIFY(failure);
        QCOMPARE(failure->number, 13);
        // The report text joins the message and the number with two CRLF pairs.
        QCOMPARE(loadFailureText(13), "Question File Invalid or Not Found\r\n\r\nReport Number: 13");
    }

    void fileThatIsNoPictureFailsWith481()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("s.osf");
        writeGoodSkin(path);
        // Overwriting the money picture with plain text makes it undecodable, which reports 481.
        QFile f(dir.filePath("smoney.jpg"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("this is no picture");
        f.close();
        SkinLayout loaded = SkinLayout::newSkin();
        const auto failure = loadSkinPictures(*skinBase(path), &loaded);
        QVERIFY(failure);
        QCOMPARE(failure->number, 481);
        // What was read before the failure stays.
        QVERIFY(!loaded.picture(SkinSlot::PhoneRoll).isNull());
        QVERIFY(loaded.picture(SkinSlot::Restart).isNull());
    }

    // A lifeline picture wider than its element's twips can hold: 6, and
    // the pictures read before it stay.
    void lifelineTooLargeFailsWith6()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("s.osf");
        writeGoodSkin(path);
        QFile f(dir.filePath("sphone.jpg"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // 2185 pixels at 15 twips each is 32775 twips, more than the element can hold;
        // encodeSkinPicture writes the picture in the Phone slot's own file format.
        f.write(encodeSkinPicture(SkinSlot::Phone, filled(2185, 4, Qt::yellow)));
        f.close();
        SkinLayout loaded = SkinLayout::newSkin();
        const auto failure = loadSkinPictures(*skinBase(path), &loaded);
        QVERIFY(failure);
        QCOMPARE(failure->number, 6);
        // The description names the failing file, and the Phone slot stays empty because its
        // picture was refused.
        QVERIFY(failure->description.contains("sphone.jpg"));
        QVERIFY(!loaded.picture(SkinSlot::Aud).isNull());
        QVERIFY(loaded.picture(SkinSlot::Phone).isNull());
    }

    // A picture file cut short decodes with a black or grey part; it is a
    // file that is no picture, 481, and the load stops there.
    void incompletePictureFailsWith481_data()
    {
        QTest::addColumn<int>("slot");
        // The keep column selects between truncating to half the file and removing only the last
        // few bytes.
        QTest::addColumn<int>("keep"); // bytes kept: half the file when 0, else all but this many
        QTest::newRow("background, a JPEG cut in half") << int(SkinSlot::Back) << 0;
        QTest::newRow("background, a JPEG without its end") << int(SkinSlot::Back) << 2;
        QTest::newRow("50/50, a bitmap cut in half") << int(SkinSlot::Five) << 0;
        QTest::newRow("50/50, a bitmap short of a byte") << int(SkinSlot::Five) << 1;
    }
    void incompletePictureFailsWith481()
    {
        QFETCH(int, slot);
        QFETCH(int, keep);
        QTemporaryDir dir;
        const QString path = dir.filePath("s.osf");
        writeGoodSkin(path);
        // skinPicturePath gives the slot's file beside the skin, the same file the loader will
        // read.
        const QString file = skinPicturePath(*skinBase(path), SkinSlot(slot));
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadWrite));
        // For example keep 2 strips a JPEG's last two bytes, its end marker, and keep 1 leaves the
        // bitmap one byte short; either way the decode is incomplete.
        QVERIFY(f.resize(keep ? f.size() - keep : f.size() / 2));
        f.close();
        SkinLayout loaded = SkinLayout::newSkin();
        const auto failure = loadSkinPictures(*skinBase(path), &loaded);
        QVERIFY(failure);
        QCOMPARE(failure->number, 481);
        // The description starts with the full picture path and a colon, so the user can see which
        // file failed.
        QVERIFY2(failure->description.startsWith(file + ": "), qPrintable(failure->description));
        // The truncated picture is not stored, even though part of it could be decoded.
        QVERIFY(loaded.picture(SkinSlot(slot)).isNull());
    }

    // Load Skin completes a save of the skin that was killed half way before
    // it reads: the canvas gets the new skin whole.
    void loadCompletesAnInterruptedSave()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("blue.osf");
        writeGoodSkin(path);
        SkinLayout next = SkinLayout::newSkin();
        // The new skin's four pictures are 60 × 20 and their rects 900 × 300 twips (60 × 15, 20 ×
        // 15), so the lifeline sizes agree with their pictures.
        for (SkinSlot slot : {SkinSlot::Five, SkinSlot::Aud, SkinSlot::Phone, SkinSlot::Money})
            next.picture(slot) = filled(60, 20, Qt::magenta);
        for (SkinElement e : {SkinElement::L5050, SkinElement::LAud, SkinElement::LPhone, SkinElement::Money})
            next.rect(e) = {100, 200, 60 * 15, 20 * 15};
        next.backColor = 255;
        // The interrupted save leaves the new skin half written over the old one at the same path;
        // the start must finish it before reading.
        kit::leaveInterruptedSave(path, kit::savedAs(next, "blue.osf"), 1);
        SettingsStore settings;
        CountingDisplay display;
        StartWindow w(path, "/prog", &settings, &display);
        w.show();
        ModalScript script;
        SkinLayout seen;
        // The script runs this for the modal top window; closing the canvas lets start() return.
        script.then([&](QWidget *top) {
            if (auto *canvas = qobject_cast<SkinCanvas *>(top)) {
                seen = canvas->layout();
                canvas->closeCanvas();
            }
        });
        w.start();
        QVERIFY(script.done());
        QCOMPARE(seen.rects, next.rects);
        QCOMPARE(seen.backColor, 255);
        // The old skin's background is gone, so finishing the save replaced the skin whole rather
        // than merging it with the old files.
        QVERIFY(seen.picture(SkinSlot::Back).isNull());
        QCOMPARE(seen.picture(SkinSlot::Money).size(), QSize(60, 20));
        // The commit record is removed once the save has been finished.
        QVERIFY(!QFile::exists(skinCommitRecordPath(path)));
    }

    // The box is filled from the Skin/LastPath setting when the window is built and written back
    // when it closes.
    void lastPathReadAndWrittenOnClose()
    {
        SettingsStore settings;
        settings.write("Skin", "LastPath", "/old/one.osf");
        CountingDisplay display;
        {
            StartWindow w(QString(), "/prog", &settings, &display);
            auto *text = w.findChild<QLineEdit *>("Text1");
            QVERIFY(text);
            QCOMPARE(text->text(), "/old/one.osf");
            text->setText("/new/two.osf");
            w.show();
            QVERIFY(w.close());
        }
        QCOMPARE(settings.read("Skin", "LastPath"), "/new/two.osf");
        // An empty box leaves the setting alone.
        {
            StartWindow w(QString(), "/prog", &settings, &display);
            w.findChild<QLineEdit *>("Text1")->clear();
            w.show();
            w.close();
        }
        QCOMPARE(settings.read("Skin", "LastPath"), "/new/two.osf");
        // Opening and closing the start window never switches the display.
        QCOMPARE(display.entered, 0);
    }

    void commandLineWinsOverLastPath()
    {
        SettingsStore settings;
        settings.write("Skin", "LastPath", "/old/one.osf");
        CountingDisplay display;
        // The command line text goes into the box as it stands, even when it looks like Qt
        // options, and the saved last path is not used.
        StartWindow w("-style x.osf", "/prog", &settings, &display);
        QCOMPARE(w.findChild<QLineEdit *>("Text1")->text(), "-style x.osf");
    }

    void quitKeepsLastPath()
    {
        SettingsStore settings;
        settings.write("Skin", "LastPath", "/old/one.osf");
        CountingDisplay display;
        StartWindow w(QString(), "/prog", &settings, &display);
        w.findChild<QLineEdit *>("Text1")->setText("/other.osf");
        QSignalSpy quit(&w, &StartWindow::quitRequested);
        w.show();
        // Command3 emits quitRequested once and does not store the changed box text.
        w.findChild<QPushButton *>("Command3")->click();
        QCOMPARE(quit.size(), 1);
        QCOMPARE(settings.read("Skin", "LastPath"), "/old/one.osf");
    }

    void newSkinShowsCanvasAndCloseSwitchesBack()
    {
        SettingsStore settings;
        CountingDisplay display;
        StartWindow w(QString(), "/prog", &settings, &display);
        w.show();
        // Command4 opens a new skin in a canvas that is not modal, unlike a canvas shown after a
        // command-line start.
        w.findChild<QPushButton *>("Command4")->click();
        QPointer<SkinCanvas> canvas = w.canvas();
        QVERIFY(canvas);
        QVERIFY(canvas->isVisible());
        QVERIFY(!canvas->isModal());
        QCOMPARE(display.entered, 1);
        // A new skin's canvas holds the default rects of SkinLayout::newSkin.
        QCOMPARE(canvas->layout().rects, SkinLayout::newSkin().rects);
        // A second press shows the same canvas, no second switch.
        w.findChild<QPushButton *>("Command4")->click();
        QCOMPARE(display.entered, 1);
        // Clicking Label1 closes the canvas; QTRY_VERIFY waits until the QPointer goes null, so
        // the canvas is destroyed, not just hidden, and leave() has run once.
        QTest::mouseClick(canvas->findChild<QLabel *>("Label1"), Qt::LeftButton);
        QTRY_VERIFY(!canvas);
        QCOMPARE(display.left, 1);
    }

    void refusedSwitchOpensNoCanvas()
    {
        SettingsStore settings;
        CountingDisplay display;
        display.refuse = true;
        StartWindow w(QString(), "/prog", &settings, &display);
        // With the switch refused, the button leaves no canvas behind, even though the window was
        // never shown.
        w.findChild<QPushButton *>("Command4")->click();
        QVERIFY(!w.canvas());
    }

    void loadNeedsTheExtension_data()
    {
        // Rejected texts: an empty box, a path in quotes, which are not stripped, and a path with
        // another extension.
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("quoted") << "\"/s/blue.osf\"";
        QTest::newRow("other") << "/s/blue.ini";
    }
    void loadNeedsTheExtension()
    {
        QFETCH(QString, text);
        SettingsStore settings;
        CountingDisplay display;
        StartWindow w(QString(), "/prog", &settings, &display);
        w.findChild<QLineEdit *>("Text1")->setText(text);
        w.show();
        ModalScript script;
        QString title;
        script.then([&](QWidget *box) {
            title = box->windowTitle();
            // Pressing OK dismisses the message box so the click returns.
            script.press(QMessageBox::Ok)(box);
        });
        w.findChild<QPushButton *>("Command2")->click();
        QVERIFY(script.done());
        QCOMPARE(script.seenTexts, QStringList{"Enter a valid skin file (with a .osf extension)"});
        QCOMPARE(title, "Orvanta Skin");
        // A rejected path never reaches the display switch.
        QCOMPARE(display.entered, 0);
    }

    void failedLoadReportsAndKeepsCanvasHidden()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("s.osf");
        writeGoodSkin(path);
        // A width of 40000 makes the value load fail with 6, as in failureNumbers.
        QVERIFY(IniFile(path).write("A", "Width", "40000"));
        SettingsStore settings;
        CountingDisplay display;
        StartWindow w(QString(), "/prog", &settings, &display);
        auto *text = w.findChild<QLineEdit *>("Text1");
        text->setText(path);
        w.show();
        ModalScript script;
        script.then(script.press(QMessageBox::Ok));
        w.findChild<QPushButton *>("Command2")->click();
        QVERIFY(script.done());
        QCOMPARE(script.seenTexts, QStringList{"Question File Invalid or Not Found\r\n\r\nReport Number: 6"});
        QCOMPARE(text->text(), path);
        // The failed load leaves a canvas that exists but stays hidden, and the box keeps the
        // path.
        QVERIFY(w.canvas());
        QVERIFY(!w.canvas()->isVisible());
        // The pictures read before the failure stay with the hidden canvas.
        QCOMPARE(w.canvas()->layout().picture(SkinSlot::Back).size(), QSize(80, 60));
        // Since the canvas was never shown after the failure, the display was not restored.
        QCOMPARE(display.left, 0);
    }

    // A failed load leaves its pictures with the hidden canvas; the next
    // load must not take them where its own skin has no file.
    void loadAfterAFailedLoadStartsFromEmptySlots()
    {
        QTemporaryDir dir;
        const QString failing = dir.filePath("failing.osf"), bare = dir.filePath("bare.osf");
        SkinLayout everything = SkinLayout::newSkin();
        // Every slot gets a distinct size and colour, so any picture carried over into the next
        // load would show.
        for (int i = 0; i < SkinSlotCount; ++i)
            everything.picture(SkinSlot(i)) = filled(20 + i, 10 + i, QColor(10 * i, 0, 0));
        QVERIFY(writeSkin(everything, failing));
        // The bad width makes this skin fail only after all its pictures have loaded.
        QVERIFY(IniFile(failing).write("A", "Width", "40000"));
        // The second skin has its lifelines and nothing else.
        writeGoodSkin(bare);
        // Removing the background and the three roll-overs leaves bare with only its Five, Aud and
        // Phone pictures.
        for (SkinSlot gone : {SkinSlot::Back, SkinSlot::FiveRoll, SkinSlot::AudRoll, SkinSlot::PhoneRoll})
            QVERIFY(QFile::remove(skinPicturePath(*skinBase(bare), gone)));

        SettingsStore settings;
        CountingDisplay display;
        StartWindow w(QString(), "/prog", &settings, &display);
        w.show();
        auto *text = w.findChild<QLineEdit *>("Text1");
        text->setText(failing);
        ModalScript script;
        script.then(script.press(QMessageBox::Ok));
        w.findChild<QPushButton *>("Command2")->click();
        QVERIFY(script.done());
        QVERIFY(w.canvas());
        // The Money picture from the failed load is still held by the hidden canvas.
        QVERIFY(!w.canvas()->layout().picture(SkinSlot::Money).isNull());

        text->setText(bare);
        SkinLayout seen;
        script.then([&](QWidget *top) {
            auto *canvas = qobject_cast<SkinCanvas *>(top);
            QVERIFY(canvas);
            seen = canvas->layout();
            canvas->closeCanvas();
        });
        w.findChild<QPushButton *>("Command2")->click();
        QVERIFY(script.done());
        QCOMPARE(seen.picture(SkinSlot::Five).pixelColor(1, 1), QColor(Qt::red));
        QCOMPARE(seen.picture(SkinSlot::Aud).pixelColor(1, 1), QColor(Qt::green));
        // Every slot other than the three bare pictures must be empty, so nothing from the failed
        // skin leaked into the new load.
        for (int i = 0; i < SkinSlotCount; ++i) {
            const SkinSlot slot = SkinSlot(i);
            if (slot != SkinSlot::Five && slot != SkinSlot::Aud && slot != SkinSlot::Phone)
                QVERIFY2(seen.picture(slot).isNull(), qPrintable(skinSlotSuffix(slot)));
        }
    }

    void commandLineLoadsAtOnceAndShowsTheCanvasModally()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("blue.osf");
        const SkinLayout written = writeGoodSkin(path);
        SettingsStore settings;
        CountingDisplay display;
        // A path given at the start makes start() load the skin at once and show the canvas
        // modally.
        StartWindow w(path, "/prog", &settings, &display);
        w.show();
        ModalScript script;
        bool modal = false;
        SkinLayout seen;
        QString textWhileShown, offered;
        script.then([&](QWidget *top) {
            auto *canvas = qobject_cast<SkinCanvas *>(top);
            if (!canvas)
                return;
            modal = canvas->isModal();
            seen = canvas->layout();
            // While the canvas is shown, the box holds the loaded path and the save window offers
            // the same path.
            textWhileShown = w.findChild<QLineEdit *>("Text1")->text();
            offered = canvas->saveWindow()->path();
            canvas->closeCanvas();
        });
        w.start();
        QVERIFY(script.done());
        QVERIFY(modal);
        QCOMPARE(seen.rects, written.rects);
        QCOMPARE(seen.backColor, written.backColor);
        QCOMPARE(textWhileShown, path);
        QCOMPARE(offered, path); // saving offers the loaded skin
        QCOMPARE(display.entered, 1);
        // QTRY_COMPARE waits for the display to be restored after the modal canvas closes.
        QTRY_COMPARE(display.left, 1);
    }

    // Without a real 800 × 600 mode the loaded canvas is shown scaled in
    // its host, which is the modal window until the canvas closes.
    void scaledCanvasIsModalInItsHost()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("blue.osf");
        writeGoodSkin(path);
        SettingsStore settings;
        CountingDisplay display;
        // With scaling reported, the modal top window is the host, not the canvas.
        display.scales = true;
        StartWindow w(path, "/prog", &settings, &display);
        w.show();
        ModalScript script;
        QString content;
        script.then([&](QWidget *top) {
            auto *host = qobject_cast<DesignAreaHost *>(top);
            QVERIFY(host);
            content = host->content()->objectName();
            // The canvas keeps its 800 × 600 design size inside the host.
            QCOMPARE(host->content()->size(), QSize(800, 600));
            static_cast<SkinCanvas *>(host->content())->closeCanvas();
        });
        w.start();
        QVERIFY(script.done());
        QCOMPARE(content, "frmSkin");
        QTRY_COMPARE(display.left, 1);
        // After the host closes, the canvas is destroyed and the display restored once.
        QTRY_VERIFY(!w.canvas());
    }
};

// QTEST_MAIN runs each private slot as a test, with rows from its _data slot; the moc include is
// needed because the Q_OBJECT class is defined in this file.
QTEST_MAIN(TestSkinEditStart)
#include "tst_skinedit_start.moc"
