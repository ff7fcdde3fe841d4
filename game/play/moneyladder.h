#pragma once
#include <QString>

namespace orv {

// The fifteen fixed rows of the ladder. There are no safe levels: the money
// won when a game ends at a level is the value of the level before it.
class MoneyLadder
{
public:
    static constexpr int Levels = 15;

    // "$100 Question" … "$1,000,000 Question"; empty outside 1 … 15.
    static QString caption(int level);
    // The amount a level is played for, as the ladder shows it: "$100" …
    // "$1,000,000"; empty outside 1 … 15.
    static QString amount(int level);
    // Plain digits recorded for a game lost at level ("0" … "500000");
    // empty outside 1 … 15.
    static QString moneyWon(int level);
    // What a winner records.
    static QString winnerMoney() { return QStringLiteral("1000000"); }
};

} // namespace orv
