#pragma once
#include <QWidget>

class QComboBox;
class QLabel;

namespace orv {

class SetLibrary;

// The question set screen: the set list, the set size line, the question
// list and the file commands (new, rename, remove).
class QSetPanel : public QWidget
{
    Q_OBJECT
public:
    QSetPanel(SetLibrary *library, QWidget *parent);

    QComboBox *setList() const { return m_list; }
    void ShowQSetSize();
    // The panel as it opens: no sub-panel, size line up to date.
    void openFresh();

    // File commands, as their labels run them.
    void newSet();
    void renameSet();
    void removeSet();
    void showFileOptions();

private:
    void fillList();
    void applySelection(int index, bool published);

    SetLibrary *m_library;
    QComboBox *m_list;
    QLabel *m_fileInfo;
    QWidget *m_upStat;
    QWidget *m_fileOptions;
    QList<QWidget *> m_lockedWhenPublished;
};

} // namespace orv
