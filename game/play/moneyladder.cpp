/*
 * Holds the ladder as one fixed table of captions and recorded amounts, indexed by level minus
 * one; every lookup returns an empty string off the ladder.
 */
#include "moneyladder.h"

#include <array>

namespace orv {
namespace {

struct Row
{
    const char *caption;
    const char *moneyWon;
};

// Each row's moneyWon is the previous row's amount: losing the $500 question records "300".
constexpr std::array<Row, MoneyLadder::Levels> rows{{
    {"$100 Question", "0"},
    {"$200 Question", "100"},
    {"$300 Question", "200"},
    {"$500 Question", "300"},
    {"$1,000 Question", "500"},
    {"$2,000 Question", "1000"},
    {"$4,000 Question", "2000"},
    {"$8,000 Question", "4000"},
    {"$16,000 Question", "8000"},
    {"$32,000 Question", "16000"},
    {"$64,000 Question", "32000"},
    {"$125,000 Question", "64000"},
    {"$250,000 Question", "125000"},
    {"$500,000 Question", "250000"},
    {"$1,000,000 Question", "500000"},
}};

bool onLadder(int level) { return level >= 1 && level <= MoneyLadder::Levels; }

} // namespace

QString MoneyLadder::caption(int level)
{
    return onLadder(level) ? QString::fromLatin1(rows[level - 1].caption) : QString();
}

QString MoneyLadder::amount(int level)
{
    if (!onLadder(level))
        return QString();
    const QLatin1StringView caption(rows[level - 1].caption);
    // The amount is the caption up to its first space: "$1,000 Question" gives "$1,000".
    return QString(caption.first(caption.indexOf(QLatin1Char(' '))));
}

QString MoneyLadder::moneyWon(int level)
{
    return onLadder(level) ? QString::fromLatin1(rows[level - 1].moneyWon) : QString();
}

} // namespace orv
