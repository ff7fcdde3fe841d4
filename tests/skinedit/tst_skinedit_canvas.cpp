// The layout canvas: its arithmetic, the elements it places, and selecting,
// moving and resizing them with the mouse.
#include "canvasdisplay.h"
#include "canvasgeometry.h"
#include "designareahost.h"
#include "savetestkit.h"
#include "skincanvas.h"
#include "skinfile.h"
#include "skinsave.h"

#include <QLabel>
#include <QScopeGuard>
#include <QScreen>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

using namespace orv;

namespace {

// Like kit::NoSwitch: enter() reports success without touching the screen, and left counts calls
// to leave(), which the close tests read.
struct NoSwitch : CanvasDisplay
{
    int left = 0;
    bool enter() override { return true; }
    void leave() override { ++left; }
};

// No real 800 × 600 mode: the canvas is shown scaled.
struct ScalingDisplay : NoSwitch
{
    // Returning true makes the canvas work through a DesignAreaHost, which the scaled tests reach
    // through host().
    bool scalesDesignArea() const override { return true; }
};

// Handles are found by the objectNames picHandle0 to picHandle7; the colour read is the Window
// role of the handle's palette.
QColor handleColour(const SkinCanvas &c, int i)
{
    return c.findChild<QWidget *>(QStringLiteral("picHandle%1").arg(i))->palette().color(QPalette::Window);
}

// True only when all eight handles are visible; one hidden handle gives false.
bool handlesVisible(const SkinCanvas &c)
{
    for (int i = 0; i < 8; ++i)
        if (!c.findChild<QWidget *>(QStringLiteral("picHandle%1").arg(i))->isVisible())
            return false;
    return true;
}

// Where the handles are and how they look: what Escape must leave as it was.
struct HandleState
{
    bool visible;
    QColor colour;
    QList<QPoint> places;
    // The defaulted equality lets QCOMPARE set a whole state before Escape against the state after
    // it.
    friend bool operator==(const HandleState &, const HandleState &) = default;
};
HandleState handleState(const SkinCanvas &c)
{
    // Only handle 0's colour is kept; places holds all eight positions in handle order.
    HandleState s{handlesVisible(c), handleColour(c, 0), {}};
    for (int i = 0; i < 8; ++i)
        s.places << c.findChild<QWidget *>(QStringLiteral("picHandle%1").arg(i))->pos();
    return s;
}

// geometry() is in the parent's coordinates, so for children of the canvas the point can go
// straight to mouse calls on the canvas.
QPoint centreOf(const QWidget *w) { return w->geometry().center(); }

} // namespace

// Needed so DragRect can be a QTest data column and be fetched by QFETCH.
Q_DECLARE_METATYPE(DragRect)

class TestSkinEditCanvas : public QObject
{
    Q_OBJECT

private slots:
    // screen = origin + twips / 15, rounded half to even: 248 / 15 = 16.53 gives 17, 100 + 37 / 15
    // = 102.47 gives 102, and 10 − 120 / 15 = 2.
    void roundsHalfToEven_data()
    {
        QTest::addColumn<int>("twips");
        QTest::addColumn<int>("origin");
        QTest::addColumn<int>("screen");
        QTest::newRow("whole") << 240 << 0 << 16;
        QTest::newRow("nearest up") << 248 << 0 << 17; // 16.53
        QTest::newRow("nearest down, with origin") << 37 << 100 << 102; // 2.47
        QTest::newRow("negative") << -120 << 10 << 2;
    }
    void roundsHalfToEven()
    {
        QFETCH(int, twips);
        QFETCH(int, origin);
        QFETCH(int, screen);
        QCOMPARE(twipsToScreen(twips, 15, origin), screen);
        // Halves go to the even neighbour on both sides of zero: 2.5 gives 2, 3.5 gives 4, −2.5
        // gives −2.
        QCOMPARE(roundHalfEven(2.5), 2);
        QCOMPARE(roundHalfEven(3.5), 4);
        QCOMPARE(roundHalfEven(-2.5), -2);
    }

