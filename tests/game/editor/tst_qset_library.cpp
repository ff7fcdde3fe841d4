/*
 * Tests for SetLibrary, which lists the question set files of a folder through the file object of
 * a QSetFolder fixture, together with the QSetPanel and QSetMirror widgets that drive it. Each
 * test fills a temporary folder with f.put, wraps f.file in a SetLibrary and calls QSetDiver to
 * scan and select. It then checks the listed names, the selected file, the bytes on disk and the
 * state of panel widgets. Dialogs opened by panel actions are answered by ModalScript steps, which
 * must be queued before the call that opens them because the dialogs are modal.
 */
#include "filesizelimit.h"
#include "inifile.h"
#include "modalscript.h"
#include "questionsets/qsetfixture.h"
#include "qsetmirror.h"
#include "qsetpanel.h"
#include "setlibrary.h"
#include "substcipher.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace orv;

namespace {
// Minimal plain set with Ver=2b; tests compare file bytes against it to prove that a set was left
// untouched.
const QByteArray kPlainSet = "[Main]\r\nVer=2b\r\n[1]\r\nquestion=q\r\n";

// A set with no [Main] section whose question value is substitution-encoded, which the tests
// expect SetLibrary to convert once to plain text.
QByteArray legacySet()
{
    return "[1]\r\nquestion=" + SubstCipher::SubstEncode("Old question").toLatin1() + "\r\n";
}

// QVERIFY2 fails and returns from this helper only, so a missing widget is reported under its
// object name.
void clickCommand(QWidget *panel, const char *name)
{
    auto *w = panel->findChild<QWidget *>(name);
    QVERIFY2(w, name);
    QTest::mouseClick(w, Qt::LeftButton);
}
} // namespace

class TestLibrary : public QObject
{
    Q_OBJECT
private slots:
    // Runs before every test, so settings stored by one test cannot affect the next.
    void init() { SettingsStore().deleteAll(); }

    void listsSetsIgnoringCase()
    {
        QSetFolder f;
        for (const char *n : {"gamma", "Beta", "alpha", ""})
            f.put(n, kPlainSet);
        f.put("notes", "x");
        QFile(f.dir.filePath("notes.txt")).open(QIODevice::WriteOnly);
        SetLibrary lib(&f.file);
        lib.QSetDiver();
        // The expected order ignores case and puts the empty name first. notes is listed despite
        // holding only "x", while notes.txt is not listed.
        QCOMPARE(lib.names(), (QStringList{"", "alpha", "Beta", "gamma", "notes"}));
        QCOMPARE(lib.currentIndex(), 0);
        QCOMPARE(f.file.selectedName(), QString());
    }

    // A folder with no sets reports onEmptyFolder exactly once, then creates and selects a set
    // named Default whose Main/Ver is 2b.
    void emptyFolderGetsDefault()
    {
        QSetFolder f;
        SetLibrary lib(&f.file);
        int told = 0;
        lib.onEmptyFolder = [&] { ++told; };
        lib.QSetDiver();
        QCOMPARE(told, 1);
        QCOMPARE(lib.names(), QStringList{"Default"});
        QCOMPARE(lib.currentName(), QString("Default"));
        QCOMPARE(f.file.ReadQSetKey("Main", "Ver"), QString("2b"));
    }

    // upgradeStarted fires during the first scan only; selecting the already converted set again
    // neither re-emits it nor changes the text.
    void legacySetUpgradedOnce()
    {
        QSetFolder f;
        f.put("old", legacySet());
        SetLibrary lib(&f.file);
        QSignalSpy started(&lib, &SetLibrary::upgradeStarted);
        lib.QSetDiver();
        QCOMPARE(started.count(), 1);
        QCOMPARE(f.file.ReadQSetKey(1, "question"), QString("Old question"));
        lib.select(0);
        QCOMPARE(started.count(), 1);
        QCOMPARE(f.file.ReadQSetKey(1, "question"), QString("Old question"));
    }

