#include "defaultskin.h"
#include "gamedesign.h"
#include "gametestkit.h"
#include "gamewidgets.h"
#include "geometry.h"
#include "gradient.h"
#include "inifile.h"
#include "interruptedsave.h"
#include "skinapplier.h"
#include "skinfile.h"

#include <QLineEdit>

#include <fcntl.h>
#include <sys/stat.h>

using namespace orv;

namespace {

// Records each call of the recovery and answers from a script; an empty
// answer list ends the program.
class ScriptedRecovery : public SkinRecovery
{
public:
    std::optional<QString> chooseSkin(const QString &path) override
    {
        shown << path;
        cursorWhenShown << (QGuiApplication::overrideCursor() != nullptr);
        if (answers.isEmpty())
            return std::nullopt;
        const QString answer = answers.takeFirst();
        return answer == QLatin1String("<unchanged>") ? path : answer; // OK without typing
    }
    QStringList shown;
    QList<bool> cursorWhenShown;
    QStringList answers;
};

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QImage pictureOf(QWidget *w, const char *property) { return w->property(property).value<QImage>(); }

} // namespace

class TestSkinApply : public QObject
{
    Q_OBJECT

    // One game screen in its host, the skin box and the applier.
    struct Screen
    {
        kit::Rig rig;
        QLineEdit *skin = nullptr;
        ScriptedRecovery recovery;
        std::unique_ptr<SkinApplier> applier;

        explicit Screen(const QByteArray &set = {})
        {
            if (!set.isEmpty())
                rig.writeSet(QStringLiteral("Alpha"), set);
            rig.start();
            ensureSkinControls(&rig.host);
            skin = new QLineEdit(&rig.host);
            skin->setObjectName(QStringLiteral("Skin"));
            skin->hide();
            applier = std::make_unique<SkinApplier>(&rig.host, skin, &recovery);
        }
        template <typename T = QWidget>
        T *w(const char *name) const
        {
            T *c = rig.host.findChild<T *>(QString::fromLatin1(name));
            if (!c)
                qWarning("no control %s", name);
            return c;
        }
        bool apply(const QString &path)
        {
            skin->setText(path);
            return applier->InitSkins();
        }
    };

    QTemporaryDir m_dir;
    QString m_default;
    QImage m_back; // the default background as the game reads it

    // A copy of the default skin under another name, its file changed by edit.
    QString variant(const QString &name, const std::function<void(QByteArray &)> &edit = {})
    {
        const QString path = m_dir.filePath(name + QStringLiteral(".osf"));
        const QString base = *skinBase(path);
        for (int i = 0; i < SkinSlotCount; ++i) {
            const QString to = skinPicturePath(base, SkinSlot(i));
            QFile::remove(to);
            QFile::copy(skinPicturePath(*skinBase(m_default), SkinSlot(i)), to);
        }
        QByteArray text = readAll(m_default);
        if (edit)
            edit(text);
        writeAll(path, text);
        return path;
    }

    static void setValue(QByteArray &text, const char *section, const char *key, const char *value)
    {
        orv::IniText ini(text);
        QVERIFY(ini.apply({{QString::fromLatin1(section), QString::fromLatin1(key), QString::fromLatin1(value)}}));
        QVERIFY(ini.fileBytes(&text));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(writeDefaultSkin(m_dir.path()));
        m_default = defaultSkinPath(m_dir.path());
        m_back = loadSkinPicture(skinPicturePath(*skinBase(m_default), SkinSlot::Back)).image;
        QCOMPARE(m_back.size(), QSize(800, 571));
    }

