#include "focusring.h"
#include "designareahost.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include <cmath>

using orv::FocusRing;
using orv::ringColourOver;

namespace {

double luminance(QColor c)
{
    auto ch = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * ch(c.redF()) + 0.7152 * ch(c.greenF()) + 0.0722 * ch(c.blueF());
}

double contrast(QColor a, QColor b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A window painted in one colour, as a skin's backdrop would be.
class Backdrop : public QWidget
{
public:
    explicit Backdrop(QColor colour) : m_colour(colour) {}

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), m_colour); }

private:
    QColor m_colour;
};

} // namespace

class TestFocusRing : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { m_ring = FocusRing::installOnApplication(); }

    void colourStandsOut_data()
    {
        QTest::addColumn<QColor>("background");
        QTest::newRow("white") << QColor(Qt::white);
        QTest::newRow("black") << QColor(Qt::black);
        QTest::newRow("skin blue") << QColor(0, 0, 128);
        QTest::newRow("orange") << QColor(255, 153, 0);
        QTest::newRow("mid grey") << QColor(119, 119, 119);
        QTest::newRow("magenta") << QColor(255, 0, 255);
    }
    void colourStandsOut()
    {
        QFETCH(QColor, background);
        QImage under(20, 20, QImage::Format_RGB32);
        under.fill(background);
        QVERIFY2(contrast(ringColourOver(under), background) >= 4.5,
                 qPrintable(ringColourOver(under).name()));
    }

    // Only the band the ring covers counts, not the control inside it.
    void onlyTheBandCounts()
    {
        QImage under(40, 40, QImage::Format_RGB32);
        under.fill(Qt::black);
        QPainter(&under).fillRect(2, 2, 36, 36, Qt::white);
        QCOMPARE(ringColourOver(under, 2), QColor(Qt::white));
        QCOMPARE(ringColourOver(under), QColor(Qt::black));
    }

    // Tab shows the ring around the new focus, drawn in a colour that stands
    // out from the backdrop; a mouse press hides it, the keyboard brings it
    // back; it follows a control that moves.
    void keyboardShowsMouseHides_data()
    {
        QTest::addColumn<QColor>("backdrop");
        QTest::newRow("dark skin") << QColor(0, 0, 64);
        QTest::newRow("light skin") << QColor(240, 240, 200);
    }
    void keyboardShowsMouseHides()
    {
        QFETCH(QColor, backdrop);
        Backdrop window(backdrop);
        window.resize(300, 200);
        auto *first = new QPushButton(QStringLiteral("One"), &window);
        first->setGeometry(20, 20, 100, 30);
        auto *second = new QPushButton(QStringLiteral("Two"), &window);
        second->setGeometry(20, 100, 100, 30);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        first->setFocus();
        QApplication::processEvents();
        // A mouse press first: the player has not used the keyboard yet.
        QTest::mouseClick(first, Qt::LeftButton);
        QApplication::processEvents();
        QVERIFY(!m_ring->ring());
        const QImage before = window.grab().toImage();

        QTest::keyClick(&window, Qt::Key_Tab);
        QVERIFY(second->hasFocus());
        QTRY_VERIFY(m_ring->ring());
        QCOMPARE(m_ring->ring()->geometry(), second->geometry().adjusted(-2, -2, 2, 2));
        const QImage after = window.grab().toImage();
        QVERIFY(before != after);
        const QColor drawn = after.pixelColor(second->geometry().topLeft() - QPoint(1, 1));
        QVERIFY2(contrast(drawn, backdrop) >= 4.5, qPrintable(drawn.name()));
        QCOMPARE(after.pixelColor(second->geometry().left() - 1, second->geometry().center().y()), drawn);

        second->move(150, 60);
        QTRY_COMPARE(m_ring->ring()->geometry(), second->geometry().adjusted(-2, -2, 2, 2));

        QTest::mouseClick(first, Qt::LeftButton);
        QTRY_VERIFY(!m_ring->ring());
        QTest::keyClick(&window, Qt::Key_Tab);
        QTRY_VERIFY(m_ring->ring());
        QTest::keyClick(&window, Qt::Key_Shift); // a modifier alone is not a use of the keyboard
    }

    // Inside the scaling host the focus travels through the host's proxy;
    // the ring still finds the control and is drawn, scaled, where it is.
    void insideScalingHost()
    {
        Backdrop content(QColor(0, 0, 64));
        content.resize(800, 600);
        auto *first = new QLineEdit(&content);
        first->setGeometry(100, 100, 200, 24);
        auto *second = new QLineEdit(&content);
        second->setGeometry(100, 300, 200, 24);
        orv::DesignAreaHost host(&content);
        host.setWindowPlace(QRect(0, 0, 1200, 900));
        host.showInWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        first->setFocus();
        QTest::keyClick(host.viewport(), Qt::Key_Tab);
        QTRY_VERIFY(second->hasFocus());
        QTRY_VERIFY(m_ring->ring());
        QCOMPARE(m_ring->ring()->parentWidget(), &content);
        QCOMPARE(m_ring->ring()->geometry(), second->geometry().adjusted(-2, -2, 2, 2));
        const QImage shown = host.viewport()->grab().toImage();
        const QPoint corner = host.toHost(second->geometry().topLeft() - QPoint(1, 1)) / host.viewport()->devicePixelRatioF();
        QVERIFY2(contrast(shown.pixelColor(corner), QColor(0, 0, 64)) >= 4.5, qPrintable(shown.pixelColor(corner).name()));
    }

    // The control a hosted window had focused before its host showed gets
    // the ring once a key is pressed, though the focus event went to the
    // host's view.
    void focusHeldBeforeTheHostShows()
    {
        Backdrop content(QColor(0, 0, 64));
        // The mouse was the last used: no ring until a key.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(&content, &press);
        QVERIFY(!m_ring->keyboardInUse());
        content.resize(800, 600);
        auto *field = new QLineEdit(&content);
        field->setGeometry(100, 100, 200, 24);
        field->setFocus();
        orv::DesignAreaHost host(&content);
        host.setWindowPlace(QRect(0, 0, 1000, 750));
        host.showInWindow();
        host.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&host));
        QTRY_VERIFY(field->hasFocus());
        QTest::keyClick(host.viewport(), Qt::Key_F9);
        QTRY_VERIFY(m_ring->ring());
        QCOMPARE(m_ring->ring()->parentWidget(), &content);
        QCOMPARE(m_ring->ring()->geometry(), field->geometry().adjusted(-2, -2, 2, 2));
    }

private:
    FocusRing *m_ring = nullptr;
};

QTEST_MAIN(TestFocusRing)
#include "tst_common_focusring.moc"