    // An old coded set whose plain form cannot be written is told once and
    // used decoded from memory: never its cipher text, never a half write.
    void failedUpgradeIsUsedFromMemory_data()
    {
        // Two ways to make the rewrite fail: a FileSizeLimit while writing, or content that reads
        // but cannot be written back.
        QTest::addColumn<bool>("damagedUtf16");
        QTest::newRow("full disk") << false;
        QTest::newRow("damaged UTF-16") << true;
    }
    void failedUpgradeIsUsedFromMemory()
    {
        QFETCH(bool, damagedUtf16);
        QSetFolder f;
        const auto code = [](const char *t) { return SubstCipher::SubstEncode(t).toLatin1(); };
        // Every value is coded, so a decoded read proves that the set is used in its converted
        // form: Time must read 45 and Phone 0.
        QByteArray coded = "[Main]\r\nTime=" + code("45") + "\r\nPhone=" + code("0") + "\r\n[1]\r\nquestion="
                           + code("Old question") + "\r\na=" + code("Yes") + "\r\ncorrect=" + code("Yes") + "\r\n";
        if (damagedUtf16) {
            // A comment line holds half a surrogate pair: the file can be read, not rewritten.
            QByteArray le = "\xff\xfe";
            // Turns the bytes into UTF-16LE after the FF FE mark by pairing each byte with a zero,
            // for example 'T' becomes "T\0". The trailing ';' starts the comment line that
            // receives the bad unit.
            for (char c : coded + ";")
                le += QByteArray(1, c) + '\0';
            le += QByteArray("\x00\xd8\r\0\n\0", 6);
            coded = le;
        }
        f.put("Old", coded);
        SetLibrary lib(&f.file);
        QStringList told;
        lib.onUpgradeFailed = [&](const QString &name, const QString &reason) { told << name + ": " + reason; };
        {
            // The limit lives only inside this block, so writes succeed again after the closing
            // brace, which the final select relies on.
            std::optional<FileSizeLimit> limit;
            if (!damagedUtf16)
                QVERIFY(limit.emplace(16).active());
            lib.QSetDiver();
            QCOMPARE(told.size(), 1);
            // The report must name the set and carry a non-empty reason after "Old: ".
            QVERIFY2(told[0].startsWith("Old: ") && told[0].size() > 5, qPrintable(told[0]));
            QCOMPARE(f.bytes("Old"), coded);
            // Listing hidden files too shows that the failed write left no temporary or partial
            // file beside the set.
            QCOMPARE(QDir(f.dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Old.oqf"});
            // The game and the editor see the decoded set.
            QCOMPARE(f.file.ReadQSetKey("Main", "Time"), QString("45"));
            // Phone decodes to "0", so the set must not offer the phone lifeline.
            QVERIFY(!f.file.questionSet().offersPhone());
            QCOMPARE(f.file.question(1).question, QString("Old question"));
            QCOMPARE(f.file.question(1).correct, QString("Yes"));
            // Selecting again while the write still fails neither reports a second time nor
            // touches the file.
            lib.select(0);
            QCOMPARE(told.size(), 1);
            QCOMPARE(f.bytes("Old"), coded);
        }
        // upgradeFailedText builds the user-facing message from the set name and the failure
        // reason.
        QCOMPARE(upgradeFailedText("Old", "No space left on device"),
                 QString("The question set \"Old\" is in an old coded form and could not be converted: No space left "
                         "on device\n\nIt is played and shown converted meanwhile; the file is converted as soon as "
                         "it can be written."));
        if (damagedUtf16) {
            // An edit writes the whole converted set, never plain values into the coded file.
            QVERIFY(f.file.WriteQSetKey("1", "b", "No"));
            // The file now starts with a UTF-8 BOM. This shows the edit rewrote the whole set in a
            // new encoding rather than patching the UTF-16 file.
            QVERIFY(f.bytes("Old").startsWith("\xef\xbb\xbf"));
        } else {
            // Once the folder takes it, the next selection converts the file.
            lib.select(0);
        }
        // After a successful write the file object reports no held content, and the set on disk
        // reads back converted with Ver 2b.
        QVERIFY(!f.file.holdsContent());
        QCOMPARE(IniFile(f.file.QSetPath()).read("Main", "Ver"), QString("2b"));
        QCOMPARE(IniFile(f.file.QSetPath()).read("1", "question"), QString("Old question"));
        // A successful conversion is not reported through onUpgradeFailed.
        QCOMPARE(told.size(), 1);
    }

    void panelShowsUpgradeWhileItRuns()
    {
        QSetFolder f;
        f.put("old", legacySet());
        SetLibrary lib(&f.file);
        QSetPanel panel(&lib, nullptr);
        panel.show();
        bool listEnabled = true, statusShown = false;
        // The state is sampled inside the signal handler because it only holds while the upgrade
        // runs: by the time QSetDiver returns, the list is enabled again and upStat is hidden.
        connect(&lib, &SetLibrary::upgradeStarted, this, [&] {
            listEnabled = panel.setList()->isEnabled();
            statusShown = panel.findChild<QWidget *>("upStat")->isVisible();
        });
        lib.QSetDiver();
        QVERIFY(!listEnabled);
        QVERIFY(statusShown);
        QVERIFY(panel.setList()->isEnabled());
        QVERIFY(!panel.findChild<QWidget *>("upStat")->isVisible());
        // The size shown is that of the file after conversion, read back from disk.
        QCOMPARE(panel.findChild<QLabel *>("lblFileInfo")->text(),
                 QString("Question Set Size: %1 bytes").arg(f.bytes("old").size()));
    }

    void publishedSetLocksEditorControls()
    {
        QSetFolder f;
        f.put("a", "[Main]\r\nVer=2b\r\nUseMoney=1\r\n");
        f.put("b", "[Main]\r\nVer=2b\r\nUseMoney=yes\r\n");
        SetLibrary lib(&f.file);
        QSetPanel panel(&lib, nullptr);
        lib.QSetDiver();
        // Set a, holding UseMoney=1, is selected first and disables the question and cmdBehave
        // controls. Set b, holding UseMoney=yes, enables them again below.
        QVERIFY(!panel.findChild<QWidget *>("questarray(1)")->isEnabled());
        QVERIFY(!panel.findChild<QWidget *>("questarray(15)")->isEnabled());
        QVERIFY(!panel.findChild<QWidget *>("cmdBehave")->isEnabled());
        // The user picks the second set in the list.
        panel.setList()->setCurrentIndex(1);
        // setCurrentIndex does not emit activated, so the signal is emitted by hand to mimic a
        // user's pick, which is what the panel reacts to.
        emit panel.setList()->activated(1);
        QCOMPARE(f.file.selectedName(), QString("b"));
        QVERIFY(panel.findChild<QWidget *>("questarray(1)")->isEnabled());
        QVERIFY(panel.findChild<QWidget *>("cmdBehave")->isEnabled());
    }

    void mirrorListFollowsAndSelects()
    {
        QSetFolder f;
        for (const char *n : {"one", "three", "two"})
            f.put(n, kPlainSet);
        SetLibrary lib(&f.file);
        QSetPanel panel(&lib, nullptr);
        lib.QSetDiver();
        QComboBox qsetalt;
        QSetMirror mirror(&qsetalt, &lib);
        // The mirror copies the library's sorted list (one, three, two), so index 2 is "two".
        // Activating it there must select the set in the library and in the panel list too.
        mirror.syncFromLibrary();
        QCOMPARE(qsetalt.count(), 3);
        qsetalt.setCurrentIndex(2);
        emit qsetalt.activated(2);
        QCOMPARE(panel.setList()->currentIndex(), 2);
        QCOMPARE(f.file.selectedName(), QString("two"));
        // After a removal the mirror holds exactly the remaining entries.
        QFile::remove(f.file.pathOf("one"));
        lib.QSetDiver();
        mirror.syncFromLibrary();
        // Once "one" is deleted and the folder rescanned, the mirror holds two entries with the
        // first selected.
        QCOMPARE(qsetalt.count(), 2);
        QCOMPARE(qsetalt.currentIndex(), 0);
    }

    void oddFilesSelectWithoutHarm_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QByteArray binary;
        // A fixed pattern of 4096 bytes from a multiply-and-mask loop, giving content that is not
        // INI text.
        for (int i = 0; i < 4096; ++i)
            binary += char((i * 7919) & 0xFF);
        QTest::newRow("binary") << "noise" << binary;
        QTest::newRow("empty file") << "empty" << QByteArray();
        // 4 << 20 gives a value of 4 MiB of 'x'.
        QTest::newRow("huge value") << "huge" << "[1]\r\nquestion=" + QByteArray(4 << 20, 'x') + "\r\n";
        // The name holds brackets, ';', '#', '=' and quotes, all of which have meaning in INI
        // syntax.
        QTest::newRow("odd name") << QString::fromUtf8("Caf\u00e9 [quiz]; #1 = 'best'") << kPlainSet;
    }
    void oddFilesSelectWithoutHarm()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QSetFolder f;
        f.put(name, content);
        SetLibrary lib(&f.file);
        QSetPanel panel(&lib, nullptr);
        lib.QSetDiver();
        QCOMPARE(lib.names(), QStringList{name});
        // Even a binary or empty file reads Ver 2b once selected, and the size label matches the
        // bytes then on disk.
        QCOMPARE(f.file.ReadQSetKey("Main", "Ver"), QString("2b"));
        QCOMPARE(panel.findChild<QLabel *>("lblFileInfo")->text(),
                 QString("Question Set Size: %1 bytes").arg(f.bytes(name).size()));
        // Selecting it again changes nothing more.
        const QByteArray after = f.bytes(name);
        lib.select(0);
        // A second select must leave the bytes identical, so selecting does not rewrite the file
        // again.
        QCOMPARE(f.bytes(name), after);
    }

