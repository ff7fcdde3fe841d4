#pragma once
#include <QString>

namespace orv {

// "Time for each question:": how the set's time limit applies to a question.
enum class TimeFactor {
    Set,    // as the set says
    Double, // twice the set's seconds
    None,   // no limit, as a set with "None"
};

// The options of the options panel the game reads ("Use Sounds", "Show
// score record", "Randomize Questions", "Time for each question:"); all off
// at first run, the time as the set says. The main window owns them and
// keeps them current.
struct GameOptions
{
    bool sounds = false;
    bool showScore = false;
    bool random = false;
    TimeFactor time = TimeFactor::Set;
};

// The stored text of a time factor ("Set", "Double", "None") and back; a
// missing or unknown text reads as Set, so a later value degrades safely.
TimeFactor timeFactorFromSetting(const QString &text);
QString settingOf(TimeFactor factor);

} // namespace orv
