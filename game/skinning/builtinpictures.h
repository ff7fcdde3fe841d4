#pragma once
#include <QColor>
#include <QImage>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

class QPainter;

namespace orv {

class UsrPicBox;

// The pictures the game screen's image buttons carry until a skin replaces
// them, named after the controls that show them.
enum class BuiltinPicture {
    Five,          // 50:50 lifeline, 70 x 42
    FiveOn,
    Phone,         // phone-a-friend lifeline, 70 x 42
    PhoneOn,
    Ppl,           // poll-the-audience lifeline, 70 x 41
    PplOn,
    MoneyDrop,     // money ladder, 140 x 209
    GotoGame,      // command buttons, 226 x 31
    GotoGameOn,
    NextQOff,
    NextQ,
    Restartgame,
    Restartgameon,
    Yes,           // 107 x 25
    YesOn,
    No,            // 111 x 25
    Noon,
};
inline constexpr int BuiltinPictureCount = int(BuiltinPicture::Noon) + 1;

// Magenta, the see-through colour of every built-in picture.
inline constexpr QRgb BuiltinSeeThrough = 0xFFFF00FFu;

// The picture, drawn once on first use (needs the application object and
// registered fonts). It is also the control's mask.
QImage builtinPicture(BuiltinPicture id);
QSize builtinPictureSize(BuiltinPicture id);
// A text of the money ladder picture: a level's number or its amount, the
// pixels it is written in, and its colour.
struct LadderText
{
    int level; // 1 to 15
    QString text;
    QRect box;
    QColor ink;
};
// Each row's texts, from the top prize down, and the ladder as drawn
// without them: what lies behind every text.
QList<LadderText> builtinLadderTexts();
QImage builtinLadderWithoutTexts();

// The picture's mask: its see-through pixels are the picture's, what it
// draws inside them may be left out.
QImage builtinMask(BuiltinPicture id);

// The control's objectName ("FiveOn", "noon", "moneyDrop", ...), and back.
QString builtinPictureControlName(BuiltinPicture id);
std::optional<BuiltinPicture> builtinPictureForControl(const QString &objectName);

// The rollover twin of a plain button, or of a twin its plain button.
std::optional<BuiltinPicture> builtinPictureTwin(BuiltinPicture id);
bool isRolloverPicture(BuiltinPicture id);

// The default skin's background: the deep blue stage with its light beams.
void paintStage(QPainter &p, const QRect &area);

// Dresses a game-screen image button as designed: transparent, Tahoma 8.25,
// built-in mask first, then the picture.
void applyBuiltinPicture(UsrPicBox &box, BuiltinPicture id);

} // namespace orv
