#pragma once
#include <QString>
#include <optional>

namespace orv {

// The per-user settings of the suite: texts under section and key, shared by
// the game and the skin editor. A missing key reads as "".
class SettingsStore
{
public:
    QString read(const QString &section, const QString &key) const;
    // False when the store could not be written.
    bool write(const QString &section, const QString &key, const QString &value);
    // Every section and key of the application (the first run starts clean).
    void deleteAll();

    // Check boxes are stored as their value in decimal; a stored text that is
    // no number gives nothing, so the box keeps its state.
    std::optional<int> readCheck(const QString &section, const QString &key) const;
    bool writeCheck(const QString &section, const QString &key, int value);
};

// Every key the game reads or writes, in one place.
namespace keys {
inline constexpr const char *Options = "Options";
inline constexpr const char *FirstUse = "FirstUseBeta2";
// "Options"/"Volume": the sound volume, left in the low word (this edition's key).
inline constexpr const char *Volume = "Volume";
inline constexpr const char *Questions = "Questions";
inline constexpr const char *Sound = "Sound";
inline constexpr const char *Random = "Random";
// "Questions"/"TimeFactor": the player's time for each question, "Set",
// "Double" or "None"; missing or unknown means "Set" (this edition's key).
inline constexpr const char *TimeFactor = "TimeFactor";
inline constexpr const char *ScoreScreen = "Screen";
inline constexpr const char *MonTot = "MonTot";
inline constexpr const char *Skin = "Skin";
inline constexpr const char *LastPath = "LastPath";
inline constexpr const char *Screen = "Screen";
inline constexpr const char *Index = "Index";
inline constexpr const char *Count = "Count";
// "Screen"/"Mode": what the mode under "Index" was when it was chosen (size,
// depth, rate, output), so that a number naming another mode on another
// display is never switched to (this edition's key).
inline constexpr const char *Mode = "Mode";
// "Screen"/"Monitor": the monitor the scaled full screen goes to, by its
// name; missing or gone means the primary one (this edition's key).
inline constexpr const char *Monitor = "Monitor";
inline constexpr const char *Debug = "Debug";
inline constexpr const char *StrSpc = "Str_Spc";
// "Security"/"MasterPassword": the text that opens the questions of every
// protected set; empty or missing means the built-in one. Never shown.
inline constexpr const char *Security = "Security";
inline constexpr const char *MasterPassword = "MasterPassword";
// "Links": the web addresses the game opens (this edition's keys).
inline constexpr const char *Links = "Links";
inline constexpr const char *ProductPage = "ProductPage";
inline constexpr const char *MakerHome = "MakerHome";
} // namespace keys

// Reserved example addresses until a packager sets real ones: a default must
// never send players to a domain somebody else may own.
namespace links {
inline constexpr const char *DefaultProductPage = "https://orvanta.example/";
inline constexpr const char *DefaultMakerHome = "https://kelderwick.example/";
} // namespace links

// "Links"/key (ProductPage or MakerHome), else its built-in address.
QString readLink(const SettingsStore &settings, const char *key);

} // namespace orv