    void screenBackToTwips()
    {
        // The inverse is (screen − origin) × 15: (116 − 100) × 15 = 240 and (90 − 100) × 15 =
        // −150; 607 twips at origin 40 is 40 + 40.47 rounded to 80 pixels, which comes back as
        // 600.
        QCOMPARE(screenToTwips(116, 15, 100), 240);
        QCOMPARE(screenToTwips(90, 15, 100), -150);
        // A position survives the round trip up to whole pixels.
        QCOMPARE(screenToTwips(twipsToScreen(607, 15, 40), 15, 40), 600);
    }

    // DragRect holds the left, top, right and bottom edges; handles run clockwise from the
    // top-left corner, so corners 0, 2, 4, 6 move two edges and middles 1, 3, 5, 7 move one.
    void resizeMovesTheHandlesEdges_data()
    {
        QTest::addColumn<int>("handle");
        QTest::addColumn<DragRect>("expected");
        // Each handle moves its own edges of {10, 20, 110, 220} to (1, 2).
        QTest::newRow("0") << 0 << DragRect{1, 2, 110, 220};
        QTest::newRow("1") << 1 << DragRect{10, 2, 110, 220};
        QTest::newRow("2") << 2 << DragRect{10, 2, 1, 220};
        QTest::newRow("3") << 3 << DragRect{10, 20, 1, 220};
        QTest::newRow("4") << 4 << DragRect{10, 20, 1, 2};
        QTest::newRow("5") << 5 << DragRect{10, 20, 110, 2};
        QTest::newRow("6") << 6 << DragRect{1, 20, 110, 2};
        QTest::newRow("7") << 7 << DragRect{1, 20, 110, 220};
    }
    void resizeMovesTheHandlesEdges()
    {
        QFETCH(int, handle);
        QFETCH(DragRect, expected);
        // The moved edges may pass the opposite ones and stay crossed here: in row 2 the right
        // edge 1 ends left of the left edge 10.
        QCOMPARE(resizedByHandle({10, 20, 110, 220}, handle, 1, 2), expected);
    }

    void flippedRectangleIsNormalised()
    {
        // Crossed edges are swapped pairwise; a rectangle already in order comes back unchanged.
        QCOMPARE(normalised({300, 400, 100, 50}), (DragRect{100, 50, 300, 400}));
        QCOMPARE(normalised({1, 2, 3, 4}), (DragRect{1, 2, 3, 4}));
    }

    void handlePlacesRoundAnElement()
    {
        // A of a new skin, handles of 5 pixels at 15 twips a pixel.
        const auto p = handlePlaces(240, 600, 2175, 255, 75, 75, 15, 15);
        // Each middle handle lies halfway between its two corners, rounded half to even: (211 +
        // 2370) / 2 = 1290.5 gives 1290 and (571 + 810) / 2 = 690.5 gives 690.
        QCOMPARE(p[0], QPoint(211, 571));
        QCOMPARE(p[1], QPoint(1290, 571)); // 1290.5 to the even neighbour
        QCOMPARE(p[2], QPoint(2370, 571));
        QCOMPARE(p[3], QPoint(2370, 690)); // 690.5
        QCOMPARE(p[4], QPoint(2370, 810));
        QCOMPARE(p[5], QPoint(1290, 810));
        QCOMPARE(p[6], QPoint(211, 810));
        QCOMPARE(p[7], QPoint(211, 690));
    }

