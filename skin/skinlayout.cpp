/*
 * Maps the skin enums to the section names and picture suffixes a skin file uses, fixes the order
 * of its forty geometry values, builds the editor's starting layout and parses text values. The
 * two tables are indexed by the enums' underlying values, so their entries must stay in
 * enumeration order. skinGeometryOrder is built once from skinKeysInFileOrder, except that the A
 * to D block runs key by key. Every numeric parse goes through wholeNumber, and the geometry and
 * colour readers then narrow its double with toInt16 or toInt32.
 */
#include "skinlayout.h"

#include "numbers.h"

#include <QByteArray>
#include <charconv>

namespace orv {

namespace {

// The size comes from SkinElementCount, so an extra name fails to compile, while a missing one
// would leave a null pointer at the end.
const char *const sections[SkinElementCount] = {"Money", "A", "B", "C", "D", "Messages",
                                               "Question", "l5050", "lAud", "lPhone"};

// Indexed by size_t(slot); entry k must be the suffix of the k-th SkinSlot enumerator.
const char *const suffixes[SkinSlotCount] = {
    "back.jpg",    "5050.jpg",        "aud.jpg",     "phone.jpg",    "5050roll.jpg", "audroll.jpg",
    "phoneroll.jpg", "restart.jpg",   "restartRoll.jpg", "next.jpg", "nextRoll.jpg", "gotogame.jpg",
    "gotogameroll.jpg", "yes.jpg",    "yesroll.jpg", "no.jpg",       "noroll.jpg",   "money.jpg",
};

// The whole text (blanks around it allowed) as one decimal number.
std::optional<double> wholeNumber(QStringView text)
{
    // from_chars works on a char range, so the trimmed text is narrowed to Latin-1 bytes, and the
    // bytes array must outlive first and last.
    const QByteArray bytes = text.trimmed().toLatin1();
    const char *first = bytes.constData();
    const char *last = first + bytes.size();
    // One sign at most: from_chars reads a '-' of its own, so none may
    // follow a '+'.
    const bool plus = first != last && *first == '+';
    if (plus)
        ++first;
    // The first character must be a digit, a '.' or a '-' not preceded by '+'. An empty text,
    // "+-3", "inf" and "nan" (which from_chars would accept) are refused here.
    if (first == last || !((*first >= '0' && *first <= '9') || (*first == '-' && !plus) || *first == '.'))
        return std::nullopt; // no "inf", "nan" or other words
    double v = 0;
    // general accepts both fixed and scientific forms, so "1e3" gives 1000.
    const auto [end, ec] = std::from_chars(first, last, v, std::chars_format::general);
    // A number too large for a double ("1e400") sets ec, and trailing text such as "12px" leaves
    // end short of last; both fail.
    if (ec != std::errc() || end != last)
        return std::nullopt;
    return v;
}

} // namespace

// There is no bounds check, so element must be one of the ten enumerators.
QString skinSection(SkinElement element) { return QString::fromLatin1(sections[size_t(element)]); }

QString skinKeyName(SkinKey key)
{
    switch (key) {
    case SkinKey::Left: return QStringLiteral("Left");
    case SkinKey::Top: return QStringLiteral("Top");
    case SkinKey::Width: return QStringLiteral("Width");
    case SkinKey::Height: return QStringLiteral("Height");
    }
    // Reached only for a value outside the four enumerators.
    return {};
}

// Money runs W,H,T,L, the answers A to D run W,L,T,H, and every other element runs H,W,T,L.
std::array<SkinKey, 4> skinKeysInFileOrder(SkinElement element)
{
    using K = SkinKey;
    switch (element) {
    case SkinElement::Money: return {K::Width, K::Height, K::Top, K::Left};
    case SkinElement::A:
    case SkinElement::B:
    case SkinElement::C:
    case SkinElement::D: return {K::Width, K::Left, K::Top, K::Height};
    default: return {K::Height, K::Width, K::Top, K::Left};
    }
}

const std::vector<SkinValueRef> &skinGeometryOrder()
{
    // The static initialiser runs once, on the first call; the list holds 4 + 16 + 20 = 40
    // entries.
    static const std::vector<SkinValueRef> order = [] {
        using E = SkinElement;
        using K = SkinKey;
        std::vector<SkinValueRef> o;
        for (K k : skinKeysInFileOrder(E::Money))
            o.push_back({E::Money, k});
        // The answer boxes are written key by key across all four: A.Width, B.Width, C.Width,
        // D.Width, then the four Lefts, and so on.
        for (K k : {K::Width, K::Left, K::Top, K::Height})
            for (E e : {E::A, E::B, E::C, E::D})
                o.push_back({e, k});
        for (E e : {E::Messages, E::Question, E::L5050, E::LAud, E::LPhone})
            for (K k : skinKeysInFileOrder(e))
                o.push_back({e, k});
        return o;
    }();
    return order;
}

// Only the three lifelines and the money ladder are sized by an element, and their rollover slots
// are not.
std::optional<SkinElement> skinElementSizedBy(SkinSlot slot)
{
    switch (slot) {
    case SkinSlot::Five: return SkinElement::L5050;
    case SkinSlot::Aud: return SkinElement::LAud;
    case SkinSlot::Phone: return SkinElement::LPhone;
    case SkinSlot::Money: return SkinElement::Money;
    default: return std::nullopt;
    }
}

QString skinSlotSuffix(SkinSlot slot) { return QString::fromLatin1(suffixes[size_t(slot)]); }

int16_t SkinRect::value(SkinKey key) const
{
    switch (key) {
    case SkinKey::Left: return left;
    case SkinKey::Top: return top;
    case SkinKey::Width: return width;
    case SkinKey::Height: return height;
    }
    // Reached only for a key outside the enumeration.
    return 0;
}

void SkinRect::set(SkinKey key, int16_t v)
{
    switch (key) {
    case SkinKey::Left: left = v; break;
    case SkinKey::Top: top = v; break;
    case SkinKey::Width: width = v; break;
    case SkinKey::Height: height = v; break;
    }
}

SkinLayout SkinLayout::newSkin()
{
    SkinLayout s;
    // The braces fill the SkinRect fields in declaration order, which matches this lambda's
    // parameters: left, top, width, height.
    auto set = [&](SkinElement e, int16_t l, int16_t t, int16_t w, int16_t h) { s.rect(e) = {l, t, w, h}; };
    set(SkinElement::Money, 1920, 4920, 1575, 1815);
    set(SkinElement::A, 240, 600, 2175, 255);
    set(SkinElement::B, 240, 960, 2175, 255);
    set(SkinElement::C, 240, 1320, 2175, 255);
    set(SkinElement::D, 240, 1680, 2175, 255);
    set(SkinElement::Messages, 240, 2880, 5775, 1815);
    set(SkinElement::Question, 240, 2040, 4935, 735);
    set(SkinElement::L5050, 240, 4920, 1575, 855);
    set(SkinElement::LAud, 240, 6840, 1575, 855);
    set(SkinElement::LPhone, 240, 5880, 1575, 855);
    // These repeat the member defaults. The pictures stay null, so the writer refuses this layout
    // until the three lifeline pictures are set.
    s.backColor = 0;
    s.foreColor = 16777215;
    return s;
}

// The comparison ignores case, so "SKIN.OSF" matches; a path shorter than four characters is
// returned whole by right() and fails.
bool hasSkinExtension(const QString &path) { return path.right(4).toLower() == QLatin1String(".osf"); }

QString withSkinExtension(const QString &path)
{
    // "a.OSF" is kept as it is, while "a" becomes "a.osf".
    return hasSkinExtension(path) ? path : path + QStringLiteral(".osf");
}

std::optional<QString> skinBase(const QString &path)
{
    // Any last four characters are cut, whatever they are: "x.osf" gives the base "x".
    if (path.size() < 4)
        return std::nullopt;
    return path.left(path.size() - 4);
}

// There is no separator: the base "x" and the slot Five give "x5050.jpg", beside the skin file.
QString skinPicturePath(const QString &base, SkinSlot slot) { return base + skinSlotSuffix(slot); }

std::optional<double> skinNumber(QStringView text) { return wholeNumber(text); }

std::optional<int16_t> skinGeometryValue(QStringView text)
{
    const auto v = wholeNumber(text);
    // A text that is no number fails here; toInt16 then decides the rounding and the range.
    return v ? toInt16(*v) : std::nullopt;
}

std::optional<int32_t> skinColourValue(QStringView text)
{
    const auto v = wholeNumber(text);
    return v ? toInt32(*v) : std::nullopt;
}

} // namespace orv
