#pragma once
#include "editormessage.h"
#include "questionset.h"

#include <QStringList>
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
// is one of the four exactly. Nothing when the question may be saved.
std::optional<AppendRefusal> checkAppend(const Question &fields);

// The answer box's drop-down list: the non-empty answers, A to D.
QStringList answerList(const Question &fields);

// Section [n] as the editor fills its fields.
Question loadQuestion(const QSetFile &file, int n);
// Writes section [n] key by key (question, correct, a, c, d, b, ll); stops
// at the first write that fails and returns false.
bool saveQuestion(const QSetFile &file, int n, const Question &fields);

// The message for a question that could not be read or written.
EditorMessage questionErrorMessage(int errorNumber);
// The error number a failed write of a set file reports.
inline constexpr int FileAccessError = 75;

} // namespace orv
