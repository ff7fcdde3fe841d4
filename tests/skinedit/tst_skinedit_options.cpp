// The picture options: what their text boxes start with, Apply and OK in
// their order with the failure that stops at its slot, the colour dialog's
// record, the browse dialogs, and a skin built through them, saved and read
// back.
#include "colourdialog.h"
#include "modalscript.h"
#include "pictureentries.h"
#include "pictureoptions.h"
#include "savetestkit.h"
#include "skincanvas.h"
#include "skinfile.h"

#include <QBuffer>
#include <QColorDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace orv;
using kit::pattern;
using S = SkinSlot;

namespace {

// Converts to 32-bit RGB so that pictures compare by their pixels alone, whatever format a loader
// or a save and read back produced.
QImage asRgb(const QImage &img) { return img.convertToFormat(QImage::Format_RGB32); }

// Finds a control by its object name, a text box unless another type is given; every test reaches
// the dialogs' controls only through these names.
template <typename T = QLineEdit>
T *child(QWidget *w, const char *name)
{
    T *c = w->findChild<T *>(QString::fromLatin1(name));
    // A missing control is logged by name before the null pointer reaches the caller, so a renamed
    // control shows in the test output.
    if (!c)
        qWarning("no control %s", name);
    return c;
}

// Presses the named button through its clicked signal, so the dialog's own slot runs as for a
// user's click.
void click(QWidget *w, const char *name) { child<QPushButton>(w, name)->click(); }

} // namespace

// The temporary folder is shared by every slot: it is both the program folder handed to each
// canvas and the place where picture files are written.
class TestSkinEditOptions : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // A picture file of the given size and seed, in a format by its name.
    QString picture(const QString &name, int w, int h, int seed)
    {
        const QString path = m_dir.filePath(name);
        // Other names leave the format to QImage, which takes it from the suffix, so "back.bmp" is
        // written as a bitmap and "bg.png" as a PNG.
        pattern(w, h, seed).save(path, name.endsWith(".gif") ? "PNG" : nullptr); // content decides, not name
        return path;
    }

