/*
 * Checks a question before it is appended, loads and saves its seven keys in the section numbered
 * n, and builds the editor's messages. checkAppend tests in a fixed order: the lifeline removal
 * pair in ll, then empty boxes, then whether the right answer is one of A to D, then lengths
 * through tooLongMessage. The first failure is returned together with the field to focus.
 */
#include "questionedit.h"

#include "qsetfile.h"

#include <tuple>

namespace orv {
namespace {

const QString kEditor = QStringLiteral("Editor");
const QString kOrvantaEditor = QStringLiteral("Orvanta Editor");

AppendRefusal invalidPair()
{
    return {{EditorMessage::Icon::Critical, kEditor, QStringLiteral("Invalid Life Line Removal String")},
            EditField::RemovalPair};
}

AppendRefusal removesAnswer()
{
    return {{EditorMessage::Icon::Warning, kOrvantaEditor, QStringLiteral("You cannot remove an answer from 50/50!")},
            EditField::RemovalPair};
}

// An empty right answer is reported as an empty box, not as one the pair
// would remove because an empty answer box "matches" it.
bool removes(const QString *box, const Question &q) { return !q.correct.isEmpty() && *box == q.correct; }

} // namespace

// Because "ab\r\ncd" is stored as 5 characters, a text fits only while it is shorter than
// maxChars. With 256, up to 255 characters fit, and the message names 255.
QString tooLongMessage(const QString &what, const QString &text, int maxChars)
{
    // A line break is stored as one blank.
    const qsizetype stored = text.size() - text.count(QStringLiteral("\r\n"));
    if (stored < maxChars)
        return {};
    return QStringLiteral("The %1 is too long: it has %2 characters, and a question set keeps at most %3 "
                          "characters of it.  Please shorten it.")
        .arg(what)
        .arg(stored)
        .arg(maxChars - 1);
}

std::optional<AppendRefusal> checkAppend(const Question &q, int maxChars)
{
    // Only the first and last characters of ll are used. With an empty ll both ends are the null
    // character, and with a one-character ll both ends name the same box.
    const QChar first = q.ll.isEmpty() ? QChar() : q.ll.front();
    const QChar last = q.ll.isEmpty() ? QChar() : q.ll.back();
    const QString *left = q.answer(first);
    // The end gives no answer box.
    if (!left)
        return invalidPair();
    // Each end is checked against the right answer before the two ends are compared.
    if (removes(left, q))
        return removesAnswer();
    const QString *right = q.answer(last);
    if (!right)
        return invalidPair();
    if (removes(right, q))
        return removesAnswer();
    // The addresses are compared, so the check catches both ends naming the same box.
    if (left == right)
        return invalidPair();

    // The boxes are checked in this order, and the first empty one is reported.
    const std::pair<const QString *, EditField> boxes[] = {
        {&q.a, EditField::A}, {&q.b, EditField::B}, {&q.c, EditField::C}, {&q.d, EditField::D},
        {&q.question, EditField::Question}, {&q.correct, EditField::Answer}};
    for (const auto &[text, field] : boxes)
        if (text->isEmpty())
            return AppendRefusal{{EditorMessage::Icon::Critical, kEditor,
                                  QStringLiteral("Please enter information in all the text boxes.")},
                                 field};

    // The match is exact and case-sensitive.
    if (q.correct != q.a && q.correct != q.b && q.correct != q.c && q.correct != q.d)
        return AppendRefusal{{EditorMessage::Icon::Critical, kOrvantaEditor, QStringLiteral("Please enter a valid answer")},
                             EditField::Answer};

    // Nothing may be cut when the question is read back.
    const std::tuple<const QString *, const char *, EditField> texts[] = {
        {&q.question, "question", EditField::Question}, {&q.a, "answer A", EditField::A},
        {&q.b, "answer B", EditField::B}, {&q.c, "answer C", EditField::C}, {&q.d, "answer D", EditField::D}};
    // The right answer is not checked for length here, since it already equals one of A to D.
    for (const auto &[text, what, field] : texts)
        if (const QString m = tooLongMessage(QLatin1String(what), *text, maxChars); !m.isEmpty())
            return AppendRefusal{{EditorMessage::Icon::Critical, kOrvantaEditor, m}, field};
    return std::nullopt;
}

QStringList answerList(const Question &q)
{
    // Empty boxes are skipped, so the list can have fewer than four entries.
    QStringList list;
    for (const QString *box : {&q.a, &q.b, &q.c, &q.d})
        if (!box->isEmpty())
            list << *box;
    return list;
}

Question loadQuestion(const QSetFile &file, int n)
{
    Question q;
    q.d = file.ReadQSetKey(n, QStringLiteral("d"));
    q.question = file.ReadQSetKey(n, QStringLiteral("question"));
    q.ll = file.ReadQSetKey(n, QStringLiteral("ll"));
    q.b = file.ReadQSetKey(n, QStringLiteral("b"));
    q.c = file.ReadQSetKey(n, QStringLiteral("c"));
    q.a = file.ReadQSetKey(n, QStringLiteral("a"));
    q.correct = file.ReadQSetKey(n, QStringLiteral("correct"));
    return q;
}

SetWriter::Result saveQuestion(SetWriter &writer, int n, const Question &q)
{
    const QString section = QString::number(n);
    // All seven keys go into one write, under the section named by n in decimal.
    const std::pair<const char *, const QString *> keys[] = {
        {"question", &q.question}, {"correct", &q.correct}, {"a", &q.a}, {"c", &q.c},
        {"d", &q.d}, {"b", &q.b}, {"ll", &q.ll}};
    QList<IniFile::Write> writes;
    for (const auto &[key, value] : keys)
        writes.append({section, QLatin1String(key), *value});
    return writer.write(writes);
}

EditorMessage questionErrorMessage(int errorNumber, const QString &cause)
{
    // Loading and saving share the text, "loading" included.
    QString text = QStringLiteral("An error has occured while loading the selected question.\n\nError Num: %1\n\n"
                                  "Please report the error number to Kelderwick.")
                       .arg(errorNumber);
    // The cause is added in parentheses only when one is given.
    if (!cause.isEmpty())
        text += QStringLiteral("\n\n(%1)").arg(cause);
    return {EditorMessage::Icon::Critical, kOrvantaEditor, text};
}

} // namespace orv
