/*
 * Simulates the phone-a-friend lifeline. PhoneAFriend reseeds, draws a confidence and decides by
 * level whether the friend guesses; a guess walks friendGuess's fixed orders past hidden answers.
 * The sentence overload then reseeds again, picks a name and wording, and bands the confidence.
 * The draws always come in that order, which a scripted source must follow.
 */
#include "phonefriend.h"

#include "randomsource.h"

namespace orv {

FriendBand friendBand(int confidence)
{
    // 84 is Middle, 85 Sure; 49 is Unsure, 50 Middle.
    if (confidence >= 85)
        return FriendBand::Sure;
    if (confidence < 50)
        return FriendBand::Unsure;
    return FriendBand::Middle;
}

QString FriendSentence(FriendBand band, int wording, const QString &name, const QString &x)
{
    const QString yourFriend = QStringLiteral("Your friend ") + name;
    switch (band) {
    case FriendBand::Sure:
        switch (wording) {
        case 1: return yourFriend + QStringLiteral(" is positive it is ") + x + '.';
        case 2: return name + QStringLiteral(" knows it is ") + x + '.';
        case 3: return name + QStringLiteral(" claims the answer is ") + x + QStringLiteral(" without hesitation.");
        case 4: return name + QStringLiteral(" is sure it is ") + x + '.';
        }
        break;
    case FriendBand::Unsure:
        switch (wording) {
        case 1: return yourFriend + QStringLiteral(" has no idea, but ") + x + QStringLiteral(" sounds good.");
        case 2: return yourFriend + QStringLiteral(" leaves no response.");
        case 3: return name + QStringLiteral(" would guess the answer is ") + x + QStringLiteral(", but really has no idea.");
        case 4: return name + QStringLiteral(" has a good feeling about ") + x + '.';
        }
        break;
    case FriendBand::Middle:
        switch (wording) {
        case 1: return yourFriend + QStringLiteral(" does not know the answer, but a guess is ") + x + '.';
        case 2: return name + QStringLiteral(" thinks the answer is ") + x + '.';
        case 3: return name + QStringLiteral(" claims the answer is ") + x + QStringLiteral(" with long hesitation.");
        case 4: return name + QStringLiteral(" arbitrarily guesses ") + x + '.';
        }
        break;
    }
    // A wording outside 1 to 4 gives an empty sentence.
    return {};
}

QString FriendSentence(int confidence, const QString &answerText, RandomSource &rnd)
{
    rnd.reseed();
    const QString name = QString::fromLatin1(FriendNames[rnd.index(int(FriendNames.size()))]);
    const int wording = rnd.draw(4);
    return FriendSentence(friendBand(confidence), wording, name, answerText);
}

std::optional<int> friendGuess(int g, const AnswerMask &hidden)
{
    static constexpr int orders[4][3] = {{0, 1, 2}, {1, 2, 0}, {2, 3, 1}, {3, 0, 2}};
    // Example: g = 2 with b and c hidden walks b, c, a and returns 0.
    if (g < 1 || g > 4)
        return std::nullopt;
    for (int i : orders[g - 1]) {
        if (!hidden[i])
            return i;
    }
    // Fifty-fifty hides two answers at most, so the order always finds one;
    // should more be hidden, any visible answer will do.
    for (int i = 0; i < 4; ++i) {
        if (!hidden[i])
            return i;
    }
    return std::nullopt;
}

PhoneCall PhoneAFriend(const PhoneQuestion &q, RandomSource &rnd)
{
    rnd.reseed();
    PhoneCall call;
    // k is 46 or more up to level 7, 32 to 44 for levels 8 to 14, and 30 at level 15.
    const int k = 60 - 2 * q.level;
    if (k >= 45) {
        // Levels 1 to 7 always name the right answer, with confidence 81 to 99.
        call.confidence = 80 + rnd.draw(19);
    } else if (k > 31) {
        const int t = rnd.draw(4);
        // Levels 8 to 14: draws 1 and 2 guess (41 to 79), 3 and 4 name the right answer (71 to
        // 99).
        call.guessed = t <= 2;
        call.confidence = call.guessed ? 40 + rnd.draw(39) : 70 + rnd.draw(29);
    } else {
        const int t = rnd.draw(4);
        // Level 15: only a draw of 1 names the right answer (21 to 99); a guess gets 11 to 59.
        call.guessed = t != 1;
        call.confidence = call.guessed ? 10 + rnd.draw(49) : 20 + rnd.draw(79);
    }

    call.answerText = q.correctAnswer;
    if (call.guessed) {
        // friendGuess ignores which answer is right, so a guess can still land on it.
        call.guessAt = friendGuess(rnd.draw(4), q.hidden);
        // With every answer hidden there is nothing to guess from: the
        // friend falls back on the right answer.
        if (call.guessAt)
            call.answerText = q.answers[*call.guessAt];
    }
    call.sentence = FriendSentence(call.confidence, call.answerText, rnd);
    return call;
}

} // namespace orv
