// Bold text is bold: each family the programs use, drawn regular and bold,
// as the windows draw their labels.
#include "fonts.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QtTest>

namespace {

struct Drawn
{
    QImage image;
    int ink = 0; // darkness summed over the pixels
};

Drawn draw(const QString &family, bool bold)
{
    Drawn d;
    d.image = QImage(240, 40, QImage::Format_RGB32);
    d.image.fill(Qt::white);
    QPainter p(&d.image);
    p.setFont(orv::pointFont(family, 8.25, bold));
    p.setPen(Qt::black);
    p.drawText(4, 28, QStringLiteral("Is this your final answer?"));
    p.end();
    for (int y = 0; y < d.image.height(); ++y)
        for (int x = 0; x < d.image.width(); ++x)
            d.ink += 255 - qGray(d.image.pixel(x, y));
    return d;
}

} // namespace

class TestFonts : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { orv::registerFonts(); }

    void boldIsBold_data()
    {
        QTest::addColumn<QString>("family");
        for (const char *f : {"Tahoma", "Verdana", "Trebuchet MS"})
            QTest::newRow(f) << QString::fromLatin1(f);
    }
    void boldIsBold()
    {
        QFETCH(QString, family);
        const Drawn regular = draw(family, false), bold = draw(family, true);
        QVERIFY(regular.ink > 0);
        QVERIFY(bold.image != regular.image);
        // Heavier strokes, not just wider spacing: clearly more ink.
        QVERIFY2(bold.ink > regular.ink * 13 / 10,
                 qPrintable(QStringLiteral("regular %1, bold %2").arg(regular.ink).arg(bold.ink)));
    }

    // Tahoma is the packaged Tahoma, not the fallback.
    void tahomaIsTahoma()
    {
        const QImage tahoma = draw(QStringLiteral("Tahoma"), false).image;
        const QImage dejavu = draw(QStringLiteral("DejaVu Sans"), false).image;
        QVERIFY(tahoma != dejavu);
        QCOMPARE(QFontInfo(orv::pointFont(QStringLiteral("Tahoma"), 8.25, true)).family(), QString("Tahoma"));
    }
};

QTEST_MAIN(TestFonts)
#include "tst_common_fonts.moc"