    void defaultSkinDressesTheScreen()
    {
        Screen s;
        QVERIFY(s.apply(m_default));
        QVERIFY(s.recovery.shown.isEmpty());
        QCOMPARE(s.skin->text(), m_default);
        QVERIFY(s.w("famOrva")->isVisible());
        QVERIFY(!QGuiApplication::overrideCursor());

        // Pictures: both copies of the background, the buttons from the files.
        QCOMPARE(pictureOf(s.w("backBack"), "picture"), m_back);
        QCOMPARE(pictureOf(s.w("dropTarget"), "picture"), m_back);
        QCOMPARE(s.w("backBack")->pos(), QPoint(0, 29));
        const QString base = *skinBase(m_default);
        QCOMPARE(s.w<UsrPicBox>("PplOn")->picture(), loadSkinPicture(skinPicturePath(base, SkinSlot::AudRoll)).image);
        QCOMPARE(s.w<UsrPicBox>("moneyDrop")->maskPicture(),
                 loadSkinPicture(skinPicturePath(base, SkinSlot::Money)).image);

        // Geometry: the design of the screen.
        QCOMPARE(s.w("Five")->pos(), design::FivePos);
        QCOMPARE(s.w("FiveOn")->pos(), design::FivePos);
        QCOMPARE(s.w("ppl")->pos(), design::PplPos);
        QCOMPARE(s.w("PhoneOn")->pos(), design::PhonePos);
        QCOMPARE(s.w("moneyDrop")->pos(), design::MoneyPos);
        QCOMPARE(s.w("Question")->geometry(), design::QuestionRect);
        QCOMPARE(s.w("c")->geometry(), design::AnswerRects[2]);
        for (const char *panel : {"famMain", "Sure", "Correct", "Wrong", "Winner", "TimerFrame", "llPhoneFrame",
                                  "llPplFrame", "ErrInQSet"})
            QCOMPARE(s.w(panel)->geometry(), design::MessagesRect);

        // Colours: back colour on panels and labels, text colour on 41.
        const QColor back(14, 16, 58);
        QCOMPARE(s.w("famOrva")->palette().color(QPalette::Window), back);
        QCOMPARE(s.w("Sure")->palette().color(QPalette::Window), back);
        QVERIFY(s.w("Sure")->autoFillBackground());
        QVERIFY(!s.w("Label2")->autoFillBackground());
        for (const char *name : {"Label2", "Label3", "CorLabel", "TimeNum2", "TimeNum3", "TimeNum4", "d", "Four"})
            QCOMPARE(s.w(name)->palette().color(QPalette::WindowText), QColor(Qt::white));

        // Final answer: Yes ends half its width left of the centre line (220),
        // No starts half its width right of it; twins on the same edges.
        QCOMPARE(s.w("Yes")->x(), 60);  // |220 - 53.5 - 107| = 59.5, half to even
        QCOMPARE(s.w("YesOn")->x(), 60);
        QCOMPARE(s.w("no")->x(), 276); // 220 + 55.5
        QCOMPARE(s.w("noon")->x(), 276);
        QCOMPARE(s.w("Restartgame")->x(), 107);
        QCOMPARE(s.w("Restartgameon")->x(), 107);
        QCOMPARE(s.w("NextQ")->x(), s.w("NextQOff")->x());
        QCOMPARE(s.w("GotoGameOn")->x(), 107);

        // Each panel shows the background 440 twips up from where it lies.
        const QRect m = design::MessagesRect;
        const QImage slice = m_back.copy(m.x(), 107, m.width(), m.height()); // (2040 - 440) / 15 = 106.7
        for (const char *panel : {"famMain", "Sure", "llPplFrame"})
            QCOMPARE(pictureOf(s.w(panel), "backgroundPicture").convertToFormat(QImage::Format_RGB32),
                     slice.convertToFormat(QImage::Format_RGB32));
        QWidget *bar = s.w("Three");
        QCOMPARE(pictureOf(bar, "backgroundPicture").convertToFormat(QImage::Format_RGB32),
                 m_back.copy(m.x() + bar->x(), 107 + bar->y(), bar->width(), bar->height())
                     .convertToFormat(QImage::Format_RGB32));

        // The header strip runs from the back colour (below) to black (above).
        const QImage strip = pictureOf(s.w("gradtoBack"), "picture");
        QCOMPARE(s.w("gradtoBack")->geometry(), QRect(0, 20, 800, 9));
        std::vector<quint32> blend;
        clsGradient::BlendColors(storedFromColor(back), 0, 11, blend);
        QCOMPARE(storedFromColor(QColor(strip.pixel(400, 8))), blend[1]);
        QCOMPARE(storedFromColor(QColor(strip.pixel(400, 0))), blend[9]);
    }

