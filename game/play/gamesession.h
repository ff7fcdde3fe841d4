#pragma once
#include "lifelines.h"

#include <QString>
#include <array>
#include <cstdint>

namespace orv {

// The state of the game: one per main window for the whole run.
struct GameSession
{
    int16_t level = 1;          // 1 … 15, also the name of the question's section
    bool inProgress = false;    // stays true while the error panel is up
    LifelineFlags lifelines;    // fiftyFiftyOff, phoneOff, audienceOff
    QString question;
    std::array<QString, 4> answers; // a, b, c, d
    QString correctAnswer;
    QString chosenAnswer;
    QString removalPair;         // key ll: the letters fifty-fifty removes
    int16_t randomSetIndex = -1; // the list index drawn last in random mode
};

} // namespace orv
