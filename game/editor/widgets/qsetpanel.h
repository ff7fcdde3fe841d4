#pragma once
#include "setwriter.h"

#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;

namespace orv {

class AuthorPanel;
class BehaviourPanel;
class QuestionEditor;
class SetExchange;
class SetLibrary;

// The question set screen: the set list, the question list with the
// question editor, the behaviour and author panels, the set size line and
// the file commands (new, rename, remove).
class QSetPanel : public QWidget
{
    Q_OBJECT
public:
    QSetPanel(SetLibrary *library, QWidget *parent);

    QComboBox *setList() const { return m_list; }
    void ShowQSetSize();
    // The panel as it opens: no sub-panel, size line up to date.
    void openFresh();

    // What clears the screen after the editor's commands; the window's
    // HideAll once it is given, else the panel's own sub-panels.
    void setHideAll(std::function<void()> hideAll) { m_hideAll = std::move(hideAll); }
    void HideAll();
    // Hides the sub-panels: behaviour, question, password failure, author, file options.
    void hideSubPanels();

    // The editor's commands, as their labels run them.
    void openQuestion(int n);
    void showBehaviour();
    void showAuthorInfo();

    // File commands, as their labels run them.
    void newSet();
    void renameSet();
    void removeSet();
    void showFileOptions();
    // Import and export of spreadsheets, and the problems line.
    SetExchange *exchange() const { return m_exchange; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void fillList();
    void applySelection(int index, bool published);

    SetLibrary *m_library;
    SetWriter m_writer;
    QComboBox *m_list;
    QLabel *m_fileInfo;
    QWidget *m_holder;
    QWidget *m_upStat;
    QWidget *m_fileOptions;
    QuestionEditor *m_editor;
    QWidget *m_fail;
    BehaviourPanel *m_behave;
    AuthorPanel *m_author;
    SetExchange *m_exchange;
    QList<QWidget *> m_lockedWhenPublished;
    std::function<void()> m_hideAll;
};

// The boxes the set library's problems bring up (no set left, a write or an
// upgrade that failed), over parent: the panel's own, and the window's while
// no panel is made yet.
void reportLibraryProblems(SetLibrary *library, QWidget *parent);

} // namespace orv
