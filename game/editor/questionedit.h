#pragma once
#include "editormessage.h"
#include "questionset.h"
#include "setwriter.h"

#include <QStringList>
#include <limits>
#include <optional>

namespace orv {

class QSetFile;

// The fields of the question editor in the order a refused Append looks for
// an empty one.
enum class EditField { A, B, C, D, Question, Answer, RemovalPair };

struct AppendRefusal
{
    EditorMessage message;
    EditField focus;
};

// The checks Append makes before anything is written, first failure wins:
// the fifty-fifty pair (two different letters A to D in either case, neither
// naming the right answer), then every box filled, then a right answer that
// is one of the four exactly, then every text short enough to be read back
// whole through a buffer of maxChars characters. Nothing when the question
// may be saved.
std::optional<AppendRefusal> checkAppend(const Question &fields, int maxChars = std::numeric_limits<int>::max());

// The refusal of a text that a read through a buffer of maxChars characters
// would cut, or an empty text when it fits. what names the box.
QString tooLongMessage(const QString &what, const QString &text, int maxChars);

// The answer box's drop-down list: the non-empty answers, A to D.
QStringList answerList(const Question &fields);

// Section [n] as the editor fills its fields.
Question loadQuestion(const QSetFile &file, int n);
// Writes section [n] (question, correct, a, c, d, b, ll) in one replacement.
SetWriter::Result saveQuestion(SetWriter &writer, int n, const Question &fields);

// The message for a question that could not be read or written; a cause,
// when known, follows the error number.
EditorMessage questionErrorMessage(int errorNumber, const QString &cause = {});
// The error number a failed write of a set file reports.
inline constexpr int FileAccessError = 75;

} // namespace orv
