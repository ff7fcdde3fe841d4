// The default skin's money ladder reads well: every text of every row
// stands out from what lies behind it by a contrast of at least 4.5 : 1
// (the WCAG level for text of its size), measured in the picture the
// default skin writes.
#include "builtinpictures.h"
#include "defaultskin.h"
#include "skinfile.h"

#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace orv;

namespace {

// Relative luminance of a colour in sRGB.
double luminance(QRgb c)
{
    const auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The ladder picture as the default skin writes it into a program folder.
QImage writtenLadder()
{
    QTemporaryDir home;
    if (!home.isValid() || !writeDefaultSkin(home.path()))
        return {};
    SkinLayout layout;
    if (!readSkin(defaultSkinPath(home.path()), &layout))
        return {};
    return layout.picture(SkinSlot::Money).convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestLadderContrast : public QObject
{
    Q_OBJECT

    QImage m_ladder;
    QImage m_behind;
    QList<LadderText> m_texts;

    // The text of a level that lies at a pixel.
    const LadderText *textAt(int x, int y) const
    {
        for (const LadderText &t : m_texts)
            if (t.box.contains(x, y))
                return &t;
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        m_ladder = writtenLadder();
        m_behind = builtinLadderWithoutTexts().convertToFormat(QImage::Format_RGB32);
        m_texts = builtinLadderTexts();
        QVERIFY(!m_ladder.isNull());
        QCOMPARE(m_ladder.size(), m_behind.size());
        QCOMPARE(m_texts.size(), 30); // a level and an amount on each row
    }

    // The ladder is its text-free picture with the texts written in their
    // places: what is measured as behind a text is what the skin shows.
    void textsAreAllThatDiffers()
    {
        int written = 0;
        for (int y = 0; y < m_ladder.height(); ++y)
            for (int x = 0; x < m_ladder.width(); ++x)
                if (m_ladder.pixel(x, y) != m_behind.pixel(x, y)) {
                    QVERIFY2(textAt(x, y), qPrintable(QStringLiteral("a change outside the texts at %1, %2").arg(x).arg(y)));
                    ++written;
                }
        QVERIFY(written > 0);
    }

    // Each row's texts, the plain rows, the banded ones and the top prize
    // in white: the worst pixel behind a text decides.
    void everyRowReads_data()
    {
        QTest::addColumn<int>("level");
        for (int level = 15; level >= 1; --level)
            QTest::newRow(qPrintable(QStringLiteral("level %1%2").arg(level).arg(
                level == 15 ? QStringLiteral(", top prize") : level % 2 == 0 ? QStringLiteral(", banded") : QString())))
                << level;
    }
    void everyRowReads()
    {
        QFETCH(int, level);
        for (const LadderText &t : std::as_const(m_texts)) {
            if (t.level != level)
                continue;
            const QRect box = t.box.intersected(m_ladder.rect());
            int glyphPixels = 0;
            double worst = 21;
            for (int y = box.top(); y <= box.bottom(); ++y)
                for (int x = box.left(); x <= box.right(); ++x) {
                    if (m_ladder.pixel(x, y) == m_behind.pixel(x, y))
                        continue;
                    ++glyphPixels;
                    worst = std::min(worst, contrast(t.ink.rgb(), m_behind.pixel(x, y)));
                }
            // Each text is written, with its strokes, where it belongs.
            QVERIFY2(glyphPixels >= 10 * t.text.size(), qPrintable(t.text));
            QVERIFY2(worst >= 4.5, qPrintable(QStringLiteral("\"%1\" has a contrast of %2 : 1")
                                                  .arg(t.text)
                                                  .arg(worst, 0, 'f', 2)));
        }
    }
};

QTEST_MAIN(TestLadderContrast)
#include "tst_skinning_laddercontrast.moc"
