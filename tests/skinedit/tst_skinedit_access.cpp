// What a screen reader finds in the skin editor's windows: a role and a
// name for every control, the canvas's elements with their places, and the
// canvas's commands as buttons it can press.
#include "unnamedaccessibles.h"
#include "modalscript.h"
#include "pictureoptions.h"
#include "savetestkit.h"
#include "savewindow.h"
#include "settingsstore.h"
#include "skincanvas.h"
#include "startwindow.h"

#include <QAccessible>
#include <QLabel>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace orv;

// Each test builds its windows over a kit::NoSwitch display, so no screen mode is ever changed,
// and hands m_prog's path to every window as its folder; the two temporary folders are removed
// when the test object goes.
class TestSkinEditAccess : public QObject
{
    Q_OBJECT

    QTemporaryDir m_settings, m_prog;

private slots:
    // Points user-scope INI settings at the temporary folder before any test builds a window, so
    // QSettings in INI format reads and writes there and not in the user's own settings.
    void initTestCase()
    {
        QVERIFY(m_settings.isValid() && m_prog.isValid());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settings.path());
    }

    // Only the first word of a row is an objectName; "frmSkin selected" is the same window in
    // another state, and the test compares just that first word.
    void everyControlHasARoleAndAName_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("start window") << "frmMain";
        QTest::newRow("canvas") << "frmSkin";
        QTest::newRow("canvas with an element selected") << "frmSkin selected";
        QTest::newRow("picture options") << "frmOps";
        QTest::newRow("more picture options") << "frmMore";
        QTest::newRow("save window") << "frmSave";
    }
    // The start window and the canvas are built for every row, because each dialog takes the
    // canvas as its parent; slot Five gets a pattern so the canvas's 50/50 element has a picture
    // to show.
    void everyControlHasARoleAndAName()
    {
        QFETCH(QString, window);
        SettingsStore settings;
        kit::NoSwitch display;
        StartWindow start(QString(), m_prog.path(), &settings, &display);
        SkinCanvas canvas(&display, nullptr, m_prog.path());
        canvas.layout().picture(SkinSlot::Five) = kit::pattern(30, 20, 1);
        canvas.refresh();
        QWidget *shown = nullptr;
        // Owns whichever dialog the row asks for; the start window and the canvas live on the
        // stack and are never held here.
        std::unique_ptr<QWidget> dialog;
        if (window == "frmMain") {
            shown = &start;
        } else if (window.startsWith("frmSkin")) {
            shown = &canvas;
            if (window.endsWith("selected"))
                canvas.selectByKeyboard(SkinElement::LAud);
        } else if (window == "frmOps") {
            dialog = std::make_unique<PictureOptionsDialog>(&canvas, m_prog.path(), &canvas);
        } else if (window == "frmMore") {
            dialog = std::make_unique<MorePictureOptionsDialog>(&canvas, m_prog.path(), &canvas);
        } else {
            // The unique_ptr takes ownership of the window saveWindow() returns, as with the two
            // dialogs above.
            dialog.reset(canvas.saveWindow());
        }
        if (dialog) {
            // With WA_DeleteOnClose left on, closing the window would make Qt delete it while the
            // unique_ptr still holds it.
            dialog->setAttribute(Qt::WA_DeleteOnClose, false);
            shown = dialog.get();
        }
        // section(' ', 0, 0) drops the variant word, so "frmSkin selected" must still be the
        // window named frmSkin.
        QCOMPARE(shown->objectName(), window.section(' ', 0, 0));
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        // Each entry is printed on its own line in the failure message, so every fault found is
        // reported at once rather than only the first.
        const QStringList faults = kit::unnamedAccessibles(shown);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    // The elements are read with their places; the canvas says which one is
    // selected and where it is.
    void elementsAreReadWithTheirPlaces()
    {
        kit::NoSwitch display;
        SkinCanvas canvas(&display, nullptr, m_prog.path());
        canvas.show();
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(canvas.element(SkinElement::A));
        QCOMPARE(a->text(QAccessible::Name), "Choice A");
        // A new skin places A at 16, 40 and sizes it 145 × 17 pixels, and the description reads
        // out exactly those numbers.
        QCOMPARE(a->text(QAccessible::Description), "Left 16, top 40, width 145, height 17 pixels.");
        QAccessibleInterface *whole = QAccessible::queryAccessibleInterface(&canvas);
        // Only the start is fixed; the canvas may add more after the selection sentence.
        QVERIFY(whole->text(QAccessible::Description).startsWith("No element selected."));
        canvas.selectByKeyboard(SkinElement::Question);
        QCOMPARE(whole->text(QAccessible::Description),
                 "Question selected. " + QAccessible::queryAccessibleInterface(canvas.element(SkinElement::Question))
                                             ->text(QAccessible::Description));
        // After a move the text is built from the element's live geometry, so a description that
        // kept the old place would fail here.
        canvas.moveSelected(-3, 20);
        const QRect q = canvas.element(SkinElement::Question)->geometry();
        QCOMPARE(whole->text(QAccessible::Description),
                 QString("Question selected. Left %1, top %2, width %3, height %4 pixels.")
                     .arg(q.left()).arg(q.top()).arg(q.width()).arg(q.height()));
    }

    // The strip's commands are buttons, and their press action does what a
    // click does.
    void stripCommandsArePressableButtons_data()
    {
        // command is the objectName of a strip label, name its accessible name, and opens the
        // objectName of the window its press must open.
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("opens"); // the modal window, or "" for closing the canvas
        QTest::newRow("options") << "Label4" << "Picture options" << "frmOps";
        QTest::newRow("save") << "Label5" << "Save the skin" << "frmSave";
        QTest::newRow("close cross") << "Label1" << "Close the layout" << "";
    }
    void stripCommandsArePressableButtons()
    {
        QFETCH(QString, command);
        QFETCH(QString, name);
        QFETCH(QString, opens);
        kit::NoSwitch display;
        // A QPointer because the close row deletes the canvas, after which the pointer reads null
        // instead of dangling.
        QPointer<SkinCanvas> canvas = new SkinCanvas(&display, nullptr, m_prog.path());
        canvas->show();
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(canvas->findChild<QLabel *>(command));
        QCOMPARE(iface->role(), QAccessible::Button);
        QCOMPARE(iface->text(QAccessible::Name), name);
        QVERIFY(iface->actionInterface());
        QVERIFY(iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        ModalScript script;
        QString seen;
        // Only rows that open a window give the script a step: it records the window's name and
        // closes it so the test can go on.
        if (!opens.isEmpty())
            script.then([&](QWidget *w) {
                seen = w->objectName();
                w->close();
            });
        iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(script.done());
        QCOMPARE(seen, opens);
        if (opens.isEmpty()) {
            // Deletion of the closed canvas may come later in the event loop, so QTRY waits for
            // the QPointer to clear; leave() must then have run once.
            QTRY_VERIFY(!canvas);
            QCOMPARE(display.left, 1);
        } else {
            QVERIFY(canvas);
            // Rows that open a window leave the canvas alive, so it is deleted here.
            delete canvas;
        }
    }
};

QTEST_MAIN(TestSkinEditAccess)
#include "tst_skinedit_access.moc"
