/*
 * Builds the panel that edits one question of the selected set: a caption, a question box, four
 * answer boxes, an editable combo for the right answer, a two-letter 50:50 box, and Append and
 * Cancel commands. LoadQuestion checks the set's password, remembers which set was opened and
 * fills the boxes. fields() gathers the boxes back into a Question, which Append checks and
 * SaveQuestion writes through the SetWriter. Editing any answer box rebuilds the combo's list, and
 * typing in the combo runs the TypeAhead to fill in the rest of a matching choice. Text the code
 * itself puts in the combo goes through setAnswerText, so it never triggers completion.
 */
#include "questioneditor.h"

#include "clicklabel.h"
#include "editorwidgets.h"
#include "fonts.h"
#include "geometry.h"
#include "passworddialogs.h"
#include "passwords.h"
#include "pixmaplater.h"
#include "qsetfile.h"
#include "questionedit.h"
#include "settingsstore.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>

namespace orv {
namespace {

// One of the four answer boxes: each is 1575 by 285 units and painted white, and only its name and
// position differ.
SelectAllLineEdit *answerBox(QWidget *parent, const char *name, int left, int top)
{
    auto *e = new SelectAllLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setGeometry(pxRect(left, top, 1575, 285));
    paintWhiteBox(e);
    return e;
}

} // namespace

// m_file is the writer's own file, so the editor reads through the same object that SaveQuestion
// writes to.
QuestionEditor::QuestionEditor(SetWriter *writer, QWidget *parent)
    : QWidget(parent), m_writer(writer), m_file(&writer->file())
{
    setObjectName(QStringLiteral("NormQuest"));
    paintBlack(this);
    setMouseTracking(true);
    resize(px(4860), px(3480));
    const QFont text = font();

    m_number = editorLabel(this, QStringLiteral("Question "), 120, 120, pointFont(QStringLiteral("Trebuchet MS"), 15.75));
    m_number->setObjectName(QStringLiteral("QuestNum"));
    // The caption stays px(4000) wide whatever its text, and takes only its height from the text.
    m_number->setSizeRule([](const QSize &text) { return QSize(px(4000), text.height()); });
    editorLabel(this, QStringLiteral("Question:"), 600, 600, text)->setObjectName(QStringLiteral("Label94231"));
    auto *question = new SelectAllTextEdit(this);
    question->setObjectName(QStringLiteral("QuestionEdit"));
    question->setAccessibleName(tr("Question"));
    question->setGeometry(pxRect(720, 840, 3975, 615));
    paintWhiteBox(question);
    m_question = question;

    editorLabel(this, QStringLiteral("A:"), 600, 1590, text)->setObjectName(QStringLiteral("Label8124"));
    editorLabel(this, QStringLiteral("B:"), 600, 1950, text)->setObjectName(QStringLiteral("Label1123"));
    editorLabel(this, QStringLiteral("C:"), 2880, 1590, text)->setObjectName(QStringLiteral("Label612"));
    editorLabel(this, QStringLiteral("D:"), 2880, 1950, text)->setObjectName(QStringLiteral("Label522"));
    m_a = answerBox(this, "AEdit", 840, 1560);
    m_b = answerBox(this, "BEdit", 840, 1920);
    m_c = answerBox(this, "CEdit", 3120, 1560);
    m_d = answerBox(this, "DEdit", 3120, 1920);
    m_a->setAccessibleName(tr("Answer A"));
    m_b->setAccessibleName(tr("Answer B"));
    m_c->setAccessibleName(tr("Answer C"));
    m_d->setAccessibleName(tr("Answer D"));

    editorLabel(this, QStringLiteral("Answer:"), 120, 2295, text)->setObjectName(QStringLiteral("Label432"));
    m_answer = new QComboBox(this);
    m_answer->setObjectName(QStringLiteral("txtAnswerEdit"));
    m_answer->setAccessibleName(tr("Right answer"));
    m_answer->setEditable(true);
    // The box completes by itself; Enter must not add the text to the list.
    m_answer->setCompleter(nullptr);
    m_answer->setInsertPolicy(QComboBox::NoInsert);
    m_answer->setGeometry(pxRect(840, 2280, 1575, 315));
    // Focus and typing land on the combo's inner line edit, so it carries the combo's accessible
    // name too.
    m_answer->lineEdit()->setAccessibleName(m_answer->accessibleName());
    paintWhiteBox(m_answer);
    editorLabel(this, QStringLiteral("- Spell Out Answer"), 2520, 2295, text)->setObjectName(QStringLiteral("Label332"));

    editorLabel(this, QStringLiteral("50/50 Removal:"), 0, 2670, text)->setObjectName(QStringLiteral("Label221"));
    auto *pair = new SelectAllLineEdit(this);
    pair->setObjectName(QStringLiteral("llFiveEdit"));
    pair->setAccessibleName(tr("Letters of the two answers 50:50 removes"));
    // Two characters, the letters of the two answers that 50:50 removes, as the label beside the
    // box says.
    limitTyping(pair, 2);
    pair->setGeometry(pxRect(1320, 2640, 615, 285));
    paintWhiteBox(pair);
    m_pair = pair;
    editorLabel(this, QStringLiteral("- Use two letters (i. e. AD or ad)"), 2040, 2670, text);

    auto *append = commandLabel(this, QStringLiteral("Label20"), QStringLiteral(" &Append"), pxRect(1320, 3120, 1215, 255));
    auto *cancel = commandLabel(this, QStringLiteral("Label21"), QStringLiteral(" &Cancel"), pxRect(2760, 3120, 1215, 255));
    connect(append, &ClickLabel::clicked, this, &QuestionEditor::Append);
    connect(cancel, &ClickLabel::clicked, this, &QuestionEditor::Cancel);

    // Each edit of an answer box reruns RefreshAnswerList, so the right-answer choices follow the
    // current A to D texts.
    for (QLineEdit *box : {m_a, m_b, m_c, m_d})
        connect(box, &QLineEdit::textChanged, this, &QuestionEditor::RefreshAnswerList);
    connect(m_answer, &QComboBox::editTextChanged, this, &QuestionEditor::AutoCompleteCombo);

    // Tab goes down the left column (A, B) and then down the right one (C, D), not across the
    // rows.
    setTabOrder(m_question, m_a);
    setTabOrder(m_a, m_b);
    setTabOrder(m_b, m_c);
    setTabOrder(m_c, m_d);
    setTabOrder(m_d, m_answer);
    setTabOrder(m_answer, m_pair);
}

void QuestionEditor::showNumber(int n) { m_number->setText(QStringLiteral("Question %1").arg(n)); }

bool QuestionEditor::LoadQuestion(int n)
{
    const QString setPassword = m_file->ReadQSetKey(QStringLiteral("Main"), QStringLiteral("QNumber"));
    if (!setPassword.isEmpty()) {
        // The result reads "Nope" while the dialog is up; it is replaced by the dialog's own
        // answer once exec() returns.
        m_passwordResult = PasswordNope;
        paintBeforeModal(this);
        // Read at the OK: the password may have changed while the dialog was up.
        PasswordDialog dialog(
            [this](const QString &typed) {
                return passwordOpens(typed, m_file->ReadQSetKey(QStringLiteral("Main"), QStringLiteral("QNumber")),
                                     masterPassword(SettingsStore()));
            },
            this);
        dialog.exec();
        m_passwordResult = dialog.PasswordResult();
        // A refused password returns here, before the boxes or m_openedSet are touched.
        if (m_passwordResult == PasswordNope)
            return false;
    }
    m_writer->noteRead();
    // The name of the set the text came from, which SaveQuestion uses when it reports a write.
    m_openedSet = m_file->selectedName();
    const Question q = loadQuestion(*m_file, n);
    // Each answer box's setText reruns RefreshAnswerList, so the right answer is set last, once
    // the list holds all four answers.
    m_d->setText(q.d);
    m_question->setPlainText(q.question);
    m_pair->setText(q.ll);
    m_b->setText(q.b);
    m_c->setText(q.c);
    m_a->setText(q.a);
    setAnswerText(q.correct);
    return true;
}

bool QuestionEditor::SaveQuestion(int n)
{
    // reportSetWrite reports any failure with the set's name and the writer's reason, and is given
    // setGone for the case where the set has disappeared; its result is what this method returns.
    const SetWriter::Result r = saveQuestion(*m_writer, n, fields());
    // The set the question came from: after a set found gone, the list may
    // have moved on to another while the editor keeps what was typed.
    const QString &set = m_openedSet;
    return reportSetWrite(this, r, set,
                          questionErrorMessage(FileAccessError, QStringLiteral("%1: %2").arg(set, r.reason)), setGone);
}

Question QuestionEditor::fields() const
{
    Question q;
    q.question = m_question->toPlainText();
    q.a = m_a->text();
    q.b = m_b->text();
    q.c = m_c->text();
    q.d = m_d->text();
    // For an editable combo, currentText is whatever is in its line edit, typed or chosen.
    q.correct = m_answer->currentText();
    q.ll = m_pair->text();
    return q;
}

// Blocking keeps editTextChanged from reaching AutoCompleteCombo, and resetting the TypeAhead
// makes this text the starting point for the next keystroke.
void QuestionEditor::setAnswerText(const QString &text)
{
    // Text the program puts there is no typing: it never completes.
    const QSignalBlocker block(m_answer);
    m_answer->setEditText(text);
    m_typeAhead.reset(text);
}

// clear() would lose the typed right answer, so it is kept first and put back without any
// completion; blocking signals keeps clear and addItems from starting one.
void QuestionEditor::RefreshAnswerList()
{
    const QString kept = m_answer->currentText();
    const QSignalBlocker block(m_answer);
    m_answer->clear();
    m_answer->addItems(answerList(fields()));
    setAnswerText(kept);
}

// The TypeAhead compares the line edit's text with the combo's current items and gives no
// completion when nothing matches or nothing should be completed.
void QuestionEditor::AutoCompleteCombo()
{
    QLineEdit *edit = m_answer->lineEdit();
    QStringList list;
    for (int i = 0; i < m_answer->count(); ++i)
        list << m_answer->itemText(i);
    const auto completion = m_typeAhead.textChanged(edit->text(), list);
    if (!completion)
        return;
    // Updates are paused so that the index change and the new text repaint once.
    setUpdatesEnabled(false);
    {
        // setCurrentIndex and setText would emit editTextChanged and re-enter this slot.
        const QSignalBlocker block(m_answer);
        m_answer->setCurrentIndex(completion->index);
        edit->setText(completion->text);
        // A negative length selects backwards. For example, after typing "Par" (3) with the
        // completion "Paris" (5), setSelection(5, -2) selects "is" and leaves the cursor after
        // "Par", so the next key replaces the untyped tail.
        edit->setSelection(int(completion->text.size()), completion->typedLength - int(completion->text.size()));
    }
    setUpdatesEnabled(true);
}

// Maps an EditField number to its box; a number outside the enum gives nullptr.
QWidget *QuestionEditor::fieldWidget(int field) const
{
    switch (EditField(field)) {
    case EditField::A: return m_a;
    case EditField::B: return m_b;
    case EditField::C: return m_c;
    case EditField::D: return m_d;
    case EditField::Question: return m_question;
    case EditField::Answer: return m_answer;
    case EditField::RemovalPair: return m_pair;
    }
    return nullptr;
}

void QuestionEditor::Append()
{
    // A refusal shows its message, moves focus to the box it names and writes nothing.
    if (const auto refusal = checkAppend(fields(), m_file->bufferChars())) {
        showEditorMessage(this, refusal->message);
        if (QWidget *w = fieldWidget(int(refusal->focus)))
            w->setFocus();
        return;
    }
    // A failed write keeps the editor open with what was typed.
    if (SaveQuestion(m_current) && hideAll)
        hideAll();
}

// Writes nothing and leaves the boxes as they are; hiding the panel is left to hideAll.
void QuestionEditor::Cancel()
{
    if (hideAll)
        hideAll();
}

// A black 6600 by 1200 unit panel with a critical icon and two lines in large Trebuchet MS.
QWidget *buildPasswordFailPanel(QWidget *parent)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("famFail"));
    paintBlack(panel);
    panel->setMouseTracking(true);
    panel->resize(px(6600), px(1200));
    auto *icon = new QLabel(panel);
    setStandardIconWhenShown(icon, QStyle::SP_MessageBoxCritical, 32);
    icon->setObjectName(QStringLiteral("IconImage(2)"));
    icon->setGeometry(pxRect(120, 120, 480, 480));
    const QFont big = pointFont(QStringLiteral("Trebuchet MS"), 15.75);
    editorLabel(panel, QStringLiteral("Password verification failed."), 840, 60, big)->setObjectName(QStringLiteral("Label30"));
    editorLabel(panel, QStringLiteral("Validation required to continue."), 840, 480, big)->setObjectName(QStringLiteral("Label31"));
    return panel;
}

} // namespace orv