private slots:
    // The boxes show "(Picture)" whatever the slots hold, while frmOps's swatch follows the
    // background colour and frmMore's the foreground colour.
    void textsStartAsPictureAndSwatchesAsTheCanvas()
    {
        kit::NoSwitch display;
        SkinCanvas canvas(&display, nullptr, m_dir.path());
        // Colours keep red in the lowest byte: 255 is pure red, as the label's palette check below
        // shows, and 65280 is 255 shifted up one byte, pure green.
        canvas.layout().backColor = 255;
        canvas.layout().foreColor = 65280;
        canvas.show();
        PictureOptionsDialog ops(&canvas, m_dir.path(), &canvas);
        QCOMPARE(ops.objectName(), "frmOps");
        QCOMPARE(ops.windowTitle(), "Picture Options...");
        for (const char *name : {"txtBack", "txt5050", "txt5050Roll", "txtPhone", "txtPhoneRoll", "txtPoll",
                                 "txtPollRoll", "txtMny"})
            QCOMPARE(child(&ops, name)->text(), "(Picture)");
        QCOMPARE(ops.swatchColour(), 255u);
        // The swatch is drawn as the Window colour of the label named Picture1.
        QCOMPARE(child<QLabel>(&ops, "Picture1")->palette().color(QPalette::Window), QColor(255, 0, 0));
        MorePictureOptionsDialog more(&canvas, m_dir.path(), &ops);
        QCOMPARE(more.windowTitle(), "More Picture Options...");
        QVERIFY(!(more.windowFlags() & Qt::WindowCloseButtonHint));
        for (const char *name : {"txtGotoGame", "txtGotoGameRoll", "txtRestartGame", "txtRestartGameRoll", "txtYes",
                                 "txtYesRoll", "txtNo", "txtNoRoll", "txtNext", "txtNextRoll"})
            QCOMPARE(child(&more, name)->text(), "(Picture)");
        // frmMore's swatch takes foreColor, 65280, not backColor.
        QCOMPARE(more.swatchColour(), 65280u);
    }

    // Command2 on frmOps applies and closes; with every box still "(Picture)", nothing changes,
    // neither the Money picture set beforehand nor a rectangle nor the background colour.
    void applyUnchangedKeepsEverything()
    {
        kit::NoSwitch display;
        SkinCanvas canvas(&display, nullptr, m_dir.path());
        canvas.layout().picture(S::Money) = pattern(20, 30, 1);
        canvas.layout().backColor = 4210752;
        canvas.show();
        // A copy taken before the dialog opens, to compare with after it has closed.
        const SkinLayout before = canvas.layout();
        auto *ops = new PictureOptionsDialog(&canvas, m_dir.path(), &canvas);
        // The QPointer turns null once the dialog is destroyed; QTRY_VERIFY keeps processing
        // events until then, so the dialog may go away after the click returns.
        QPointer<QDialog> alive = ops;
        ops->show();
        click(ops, "Command2");
        QTRY_VERIFY(!alive);
        QCOMPARE(canvas.layout().pictures, before.pictures);
        QCOMPARE(canvas.layout().rects, before.rects);
        QCOMPARE(canvas.layout().backColor, 4210752);
    }

    // txtPoll is wrong: the slots before it in the order are set, the
    // error is shown, the later slots and the colour are not.
    void applyStopsAtTheFailingSlot()
    {
        kit::NoSwitch display;
        SkinCanvas canvas(&display, nullptr, m_dir.path());
        canvas.show();
        auto *ops = new PictureOptionsDialog(&canvas, m_dir.path(), &canvas);
        ops->show();
        child(ops, "txtBack")->setText(picture("back.bmp", 64, 48, 1));
        child(ops, "txt5050")->setText(picture("five.gif", 40, 20, 2));
        child(ops, "txtPoll")->setText(m_dir.filePath("nothing.jpg"));
        child(ops, "txtPhone")->setText(picture("phone.bmp", 30, 30, 3));
        // A red swatch, but the colour comes after the slots, so the failure leaves backColor at
        // 0.
        ops->setSwatchColour(255);
        // The script answers the error box: it keeps the title, checks the Critical icon and
        // presses OK, so the modal box returns and the click below finishes.
        ModalScript script;
        QString title;
        script.then([&](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            QVERIFY(box);
            title = box->windowTitle();
            QCOMPARE(box->icon(), QMessageBox::Critical);
            script.press(QMessageBox::Ok)(w);
        });
        click(ops, "Command2");
        QVERIFY(script.done());
        QCOMPARE(title, "Orvanta Skin Editor");
        // seenTexts holds the text of each box the script met; the first must name the file that
        // failed.
        QVERIFY(script.seenTexts.value(0).contains("nothing.jpg"));
        // The dialog stays open with the wrong path still in its box, for the user to correct.
        QVERIFY(ops->isVisible());
        QCOMPARE(child(ops, "txtPoll")->text(), m_dir.filePath("nothing.jpg"));
        const SkinLayout &l = canvas.layout();
        QCOMPARE(asRgb(l.picture(S::Back)), pattern(64, 48, 1));
        QCOMPARE(asRgb(l.picture(S::Five)), pattern(40, 20, 2));
        // The lifeline takes its picture's size and keeps its place.
        QCOMPARE(l.rect(SkinElement::L5050), (SkinRect{240, 4920, 600, 300}));
        // The label itself takes the 40 by 20 picture's size; 600 by 300 in the layout is that at
        // 15 units per pixel.
        QCOMPARE(canvas.element(SkinElement::L5050)->size(), QSize(40, 20));
        // Phone comes after Poll in the order, so its box was never applied.
        QVERIFY(l.picture(S::Phone).isNull());
        QCOMPARE(l.backColor, 0);
        delete ops;
    }

    // A picture file cut short is no picture: the options stop at it with
    // 481, as for a file that is none, instead of setting a picture with a
    // black or grey part.
    void cutPictureIsInvalid_data()
    {
        // Each row saves a 120 by 90 pattern in the given format, then cuts the bytes.
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("half"); // else: all but the last byte
        QTest::newRow("bitmap cut in half") << "BMP" << true;
        QTest::newRow("bitmap short of a byte") << "BMP" << false;
        QTest::newRow("JPEG cut in half") << "JPEG" << true;
        QTest::newRow("JPEG short of a byte") << "JPEG" << false;
    }
    void cutPictureIsInvalid()
    {
        QFETCH(QString, format);
        QFETCH(bool, half);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(pattern(120, 90, 4).save(&buffer, format.toLatin1()));
        // The name ends in ".jpg" for every format, so a bitmap loads only if the content decides.
        const QString path = m_dir.filePath("cut" + format + (half ? "half" : "byte") + ".jpg");
        // chopped(1) drops only the last byte; left(size / 2) keeps the first half, 500 of 1000
        // bytes for instance.
        QVERIFY(kit::writeBytes(path, half ? bytes.left(bytes.size() / 2) : bytes.chopped(1)));
        SkinLayout layout = SkinLayout::newSkin();
        // applyPictureEntries takes pairs of path and slot and returns an empty optional on
        // success, else the failure with its number and description.
        const auto failure = applyPictureEntries(&layout, {{path, S::Aud}});
        QVERIFY(failure);
        QCOMPARE(failure->number, 481);
        QCOMPARE(failure->description, "Invalid picture: " + path);
        QVERIFY(layout.picture(S::Aud).isNull());
        // The whole file is a picture.
        QVERIFY(kit::writeBytes(path, bytes));
        // The same layout, after a failure, accepts the whole file: the failure left nothing that
        // blocks a later apply.
        QVERIFY(!applyPictureEntries(&layout, {{path, S::Aud}}));
        QCOMPARE(asRgb(layout.picture(S::Aud)).size(), QSize(120, 90));
    }

    // Clearing a box, unlike leaving "(Picture)", empties its slot; the Money element then falls
    // back to its text " Money", leading space included.
    void emptyTextClearsTheSlot()
    {
        kit::NoSwitch display;
        SkinCanvas canvas(&display, nullptr, m_dir.path());
        canvas.layout().picture(S::Money) = pattern(20, 30, 1);
        canvas.show();
        auto *ops = new PictureOptionsDialog(&canvas, m_dir.path(), &canvas);
        ops->show();
        child(ops, "txtMny")->clear();
        click(ops, "Command2");
        QVERIFY(canvas.layout().picture(S::Money).isNull());
        QCOMPARE(canvas.element(SkinElement::Money)->text(), " Money");
    }

    void moreOkStopsAtTheFailingSlotAndReachesTheCanvasAtOnce()
    {
        kit::NoSwitch display;
        SkinCanvas canvas(&display, nullptr, m_dir.path());
        canvas.show();
        auto *ops = new PictureOptionsDialog(&canvas, m_dir.path(), &canvas);
        ops->show();
        ModalScript script;
        // Command12 on frmOps opens frmMore modally, and both handlers run while that click is
        // still under way.
        script.then([&](QWidget *w) { // frmMore, first time: a file that is no picture
            QCOMPARE(w->objectName(), "frmMore");
            child(w, "txtRestartGame")->setText(picture("restart.bmp", 12, 10, 4));
            // Ten bytes of text, which is no image in any format.
            QVERIFY(kit::writeBytes(m_dir.filePath("roll.jpg"), "no picture"));
            child(w, "txtRestartGameRoll")->setText(m_dir.filePath("roll.jpg"));
            child(w, "txtGotoGame")->setText(picture("goto.bmp", 12, 10, 5));
            // Set before OK; the failure must keep it from reaching foreColor.
            static_cast<MorePictureOptionsDialog *>(w)->setSwatchColour(255);
            // Command12 is frmMore's OK.
            click(w, "Command12");
        });
        script.then([&](QWidget *w) {
            // After OK on the error box, frmMore is again the active modal window.
            script.press(QMessageBox::Ok)(w);
            // The window stays; then the rollover is mended and OK pressed.
            QWidget *more = QApplication::activeModalWidget();
            QCOMPARE(more->objectName(), "frmMore");
            // GotoGame follows the rollover in the order, so the failure stopped before it;
            // foreColor keeps its default 16777215, every byte 255.
            QVERIFY(canvas.layout().picture(S::GotoGame).isNull());
            QCOMPARE(canvas.layout().foreColor, 16777215);
            // "(Picture)" leaves the slot as it was, here empty, so the second OK passes.
            child(more, "txtRestartGameRoll")->setText("(Picture)");
            click(more, "Command12");
        });
        click(ops, "Command12");
        QVERIFY(script.done());
        QVERIFY(script.seenTexts.value(0).contains("roll.jpg"));
        const SkinLayout &l = canvas.layout();
        QCOMPARE(asRgb(l.picture(S::Restart)), pattern(12, 10, 4));
        QVERIFY(l.picture(S::RestartRoll).isNull());
        QCOMPARE(asRgb(l.picture(S::GotoGame)), pattern(12, 10, 5));
        // The swatch reached foreColor with the second, successful OK.
        QCOMPARE(l.foreColor, 255);
        // Cancelling frmOps afterwards takes nothing back.
        click(ops, "Command7");
        QCOMPARE(l.foreColor, 255);
        QVERIFY(!l.picture(S::GotoGame).isNull());
    }

    // One record for the run: the last confirmed colour, and custom colours
    // that start as 254 grey and keep what the user changed.
    void colourDialogKeepsItsRecord()
    {
        // colourDialogRecord is one record for the run, read and written by the colour dialogs of
        // both frmOps and frmMore.
        kit::NoSwitch display;
        SkinCanvas canvas(&display, nullptr, m_dir.path());
        canvas.show();
        auto *ops = new PictureOptionsDialog(&canvas, m_dir.path(), &canvas);
        ops->show();
        ModalScript script;
        QColor startedOn;
        QList<QColor> custom;
        script.then([&](QWidget *w) {
            auto *dialog = qobject_cast<QColorDialog *>(w);
            QVERIFY(dialog);
            // The first opening in the run, before any colour was confirmed, starts on black.
            startedOn = dialog->currentColor();
            // Qt's custom colours as the dialog opened, to show that the record put its own into
            // them.
            for (int i = 0; i < 16; ++i)
                custom << QColorDialog::customColor(i);
            QColorDialog::setCustomColor(3, QColor(1, 2, 3));
            dialog->setCurrentColor(QColor(10, 20, 30));
            QMetaObject::invokeMethod(dialog, "accept");
        });
        // Command8 opens frmOps's colour dialog.
        click(ops, "Command8");
        QVERIFY(script.done());
        QCOMPARE(startedOn, QColor(Qt::black));
        QCOMPARE(custom, QList<QColor>(16, QColor(254, 254, 254)));
        // 10, 20, 30 packs as 10 + 20·256 + 30·65536 = 1971210, red lowest.
        QCOMPARE(ops->swatchColour(), 10u | 20u << 8 | 30u << 16);

        // frmMore's dialog starts on that colour; cancel keeps its swatch.
        auto *more = new MorePictureOptionsDialog(&canvas, m_dir.path(), ops);
        more->show();
        ModalScript second; // the next dialog may sit at the address of the last
        second.then([&](QWidget *w) {
            auto *dialog = qobject_cast<QColorDialog *>(w);
            QVERIFY(dialog);
            startedOn = dialog->currentColor();
            QColorDialog::setCustomColor(3, QColor(9, 9, 9)); // Qt's global list is not ours
            dialog->setCurrentColor(QColor(200, 0, 0));
            QMetaObject::invokeMethod(dialog, "reject");
        });
        // Command11 opens frmMore's colour dialog.
        click(more, "Command11");
        QVERIFY(second.done());
        QCOMPARE(startedOn, QColor(10, 20, 30));
        // Rejected, so the swatch keeps the canvas's foreColor.
        QCOMPARE(more->swatchColour(), 16777215u);
        // A cancel leaves the last confirmed colour alone.
        QCOMPARE(colourDialogRecord().lastColour, 10u | 20u << 8 | 30u << 16);
        // The custom colours are taken back into the record even on cancel; entry 4, untouched,
        // keeps its 254 grey.
        QCOMPARE(colourDialogRecord().custom[3], 9u | 9u << 8 | 9u << 16);
        QCOMPARE(colourDialogRecord().custom[4], 254u | 254u << 8 | 254u << 16);
        delete ops;
    }

    // Command6 in frmMore browses for the "Yes" picture and puts the chosen file in txtYes.
    void browseOffersPictures()
    {
        kit::NoSwitch display;
        SkinCanvas canvas(&display, nullptr, m_dir.path());
        canvas.show();
        auto *more = new MorePictureOptionsDialog(&canvas, m_dir.path(), &canvas);
        more->show();
        const QString file = picture("yes.bmp", 8, 8, 6);
        ModalScript script;
        QString title;
        QStringList filters;
        script.then([&](QWidget *w) {
            auto *dialog = qobject_cast<QFileDialog *>(w);
            QVERIFY(dialog);
            title = dialog->windowTitle();
            filters = dialog->nameFilters();
            dialog->selectFile(file);
            QMetaObject::invokeMethod(dialog, "accept");
        });
        click(more, "Command6");
        QVERIFY(script.done());
        // The title names the slot being browsed.
        QCOMPARE(title, "Look for \"Yes\" image...");
        // Metafiles have no reader here and are not offered.
        QCOMPARE(filters, (QStringList{"All Supported Image Files (*.jpg *.jpeg *.bmp *.dib *.ico *.cur *.gif)",
                                       "JPEG Image (*.jpg *.jpeg)", "GIF Image (*.gif)", "Bitmap Image (*.bmp *.dib)",
                                       "Icon Files (*.ico *.cur)", "All Files (*.*)"}));
        QCOMPARE(child(more, "txtYes")->text(), file);
        delete more;
    }

    // Every kind of file the browse dialogs offer loads into a slot.
    void everyOfferedKindLoads()
    {
        // Every pattern of the "All Supported" filter must have a sample below, or the loop fails
        // naming that pattern.
        const QImage img = pattern(16, 16, 3);
        auto encoded = [&](const char *format) {
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            img.save(&buffer, format);
            return bytes;
        };
        QMap<QString, QByteArray> samples; // by pattern
        // Two patterns share one encoding; the map is keyed by the filter pattern itself.
        samples["*.jpg"] = samples["*.jpeg"] = encoded("JPEG");
        samples["*.bmp"] = samples["*.dib"] = encoded("BMP");
        samples["*.ico"] = samples["*.cur"] = encoded("ICO");
        // Writing into the ".cur" bytes detaches them from the ".ico" ones by Qt's implicit
        // sharing, so the icon sample stays as encoded.
        samples["*.cur"][2] = 2; // the same directory, as a cursor
        samples["*.gif"] = QByteArray::fromHex("474946383961010001008000000000" "00ffffff2c000000000100010000" "02024401003b");
        // A placeable metafile header, as a ".wmf" starts.
        samples["*.wmf"] = samples["*.emf"] = QByteArray::fromHex("d7cdc69a0000000000002003c00200000000");
        // Each filter is a name and ';'-separated patterns, "All Supported Image Files" first and
        // "All Files" last.
        const QList<QPair<QString, QString>> filters = pictureFilters();
        QVERIFY(!filters.isEmpty());
        const QStringList offered = filters.first().second.split(';');
        QVERIFY(offered.contains("*.jpg"));
        for (const QString &p : offered) {
            QVERIFY2(samples.contains(p), qPrintable(p));
            // "sample" plus the pattern without its star: "*.jpg" gives "sample.jpg".
            const QString file = m_dir.filePath("sample" + p.mid(1));
            QVERIFY(kit::writeBytes(file, samples[p]));
            SkinLayout layout = SkinLayout::newSkin();
            const auto failure = applyPictureEntries(&layout, {{file, S::Yes}});
            QVERIFY2(!failure, qPrintable(p + ": " + (failure ? failure->description : QString())));
            QVERIFY(!layout.picture(S::Yes).isNull());
        }
        // The single kinds offer what "All Supported Image Files" does.
        QStringList single;
        // From the second filter to the one before last, leaving out the combined one and "All
        // Files".
        for (qsizetype i = 1; i + 1 < filters.size(); ++i)
            single << filters[i].second.split(';');
        single.sort();
        QStringList all = offered;
        all.sort();
        // Sorted, the lists are equal only if the single kinds give every pattern exactly as often
        // as the combined filter does, so a duplicate fails too.
        QCOMPARE(single, all);
    }

    // A skin made in the canvas with the options, an element moved with the
    // mouse, saved through the save window and read with the game's reader.
    void builtInTheCanvasSavedAndReadBack()
    {
        kit::NoSwitch display;
        SkinCanvas canvas(&display, nullptr, m_dir.path());
        canvas.show();
        // The mouse events below go to on-screen positions, so the canvas must be exposed first.
        QVERIFY(QTest::qWaitForWindowExposed(&canvas));
        const QString back = picture("bg.png", 200, 150, 7);
        QMap<QString, QString> files; // text box -> file
        int seed = 10;
        // Each file gets a new seed, so the pictures differ in size and content; txtMny, the
        // seventh, gets seed 16 and is 36 by 26 pixels.
        for (const char *name : {"txt5050", "txt5050Roll", "txtPhone", "txtPhoneRoll", "txtPoll", "txtPollRoll", "txtMny"})
            files[name] = picture(QString::fromLatin1(name) + ".bmp", 20 + seed, 10 + seed, seed), ++seed;
        for (const char *name : {"txtGotoGame", "txtGotoGameRoll", "txtRestartGame", "txtRestartGameRoll", "txtYes",
                                 "txtYesRoll", "txtNo", "txtNoRoll", "txtNext", "txtNextRoll"})
            files[name] = picture(QString::fromLatin1(name) + ".bmp", 20 + seed, 10 + seed, seed), ++seed;

        // The first handler fills frmOps and, from inside it, opens frmMore, which the second
        // handler fills and closes with OK before frmOps's Command2 applies the rest.
        ModalScript script;
        script.then([&](QWidget *ops) {
            child(ops, "txtBack")->setText(back);
            // The map holds the boxes of both dialogs; each dialog sets only those it has, found
            // by name.
            for (auto it = files.cbegin(); it != files.cend(); ++it)
                if (auto *t = ops->findChild<QLineEdit *>(it.key()))
                    t->setText(it.value());
            // Through PictureSlotsDialog: frmOps's swatch goes to backColor, frmMore's to
            // foreColor.
            static_cast<PictureSlotsDialog *>(ops)->setSwatchColour(4210752);
            click(ops, "Command12"); // frmMore, below
            click(ops, "Command2");
        });
        script.then([&](QWidget *more) {
            for (auto it = files.cbegin(); it != files.cend(); ++it)
                if (auto *t = more->findChild<QLineEdit *>(it.key()))
                    t->setText(it.value());
            static_cast<PictureSlotsDialog *>(more)->setSwatchColour(33023);
            click(more, "Command12");
        });
        // Label4 on the canvas opens frmOps.
        QTest::mouseClick(child<QLabel>(&canvas, "Label4"), Qt::LeftButton);
        QVERIFY(script.done());

        // Question moved by 30, 20 pixels.
        QLabel *question = canvas.element(SkinElement::Question);
        // The press point, in canvas coordinates, four pixels inside the label.
        const QPoint at = question->pos() + QPoint(4, 4);
        QTest::mousePress(question, Qt::LeftButton, {}, QPoint(4, 4));
        QTest::mouseMove(&canvas, at + QPoint(30, 20));
        QTest::mouseRelease(&canvas, Qt::LeftButton, {}, at + QPoint(30, 20));
        // 30 and 20 pixels at 15 units each add 450 to the left and 300 to the top; the size
        // stays.
        QCOMPARE(canvas.layout().rect(SkinElement::Question), (SkinRect{240 + 450, 2040 + 300, 4935, 735}));

        const QString path = m_dir.filePath("Built.osf");
        script.then([&](QWidget *save) {
            child(save, "Text1")->setText(path);
            click(save, "Command2");
        });
        // Label5 opens the save window; its Text1 takes the path and Command2 saves.
        QTest::mouseClick(child<QLabel>(&canvas, "Label5"), Qt::LeftButton);
        QVERIFY(script.done());

        SkinLayout read;
        SkinReadError error;
        // readSkin is the game's reader; on failure its description is printed.
        QVERIFY2(readSkin(path, &read, &error), qPrintable(error.description));
        QCOMPARE(read.rects, canvas.layout().rects);
        // txtMny's picture is 36 pixels wide, so the Money element is 540 units.
        QCOMPARE(read.rect(SkinElement::Money).width, 15 * (20 + 16));
        QCOMPARE(read.backColor, 4210752);
        QCOMPARE(read.foreColor, 33023);
        // Each text box beside the slot its file must land in.
        const std::pair<const char *, S> boxes[] = {
            {"txt5050", S::Five},         {"txt5050Roll", S::FiveRoll},        {"txtPhone", S::Phone},
            {"txtPhoneRoll", S::PhoneRoll}, {"txtPoll", S::Aud},               {"txtPollRoll", S::AudRoll},
            {"txtMny", S::Money},         {"txtGotoGame", S::GotoGame},        {"txtGotoGameRoll", S::GotoGameRoll},
            {"txtRestartGame", S::Restart}, {"txtRestartGameRoll", S::RestartRoll}, {"txtYes", S::Yes},
            {"txtYesRoll", S::YesRoll},   {"txtNo", S::No},                    {"txtNoRoll", S::NoRoll},
            {"txtNext", S::Next},         {"txtNextRoll", S::NextRoll}};
        // Both sides converted, since the bitmap read back and the file loaded afresh may differ
        // in format.
        for (const auto &[name, slot] : boxes)
            QCOMPARE(asRgb(read.picture(slot)), asRgb(QImage(files[name])));
        // The background is written as a lossy JPEG, so only its size is checked.
        QCOMPARE(read.picture(S::Back).size(), QSize(200, 150));
    }
};

// The full application, not the GUI-less one, since these tests show widgets and dialogs.
QTEST_MAIN(TestSkinEditOptions)
#include "tst_skinedit_options.moc"