    // A skin owns the look: over a one-colour background the question, the
    // answers, their rows and the welcome panel show only that colour and
    // the skin's text colour, with their blends; nothing the game draws of
    // its own.
    void oneColourSkinShowsNoBuiltInArtwork()
    {
        const QString path = variant("mono", [](QByteArray &t) {
            setValue(t, "Main", "BackColor", "128");  // dark red
            setValue(t, "Main", "ForeColor", "65535"); // yellow
        });
        QImage back(800, 571, QImage::Format_RGB32);
        back.fill(QColor(128, 0, 0));
        QVERIFY(back.save(skinPicturePath(*skinBase(path), SkinSlot::Back), "JPEG", 95));
        Screen s;
        QVERIFY(s.apply(path));

        // Off the line from the background to the text colour: artwork.
        const auto strays = [&](const QRect &area, const QList<QWidget *> &skip) {
            const QImage shot = s.w("famOrva")->grab().toImage();
            int count = 0;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x) {
                    if (std::any_of(skip.cbegin(), skip.cend(), [&](QWidget *w) {
                            return w->isVisible() && QRect(w->mapTo(s.w("famOrva"), QPoint()), w->size()).contains(x, y);
                        }))
                        continue;
                    const QColor c = shot.pixelColor(x, y);
                    const double t = c.green() / 255.0;
                    if (qAbs(c.red() - (128 + t * 127)) > 14 || c.blue() > 14)
                        ++count;
                }
            return count;
        };
        const QList<QWidget *> buttons = {s.w("GotoGame"), s.w("GotoGameOn")};
        const QRect rows(0, design::QuestionRect.top() - 8, 800, design::AnswerRects[3].bottom() + 8 - design::QuestionRect.top() + 8);
        QCOMPARE(strays(design::MessagesRect, buttons), 0);
        QCOMPARE(strays(rows, {}), 0);

