#pragma once
#include "scorerecord.h"

#include <QDialog>

class QLabel;

namespace orv {

class SettingsStore;
class UsrPicBox;

// "Score Record": the end of a game's result and the running total. Its
// only way out is the close button, which stores the new running total; it
// is the default button, so Enter (and Space, as on a focused button) press it.
class ScoreDialog : public QDialog
{
    Q_OBJECT
public:
    ScoreDialog(const ScoreResult &result, SettingsStore *settings, QWidget *owner);

    // The close button (Command1): stores the shown total and closes.
    void Command1Click();

    // No control box: Escape does not close it either.
    void reject() override {}

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    // The close button's rollover hides once the cursor has left the dialog:
    // told by the leave event, so nothing polls while nothing moves.
    void leaveEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
private:
    QLabel *addLabel(const char *name, const QString &text, int leftTwips, int topTwips, bool bold = false);
    QLabel *addValue(const char *name, const QString &text, int rightTwips, int topTwips);
    void setRollover(bool shown);

    SettingsStore *m_settings;
    ScoreRecord m_record;
    UsrPicBox *m_commandOff = nullptr;
    UsrPicBox *m_command1 = nullptr;
};

} // namespace orv
