#pragma once
#include <QWidget>
#include <functional>

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace orv {

class QSetFile;
class SetWriter;

// famBehave: the set's time per question and the lifelines it offers, and
// the way to its password change.
class BehaviourPanel : public QWidget
{
    Q_OBJECT
public:
    BehaviourPanel(SetWriter *writer, QWidget *parent);

    // Fills the options from the selected set.
    void load();
    void ok();
    void cancel();
    void changePassword();

    std::function<void()> hideAll;
    // Refreshes the set list after the set was found gone at a write.
    std::function<void()> setGone;

private:
    // Text2 is enabled (white) exactly while "Specify" is chosen.
    void applyTimeRule();
    void secondsEdited();

    SetWriter *m_writer;
    const QSetFile *m_file;
    QRadioButton *m_standard, *m_specify, *m_none;
    QLineEdit *m_seconds;
    QCheckBox *m_fifty, *m_phone, *m_audience;
};

} // namespace orv
