#pragma once
#include "editormessage.h"
#include "setwriter.h"

#include <QString>
#include <optional>

namespace orv {

class QSetFile;

// The set's time limit and lifelines as the behaviour panel shows them.
enum class TimeOption { Standard, Specify, NoTime }; // Option1, Option2, Option3

struct BehaviourView
{
    TimeOption time = TimeOption::Standard;
    QString seconds; // the stored number when time is Specify
    // Nothing for an empty key: the box keeps the state it had.
    std::optional<bool> fiftyFifty, phone, audience;
};

// Reads [Main] Time, 5050, Phone and Aud. A lifeline is shown unchecked
// only for "0", as the game withholds it only then.
BehaviourView readBehaviour(const QSetFile &file);

// The seconds box after a change: a last character that is no digit goes.
QString secondsAfterChange(const QString &text);

// The Time value OK writes, or nothing when a specified time is refused
// (empty, no whole number, or below 10).
std::optional<QString> timeValue(TimeOption option, const QString &seconds);
EditorMessage timeRefusal();

// Writes [Main] Time, 5050, Phone, Aud and Ver = "2b", in that order, in one
// replacement.
SetWriter::Result writeBehaviour(SetWriter &writer, const QString &time, bool fiftyFifty, bool phone, bool audience);

} // namespace orv
