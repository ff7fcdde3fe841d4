#include "defaultskin.h"

#include "builtinpictures.h"
#include "fonts.h"
#include "gamedesign.h"
#include "geometry.h"
#include "picbox.h"
#include "skinfile.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>

#include <array>

namespace orv {

namespace {

constexpr int StageTop = 29; // where the game shows the background (435 twips)

SkinRect twips(const QRect &r)
{
    return {int16_t(r.x() * TwipsPerPixel), int16_t(r.y() * TwipsPerPixel), int16_t(r.width() * TwipsPerPixel),
            int16_t(r.height() * TwipsPerPixel)};
}

// The elongated hexagon behind the question and each answer.
QPainterPath podPath(const QRectF &r)
{
    const qreal h = r.height() / 2;
    QPainterPath path;
    path.moveTo(r.left(), r.center().y());
    path.lineTo(r.left() + h * 0.7, r.top());
    path.lineTo(r.right() - h * 0.7, r.top());
    path.lineTo(r.right(), r.center().y());
    path.lineTo(r.right() - h * 0.7, r.bottom());
    path.lineTo(r.left() + h * 0.7, r.bottom());
    path.closeSubpath();
    return path;
}

// The studio look of the default skin, all of it in its background: the
// boxes behind the question and the answers with the lines through them,
// the answer letters and the name. The game draws none of it, so another
// skin's background decides the whole screen.
void paintStudio(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF question = QRectF(design::QuestionRect).adjusted(-18, -4, 16, 4);
    std::array<QRectF, 4> answers;
    for (size_t i = 0; i < answers.size(); ++i)
        answers[i] = QRectF(design::AnswerRects[i]).adjusted(-34, -4, 16, 4);

    // Every line first, then the boxes over them: a row's line never runs
    // through the box beside it.
    p.setPen(QPen(QColor(120, 140, 230, 140), 1.4));
    for (const QRectF &r : {question, answers[0], answers[2]})
        p.drawLine(QPointF(0, r.center().y()), QPointF(800, r.center().y()));
    QLinearGradient fill(0, 0, 0, 1);
    fill.setCoordinateMode(QGradient::ObjectMode);
    fill.setColorAt(0, QColor(30, 36, 100));
    fill.setColorAt(1, QColor(6, 8, 36));
    const QPen rim(QColor(150, 170, 255, 200), 1.6);
    for (const QRectF &r : {question, answers[0], answers[1], answers[2], answers[3]}) {
        const QPainterPath path = podPath(r);
        p.fillPath(path, fill);
        p.setPen(rim);
        p.drawPath(path);
    }
    static const char *letters[4] = {"A:", "B:", "C:", "D:"};
    p.setFont(pointFont(QStringLiteral("Verdana"), 9.75, true));
    p.setPen(QColor(255, 128, 0));
    for (size_t i = 0; i < answers.size(); ++i)
        p.drawText(QRectF(answers[i].left() + 14, answers[i].top(), 24, answers[i].height()),
                   Qt::AlignVCenter | Qt::AlignLeft, QString::fromLatin1(letters[i]));

    // The name in gold, under the answers.
    QFont title = pointFont(QStringLiteral("Tahoma"), 30, true);
    title.setLetterSpacing(QFont::AbsoluteSpacing, 10);
    const QRectF r(0, 516, 800, 76);
    QPainterPath text;
    const QFontMetricsF fm(title);
    const QString name = QStringLiteral("ORVANTA");
    const qreal x = (800 - fm.horizontalAdvance(name)) / 2;
    text.addText(x, r.center().y() + fm.ascent() / 2 - fm.descent() / 2, title, name);
    QLinearGradient gold(0, r.top() + 14, 0, r.bottom() - 14);
    gold.setColorAt(0, QColor(255, 236, 160));
    gold.setColorAt(0.5, QColor(255, 170, 40));
    gold.setColorAt(1, QColor(190, 90, 0));
    p.fillPath(text, gold);
    p.setPen(QPen(QColor(90, 40, 0), 1));
    p.drawPath(text);
}

QImage stagePicture()
{
    // Drawn at the size of the screen and cut where the background starts.
    // Nothing framed where the message panels lie: they show this very
    // slice, and at times no panel is up at all (a question without a time
    // limit, the start cue), where a frame would stand empty.
    QImage full(800, 600, QImage::Format_RGB32);
    full.fill(Qt::black);
    QPainter p(&full);
    paintStage(p, full.rect());
    paintStudio(p);
    p.end();
    return full.copy(0, StageTop, 800, 600 - StageTop);
}

} // namespace

SkinLayout defaultSkinLayout()
{
    using E = SkinElement;
    using S = SkinSlot;
    using B = BuiltinPicture;
    registerFonts(); // the built-in pictures are drawn once, with their fonts
    SkinLayout s;
    auto placed = [](QPoint at, B picture) { return twips(QRect(at, builtinPictureSize(picture))); };
    s.rect(E::Money) = placed(design::MoneyPos, B::MoneyDrop);
    for (int i = 0; i < 4; ++i)
        s.rects[size_t(int(E::A) + i)] = twips(design::AnswerRects[size_t(i)]);
    s.rect(E::Messages) = twips(design::MessagesRect);
    s.rect(E::Question) = twips(design::QuestionRect);
    s.rect(E::L5050) = placed(design::FivePos, B::Five);
    s.rect(E::LAud) = placed(design::PplPos, B::Ppl);
    s.rect(E::LPhone) = placed(design::PhonePos, B::Phone);
    s.backColor = int32_t(storedFromColor(QColor(14, 16, 58)));
    s.foreColor = int32_t(storedFromColor(Qt::white));

    s.picture(S::Back) = stagePicture();
    const std::pair<S, B> buttons[] = {
        {S::Five, B::Five},           {S::Aud, B::Ppl},                {S::Phone, B::Phone},
        {S::FiveRoll, B::FiveOn},     {S::AudRoll, B::PplOn},          {S::PhoneRoll, B::PhoneOn},
        {S::Restart, B::Restartgame}, {S::RestartRoll, B::Restartgameon}, {S::Next, B::NextQOff},
        {S::NextRoll, B::NextQ},      {S::GotoGame, B::GotoGame},      {S::GotoGameRoll, B::GotoGameOn},
        {S::Yes, B::Yes},             {S::YesRoll, B::YesOn},          {S::No, B::No},
        {S::NoRoll, B::Noon},         {S::Money, B::MoneyDrop},
    };
    for (const auto &[slot, picture] : buttons)
        s.picture(slot) = builtinPicture(picture);
    return s;
}

void wearDefaultPictures(QWidget *gameScreen)
{
    registerFonts(); // the built-in pictures are drawn once, with their fonts
    for (int i = 0; i < BuiltinPictureCount; ++i) {
        const auto id = BuiltinPicture(i);
        if (auto *box = gameScreen->findChild<UsrPicBox *>(builtinPictureControlName(id)))
            applyBuiltinPicture(*box, id);
    }
}

QString defaultSkinPath(const QString &programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("skin/default.osf"));
}

bool writeDefaultSkin(const QString &programFolder, QString *error)
{
    const QString path = defaultSkinPath(programFolder);
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        if (error)
            *error = QStringLiteral("cannot create the folder of %1").arg(path);
        return false;
    }
    SkinSaveError failure;
    if (!writeSkin(defaultSkinLayout(), path, nullptr, &failure, programFolder)) {
        if (error)
            *error = failure.message;
        return false;
    }
    return true;
}

QString startSkinPath(const QString &stored, const QString &programFolder)
{
    return stored.isEmpty() ? defaultSkinPath(programFolder) : stored;
}

} // namespace orv
