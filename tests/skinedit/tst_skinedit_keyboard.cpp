// The skin editor by keyboard alone: Tab through the canvas's elements and
// commands, the arrow keys moving an element as a drag does (down to the
// saved skin), and Tab, Enter, Space and Escape in the editor's windows.
// Only key events reach the windows here, where real ones arrive: at the
// widget that has the focus.
#include "canvasgeometry.h"
#include "designareahost.h"
#include "modalscript.h"
#include "savetestkit.h"
#include "settingsstore.h"
#include "skincanvas.h"
#include "skinfile.h"
#include "skinload.h"
#include "startwindow.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace orv;

namespace {

struct CountingDisplay : kit::NoSwitch
{
    int entered = 0;
    bool enter() override
    {
        ++entered;
        return true;
    }
};

// No real 800 × 600 mode: the canvas is shown scaled.
struct ScalingDisplay : kit::NoSwitch
{
    bool scalesDesignArea() const override { return true; }
};

QWidget *focused() { return QApplication::focusWidget(); }

// The window is the one the keys go to.
bool holdsTheKeys(QWidget *window)
{
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window && focused(); });
}

// A key where the user's key would go.
void press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    // After a window closes, the keys come back once its owner is active.
    if (!QTest::qWaitFor([] { return focused() || QApplication::activeWindow(); }, 1000)) {
        qWarning("no window has the keyboard");
        return;
    }
    QTest::keyClick(focused() ? focused() : QApplication::activeWindow(), Qt::Key(key), mods);
}

void type(const QString &text)
{
    QTest::keyClicks(focused(), text);
}

// Tab until the named control has the focus; false after a whole round.
bool tabTo(const QString &name)
{
    for (int i = 0; i < 30; ++i) {
        if (focused() && focused()->objectName() == name)
            return true;
        press(Qt::Key_Tab);
    }
    return false;
}

SkinLayout withLifelines()
{
    SkinLayout s = SkinLayout::newSkin();
    for (SkinSlot slot : {SkinSlot::Five, SkinSlot::Aud, SkinSlot::Phone}) {
        s.picture(slot) = kit::pattern(20, 20, int(slot));
        s.rect(*skinElementSizedBy(slot)).width = 300;
        s.rect(*skinElementSizedBy(slot)).height = 300;
    }
    return s;
}

// The handles as a release after a drag leaves them round an element.
QList<QPoint> handlesRound(const SkinRect &r)
{
    QList<QPoint> places;
    for (const QPoint &p : handlePlaces(r.left, r.top, r.width, r.height, 75, 75, 15, 15))
        places << QPoint(twipsToScreen(p.x(), 15, 0), twipsToScreen(p.y(), 15, 0));
    return places;
}

QList<QPoint> shownHandles(const SkinCanvas &c)
{
    QList<QPoint> places;
    for (int i = 0; i < 8; ++i) {
        auto *h = c.findChild<QWidget *>(QStringLiteral("picHandle%1").arg(i));
        if (h->isVisible())
            places << h->pos();
    }
    return places;
}

} // namespace

Q_DECLARE_METATYPE(SkinRect)

class TestSkinEditKeyboard : public QObject
{
    Q_OBJECT

    QTemporaryDir m_settings, m_prog;