        s.rig.press("GotoGame", "GotoGameOn");
        QVERIFY(s.rig.shown("a") && s.rig.shown("Question") && !s.rig.text("Question").isEmpty());
        QCOMPARE(strays(rows, {}), 0);
        // The text is there, in the skin's colour.
        const QImage shot = s.w("famOrva")->grab().toImage();
        int yellow = 0;
        for (int y = rows.top(); y <= rows.bottom(); ++y)
            for (int x = 0; x < 800; ++x)
                yellow += shot.pixelColor(x, y).green() > 200;
        QVERIFY(yellow > 200);
    }

    // In the default background the line through each row stays outside
    // the boxes: along a box's middle its inside is as plain as just above
    // and below.
    void rowLinesStayOutsideTheBoxes()
    {
        for (const QRect &answer : design::AnswerRects) {
            const int y = answer.center().y() - 29; // the background starts 29 pixels down
            int crossed = 0;
            for (int x = answer.left() + 20; x < answer.right() - 4; ++x) {
                const int here = qGray(m_back.pixel(x, y));
                const int around = (qGray(m_back.pixel(x, y - 4)) + qGray(m_back.pixel(x, y + 4))) / 2;
                crossed += here - around > 16;
            }
            QCOMPARE(crossed, 0);
        }
    }

    // Where the message panels lie the default background shows no frame of
    // its own: with no panel up (a question without a time limit, once its
    // first tick hid the time panel) or an empty one (before that tick),
    // the screen across the edges of the Messages rectangle is as smooth
    // as the stage around it.
    void noEmptyFrameWhereTheMessagesLie_data()
    {
        QTest::addColumn<int>("ticks");
        QTest::newRow("empty time panel") << 0;
        QTest::newRow("no panel") << 1;
    }
    void noEmptyFrameWhereTheMessagesLie()
    {
        QFETCH(int, ticks);
        Screen s(kit::setText("Alpha", 15, {"Time=None"}));
        QVERIFY(s.apply(m_default));
        s.rig.press("GotoGame", "GotoGameOn");
        for (int i = 0; i < ticks; ++i)
            s.rig.panel->TimerTick();
        QVERIFY(s.rig.shown("Question"));
        QVERIFY(!s.rig.shown("Label1") && !s.rig.shown("TimeNum"));
        for (const char *panel : {"famMain", "Sure", "Correct", "Wrong", "Winner", "llPhoneFrame", "llPplFrame",
                                  "ErrInQSet"})
            QVERIFY2(!s.rig.shown(panel), panel);
        QCOMPARE(s.rig.shown("TimerFrame"), ticks == 0);

        const QImage shot = s.w("famOrva")->grab().toImage();
        const QRect m = design::MessagesRect;
        // The spread of grey across an edge, from 4 pixels outside to 8 inside.
        const auto spread = [&](QPoint at, QPoint inward) {
            int low = 255, high = 0;
            for (int i = -4; i <= 8; ++i) {
                const int g = qGray(shot.pixel(at + inward * i));
                low = std::min(low, g);
                high = std::max(high, g);
            }
            return high - low;
        };
        int edges = 0;
        for (int x = m.left() + 12; x < m.right() - 12; ++x)
            edges += (spread({x, m.top()}, {0, 1}) > 24) + (spread({x, m.bottom()}, {0, -1}) > 24);
        for (int y = m.top() + 12; y < m.bottom() - 12; ++y)
            edges += (spread({m.left(), y}, {1, 0}) > 24) + (spread({m.right(), y}, {-1, 0}) > 24);
        QCOMPARE(edges, 0);
    }

    void runningTwiceGivesTheSameScreen()
    {
        Screen s;
        QVERIFY(s.apply(m_default));
        const QRect yes = s.w("Yes")->geometry(), sure = s.w("Sure")->geometry();
        const QImage famMain = pictureOf(s.w("famMain"), "backgroundPicture");
        QVERIFY(s.apply(m_default));
        QCOMPARE(s.w("Yes")->geometry(), yes);
        QCOMPARE(s.w("Sure")->geometry(), sure);
        QCOMPARE(pictureOf(s.w("famMain"), "backgroundPicture"), famMain);
    }

    // Every failure but a missing picture opens the recovery with the Skin
    // text of that moment; the chosen skin is then applied from the start.
    void failuresReachTheRecovery_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value"); // "<drop>": the key is removed
        QTest::addColumn<QString>("brokenPicture");
        QTest::addColumn<bool>("showsBase");
        QTest::newRow("not a number") << "Xyz" << "A" << "Width" << "xyz" << "" << false;
        QTest::newRow("out of range") << "Far" << "Question" << "Top" << "40000" << "" << false;
        QTest::newRow("32768") << "Edge" << "lAud" << "Left" << "32768" << "" << false;
        QTest::newRow("empty") << "Empty" << "Messages" << "Left" << "" << "" << false;
        QTest::newRow("missing key") << "Gone" << "lPhone" << "Top" << "<drop>" << "" << false;
        QTest::newRow("negative width") << "Neg" << "B" << "Width" << "-15" << "" << false;
        QTest::newRow("negative height") << "NegH" << "Messages" << "Height" << "-1" << "" << false;
        QTest::newRow("colour beyond 32 bits") << "Huge" << "Main" << "ForeColor" << "4294967296" << "" << false;
        QTest::newRow("back.jpg no picture") << "BadBack" << "" << "" << "" << "back.jpg" << true;
        QTest::newRow("noroll.jpg no picture") << "BadNo" << "" << "" << "" << "noroll.jpg" << true;
        // A picture cut short decodes with a black or grey part: it is no
        // readable picture either ("half:" keeps the first half of the file).
        QTest::newRow("back.jpg, a JPEG cut in half") << "HalfBack" << "" << "" << "" << "half:back.jpg" << true;
        QTest::newRow("phone.jpg, a bitmap cut in half") << "HalfPhone" << "" << "" << "" << "half:phone.jpg" << true;
        QTest::newRow("money.jpg, a bitmap short of its last byte")
            << "ShortMoney" << "" << "" << "" << "less:money.jpg" << true;
    }
    void failuresReachTheRecovery()
    {
        QFETCH(QString, name);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, brokenPicture);
        QFETCH(bool, showsBase);
        const QString path = variant(name, [&](QByteArray &text) {
            if (value == QLatin1String("<drop>"))
                text.replace("\r\n" + key.toLatin1() + "=" + IniFile::lookup(text, section.toLatin1(), key.toLatin1()),
                             "");
            else if (!section.isEmpty())
                setValue(text, section.toLatin1(), key.toLatin1(), value.toLatin1());
        });
        if (brokenPicture.startsWith(QLatin1String("half:")) || brokenPicture.startsWith(QLatin1String("less:"))) {
            const QString file = *skinBase(path) + brokenPicture.mid(5);
            const QByteArray whole = readAll(file);
            QCOMPARE(loadSkinPicture(file).state, SkinPicture::Loaded);
            writeAll(file, brokenPicture.startsWith(QLatin1String("half:")) ? whole.left(whole.size() / 2)
                                                                         : whole.chopped(1));
        } else if (!brokenPicture.isEmpty()) {
            writeAll(*skinBase(path) + brokenPicture, "not a picture at all");
        }
        if (value == QLatin1String("<drop>"))
            QVERIFY(IniFile(path).read(section, key).isEmpty());

        Screen s;
        s.recovery.answers = {m_default};
        QVERIFY(s.apply(path));
        QCOMPARE(s.recovery.shown, QStringList{showsBase ? *skinBase(path) : path});
        QCOMPARE(s.recovery.cursorWhenShown, QList<bool>{false});
        QCOMPARE(s.skin->text(), m_default);
        QVERIFY(s.applier->lastFailure().isEmpty());
        QCOMPARE(s.w("Sure")->geometry(), design::MessagesRect);
        QCOMPARE(s.w("b")->geometry(), design::AnswerRects[1]);
    }

    // A save of the skin killed half way is completed before the skin is
    // read: the screen gets the new skin whole, never its pictures at the
    // old values.
    void interruptedSaveIsCompletedFirst()
    {
        const QString path = variant(QStringLiteral("Pending"));
        SkinLayout next;
        QVERIFY(readSkin(path, &next));
        next.picture(SkinSlot::Five) = QImage(90, 40, QImage::Format_RGB32);
        next.picture(SkinSlot::Five).fill(qRgb(0, 200, 0));
        next.rect(SkinElement::L5050) = {1500, 600, 90 * 15, 40 * 15};
        kit::leaveInterruptedSave(path, kit::savedAs(next, QStringLiteral("Pending.osf")), 1); // the values only
        Screen s;
        QVERIFY(s.apply(path));
        QVERIFY(s.recovery.shown.isEmpty());
        QCOMPARE(s.w("Five")->pos(), QPoint(100, 40));
        QCOMPARE(s.w<UsrPicBox>("Five")->picture().size(), QSize(90, 40));
        QVERIFY(!QFile::exists(skinCommitRecordPath(path)));
    }

    // Pictures decoded ahead dress the screen only while their files are
    // the ones that were read: a background replaced since is read anew.
    // The files are told apart by size, modification time and inode; a file
    // rewritten with all three kept is taken as unchanged.
    void readAheadPicturesWhileUnchanged_data()
    {
        QTest::addColumn<bool>("replace");
        QTest::newRow("replaced") << true;
        QTest::newRow("same size, time and inode") << false;
    }
    void readAheadPicturesWhileUnchanged()
    {
        QFETCH(bool, replace);
        const QString path = variant(QStringLiteral("Ahead"));
        const QString back = skinPicturePath(*skinBase(path), SkinSlot::Back);
        auto ahead = std::make_unique<SkinPictureReadAhead>(SkinApplier::pictureFiles(path));
        ahead->wait();
        QImage green(m_back.size(), QImage::Format_RGB32);
        green.fill(qRgb(0, 160, 0));
        QByteArray bytes = encodeSkinPicture(SkinSlot::Back, green);
        if (replace) {
            writeAll(back + ".new", bytes);
            QVERIFY(QFile::remove(back));
            QVERIFY(QFile::rename(back + ".new", back));
        } else {
            struct stat before {};
            QCOMPARE(::stat(QFile::encodeName(back).constData(), &before), 0);
            bytes = readAll(back);
            bytes.replace(bytes.size() / 2, 16, QByteArray(16, '\x55')); // a change the stamp does not show
            writeAll(back, bytes);
            const timespec times[2] = {before.st_atim, before.st_mtim};
            QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(back).constData(), times, 0), 0);
        }
        Screen s;
        s.applier->setReadAhead(std::move(ahead));
        QVERIFY(s.apply(path));
        const QImage shown = pictureOf(s.w("backBack"), "picture");
        if (replace) {
            QCOMPARE(shown.pixel(400, 300), qRgb(0, 160, 0));
        } else {
            QCOMPARE(shown, m_back); // the pictures decoded ahead
            QVERIFY(loadSkinPicture(back).image != m_back);
        }
    }

    void missingFileAndShortPath()
    {
        Screen s;
        const QString gone = m_dir.filePath(QStringLiteral("nothere.osf"));
        s.recovery.answers = {QStringLiteral("a.b"), m_default};
        QVERIFY(s.apply(gone));
        // A missing skin fails at its first key; a path under four
        // characters before anything else.
        QCOMPARE(s.recovery.shown, (QStringList{gone, QStringLiteral("a.b")}));
        QCOMPARE(s.skin->text(), m_default);
    }

    // After a failure among the pictures the window shows the skin base;
    // OK without changes fails again on that shortened path.
    void okOnTheShortenedPathFailsAgain()
    {
        const QString path = variant(QStringLiteral("Broken"));
        writeAll(*skinBase(path) + QStringLiteral("money.jpg"), "no picture");
        Screen s;
        s.recovery.answers = {QStringLiteral("<unchanged>"), m_default};
        QVERIFY(s.apply(path));
        QCOMPARE(s.recovery.shown, (QStringList{*skinBase(path), *skinBase(path)}));
        QCOMPARE(s.skin->text(), m_default);
    }

    void quitEndsTheAttempts()
    {
        Screen s;
        QVERIFY(!s.apply(m_dir.filePath(QStringLiteral("nothere.osf"))));
        QCOMPARE(s.recovery.shown.size(), 1);
        QVERIFY(!s.applier->lastFailure().isEmpty());
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // Nothing is rolled back: the values applied before a failure stay.
    void nothingIsRolledBack()
    {
        const QString path = variant(QStringLiteral("Half"), [](QByteArray &t) {
            setValue(t, "A", "Width", "3000");
            setValue(t, "Messages", "Top", "oops");
        });
        Screen s;
        QVERIFY(!s.apply(path));
        QCOMPARE(s.w("a")->width(), 200);
        QCOMPARE(s.w("Question")->geometry(), design::QuestionRect);
    }

    void allPicturesMissing()
    {
        Screen s;
        const QString bare = variant(QStringLiteral("Bare"), [](QByteArray &t) {
            setValue(t, "l5050", "Left", "3000");
            setValue(t, "Messages", "Top", "3000");
            setValue(t, "Main", "BackColor", "255");
        });
        for (int i = 0; i < SkinSlotCount; ++i)
            QVERIFY(QFile::remove(skinPicturePath(*skinBase(bare), SkinSlot(i))));

        // At the first start: built-in pictures, no background slices, the
        // panels in their plain back colour.
        const QImage builtin = s.w<UsrPicBox>("Five")->picture();
        QVERIFY(s.apply(bare));
        QVERIFY(s.recovery.shown.isEmpty());
        QCOMPARE(s.w<UsrPicBox>("Five")->picture(), builtin);
        QCOMPARE(s.w("Five")->pos(), QPoint(200, 74));
        QVERIFY(pictureOf(s.w("backBack"), "picture").isNull());
        QVERIFY(pictureOf(s.w("Sure"), "backgroundPicture").isNull());
        QVERIFY(s.w("Sure")->autoFillBackground());
        QCOMPARE(s.w("Sure")->palette().color(QPalette::Window), QColor(255, 0, 0));

        // After another skin: its pictures stay, the slices come from its
        // background at the new place.
        Screen t;
        QVERIFY(t.apply(m_default));
        const QImage lit = t.w<UsrPicBox>("FiveOn")->picture();
        QVERIFY(t.apply(bare));
        QCOMPARE(t.w<UsrPicBox>("FiveOn")->picture(), lit);
        QCOMPARE(pictureOf(t.w("backBack"), "picture"), m_back);
        const QRect m = design::MessagesRect;
        QCOMPARE(pictureOf(t.w("Wrong"), "backgroundPicture").convertToFormat(QImage::Format_RGB32),
                 m_back.copy(m.x(), 171, m.width(), m.height()).convertToFormat(QImage::Format_RGB32)); // (3000-440)/15 = 170.7
    }

    // Before any skin: every image button wears the default skin's picture,
    // shaped by itself, and the command buttons stand centred in their
    // panels; a second call leaves a skin's pictures on.
    void firstDressIsTheDefaultSkin()
    {
        Screen s;
        const SkinLayout dress = defaultSkinLayout();
        const std::pair<const char *, SkinSlot> buttons[] = {
            {"Five", SkinSlot::Five},           {"FiveOn", SkinSlot::FiveRoll},
            {"Phone", SkinSlot::Phone},         {"PhoneOn", SkinSlot::PhoneRoll},
            {"ppl", SkinSlot::Aud},             {"PplOn", SkinSlot::AudRoll},
            {"moneyDrop", SkinSlot::Money},     {"GotoGame", SkinSlot::GotoGame},
            {"GotoGameOn", SkinSlot::GotoGameRoll}, {"NextQOff", SkinSlot::Next},
            {"NextQ", SkinSlot::NextRoll},      {"Restartgame", SkinSlot::Restart},
            {"Restartgameon", SkinSlot::RestartRoll}, {"Yes", SkinSlot::Yes},
            {"YesOn", SkinSlot::YesRoll},       {"no", SkinSlot::No},
            {"noon", SkinSlot::NoRoll},
        };
        const auto seeThrough = [](const QImage &image) {
            QList<QPoint> points;
            const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
            for (int y = 0; y < rgb.height(); ++y)
                for (int x = 0; x < rgb.width(); ++x)
                    if ((rgb.pixel(x, y) & 0xFFFFFF) == UsrPicBox::MaskColor)
                        points << QPoint(x, y);
            return points;
        };
        for (const auto &[name, slot] : buttons) {
            auto *box = s.w<UsrPicBox>(name);
            QVERIFY2(!box->picture().isNull(), name);
            QCOMPARE(box->picture(), dress.picture(slot));
            QCOMPARE(box->size(), dress.picture(slot).size());
            // Shaped by the picture: see-through where it is magenta.
            const QList<QPoint> holes = seeThrough(dress.picture(slot));
            QVERIFY2(!holes.isEmpty(), name);
            QCOMPARE(seeThrough(box->maskPicture()), holes);
        }
        for (const auto &[panel, button, twin] : {std::tuple{"famMain", "GotoGame", "GotoGameOn"},
                                                  std::tuple{"Correct", "NextQOff", "NextQ"},
                                                  std::tuple{"Wrong", "Restartgame", "Restartgameon"}}) {
            QCOMPARE(s.w(button)->x(), (s.w(panel)->width() - s.w(button)->width()) / 2);
            QCOMPARE(s.w(twin)->x(), s.w(button)->x());
        }

        const QString lit = variant(QStringLiteral("Lit"));
        QImage green(70, 42, QImage::Format_RGB32);
        green.fill(Qt::green);
        writeAll(skinPicturePath(*skinBase(lit), SkinSlot::Five), encodeSkinPicture(SkinSlot::Five, green));
        QVERIFY(s.apply(lit));
        QCOMPARE(s.w<UsrPicBox>("Five")->picture().pixelColor(5, 5), QColor(Qt::green));
        ensureSkinControls(&s.rig.host);
        QCOMPARE(s.w<UsrPicBox>("Five")->picture().pixelColor(5, 5), QColor(Qt::green));
    }

    void emptyMainIsBlack()
    {
        const QString path = variant(QStringLiteral("NoMain"), [](QByteArray &t) {
            const qsizetype at = t.indexOf("[Main]");
            t.truncate(at);
        });
        Screen s;
        QVERIFY(s.apply(path));
        QVERIFY(s.recovery.shown.isEmpty());
        QCOMPARE(s.w("famOrva")->palette().color(QPalette::Window), QColor(Qt::black));
        QCOMPARE(s.w("Talker")->palette().color(QPalette::WindowText), QColor(Qt::black));
        const QImage strip = pictureOf(s.w("gradtoBack"), "picture");
        for (int y = 0; y < strip.height(); ++y)
            QCOMPARE(strip.pixel(123, y), qRgb(0, 0, 0));
    }

    void colourTakesTheLeadingNumber()
    {
        const QString path = variant(QStringLiteral("Lead"), [](QByteArray &t) {
            setValue(t, "Main", "ForeColor", "255 red");
            setValue(t, "Main", "BackColor", "blue");
        });
        Screen s;
        QVERIFY(s.apply(path));
        QCOMPARE(s.w("Label7")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        QCOMPARE(s.w("Label7")->palette().color(QPalette::Window), QColor(Qt::black));
    }

    void narrowSureKeepsYesWhereItWas()
    {
        const QString path = variant(QStringLiteral("Narrow"), [](QByteArray &t) {
            setValue(t, "Messages", "Width", "3000"); // 200 pixels: half is narrower than Yes
        });
        Screen s;
        QVERIFY(s.apply(path));
        QCOMPARE(s.w("Yes")->x(), 112);  // 1680 twips
        QCOMPARE(s.w("YesOn")->x(), 88); // 1320 twips
        QCOMPARE(s.w("no")->x(), 224);
        QCOMPARE(s.w("noon")->x(), 232);
        // Centred buttons may stick out on the left.
        QCOMPARE(s.w("GotoGame")->x(), -13);
    }

    // The slice starts (Top - 440) / 15 rows down the background, rounded.
    void panelSliceRows_data()
    {
        QTest::addColumn<QString>("top");
        QTest::addColumn<int>("row");
        QTest::newRow("440: the top rows") << "440" << 0;
        QTest::newRow("447: still the top row") << "447" << 0;
        QTest::newRow("455") << "455" << 1;
        QTest::newRow("2047") << "2047" << 107;
    }
    void panelSliceRows()
    {
        QFETCH(QString, top);
        QFETCH(int, row);
        const QString path = variant(QStringLiteral("Top") + top, [&](QByteArray &t) {
            setValue(t, "Messages", "Top", top.toLatin1());
            setValue(t, "Messages", "Left", "-120");
        });
        Screen s;
        QVERIFY(s.apply(path));
        QCOMPARE(s.w("famMain")->pos(), QPoint(-8, pixelsHalfEven(top.toInt())));
        const QImage shown = pictureOf(s.w("famMain"), "backgroundPicture").convertToFormat(QImage::Format_RGB32);
        // Columns left of the picture show the panel's back colour.
        QCOMPARE(shown.copy(8, 0, 432, 128), m_back.copy(0, row, 432, 128).convertToFormat(QImage::Format_RGB32));
        QCOMPARE(QColor(shown.pixel(3, 5)), QColor(14, 16, 58));
    }

    void copyPictureRegion()
    {
        MessagePanel panel;
        panel.resize(40, 30);
        QPalette pal = panel.palette();
        pal.setColor(QPalette::Window, Qt::green);
        panel.setPalette(pal);
        QImage picture(100, 100, QImage::Format_RGB32);
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                picture.setPixel(x, y, qRgb(x, y, 7));

        QVERIFY(!CopyPictureRegion(&panel, QImage(), 0, 0, -1, -1, 0, 0, -1, -1));
        QVERIFY(panel.backgroundPicture().isNull());
        QWidget plain;
        QVERIFY(!CopyPictureRegion(&plain, picture, 0, 0, 5, 5, 0, 0, 5, 5));

        // Negative sizes stand for the target's own.
        QVERIFY(CopyPictureRegion(&panel, picture, 0, 0, -1, -1, 10, 20, -1, -1));
        QCOMPARE(panel.backgroundPicture().size(), QSize(40, 30));
        QCOMPARE(panel.backgroundPicture().pixel(0, 0), qRgb(10, 20, 7));
        QCOMPARE(panel.backgroundPicture().pixel(39, 29), qRgb(49, 49, 7));

        // Part of the destination only; the rest is cleared to the back colour.
        QVERIFY(CopyPictureRegion(&panel, picture, 5, 5, 10, 10, 90, 90, 10, 10));
        QCOMPARE(panel.backgroundPicture().pixel(5, 5), qRgb(90, 90, 7));
        QCOMPARE(panel.backgroundPicture().pixel(2, 2), qRgb(0, 255, 0));
        QCOMPARE(panel.backgroundPicture().pixel(30, 20), qRgb(0, 255, 0));

        // Different sizes stretch.
        QVERIFY(CopyPictureRegion(&panel, picture, 0, 0, 40, 30, 0, 0, 80, 60));
        QVERIFY(qAbs(qRed(panel.backgroundPicture().pixel(20, 15)) - 40) <= 2);
    }

    void pixelsRoundHalfToEven_data()
    {
        QTest::addColumn<double>("twips");
        QTest::addColumn<int>("pixels");
        QTest::newRow("exact") << 1815.0 << 121;
        QTest::newRow("half down") << 7.5 << 0;
        QTest::newRow("half up") << 22.5 << 2;
        QTest::newRow("negative") << -120.0 << -8;
        QTest::newRow("440 up") << -440.0 << -29;
    }
    void pixelsRoundHalfToEven()
    {
        QFETCH(double, twips);
        QFETCH(int, pixels);
        QCOMPARE(pixelsHalfEven(twips), pixels);
    }
};

QTEST_MAIN(TestSkinApply)
#include "tst_skinning_apply.moc"