    void newSkinPlacesTheElements()
    {
        NoSwitch display;
        SkinCanvas canvas(&display, nullptr);
        canvas.show();
        QCOMPARE(canvas.element(SkinElement::A)->objectName(), "A");
        // A's 240, 600, 2175, 255 twips divided by 15 twips a pixel give 16, 40, 145, 17.
        QCOMPARE(canvas.element(SkinElement::A)->geometry(), QRect(16, 40, 145, 17));
        QCOMPARE(canvas.element(SkinElement::Messages)->objectName(), "Label2");
        QCOMPARE(canvas.element(SkinElement::Messages)->text(), " Messages");
        QCOMPARE(canvas.element(SkinElement::Money)->objectName(), "Label3");
        QCOMPARE(canvas.element(SkinElement::Money)->text(), " Money");
        QCOMPARE(canvas.element(SkinElement::LPhone)->text(), " Phone A Friend");
        QCOMPARE(canvas.findChild<QLabel *>("Label4")->text(), "  Options...");
        QCOMPARE(canvas.findChild<QLabel *>("Label5")->text(), "   Save...");
        QCOMPARE(canvas.findChild<QLabel *>("iBack")->pos(), QPoint(0, 29));
        QVERIFY(!handlesVisible(canvas));

        // refresh() must take up the layout's pictures: slot Five gives the 50/50 element a
        // pixmap, and iBack takes the Back picture's 64 × 48 size.
        canvas.layout().picture(SkinSlot::Five) =
            QImage(30, 20, QImage::Format_RGB32);
        canvas.layout().picture(SkinSlot::Back) = QImage(64, 48, QImage::Format_RGB32);
        canvas.refresh();
        QVERIFY(!canvas.element(SkinElement::L5050)->pixmap().isNull());
        QCOMPARE(canvas.findChild<QLabel *>("iBack")->size(), QSize(64, 48));
    }

