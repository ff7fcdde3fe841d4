// Labels that do their costly part (measuring text, fetching an icon) when
// first shown: once shown they look as if it had been done at once.
#include "fitlabel.h"
#include "pixmaplater.h"

#include <QApplication>
#include <QStyle>
#include <QTest>
#include <functional>

using namespace orv;

using SizeRule = std::function<QSize(const QSize &)>;
// Registers the std::function type with Qt's meta-type system, which addColumn<SizeRule> and
// QFETCH need to store and fetch it in the data table.
Q_DECLARE_METATYPE(SizeRule)

class TestLazyLabels : public QObject
{
    Q_OBJECT
private slots:
    // Each row gives the text, a point size, an optional rule handed to setSizeRule, and a
    // function that turns the eagerly measured label's size into the expected one. For example, if
    // the eager label measures 80 × 30, the "wide" row expects 267 × 30.
    void fitLabelTakesItsSizeWhenShown_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("points");
        QTest::addColumn<SizeRule>("rule");
        QTest::addColumn<SizeRule>("expected"); // from the eagerly measured size
        // An empty std::function marks rows that never call setSizeRule, so the label must take
        // the text's own size.
        const SizeRule none;
        const SizeRule same = [](const QSize &s) { return s; };
        const SizeRule wide = [](const QSize &s) { return QSize(267, s.height()); };
        const SizeRule fixed = [](const QSize &) { return QSize(377, 25); };
        // Keeps at least 305 pixels of width and fixes the height at 41. An eager width of 40
        // gives 305 × 41, while an eager width of 500 gives 500 × 41.
        const SizeRule atLeast = [](const QSize &s) { return QSize(std::max(305, s.width()), 41); };
        QTest::newRow("text's size") << "Program Options:" << 8 << none << same;
        QTest::newRow("large face") << "Are you sure you want to quit?" << 16 << none << same;
        QTest::newRow("width kept, text's height") << "Question " << 16 << wide << wide;
        QTest::newRow("fixed size") << "Orvanta 2001" << 16 << fixed << fixed;
        QTest::newRow("at least, text wider") << QString(60, QLatin1Char('W')) << 16 << atLeast << atLeast;
        QTest::newRow("at least, text narrower") << "Yes" << 8 << atLeast << atLeast;
    }
    // The reference is a plain QLabel sized with adjustSize() straight away; the FitLabel is only
    // checked after its window has been exposed.
    void fitLabelTakesItsSizeWhenShown()
    {
        QFETCH(QString, text);
        QFETCH(int, points);
        QFETCH(SizeRule, rule);
        QFETCH(SizeRule, expected);
        QFont font = QApplication::font();
        font.setPointSize(points);
        QWidget eagerWindow; // a child, as a top level is kept within the screen
        auto *eager = new QLabel(text, &eagerWindow);
        eager->setFont(font);
        eager->adjustSize();

        QWidget window;
        window.resize(800, 200);
        auto *lazy = new FitLabel(text, &window);
        lazy->setFont(font);
        lazy->move(10, 20);
        // Only rows with a rule call setSizeRule; an empty std::function would throw if it were
        // called.
        if (rule)
            lazy->setSizeRule(rule);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The same expected function is applied to the eager size, so rule rows check the rule's
        // output and not the raw text size.
        QCOMPARE(lazy->size(), expected(eager->size()));
        QCOMPARE(lazy->pos(), QPoint(10, 20));
        // Once: a later text keeps the size, as a label measured at creation would.
        lazy->setText(text + text);
        // Hiding and showing again must not measure again, even though the text has doubled since
        // the first show.
        lazy->hide();
        lazy->show();
        QCOMPARE(lazy->size(), expected(eager->size()));
    }

    // Before the first show the label has no pixmap; afterwards it holds the style's warning icon
    // at 32 × 32.
    void iconLabelFetchesTheIconWhenShown()
    {
        QWidget window;
        auto *icon = new QLabel(&window);
        setStandardIconWhenShown(icon, QStyle::SP_MessageBoxWarning, 32);
        icon->setGeometry(5, 5, 32, 32);
        QVERIFY(icon->pixmap().isNull());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!icon->pixmap().isNull());
        const QImage expected = window.style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32).toImage();
        // Both images are converted to ARGB32 so that the two pixmaps' native formats do not
        // decide the comparison.
        QCOMPARE(icon->pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
                 expected.convertToFormat(QImage::Format_ARGB32));
    }

    // A drawn picture is drawn once, when the label first shows; a later
    // picture replaces one still waiting.
    void pixmapDrawnWhenShown()
    {
        QWidget window;
        auto *label = new QLabel(&window);
        label->setGeometry(5, 5, 20, 20);
        int draws = 0;
        // Makes a drawer that counts each call through the captured reference and returns a 20 ×
        // 20 pixmap filled with the colour.
        const auto draw = [&draws](QColor colour) {
            return [&draws, colour] {
                ++draws;
                QPixmap p(20, 20);
                p.fill(colour);
                return p;
            };
        };
        setPixmapWhenShown(label, draw(Qt::red));
        // The blue drawer replaces the red one before the label is shown; draws stays 0 because
        // neither drawer runs yet.
        setPixmapWhenShown(label, draw(Qt::blue));
        QCOMPARE(draws, 0);
        QVERIFY(label->pixmap().isNull());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(draws, 1);
        // A blue pixel shows that the later drawer is the one that ran.
        QCOMPARE(label->pixmap().toImage().pixelColor(3, 3), QColor(Qt::blue));
        label->hide();
        label->show();
        // A second show draws nothing more.
        QCOMPARE(draws, 1);
    }
};

// QTEST_MAIN builds a QApplication here, which the widgets need.
QTEST_MAIN(TestLazyLabels)
#include "tst_common_lazylabels.moc"
