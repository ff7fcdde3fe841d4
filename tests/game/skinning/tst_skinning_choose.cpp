/*
 * Tests the dialog that asks for a skin file when the last one cannot be loaded, and the recovery
 * wrapper that opens it and reports the choice. Steps queued on a ModalScript with then() receive
 * the modal widget that opens: a message box, the browse file dialog or the skin dialog itself.
 * The tests press buttons in these steps and check done() afterwards. inFileDialog builds the step
 * for the browse dialog and can report what that dialog started with. RecordingDisplay keeps every
 * mode number it is asked to apply, so the quit test can see that the startup mode was put back
 * before the end callback ran.
 */
#include "displaymodecontrol.h"
#include "modalscript.h"
#include "opendialog.h"
#include "settingsstore.h"
#include "skinchoose.h"

#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace orv;

namespace {

// Reports mode "3" as the startup mode and every mode switch as passed, and keeps each applied
// mode number in call order.
class RecordingDisplay : public DisplayModeControl
{
public:
    QString ApplyDisplayMode(const QString &modeNumber) override
    {
        // The quit test copies this list inside the end callback, so a restore must already be
        // recorded by then to be seen.
        applied << modeNumber;
        return QStringLiteral("Pass");
    }
    // quitRestoresTheDisplayAndSavesNothing expects exactly this value to be reapplied on Quit.
    QString startupModeNumber() const override { return QStringLiteral("3"); }
    bool modeSwitchPassed() const override { return true; }
    QStringList applied;
};

// Chooses path in the open-file dialog, or cancels it for an empty path.
ModalScript::Step inFileDialog(const QString &path, QString *startedWith = nullptr, QString *folder = nullptr)
{
    // Captures by value, so the two out pointers are copied, and the strings they point to must
    // outlive the step until the dialog opens.
    return [=](QWidget *w) {
        auto *dialog = qobject_cast<QFileDialog *>(w);
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Look for skin file..."));
        QCOMPARE(dialog->nameFilters(), QStringList{QStringLiteral("Orvanta Skin File (*.osf)")});
        // Relies on the widget-based QFileDialog, whose name edit has the object name
        // fileNameEdit; the browse test uses it to see which file name the dialog was opened with.
        if (startedWith)
            *startedWith = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text();
        if (folder)
            *folder = dialog->directory().absolutePath();
        // An empty path means cancel, so a test can check that a rejected dialog leaves Text1 as
        // it was.
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->selectFile(path);
        static_cast<QDialog *>(dialog)->accept();
    };
}

} // namespace

// m_dir lives as long as the test object, so files made by skinFile stay on disk while the dialog
// browses them.
class TestSkinChoose : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Creates or empties the named file and returns its full path; browse only needs a file with
    // an .osf name on disk for the dialog to select.
    QString skinFile(const QString &name)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        return path;
    }