    // A canvas shown and holding the keyboard, as after "&New Skin".
    static bool showAndActivate(QWidget *w)
    {
        w->show();
        w->activateWindow();
        return holdsTheKeys(w);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_settings.isValid() && m_prog.isValid());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settings.path());
    }

    void tabGoesRoundElementsThenCommands_data()
    {
        QTest::addColumn<bool>("backwards");
        QTest::addColumn<QStringList>("order");
        const QStringList forwards{"Label3", "A",      "B",      "C",      "D",      "Label2", "Question",
                                   "l5050",  "lAud",   "lPhone", "Label4", "Label5", "Label1", "Label3"};
        QStringList backwards = forwards.mid(0, forwards.size() - 1);
        std::reverse(backwards.begin(), backwards.end());
        backwards << "Label1";
        QTest::newRow("Tab") << false << forwards;
        QTest::newRow("Shift+Tab") << true << backwards;
    }
    void tabGoesRoundElementsThenCommands()
    {
        QFETCH(bool, backwards);
        QFETCH(QStringList, order);
        kit::NoSwitch display;
        SkinCanvas canvas(&display, nullptr, m_prog.path());
        canvas.layout().rect(SkinElement::B) = {247, 1207, 2180, 262}; // no whole pixels
        canvas.refresh();
        QVERIFY(showAndActivate(&canvas));
        QVERIFY(!canvas.selected());
        const SkinLayout before = canvas.layout();
        std::optional<SkinElement> lastElement;
        for (const QString &name : order) {
            press(backwards ? Qt::Key_Backtab : Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
            QVERIFY(focused());
            QCOMPARE(focused()->objectName(), name);
            std::optional<SkinElement> element;
            for (int i = 0; i < SkinElementCount; ++i)
                if (canvas.element(SkinElement(i))->objectName() == name)
                    element = SkinElement(i);
            if (!element) {
                // A command takes the keys; the element stays selected.
                QCOMPARE(canvas.selected(), lastElement);
                continue;
            }
            lastElement = element;
            QCOMPARE(canvas.selected(), element);
            QCOMPARE(canvas.dragState(), SkinCanvas::Drag::Idle);
            QCOMPARE(shownHandles(canvas), handlesRound(canvas.layout().rect(*element)));
            const bool fixed = canvas.element(*element)->property("tag") == "NoStretch";
            QCOMPARE(canvas.findChild<QWidget *>("picHandle0")->palette().color(QPalette::Window),
                     fixed ? QColor(224, 224, 224) : QColor(Qt::white));
            QVERIFY(canvas.accessibleDescription().startsWith(canvas.element(*element)->accessibleName()
                                                              + " selected."));
        }
        // Selecting moves nothing.
        QCOMPARE(canvas.layout().rects, before.rects);
    }

    // An arrow moves the selected element as a drag by one pixel does
    // (Shift: ten), and with Ctrl resizes it as a drag of its right or
    // bottom handle does: the element snaps to whole pixels as under the
    // mouse, and the save writes those twips. An element the mouse cannot
    // resize cannot be resized by keys either.
    void arrowsMoveAsADragAndTheSaveKeepsIt_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("mods");
        QTest::addColumn<int>("times");
        QTest::addColumn<SkinRect>("expected");
        // Both at 247, 607 twips (16, 40 in pixels); A 2180 × 255 twips (to
        // 162, 57), the 50/50 button 300 × 300 (to 36, 60).
        const auto row = [](const char *name, const char *element, Qt::Key key, Qt::KeyboardModifiers mods,
                            int times, SkinRect expected) {
            QTest::newRow(name) << element << int(key) << int(mods) << times << expected;
        };
        row("right", "A", Qt::Key_Right, {}, 1, {255, 600, 2190, 255});
        row("shift+right", "A", Qt::Key_Right, Qt::ShiftModifier, 1, {390, 600, 2190, 255});
        row("left", "A", Qt::Key_Left, {}, 1, {225, 600, 2190, 255});
        row("up", "A", Qt::Key_Up, {}, 1, {240, 585, 2190, 255});
        row("shift+down", "A", Qt::Key_Down, Qt::ShiftModifier, 1, {240, 750, 2190, 255});
        row("keypad right", "A", Qt::Key_Right, Qt::KeypadModifier, 1, {255, 600, 2190, 255});
        row("left three times", "A", Qt::Key_Left, {}, 3, {195, 600, 2190, 255});
        row("up past the strip", "A", Qt::Key_Up, Qt::ShiftModifier, 5, {240, -150, 2190, 255});
        row("ctrl+right widens", "A", Qt::Key_Right, Qt::ControlModifier, 1, {240, 600, 2205, 255});
        row("ctrl+shift+down heightens", "A", Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier, 1,
            {240, 600, 2190, 405});
        row("ctrl+left past the left edge flips", "A", Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier, 15,
            {180, 600, 60, 255});
        row("alt+right does nothing", "A", Qt::Key_Right, Qt::AltModifier, 1, {247, 607, 2180, 255});
        row("50/50 moves", "l5050", Qt::Key_Right, {}, 1, {255, 600, 300, 300});
        row("50/50 does not resize", "l5050", Qt::Key_Right, Qt::ControlModifier, 1, {247, 607, 300, 300});
    }
    void arrowsMoveAsADragAndTheSaveKeepsIt()
    {
        QFETCH(QString, element);
        QFETCH(int, key);
        QFETCH(int, mods);
        QFETCH(int, times);
        QFETCH(SkinRect, expected);
        QTemporaryDir dir;
        kit::NoSwitch display;
        SkinCanvas canvas(&display, nullptr, m_prog.path());
        canvas.layout() = withLifelines();
        const SkinElement e = element == "A" ? SkinElement::A : SkinElement::L5050;
        canvas.layout().rect(SkinElement::A) = {247, 607, 2180, 255};
        canvas.layout().rect(SkinElement::L5050) = {247, 607, 300, 300};
        canvas.refresh();
        QVERIFY(showAndActivate(&canvas));
        QVERIFY(tabTo(element));
        QCOMPARE(canvas.selected(), e);
        for (int i = 0; i < times; ++i)
            press(key, Qt::KeyboardModifiers(mods));
        QCOMPARE(canvas.layout().rect(e), expected);
        QCOMPARE(canvas.element(e)->pos(), QPoint(twipsToScreen(expected.left, 15, 0), twipsToScreen(expected.top, 15, 0)));
        if (e == SkinElement::A)
            QCOMPARE(canvas.element(e)->size(),
                     QSize(twipsToScreen(expected.width, 15, 0), twipsToScreen(expected.height, 15, 0)));
        QCOMPARE(shownHandles(canvas), handlesRound(expected));
        QCOMPARE(canvas.selected(), e);

        // "   Save..." by Tab and Enter; the name typed, Enter saves.
        const QString path = dir.filePath("moved.osf");
        ModalScript script;
        script.then([&](QWidget *save) {
            QCOMPARE(save->objectName(), "frmSave");
            auto closeAnyway = qScopeGuard([save] { save->close(); });
            QVERIFY(holdsTheKeys(save));
            QCOMPARE(focused()->objectName(), "Text1");
            press(Qt::Key_A, Qt::ControlModifier);
            type(path);
            press(Qt::Key_Return);
        });
        QVERIFY(tabTo("Label5"));
        press(Qt::Key_Return);
        QVERIFY(script.done());
        SkinLayout saved = SkinLayout::newSkin();
        QVERIFY(!loadSkinValues(path, &saved));
        QCOMPARE(saved.rect(e), expected);
        QCOMPARE(saved.rects, canvas.layout().rects);
    }

    // Shown scaled in its host, the canvas takes the same keys: they arrive
    // at the host, which hands them to the canvas.
    void scaledCanvasTakesTheSameKeys()
    {
        ScalingDisplay display;
        QPointer<SkinCanvas> canvas = new SkinCanvas(&display, nullptr, m_prog.path());
        auto closeIt = qScopeGuard([&] {
            if (canvas)
                canvas->closeCanvas();
        });
        QVERIFY(canvas->host());
        canvas->showCanvas();
        QVERIFY(holdsTheKeys(canvas->host()));
        press(Qt::Key_Tab);
        press(Qt::Key_Tab);
        QCOMPARE(canvas->selected(), SkinElement::A);
        press(Qt::Key_Down, Qt::ShiftModifier);
        press(Qt::Key_Left);
        QCOMPARE(canvas->layout().rect(SkinElement::A), (SkinRect{225, 750, 2175, 255}));
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(canvas->selected(), SkinElement::Money);
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(canvas->focusWidget()->objectName(), "Label1");
        press(Qt::Key_Space);
        QTRY_VERIFY(!canvas);
        QCOMPARE(display.left, 1);
    }

    // Escape in the editor's dialogs cancels; Enter on a focused Cancel
    // cancels too, and Enter in a text box does what the dialog is for.
    void dialogsByKeyboard_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("finish"); // "Escape", "Cancel" (Tab to it, Enter) or "Enter"
        QTest::addColumn<bool>("done");
        for (const char *dialog : {"frmOps", "frmMore", "frmSave"}) {
            QTest::addRow("%s, Escape", dialog) << dialog << "Escape" << false;
            QTest::addRow("%s, Enter on Cancel", dialog) << dialog << "Cancel" << false;
            QTest::addRow("%s, Enter in the text box", dialog) << dialog << "Enter" << true;
        }
    }
    void dialogsByKeyboard()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, finish);
        QFETCH(bool, done);
        QTemporaryDir dir;
        const QString picture = dir.filePath("pic.bmp");
        QVERIFY(kit::pattern(12, 8, 3).save(picture));
        const QString skin = dir.filePath("typed.osf");
        kit::NoSwitch display;
        QPointer<SkinCanvas> canvas = new SkinCanvas(&display, nullptr, dir.path());
        canvas->layout() = withLifelines();
        canvas->refresh();
        QVERIFY(showAndActivate(canvas));

        const auto fill = [&](QWidget *w, const QString &text) {
            QPointer<QWidget> alive = w;
            auto closeAnyway = qScopeGuard([alive] {
                if (alive)
                    alive->close();
            });
            QVERIFY(holdsTheKeys(w));
            QVERIFY(qobject_cast<QLineEdit *>(focused()));
            press(Qt::Key_A, Qt::ControlModifier);
            type(text);
            if (finish == "Escape") {
                press(Qt::Key_Escape);
            } else if (finish == "Cancel") {
                const QString cancel = dialog == "frmSave" ? "Command3" : dialog == "frmOps" ? "Command7" : "Command13";
                QVERIFY(tabTo(cancel));
                press(Qt::Key_Return);
            } else {
                press(Qt::Key_Return);
            }
            // The keys closed it.
            QTRY_VERIFY(!alive || !alive->isVisible());
        };
        ModalScript script;
        QStringList seen;
        if (dialog == "frmMore") {
            // Through "&More >>" of the picture options, left by Escape.
            script.then([&](QWidget *ops) {
                seen << ops->objectName();
                auto closeAnyway = qScopeGuard([ops] { ops->close(); });
                QVERIFY(holdsTheKeys(ops));
                QVERIFY(tabTo("Command12"));
                press(Qt::Key_Space);
                QVERIFY(ops->isVisible());
                // Back to the picture options, as the window manager does
                // when the dialog over them closes.
                ops->activateWindow();
                QVERIFY(holdsTheKeys(ops));
                press(Qt::Key_Escape);
                QTRY_VERIFY(!ops->isVisible());
            });
            script.then([&](QWidget *more) {
                seen << more->objectName();
                fill(more, picture);
            });
        } else {
            script.then([&](QWidget *w) {
                seen << w->objectName();
                fill(w, dialog == "frmSave" ? skin : picture);
            });
        }
        QVERIFY(tabTo(dialog == "frmSave" ? "Label5" : "Label4"));
        press(Qt::Key_Return);
        QVERIFY(script.done());
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(seen.last(), dialog);
        QVERIFY(canvas);
        QVERIFY(canvas->isVisible());
        if (dialog == "frmOps")
            QCOMPARE(canvas->layout().picture(SkinSlot::Back).size(), done ? QSize(12, 8) : QSize(0, 0));
        else if (dialog == "frmMore")
            QCOMPARE(canvas->layout().picture(SkinSlot::GotoGame).size(), done ? QSize(12, 8) : QSize(0, 0));
        else
            QCOMPARE(QFile::exists(skin), done);
        delete canvas;
    }

    // The start window: Enter in the path and on a focused button, Space,
    // and the underlined letters.
    void startWindowByKeyboard_data()
    {
        QTest::addColumn<QString>("keys");   // what the user does after typing the path
        QTest::addColumn<QString>("result"); // "message": Load Skin ran; "canvas": New Skin did
        QTest::newRow("Enter in the path") << "Enter" << "message";
        QTest::newRow("Load Skin by Tab and Enter") << "Tab Command2 Enter" << "message";
        QTest::newRow("Load Skin by Tab and Space") << "Tab Command2 Space" << "message";
        QTest::newRow("Load Skin by Alt+L") << "Alt+L" << "message";
        QTest::newRow("New Skin by Tab and Enter") << "Tab Command4 Enter" << "canvas";
        QTest::newRow("New Skin by Alt+N") << "Alt+N" << "canvas";
    }
    void startWindowByKeyboard()
    {
        QFETCH(QString, keys);
        QFETCH(QString, result);
        SettingsStore settings;
        CountingDisplay display;
        StartWindow w(QString(), m_prog.path(), &settings, &display);
        QVERIFY(showAndActivate(&w));
        // Alt+P puts the keys into the path, wherever they were.
        QVERIFY(tabTo("Command3"));
        press(Qt::Key_P, Qt::AltModifier);
        QCOMPARE(focused()->objectName(), "Text1");
        press(Qt::Key_A, Qt::ControlModifier);
        type("skin.txt"); // no skin: Load Skin says so

        ModalScript script;
        QString said;
        script.then([&](QWidget *box) {
            said = qobject_cast<QMessageBox *>(box) ? static_cast<QMessageBox *>(box)->text() : box->objectName();
            auto closeAnyway = qScopeGuard([box] { box->close(); });
            QVERIFY(holdsTheKeys(box));
            press(Qt::Key_Return);
        });
        const QStringList steps = keys.split(' ');
        for (int i = 0; i < steps.size(); ++i) {
            const QString &step = steps.at(i);
            if (step == "Enter")
                press(Qt::Key_Return);
            else if (step == "Space")
                press(Qt::Key_Space);
            else if (step == "Tab")
                QVERIFY(tabTo(steps.at(++i)));
            else if (step.startsWith("Alt+"))
                press(Qt::Key_A + (step.at(4).unicode() - 'A'), Qt::AltModifier);
        }
        // An underlined letter presses its button after showing the press.
        if (result == "message") {
            QTRY_VERIFY(script.done());
            QCOMPARE(said, "Enter a valid skin file (with a .osf extension)");
            QCOMPARE(display.entered, 0);
        } else {
            QTRY_COMPARE(display.entered, 1);
            QVERIFY(w.canvas() && w.canvas()->isVisible());
            QVERIFY(!script.done());
            w.canvas()->closeCanvas();
        }
    }
};

QTEST_MAIN(TestSkinEditKeyboard)
#include "tst_skinedit_keyboard.moc"