    void removingLastSetLeavesDefault()
    {
        QSetFolder f;
        f.put("Only", kPlainSet);
        SetLibrary lib(&f.file);
        QSetPanel panel(&lib, nullptr);
        lib.QSetDiver();
        panel.show();
        // cmdNewQSet is clicked first. The Yes and Ok answers are queued before cmdRmove because
        // its confirmation and notice boxes are modal.
        clickCommand(&panel, "cmdNewQSet");
        ModalScript script;
        script.then(script.press(QMessageBox::Yes));
        script.then(script.press(QMessageBox::Ok));
        clickCommand(&panel, "cmdRmove");
        QVERIFY(script.done());
        QCOMPARE(script.seenTexts, (QStringList{"Are you sure you want to delete this Question Set File?",
                                                "All Question Set's are deleted, creating a new default one..."}));
        QCOMPARE(lib.names(), QStringList{"Default"});
        QCOMPARE(panel.setList()->currentText(), QString("Default"));
        // Deleting the only set leaves a fresh Default set, selected in the list, and famNewQSet
        // shown.
        QVERIFY(panel.findChild<QWidget *>("famNewQSet")->isVisible());
    }

    void removeAnsweredNoKeepsSet()
    {
        QSetFolder f;
        f.put("Only", kPlainSet);
        SetLibrary lib(&f.file);
        QSetPanel panel(&lib, nullptr);
        lib.QSetDiver();
        ModalScript script;
        script.then(script.press(QMessageBox::No));
        // Answering No keeps both the list entry and the file bytes exactly as they were.
        panel.removeSet();
        QCOMPARE(lib.names(), QStringList{"Only"});
        QCOMPARE(f.bytes("Only"), kPlainSet);
    }

