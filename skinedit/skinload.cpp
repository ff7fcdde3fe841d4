#include "skinload.h"

#include "geometry.h"
#include "inifile.h"
#include "numbers.h"
#include "skinfile.h"

namespace orv {

namespace {

constexpr int TypeMismatch = 13;
constexpr int Overflow = 6;
constexpr int InvalidPicture = 481;

AppError badValue(const QString &section, const QString &key, const QString &text)
{
    const bool numeric = skinNumber(text).has_value();
    return {numeric ? Overflow : TypeMismatch,
            numeric ? QStringLiteral("[%1] %2 = %3 is out of range").arg(section, key, text)
                    : QStringLiteral("[%1] %2 is missing or no number").arg(section, key)};
}

} // namespace

std::optional<AppError> completeUnfinishedSave(const QString &path)
{
    QString why;
    if (!completeSkinSave(path, &why))
        return AppError{75, why};
    return std::nullopt;
}

const std::array<SkinSlot, SkinSlotCount> &editorLoadOrder()
{
    using S = SkinSlot;
    static const std::array<SkinSlot, SkinSlotCount> order = {
        S::Back,    S::Five,        S::Aud,  S::Phone,    S::FiveRoll, S::AudRoll,
        S::PhoneRoll, S::Money,     S::Restart, S::RestartRoll, S::Next, S::NextRoll,
        S::GotoGame, S::GotoGameRoll, S::Yes, S::YesRoll,  S::No,      S::NoRoll,
    };
    return order;
}

std::optional<AppError> loadSkinPictures(const QString &base, SkinLayout *layout)
{
    for (SkinSlot slot : editorLoadOrder()) {
        const QString file = skinPicturePath(base, slot);
        SkinPicture p = loadSkinPicture(file);
        if (p.state == SkinPicture::Missing)
            continue;
        if (p.state == SkinPicture::Unreadable)
            return AppError{InvalidPicture, QStringLiteral("%1: %2").arg(file, p.reason)};
        if (const auto e = skinElementSizedBy(slot)) {
            const auto w = toInt16(double(p.image.width()) * TwipsPerPixel);
            const auto h = toInt16(double(p.image.height()) * TwipsPerPixel);
            if (!w || !h)
                return AppError{Overflow, QStringLiteral("%1 is too large").arg(file)};
            layout->rect(*e).width = *w;
            layout->rect(*e).height = *h;
        }
        layout->picture(slot) = std::move(p.image);
    }
    return std::nullopt;
}

std::optional<AppError> loadSkinValues(const QString &path, SkinLayout *layout)
{
    const IniFile ini(path);
    for (const SkinValueRef &v : skinGeometryOrder()) {
        const QString section = skinSection(v.element), key = skinKeyName(v.key);
        const QString text = ini.read(section, key);
        const auto value = skinGeometryValue(text);
        if (!value)
            return badValue(section, key, text);
        layout->rect(v.element).set(v.key, *value);
    }
    for (auto [key, target] : {std::pair{"BackColor", &layout->backColor}, std::pair{"ForeColor", &layout->foreColor}}) {
        const QString k = QString::fromLatin1(key);
        const QString text = ini.read(QStringLiteral("Main"), k);
        const auto value = skinColourValue(text);
        if (!value)
            return badValue(QStringLiteral("Main"), k, text);
        *target = *value;
    }
    layout->path = path;
    return std::nullopt;
}

QString loadFailureText(int number)
{
    return QStringLiteral("Question File Invalid or Not Found\r\n\r\nReport Number: %1").arg(number);
}

} // namespace orv
