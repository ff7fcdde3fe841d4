#include "questionedit.h"

#include "qsetfile.h"

namespace orv {
namespace {

const QString kEditor = QStringLiteral("Editor");
const QString kOrvantaEditor = QStringLiteral("Orvanta Editor");

// The answer box a letter of the pair names, or nothing for other letters.
const QString *boxNamed(QChar letter, const Question &q)
{
    switch (letter.toUpper().unicode()) {
    case u'A': return &q.a;
    case u'B': return &q.b;
    case u'C': return &q.c;
    case u'D': return &q.d;
    default: return nullptr;
    }
}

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

std::optional<AppendRefusal> checkAppend(const Question &q)
{
    const QChar first = q.ll.isEmpty() ? QChar() : q.ll.front();
    const QChar last = q.ll.isEmpty() ? QChar() : q.ll.back();
    const QString *left = boxNamed(first, q);
    if (!left)
        return invalidPair();
    if (removes(left, q))
        return removesAnswer();
    const QString *right = boxNamed(last, q);
    if (!right)
        return invalidPair();
    if (removes(right, q))
        return removesAnswer();
    if (left == right)
        return invalidPair();

    const std::pair<const QString *, EditField> boxes[] = {
        {&q.a, EditField::A}, {&q.b, EditField::B}, {&q.c, EditField::C}, {&q.d, EditField::D},
        {&q.question, EditField::Question}, {&q.correct, EditField::Answer}};
    for (const auto &[text, field] : boxes)
        if (text->isEmpty())
            return AppendRefusal{{EditorMessage::Icon::Critical, kEditor,
                                  QStringLiteral("Please enter information in all the text boxes.")},
                                 field};

    if (q.correct != q.a && q.correct != q.b && q.correct != q.c && q.correct != q.d)
        return AppendRefusal{{EditorMessage::Icon::Critical, kOrvantaEditor, QStringLiteral("Please enter a valid answer")},
                             EditField::Answer};
    return std::nullopt;
}

QStringList answerList(const Question &q)
{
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

bool saveQuestion(const QSetFile &file, int n, const Question &q)
{
    const std::pair<const char *, const QString *> writes[] = {
        {"question", &q.question}, {"correct", &q.correct}, {"a", &q.a}, {"c", &q.c},
        {"d", &q.d}, {"b", &q.b}, {"ll", &q.ll}};
    for (const auto &[key, value] : writes)
        if (!file.WriteQSetKey(n, QLatin1String(key), *value))
            return false;
    return true;
}

EditorMessage questionErrorMessage(int errorNumber)
{
    // Loading and saving share the text, "loading" included.
    return {EditorMessage::Icon::Critical, kOrvantaEditor,
            QStringLiteral("An error has occured while loading the selected question.\n\nError Num: %1\n\n"
                           "Please report the error number to Kelderwick.")
                .arg(errorNumber)};
}

} // namespace orv