    void moveByMouse()
    {
        NoSwitch display;
        SkinCanvas canvas(&display, nullptr);
        canvas.show();
        QVERIFY(QTest::qWaitForWindowExposed(&canvas));
        QLabel *a = canvas.element(SkinElement::A);
        // A press inside A selects it and starts a move at once, but the handles stay hidden until
        // the release.
        QTest::mousePress(a, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(canvas.dragState(), SkinCanvas::Drag::Moving);
        QCOMPARE(canvas.selected(), SkinElement::A);
        QVERIFY(!handlesVisible(canvas));
        QCOMPARE(handleColour(canvas, 0), QColor(Qt::white));
        // During the drag only the frame moves.
        QTest::mouseMove(&canvas, QPoint(16 + 5 + 100, 40 + 5 + 10));
        QCOMPARE(a->pos(), QPoint(16, 40));
        // A move of 100 by 10 pixels is 1500 by 150 twips on A's left and top; width and height
        // stay.
        QTest::mouseRelease(&canvas, Qt::LeftButton, {}, QPoint(16 + 5 + 100, 40 + 5 + 10));
        QCOMPARE(canvas.dragState(), SkinCanvas::Drag::Idle);
        const SkinRect r = canvas.layout().rect(SkinElement::A);
        QCOMPARE(r, (SkinRect{240 + 1500, 600 + 150, 2175, 255}));
        QCOMPARE(a->pos(), QPoint(116, 50));
        QVERIFY(handlesVisible(canvas));

        // Under the title strip.
        QTest::mousePress(a, Qt::LeftButton, {}, QPoint(5, 5));
        // A sits at 116, 50 after the first drag, so this press-and-drag raises it 45 pixels; the
        // check asks only that its top ends above 440 twips.
        QTest::mouseMove(&canvas, QPoint(121, 10));
        QTest::mouseRelease(&canvas, Qt::LeftButton, {}, QPoint(121, 10));
        QVERIFY(canvas.layout().rect(SkinElement::A).top < 440);

        // A press on the bare canvas clears the selection.
        QTest::mousePress(&canvas, Qt::LeftButton, {}, QPoint(700, 500));
        QVERIFY(!canvas.selected());
        QVERIFY(!handlesVisible(canvas));
    }

    void flipByHandleZero()
    {
        NoSwitch display;
        SkinCanvas canvas(&display, nullptr);
        canvas.show();
        QVERIFY(QTest::qWaitForWindowExposed(&canvas));
        QLabel *a = canvas.element(SkinElement::A);
        // Press and release at the same point only select A: the rect stays, and the handles
        // needed for the resize below appear.
        QTest::mousePress(a, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(&canvas, Qt::LeftButton, {}, QPoint(21, 45));
        QCOMPARE(canvas.layout().rect(SkinElement::A), (SkinRect{240, 600, 2175, 255}));
        QWidget *h0 = canvas.findChild<QWidget *>("picHandle0");
        QTest::mousePress(h0, Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(canvas.dragState(), SkinCanvas::Drag::Resizing);
        // Past the bottom-right corner (161, 57) to (200, 100).
        QTest::mouseMove(&canvas, QPoint(200, 100));
        QTest::mouseRelease(&canvas, Qt::LeftButton, {}, QPoint(200, 100));
        // Dragging the top-left corner past the opposite one crosses the edges, and the layout
        // stores the rectangle normalised: 161 and 57 pixels become left 2415 and top 855, while
        // 200 and 100 become the right and bottom at 3000 and 1500.
        QCOMPARE(canvas.layout().rect(SkinElement::A), (SkinRect{2415, 855, 3000 - 2415, 1500 - 855}));
    }

    void dragStopsAtTheCanvasEdge()
    {
        NoSwitch display;
        SkinCanvas canvas(&display, nullptr);
        canvas.show();
        QVERIFY(QTest::qWaitForWindowExposed(&canvas));
        QTest::mousePress(canvas.element(SkinElement::A), Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseMove(&canvas, QPoint(-300, canvas.height() + 300));
        const DragRect r = canvas.dragRect();
        // The pointer is held inside the canvas, at x 0 and y height − 1, and A keeps the 5-pixel
        // offset of the press, so its frame starts 5 pixels before each.
        QCOMPARE(r.left, -5);
        QCOMPARE(r.top, canvas.height() - 1 - 5);
        QTest::mouseRelease(&canvas, Qt::LeftButton, {}, QPoint(-300, canvas.height() + 300));
        // The frame's −5 pixels become −75 twips: the layout may hold a left edge off the canvas.
        QCOMPARE(canvas.layout().rect(SkinElement::A).left, -75);
    }

    void noStretchElementsMoveButDoNotResize()
    {
        NoSwitch display;
        SkinCanvas canvas(&display, nullptr);
        canvas.show();
        QVERIFY(QTest::qWaitForWindowExposed(&canvas));
        // These three elements keep their size: after selecting each, handle 3 shows grey instead
        // of the white of a resizable element, and a press on handle 4 starts no drag.
        for (SkinElement e : {SkinElement::L5050, SkinElement::Money, SkinElement::Messages}) {
            const SkinRect before = canvas.layout().rect(e);
            QTest::mousePress(canvas.element(e), Qt::LeftButton, {}, QPoint(3, 3));
            // Released at the press point, so the element is only selected, not moved.
            QTest::mouseRelease(&canvas, Qt::LeftButton, {}, canvas.element(e)->pos() + QPoint(3, 3));
            QCOMPARE(handleColour(canvas, 3), QColor(224, 224, 224));
            QTest::mousePress(canvas.findChild<QWidget *>("picHandle4"), Qt::LeftButton, {}, QPoint(2, 2));
            QCOMPARE(canvas.dragState(), SkinCanvas::Drag::Idle);
            QCOMPARE(canvas.layout().rect(e), before);
        }
    }

    // Shown scaled to a screen of 1.5 times the design size, a drag through
    // the host still moves the element by design pixels.
    void scaledCanvasDragsInDesignPixels()
    {
        ScalingDisplay display;
        auto *owned = new SkinCanvas(&display, nullptr); // it deletes itself when closed
        QPointer<SkinCanvas> alive = owned;
        SkinCanvas &canvas = *owned;
        // The canvas keeps its 800 × 600 design size; only the host is scaled.
        QCOMPARE(canvas.size(), QSize(800, 600));
        QPointer<DesignAreaHost> host = canvas.host();
        QVERIFY(host);
        canvas.showCanvas();
        QVERIFY(host->isVisible());
        host->setWindowState(Qt::WindowNoState);
        host->resize(1200, 900);
        // 1200 × 900 over 800 × 600 is 1.5; QTRY because the host's scale may follow the resize
        // only once events have run.
        QTRY_COMPARE(host->scale(), 1.5);
        QVERIFY(QTest::qWaitForWindowExposed(host));

        QWidget *view = host->viewport();
        const QPoint from(16 + 5, 40 + 5); // inside A
        // toHost turns a design point into the host point the viewport receives, so all mouse
        // input below goes through the scaling.
        QTest::mousePress(view, Qt::LeftButton, {}, host->toHost(from));
        QCOMPARE(canvas.selected(), SkinElement::A);
        QCOMPARE(canvas.dragState(), SkinCanvas::Drag::Moving);
        QTest::mouseMove(view, host->toHost(from + QPoint(60, 10)));
        QTest::mouseMove(view, host->toHost(from + QPoint(100, 10)));
        // The frame follows the last move, 100 design pixels right and 10 down: 16 + 100 and 40 +
        // 10, with A's 145 × 17 size kept.
        QCOMPARE(canvas.dragRect(), (DragRect{116, 50, 116 + 145, 50 + 17}));
        QTest::mouseRelease(view, Qt::LeftButton, {}, host->toHost(from + QPoint(100, 10)));
        QCOMPARE(canvas.dragState(), SkinCanvas::Drag::Idle);
        QCOMPARE(canvas.layout().rect(SkinElement::A), (SkinRect{240 + 1500, 600 + 150, 2175, 255}));

        // A handle resizes the same way: the right edge of A by 30 pixels.
        QWidget *h3 = canvas.findChild<QWidget *>("picHandle3");
        const QPoint grip = h3->geometry().center();
        QTest::mousePress(view, Qt::LeftButton, {}, host->toHost(grip));
        QCOMPARE(canvas.dragState(), SkinCanvas::Drag::Resizing);
        QTest::mouseMove(view, host->toHost(grip + QPoint(30, 0)));
        QTest::mouseRelease(view, Qt::LeftButton, {}, host->toHost(grip + QPoint(30, 0)));
        // Handle 3 is the middle of the right edge, so the left edge stays at the 1740 twips the
        // move gave it.
        QCOMPARE(canvas.layout().rect(SkinElement::A).left, 1740);
        // A host pixel is two thirds of a design pixel: the edge lands on
        // the design pixel under the cursor, give or take one.
        QVERIFY(qAbs(canvas.layout().rect(SkinElement::A).width - (grip.x() + 30 - 116) * 15) <= 15);

        // Closing the canvas takes the host with it.
        canvas.closeCanvas();
        // Both QPointers clear once the canvas and its host are deleted, and leave() has run once.
        QTRY_VERIFY(!alive);
        QVERIFY(!host);
        QCOMPARE(display.left, 1);
    }

    // Escape during a drag puts everything back as it was before the press
    // (the element, the selection, the handles); the release that follows
    // does nothing. Escape at rest does nothing at all. The canvas stays.
    // Shown scaled at a fractional scale, a drag repaints parts of the
    // canvas, and the handles then stand over the edges of the element let
    // go: the element's plain inside shows plain, without the seams of
    // those parts' edges, and the screen shows what one repaint of the
    // whole canvas shows.
    void scaledCanvasDragLeavesNoSeams_data()
    {
        // Neither size is a whole multiple of 800 × 600; the test checks that the scale it gets is
        // fractional, where rounding at part edges can show.
        QTest::addColumn<QSize>("screen");
        QTest::newRow("1280 x 1024") << QSize(1280, 1024);
        QTest::newRow("1024 x 768") << QSize(1024, 768);
    }
    void scaledCanvasDragLeavesNoSeams()
    {
        QFETCH(QSize, screen);
        ScalingDisplay display;
        auto *owned = new SkinCanvas(&display, nullptr);
        QPointer<SkinCanvas> alive = owned;
        // Runs on every way out of the test, also after a failed check, so the canvas and its host
        // do not outlive the row; alive is checked since the canvas may already be gone.
        auto closeIt = qScopeGuard([&] {
            if (alive)
                alive->closeCanvas();
        });
        QPointer<DesignAreaHost> host = owned->host();
        QVERIFY(host);
        owned->showCanvas();
        host->setWindowState(Qt::WindowNoState);
        host->resize(screen);
        QTRY_COMPARE(host->size(), screen);
        QVERIFY(QTest::qWaitForWindowExposed(host));
        QVERIFY(host->scale() != std::round(host->scale()));

        // Counts the paint events that reach the viewport and never swallows one, since the filter
        // returns false.
        int paints = 0;
        struct Count : QObject
        {
            int *n;
            explicit Count(int *to) : n(to) {}
            bool eventFilter(QObject *, QEvent *e) override
            {
                *n += e->type() == QEvent::Paint;
                return false;
            }
        } count(&paints);
        QWidget *view = host->viewport();
        view->installEventFilter(&count);
        // Waits after each action until at least one more paint has reached the viewport, so every
        // move is painted on its own instead of Qt folding several updates into one.
        const auto step = [&](const std::function<void()> &act) {
            const int before = paints;
            act();
            QVERIFY(QTest::qWaitFor([&] { return paints > before; }));
        };
        // C, dragged up over A and back down in small steps, then let go.
        const QPoint from = owned->element(SkinElement::C)->geometry().center();
        step([&] { QTest::mousePress(view, Qt::LeftButton, {}, host->toHost(from)); });
        QCOMPARE(owned->dragState(), SkinCanvas::Drag::Moving);
        for (int i = 1; i <= 12; ++i)
            step([&] { QTest::mouseMove(view, host->toHost(from + QPoint(i * 3, -i * 5))); });
        for (int i = 11; i >= 6; --i)
            step([&] { QTest::mouseMove(view, host->toHost(from + QPoint(i * 3, -i * 5))); });
        step([&] { QTest::mouseRelease(view, Qt::LeftButton, {}, host->toHost(from + QPoint(18, -30))); });
        QCOMPARE(owned->dragState(), SkinCanvas::Drag::Idle);

        // Grabs what the screen shows of the host window, not what the widget would paint now.
        const auto shown = [&] { return QGuiApplication::primaryScreen()->grabWindow(host->winId()).toImage(); };
        const QImage afterDrag = shown();
        QVERIFY(owned->findChild<QWidget *>("picHandle3")->isVisible());
        // C's right part, clear of its text and its handles.
        const QRect c = owned->element(SkinElement::C)->geometry();
        // Runs from 10 pixels right of C's centre and 3 inside its top to 10 inside its right and
        // 3 inside its bottom, mapped into host pixels; every pixel there must equal the one at
        // its centre.
        const QRect inside(host->toHost(QPoint(c.center().x() + 10, c.top() + 3)),
                           host->toHost(QPoint(c.right() - 10, c.bottom() - 3)));
        const QRgb plain = afterDrag.pixel(inside.center());
        int stains = 0;
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                stains += afterDrag.pixel(x, y) != plain;
        QCOMPARE(stains, 0);

        // repaint() paints the whole viewport at once; that grab is the picture the one after the
        // drag must match.
        view->repaint();
        const QImage whole = shown();
        QCOMPARE(afterDrag.size(), screen);
        // Scaling may round a blend one step apart; a seam stands out.
        const auto apart = [](QRgb a, QRgb b) {
            return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                             std::abs(qBlue(a) - qBlue(b))});
        };
        int seams = 0;
        for (int y = 0; y < whole.height(); ++y)
            for (int x = 0; x < whole.width(); ++x)
                seams += apart(afterDrag.pixel(x, y), whole.pixel(x, y)) > 2;
        QCOMPARE(seams, 0);
    }

    void escapeCancelsADragAndNothingElse_data()
    {
        QTest::addColumn<QString>("selectFirst"); // element selected before, "" for none
        QTest::addColumn<QString>("press");       // an element, or "picHandleN"
        QTest::addColumn<bool>("drag");           // false: Escape at rest
        QTest::newRow("at rest, A selected") << "A" << "" << false;
        QTest::newRow("moving A, B selected") << "B" << "A" << true;
        QTest::newRow("moving A, nothing selected") << "" << "A" << true;
        // l5050 is the 50/50 element's objectName; the handle rows select A first so the handles
        // stand round A.
        QTest::newRow("moving the 50/50 button, A selected") << "A" << "l5050" << true;
        QTest::newRow("resizing A by its corner") << "A" << "picHandle4" << true;
        QTest::newRow("resizing A by its left edge") << "A" << "picHandle7" << true;
    }
    void escapeCancelsADragAndNothingElse()
    {
        QFETCH(QString, selectFirst);
        QFETCH(QString, press);
        QFETCH(bool, drag);
        NoSwitch display;
        QPointer<SkinCanvas> canvas = new SkinCanvas(&display, nullptr);
        canvas->show();
        QVERIFY(QTest::qWaitForWindowExposed(canvas));
        if (!selectFirst.isEmpty()) {
            auto *first = canvas->findChild<QLabel *>(selectFirst);
            QTest::mousePress(first, Qt::LeftButton, {}, QPoint(3, 3));
            // Press and release at the same point select the element without moving it.
            QTest::mouseRelease(canvas, Qt::LeftButton, {}, first->pos() + QPoint(3, 3));
        }
        // A copy, so whatever the drag does to the canvas's layout cannot reach it.
        const SkinLayout before = canvas->layout();
        const std::optional<SkinElement> selected = canvas->selected();
        const HandleState handles = handleState(*canvas);

        if (drag) {
            auto *pressed = canvas->findChild<QWidget *>(press);
            QTest::mousePress(pressed, Qt::LeftButton, {}, QPoint(2, 2));
            QVERIFY(canvas->dragState() != SkinCanvas::Drag::Idle);
            // 120 by 70 pixels past the pressed widget's centre, far enough for the drag to have
            // changed something Escape must undo.
            const QPoint to = centreOf(pressed) + QPoint(120, 70);
            QTest::mouseMove(canvas, to);
            QTest::keyClick(canvas, Qt::Key_Escape);
            QVERIFY(canvas);
            QCOMPARE(canvas->dragState(), SkinCanvas::Drag::Idle);
            // The release after Escape must not finish the cancelled drag.
            QTest::mouseRelease(canvas, Qt::LeftButton, {}, to);
        } else {
            QTest::keyClick(canvas, Qt::Key_Escape);
        }
        QVERIFY(canvas);
        QVERIFY(canvas->isVisible());
        // No leave(): Escape must not close the canvas.
        QCOMPARE(display.left, 0);
        QCOMPARE(canvas->dragState(), SkinCanvas::Drag::Idle);
        QCOMPARE(canvas->layout().rects, before.rects);
        QCOMPARE(canvas->selected(), selected);
        QCOMPARE(handleState(*canvas), handles);
        // Each label must sit at its rect divided by 15; for A that is 240 / 15 = 16 and 600 / 15
        // = 40.
        for (int i = 0; i < SkinElementCount; ++i)
            QCOMPARE(canvas->element(SkinElement(i))->geometry(),
                     QRect(before.rects[size_t(i)].left / 15, before.rects[size_t(i)].top / 15,
                           before.rects[size_t(i)].width / 15, before.rects[size_t(i)].height / 15));
        // The canvas was never closed, so the test deletes it.
        delete canvas;
    }

    // Neither Escape nor a close request from outside ends the canvas, also
    // where it is shown scaled in its host; the cross still does.
    void onlyTheCrossCloses_data()
    {
        QTest::addColumn<bool>("scaled");
        QTest::newRow("full screen") << false;
        QTest::newRow("scaled") << true;
    }
    void onlyTheCrossCloses()
    {
        QFETCH(bool, scaled);
        NoSwitch fixed;
        ScalingDisplay scaling;
        // Both displays are NoSwitch, so one reference serves both rows and reads left the same
        // way.
        NoSwitch &display = scaled ? scaling : fixed;
        QPointer<SkinCanvas> canvas = new SkinCanvas(&display, nullptr);
        canvas->showCanvas();
        // Scaled, the window a user would close is the host; otherwise it is the canvas itself.
        QWidget *window = scaled ? static_cast<QWidget *>(canvas->host()) : canvas.data();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // Scaled, keys reach the canvas through the host's viewport, so Escape goes there.
        QTest::keyClick(scaled ? canvas->host()->viewport() : window, Qt::Key_Escape);
        // close() returns false when the window refuses the request.
        QVERIFY(!window->close());
        QCoreApplication::processEvents();
        QVERIFY(canvas);
        QVERIFY(canvas->isVisible());
        QVERIFY(window->isVisible());
        QCOMPARE(display.left, 0);
        // Label1 is the strip's cross, the one way this test ends the canvas.
        QTest::mouseClick(canvas->findChild<QLabel *>("Label1"), Qt::LeftButton);
        QTRY_VERIFY(!canvas);
        QCOMPARE(display.left, 1);
    }

    // A picture element whose size differs from its picture's (a skin file
    // may say so) shows on the canvas exactly the picture the save writes,
    // which the game shows at its own size.
    void pictureElementsShowWhatTheGameWill_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("elementTwips");
        QTest::addColumn<QSize>("shown");
        // Shown size is the element's twips over 15 when set: 1500 × 900 gives 100 × 60 and 450 ×
        // 600 gives 30 × 40, whatever the picture's size; a width of 0 leaves the picture's own 20
        // × 10.
        QTest::newRow("50/50 larger than its picture") << int(SkinSlot::Five) << QSize(40, 30) << QSize(1500, 900)
                                                        << QSize(100, 60);
        QTest::newRow("ladder smaller than its picture") << int(SkinSlot::Money) << QSize(60, 80) << QSize(450, 600)
                                                          << QSize(30, 40);
        QTest::newRow("phone of its picture's size") << int(SkinSlot::Phone) << QSize(33, 21) << QSize(495, 315)
                                                      << QSize(33, 21);
        QTest::newRow("audience without a width") << int(SkinSlot::Aud) << QSize(20, 10) << QSize(0, 150)
                                                   << QSize(20, 10);
    }
    void pictureElementsShowWhatTheGameWill()
    {
        QFETCH(int, slot);
        QFETCH(QSize, picture);
        QFETCH(QSize, elementTwips);
        QFETCH(QSize, shown);
        NoSwitch display;
        QPointer<SkinCanvas> canvas = new SkinCanvas(&display, nullptr);
        SkinLayout &layout = canvas->layout();
        // Each lifeline slot gets its own 10 × 10 pattern first; the tested slot is then
        // overwritten at the row's size with seed 9.
        for (SkinSlot lifeline : {SkinSlot::Five, SkinSlot::Aud, SkinSlot::Phone})
            layout.picture(lifeline) = kit::pattern(10, 10, int(lifeline));
        layout.picture(SkinSlot(slot)) = kit::pattern(picture.width(), picture.height(), 9);
        // Dereferenced, so each row's slot must size an element.
        const SkinElement element = *skinElementSizedBy(SkinSlot(slot));
        // The twips fit int16_t; the largest row value is 1500.
        layout.rect(element).width = int16_t(elementTwips.width());
        layout.rect(element).height = int16_t(elementTwips.height());
        canvas->refresh();
        canvas->show();
        QVERIFY(QTest::qWaitForWindowExposed(canvas));
        QLabel *label = canvas->element(element);
        QCOMPARE(label->size(), shown);
        // The element keeps its place: left and top in twips over 15.
        QCOMPARE(label->pos(), QPoint(layout.rect(element).left / 15, layout.rect(element).top / 15));

        QTemporaryDir dir;
        // The saved picture for the slot, read back from disk, must have the size shown on the
        // canvas.
        QCOMPARE(saveSkinPictures(layout, dir.filePath("s")).kind, SaveOutcome::Saved);
        const QImage saved = loadSkinPicture(skinPicturePath(dir.filePath("s"), SkinSlot(slot))).image;
        QCOMPARE(saved.size(), shown);
        // Both sides are converted to RGB32 so QCOMPARE weighs pixels and not pixel formats.
        const QImage onCanvas = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(onCanvas, saved.convertToFormat(QImage::Format_RGB32));
        delete canvas;
    }

    void closeCrossSwitchesBack()
    {
        NoSwitch display;
        auto *canvas = new SkinCanvas(&display, nullptr);
        QPointer<SkinCanvas> alive = canvas;
        canvas->show();
        // A click on quithold ends the canvas as the cross does elsewhere: it is deleted and
        // leave() runs once.
        QTest::mouseClick(canvas->findChild<QLabel *>("quithold"), Qt::LeftButton);
        QTRY_VERIFY(!alive);
        QCOMPARE(display.left, 1);
    }
};

QTEST_MAIN(TestSkinEditCanvas)
#include "tst_skinedit_canvas.moc"
