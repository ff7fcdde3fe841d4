#pragma once
#include "lifelines.h"

#include <QString>
#include <array>
#include <optional>

namespace orv {

class RandomSource;

// The imaginary friends, in the order a draw picks them.
inline constexpr std::array<const char *, 20> FriendNames{
    "Matt", "David", "Tim",     "Tom",   "Bob",   "Elaine",   "Betty",  "Erin",   "Bill",  "Ceal",
    "Riki", "John",  "Joe",     "Renaldo", "Jerry", "Caroline", "Marvin", "Howard", "Floyd", "Jackie"};

// How sure the friend sounds: below 50 unsure, 85 and up sure.
enum class FriendBand { Unsure, Middle, Sure };
FriendBand friendBand(int confidence);

// The sentence for a friend (index into FriendNames) and a wording 1 to 4.
// X stands exactly as on its label. Unsure wording 2 names no answer.
QString FriendSentence(FriendBand band, int wording, const QString &name, const QString &answerText);

// Reseeds, draws the friend and the wording, and builds the sentence.
QString FriendSentence(int confidence, const QString &answerText, RandomSource &rnd);

// The question as the friend hears it.
struct PhoneQuestion
{
    int level = 1;
    QString correctAnswer;
    std::array<QString, 4> answers; // texts of a to d
    AnswerMask hidden{};            // removed by fifty-fifty
};

// What the friend says, and how it came about.
struct PhoneCall
{
    int confidence = 0;          // 11 to 99, never shown
    bool guessed = false;        // false: the right answer was named
    std::optional<int> guessAt;  // the label a guess named, 0 to 3
    QString answerText;          // the text the friend names
    QString sentence;            // llPhoneText
};

// A guess ignoring which answer is right: the first visible label in the
// order g (1 to 4) picks: a b c, b c a, c d b, d a c.
std::optional<int> friendGuess(int g, const AnswerMask &hidden);

// UseLifeline("Phone") without the panels: reseeds, picks confidence and
// answer by level, then the sentence.
PhoneCall PhoneAFriend(const PhoneQuestion &question, RandomSource &rnd);

} // namespace orv