private slots:
    void layout()
    {
        // The path given becomes Text1's starting text, and the two other arguments are left null
        // and empty because layout needs neither.
        SkinChooseDialog d(QStringLiteral("/x/skinbase"), nullptr, {});
        QCOMPARE(d.objectName(), QStringLiteral("frmSkinChoose"));
        QCOMPARE(d.windowTitle(), QStringLiteral("Orvanta Launch Error - Skin"));
        QCOMPARE(d.size(), QSize(320, 101));
        // Without a close button, and with Escape and close() ignored (see
        // escapeAndCloseKeepItOpen), Browse, OK and Quit are the only ways out.
        QVERIFY(!(d.windowFlags() & Qt::WindowCloseButtonHint));
        QCOMPARE(d.findChild<QLabel *>("Label1")->text(),
                 QStringLiteral("The skin file last used is currupt, or not found.  Please select a skin file to use."));
        QCOMPARE(d.findChild<QLineEdit *>("Text1")->text(), QStringLiteral("/x/skinbase"));
        QCOMPARE(d.findChild<QLineEdit *>("Text1")->geometry(), QRect(8, 48, 225, 19));
        QCOMPARE(d.findChild<QPushButton *>("Command1")->text(), QStringLiteral("&Browse..."));
        QCOMPARE(d.findChild<QPushButton *>("Command2")->text(), QStringLiteral("&OK"));
        QCOMPARE(d.findChild<QPushButton *>("Command3")->text(), QStringLiteral("&Quit"));
        QCOMPARE(d.findChild<QPushButton *>("Command3")->geometry(), QRect(168, 72, 81, 25));
        QVERIFY(!d.findChild<QLabel *>("Image1")->pixmap().isNull());
    }

    // Waits until both windows are exposed so that the frame geometries include their decorations;
    // the centres may differ by up to 2 pixels in Manhattan length, for rounding.
    void centredOnItsOwner()
    {
        QWidget owner;
        owner.setGeometry(50, 40, 600, 500);
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        SkinChooseDialog d(QStringLiteral("x.osf"), nullptr, {}, &owner);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QVERIFY((d.frameGeometry().center() - owner.frameGeometry().center()).manhattanLength() <= 2);
    }

    // Escape and close() must both leave the dialog shown with result 0, which is neither Chosen
    // nor a Quit.
    void escapeAndCloseKeepItOpen()
    {
        SkinChooseDialog d(QStringLiteral("x.osf"), nullptr, {});
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QTest::keyClick(&d, Qt::Key_Escape);
        QVERIFY(d.isVisible());
        d.close();
        QVERIFY(d.isVisible());
        QCOMPARE(d.result(), 0);
    }

    // Starts with an empty path, so OK must show a critical box and keep the dialog open. Once any
    // text is entered, OK accepts it as it is.
    void okNeedsAPath()
    {
        SkinChooseDialog d(QString(), nullptr, {});
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        ModalScript script;
        QString title;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        script.then([&](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            QVERIFY(box);
            title = box->windowTitle();
            icon = box->icon();
            script.press(QMessageBox::Ok)(w);
        });
        // Focus is put on OK first, so the later focus check proves the dialog moves focus to
        // Text1 after the message.
        d.findChild<QPushButton *>("Command2")->setFocus();
        d.findChild<QPushButton *>("Command2")->click();
        QVERIFY(script.done());
        QCOMPARE(script.seenTexts, QStringList{QStringLiteral("Please enter a skin file to load")});
        QVERIFY(d.isVisible());
        QCOMPARE(title, QStringLiteral("Orvanta 2001"));
        QCOMPARE(icon, QMessageBox::Critical);
        QCOMPARE(d.focusWidget(), d.findChild<QLineEdit *>("Text1"));
        QCOMPARE(d.result(), 0);

        // Arbitrary text is accepted, so OK checks only for an empty field, not for an existing
        // file or an .osf extension.
        d.findChild<QLineEdit *>("Text1")->setText(QStringLiteral("any text at all"));
        d.findChild<QPushButton *>("Command2")->click();
        QCOMPARE(d.result(), int(SkinChooseDialog::Chosen));
        QCOMPARE(d.path(), QStringLiteral("any text at all"));
    }

    // Three browses: a cancel keeps the typed text, a choice writes the full path, and the next
    // browse starts from the last chosen file instead of from Text1.
    void browse()
    {
        const QString chosen = skinFile(QStringLiteral("Blue.osf"));
        SkinChooseDialog d(QStringLiteral("typed by hand"), nullptr, {});
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        auto *text = d.findChild<QLineEdit *>("Text1");
        auto *browse = d.findChild<QPushButton *>("Command1");

        ModalScript cancel;
        cancel.then(inFileDialog(QString()));
        browse->click();
        QVERIFY(cancel.done());
        QCOMPARE(text->text(), QStringLiteral("typed by hand"));

        ModalScript choose;
        choose.then(inFileDialog(chosen));
        browse->click();
        QVERIFY(choose.done());
        QCOMPARE(text->text(), chosen); // folder and name with one separator

        // The next use starts with the file chosen before.
        text->setText(QStringLiteral("/somewhere/else.osf"));
        // Text1 now holds another path, yet the dialog must open on Blue.osf in m_dir, so the
        // start comes from the previous choice.
        QString startedWith, folder;
        ModalScript again;
        again.then(inFileDialog(QString(), &startedWith, &folder));
        browse->click();
        QCOMPARE(startedWith, QStringLiteral("Blue.osf"));
        QCOMPARE(folder, QDir(m_dir.path()).absolutePath());
        QCOMPARE(text->text(), QStringLiteral("/somewhere/else.osf"));
    }

    // Quit after typing a new path: chooseSkin returns nothing, the end callback runs once,
    // startup mode "3" is applied before it, and LastPath keeps "/old.osf".
    void quitRestoresTheDisplayAndSavesNothing()
    {
        SettingsStore settings;
        QVERIFY(settings.write(QStringLiteral("Skin"), QStringLiteral("LastPath"), QStringLiteral("/old.osf")));
        RecordingDisplay display;
        int ended = 0;
        QStringList appliedWhenEnded;
        // The copy taken here shows what was applied at the moment the program is told to end, not
        // afterwards.
        SkinChooseRecovery recovery(nullptr, &display, [&] {
            ++ended;
            appliedWhenEnded = display.applied;
        });
        ModalScript script;
        // Runs on the skin dialog that chooseSkin opens modally; the path typed here must be
        // thrown away by Quit.
        script.then([](QWidget *w) {
            QCOMPARE(w->objectName(), QStringLiteral("frmSkinChoose"));
            w->findChild<QLineEdit *>("Text1")->setText(QStringLiteral("/new.osf"));
            w->findChild<QPushButton *>("Command3")->click();
        });
        QCOMPARE(recovery.chooseSkin(QStringLiteral("/broken.osf")), std::nullopt);
        QCOMPARE(ended, 1);
        QCOMPARE(appliedWhenEnded, QStringList{QStringLiteral("3")});
        QCOMPARE(settings.read(QStringLiteral("Skin"), QStringLiteral("LastPath")), QStringLiteral("/old.osf"));
    }

    // OK on the prefilled text: chooseSkin returns the path it was given, and an end callback here
    // would fail the test. No display control is given.
    void okHandsBackThePath()
    {
        SkinChooseRecovery recovery(nullptr, nullptr, [] { QFAIL("the program must not end"); });
        ModalScript script;
        QString shown;
        script.then([&](QWidget *w) {
            shown = w->findChild<QLineEdit *>("Text1")->text();
            w->findChild<QPushButton *>("Command2")->click();
        });
        QCOMPARE(recovery.chooseSkin(QStringLiteral("/skins/Blue")), std::optional<QString>(QStringLiteral("/skins/Blue")));
        QCOMPARE(shown, QStringLiteral("/skins/Blue"));
    }

    // With no display control, Quit must still call the end callback exactly once and set the Quit
    // result.
    void quitWithoutDisplayManagerStillEnds()
    {
        int ended = 0;
        SkinChooseDialog d(QStringLiteral("x"), nullptr, [&] { ++ended; });
        d.show();
        d.findChild<QPushButton *>("Command3")->click();
        QCOMPARE(ended, 1);
        QCOMPARE(d.result(), int(SkinChooseDialog::Quit));
    }
};

QTEST_MAIN(TestSkinChoose)
#include "tst_skinning_choose.moc"