    void newSetIsSelectedWhereverItSorts()
    {
        QSetFolder f;
        f.put("Alpha", kPlainSet);
        f.put("Zulu", kPlainSet);
        SetLibrary lib(&f.file);
        QSetPanel panel(&lib, nullptr);
        lib.QSetDiver();
        ModalScript script;
        script.then([](QWidget *w) {
            QCOMPARE(w->objectName(), QString("frmNew"));
            QCOMPARE(w->windowTitle(), QString("New Question Set"));
            w->findChild<QLineEdit *>("RenFile")->setText("middle");
            w->findChild<QPushButton *>("cmdOK")->click();
        });
        panel.newSet();
        QVERIFY(script.done());
        // The new set sorts between Alpha and Zulu, becomes current and holds the default content,
        // whose question 3 has the correct answer Milan.
        QCOMPARE(lib.names(), (QStringList{"Alpha", "middle", "Zulu"}));
        QCOMPARE(panel.setList()->currentText(), QString("middle"));
        QCOMPARE(f.file.ReadQSetKey(3, "correct"), QString("Milan"));
    }

    void newSetWithExistingNameAsks_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("overwrite");
        // Each row types a name that matches Alpha exactly or in another case, so the overwrite
        // question must be asked every time.
        QTest::newRow("same name, no") << "Alpha" << false;
        QTest::newRow("other case, no") << "ALPHA" << false;
        QTest::newRow("other case, yes") << "alpha" << true;
    }
    void newSetWithExistingNameAsks()
    {
        QFETCH(QString, typed);
        QFETCH(bool, overwrite);
        QSetFolder f;
        f.put("Alpha", kPlainSet);
        SetLibrary lib(&f.file);
        QSetPanel panel(&lib, nullptr);
        lib.QSetDiver();
        ModalScript script;
        bool dialogStayedOpen = false;
        QPointer<QWidget> dialog;
        script.then([&](QWidget *w) {
            dialog = w;
            w->findChild<QLineEdit *>("RenFile")->setText(typed);
            w->findChild<QPushButton *>("cmdOK")->click();
        });
        script.then(script.press(overwrite ? QMessageBox::Yes : QMessageBox::No));
        // After No, the same name dialog must come back, which is checked by pointer before it is
        // cancelled.
        if (!overwrite)
            script.then([&](QWidget *w) {
                dialogStayedOpen = w == dialog;
                w->findChild<QPushButton *>("cmdCancel")->click();
            });
        panel.newSet();
        QVERIFY(script.done());
        QCOMPARE(script.seenTexts, QStringList{"Do you wish to overwrite the existing question set?"});
        // Even "alpha" confirmed with Yes leaves one entry, Alpha: a case-only match is
        // overwritten in place instead of adding a second file.
        QCOMPARE(lib.names(), QStringList{"Alpha"});
        if (overwrite) {
            QCOMPARE(f.file.ReadQSetKey(3, "correct"), QString("Milan"));
        } else {
            QVERIFY(dialogStayedOpen);
            QVERIFY(f.bytes("Alpha").startsWith(kPlainSet));
        }
    }

    void newSetOverwritesTheExactSpelling_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("lower case typed") << "alpha";
        QTest::newRow("capital typed") << "Alpha";
    }
    void newSetOverwritesTheExactSpelling()
    {
        QFETCH(QString, typed);
        QSetFolder f;
        const QByteArray upper = kPlainSet + "[2]\r\nquestion=upper\r\n";
        const QByteArray lower = kPlainSet + "[2]\r\nquestion=lower\r\n";
        f.put("Alpha", upper);
        // Two files that differ only in case; the one spelled exactly as typed must get
        // DefaultQSetText while the other keeps its bytes.
        f.put("alpha", lower);
        SetLibrary lib(&f.file);
        QSetPanel panel(&lib, nullptr);
        lib.QSetDiver();
        QCOMPARE(lib.count(), 2);
        ModalScript script;
        script.then([&](QWidget *w) {
            w->findChild<QLineEdit *>("RenFile")->setText(typed);
            w->findChild<QPushButton *>("cmdOK")->click();
        });
        script.then(script.press(QMessageBox::Yes));
        panel.newSet();
        QVERIFY(script.done());
        const QString other = typed == "alpha" ? "Alpha" : "alpha";
        QCOMPARE(f.bytes(other), typed == "alpha" ? upper : lower);
        QVERIFY(f.bytes(typed).startsWith(QByteArray(DefaultQSetText)));
        QCOMPARE(lib.currentName(), typed);
    }

    void newSetFallsBackToAnyCase()
    {
        QSetFolder f;
        // With no exact match for BETA, the existing Beta is overwritten under its own spelling
        // and Alpha is left alone.
        f.put("Alpha", kPlainSet);
        f.put("Beta", kPlainSet);
        SetLibrary lib(&f.file);
        QSetPanel panel(&lib, nullptr);
        lib.QSetDiver();
        ModalScript script;
        script.then([&](QWidget *w) {
            w->findChild<QLineEdit *>("RenFile")->setText("BETA");
            w->findChild<QPushButton *>("cmdOK")->click();
        });
        script.then(script.press(QMessageBox::Yes));
        panel.newSet();
        QVERIFY(script.done());
        QCOMPARE(lib.names(), (QStringList{"Alpha", "Beta"}));
        QVERIFY(f.bytes("Beta").startsWith(QByteArray(DefaultQSetText)));
        QCOMPARE(f.bytes("Alpha"), kPlainSet);
    }

    void namesOutsideTheFolderRefused_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("parent") << "..";
        QTest::newRow("path") << "../escape";
        QTest::newRow("absolute") << "/tmp/escape";
    }
    void namesOutsideTheFolderRefused()
    {
        QFETCH(QString, typed);
        QSetFolder f;
        f.put("Alpha", kPlainSet);
        SetLibrary lib(&f.file);
        QSetPanel panel(&lib, nullptr);
        lib.QSetDiver();
        // Runs the new and rename paths in turn on the same library and expects each to refuse the
        // name the same way.
        for (const bool rename : {false, true}) {
            ModalScript script;
            script.then([&](QWidget *w) {
                w->findChild<QLineEdit *>("RenFile")->setText(typed);
                w->findChild<QPushButton *>("cmdOK")->click();
            });
            script.then([&](QWidget *w) {
                auto *box = qobject_cast<QMessageBox *>(w);
                QVERIFY(box);
                QCOMPARE(box->windowTitle(), QString("Orvanta Editor"));
                // The box text is recorded by hand so the size check below counts exactly this one
                // refusal.
                script.seenTexts << box->text();
                box->button(QMessageBox::Ok)->click();
            });
            // After the refusal the name dialog is still open and is cancelled, so nothing is
            // created.
            script.then([](QWidget *w) { w->findChild<QPushButton *>("cmdCancel")->click(); });
            rename ? panel.renameSet() : panel.newSet();
            QVERIFY(script.done());
            QCOMPARE(script.seenTexts.size(), 1);
            QCOMPARE(lib.names(), QStringList{"Alpha"});
            // No file may appear under the refused name in the folder, for example
            // "../escape.oqf".
            QVERIFY(!QFile::exists(f.dir.filePath(typed + ".oqf")));
        }
        QCOMPARE(f.bytes("Alpha"), kPlainSet);
    }

    void renameKeepsContent_data()
    {
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("after");
        // Renaming to the same name leaves both sets; renaming over Zed replaces it, leaving one
        // set.
        QTest::newRow("new name") << "Beta" << QStringList{"Beta", "Zed"};
        QTest::newRow("same name") << "Alpha" << QStringList{"Alpha", "Zed"};
        QTest::newRow("over another") << "Zed" << QStringList{"Zed"};
    }
    void renameKeepsContent()
    {
        QFETCH(QString, to);
        QFETCH(QStringList, after);
        QSetFolder f;
        const QByteArray content = kPlainSet + "[Info]\r\nTitle=Mine\r\n";
        f.put("Alpha", content);
        f.put("Zed", kPlainSet);
        SetLibrary lib(&f.file);
        QSetPanel panel(&lib, nullptr);
        lib.QSetDiver();
        ModalScript script;
        script.then([&](QWidget *w) {
            QCOMPARE(w->windowTitle(), QString("Rename File..."));
            w->findChild<QLineEdit *>("RenFile")->setText(to);
            w->findChild<QPushButton *>("cmdOK")->click();
        });
        panel.renameSet();
        QVERIFY(script.done());
        QCOMPARE(lib.names(), after);
        QCOMPARE(lib.currentIndex(), 0);
        // The renamed set is current at index 0 and its file holds the original bytes, extra
        // [Info] section included.
        QCOMPARE(f.bytes(to), content);
    }
};

// QTEST_MAIN supplies main(); the moc include is needed because a Q_OBJECT class is defined in
// this .cpp file.
QTEST_MAIN(TestLibrary)
#include "tst_qset_library.moc"
