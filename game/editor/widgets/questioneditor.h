#pragma once
#include "questionset.h"
#include "typeahead.h"

#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace orv {

class FitLabel;
class QSetFile;
class SetWriter;

// NormQuest: one question of the selected set in edit boxes, with Append
// (checked, then written) and Cancel. Nothing reaches the file before
// Append passes its checks.
class QuestionEditor : public QWidget
{
    Q_OBJECT
public:
    QuestionEditor(SetWriter *writer, QWidget *parent);

    // Asks for the set's password when it has one, then fills the boxes
    // from section [n]. False when the password was not given.
    bool LoadQuestion(int n);
    // Writes the boxes to section [n]; a failed write is reported and
    // gives false.
    bool SaveQuestion(int n);
    void RefreshAnswerList();
    void AutoCompleteCombo();
    void Append();
    void Cancel();

    // The caption "Question N" of the panel.
    void showNumber(int n);
    int CurrentQuestion() const { return m_current; }
    void setCurrentQuestion(int n) { m_current = n; }
    // The answer of the last password dialog: "Yes" or "Nope".
    const QString &PasswordResult() const { return m_passwordResult; }

    Question fields() const;

    // Clears the editor's screen after Append and Cancel.
    std::function<void()> hideAll;
    // Refreshes the set list after the set was found gone at a write.
    std::function<void()> setGone;

private:
    void setAnswerText(const QString &text);
    QWidget *fieldWidget(int field) const;

    SetWriter *m_writer;
    const QSetFile *m_file;
    int m_current = 0;
    QString m_openedSet;
    QString m_passwordResult = QStringLiteral("Nope");
    TypeAhead m_typeAhead;
    bool m_programChange = false;

    FitLabel *m_number;
    QPlainTextEdit *m_question;
    QLineEdit *m_a, *m_b, *m_c, *m_d;
    QComboBox *m_answer;
    QLineEdit *m_pair;
};

// famFail: shown in place of a question whose password was not given.
QWidget *buildPasswordFailPanel(QWidget *parent);

} // namespace orv
