#pragma once
#include <QImage>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace orv {

// The ten placed elements; the enumeration order is the file's section order.
enum class SkinElement { Money, A, B, C, D, Messages, Question, L5050, LAud, LPhone };
inline constexpr int SkinElementCount = 10;

// The eighteen picture slots in the order they are written.
enum class SkinSlot {
    Back, Five, Aud, Phone, FiveRoll, AudRoll, PhoneRoll,
    Restart, RestartRoll, Next, NextRoll, GotoGame, GotoGameRoll,
    Yes, YesRoll, No, NoRoll, Money,
};
inline constexpr int SkinSlotCount = 18;

enum class SkinKey { Left, Top, Width, Height };

// Section name of an element ("Money", "A", ..., "l5050", "lAud", "lPhone").
QString skinSection(SkinElement element);
QString skinKeyName(SkinKey key);
// The element's keys in the order a fresh file holds them.
std::array<SkinKey, 4> skinKeysInFileOrder(SkinElement element);
// The 40 geometry values in the order a skin file is read and written.
struct SkinValueRef
{
    SkinElement element;
    SkinKey key;
};
const std::vector<SkinValueRef> &skinGeometryOrder();
// The element whose size a slot's picture is written at and loaded into
// (lifelines and ladder); none for the other slots.
std::optional<SkinElement> skinElementSizedBy(SkinSlot slot);
// The file name suffix of a slot, exact letter case ("restartRoll.jpg").
QString skinSlotSuffix(SkinSlot slot);

// Position and size in twips.
struct SkinRect
{
    int16_t left = 0, top = 0, width = 0, height = 0;
    int16_t value(SkinKey key) const;
    void set(SkinKey key, int16_t v);
    friend bool operator==(const SkinRect &, const SkinRect &) = default;
};

// One skin: its path, the element rectangles, two colours and the pictures.
struct SkinLayout
{
    QString path;
    std::array<SkinRect, SkinElementCount> rects{};
    int32_t backColor = 0;
    int32_t foreColor = 16777215;
    std::array<QImage, SkinSlotCount> pictures{};

    SkinRect &rect(SkinElement e) { return rects[size_t(e)]; }
    const SkinRect &rect(SkinElement e) const { return rects[size_t(e)]; }
    QImage &picture(SkinSlot s) { return pictures[size_t(s)]; }
    const QImage &picture(SkinSlot s) const { return pictures[size_t(s)]; }

    // The editor's starting layout: black back, white text, no pictures.
    static SkinLayout newSkin();
};

// Path rules. Callers check the extension before taking the base.
bool hasSkinExtension(const QString &path);
QString withSkinExtension(const QString &path);
// The path without its last four characters; nothing for a shorter path.
std::optional<QString> skinBase(const QString &path);
QString skinPicturePath(const QString &base, SkinSlot slot);

// The whole text (blanks around it allowed) as one decimal number, of any
// size: tells a value that is no number from one out of range.
std::optional<double> skinNumber(QStringView text);
// "2175", "-120", " 12.5 " (rounds to 12): the whole text must be one
// number, which is rounded half to even into 16 bits.
std::optional<int16_t> skinGeometryValue(QStringView text);
// The whole text as one number, rounded into 32 bits.
std::optional<int32_t> skinColourValue(QStringView text);

} // namespace orv
