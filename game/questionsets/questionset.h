#pragma once
#include <QString>
#include <array>
#include <optional>

namespace orv {

// One question section [1] to [15], values as stored.
struct Question
{
    QString question, a, b, c, d, correct, ll;

    // The answer a letter A to D names (either case), or null for others.
    const QString *answer(QChar letter) const
    {
        switch (letter.toUpper().unicode()) {
        case u'A': return &a;
        case u'B': return &b;
        case u'C': return &c;
        case u'D': return &d;
        default: return nullptr;
        }
    }
};

// One set file, values as stored, with the readings several places share.
struct QuestionSet
{
    QString name;
    QString ver, time, fiftyFifty, phone, aud, qNumber, useMoney;
    QString title, auth, email, url, diff, comments;
    std::array<Question, 15> questions;

    // "Def" and "" both mean the standard 20 seconds; the clock reads the rest.
    static bool timeIsDefault(const QString &time) { return time.isEmpty() || time == QLatin1String("Def"); }
    static bool lifelineOffered(const QString &flag) { return flag != QLatin1String("0"); }

    bool offersFiftyFifty() const { return lifelineOffered(fiftyFifty); }
    bool offersPhone() const { return lifelineOffered(phone); }
    bool offersAudience() const { return lifelineOffered(aud); }
    bool hasPassword() const { return !qNumber.isEmpty(); }
    bool published() const { return useMoney == QLatin1String("1"); }
};

} // namespace orv
