#include "defaultskin.h"

#include "builtinpictures.h"
#include "fonts.h"
#include "gamedesign.h"
#include "geometry.h"
#include "skinfile.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>

namespace orv {

namespace {

constexpr int StageTop = 29; // where the game shows the background (435 twips)

SkinRect twips(const QRect &r)
{
    return {int16_t(r.x() * TwipsPerPixel), int16_t(r.y() * TwipsPerPixel), int16_t(r.width() * TwipsPerPixel),
            int16_t(r.height() * TwipsPerPixel)};
}

QImage stagePicture()
{
    // Drawn at the size of the screen, as the unskinned game panel draws
    // it, and cut where the background starts; the message plate lies
    // where the panels take their background slice from.
    QImage full(800, 600, QImage::Format_RGB32);
    full.fill(Qt::black);
    QPainter p(&full);
    paintStage(p, full.rect());
    paintMessagePlate(p, design::MessagesRect);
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
    if (!writeSkin(defaultSkinLayout(), path, nullptr, &failure)) {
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
